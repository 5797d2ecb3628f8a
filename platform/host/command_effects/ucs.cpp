// UCS at the command line, as far as saved systems go: Enter or "World" goes to
// the world system; "Save" NAME keeps the current one as a UCS record (asking
// "Replace it?" for a name in use while EXPERT is below 4); "Restore" NAME makes a
// saved one current.
#include <variant>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/transforms.h"
#include "platform/host/host_control.h"

using namespace db;

namespace {

const int kAxes[3] = {10, 11, 12};  // origin, x axis, y axis
const char* const kVariables[3] = {"UCSORG", "UCSXDIR", "UCSYDIR"};

void SaveUcs(Database& db, const std::string& name) {
  Object* record = FindTableRecord(db, "UCS", name);
  if (!record) record = AddTableRecord(db, "UCS", {{0, "UCS"}, {2, name}, {70, 0}});
  ContentsChanged(db);
  for (int i = 0; i < 3; ++i) {
    double p[3];
    CommandPointVar(kVariables[i], p);
    SetGroup(record->groups, {kAxes[i], Point3{p[0], p[1], p[2]}});
  }
}

void RestoreUcs(const Object& record) {
  double axes[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  for (int i = 0; i < 3; ++i)
    if (const Group* g = FindGroup(record.groups, kAxes[i]))
      if (const auto p = g->AsPoint()) axes[i][0] = p->x, axes[i][1] = p->y, axes[i][2] = p->z;
  HostSetUcs(axes[0], axes[1], axes[2]);
}

CommandTask Ucs(CommandPrompts& prompts) {
  for (;;) {
    const CommandAnswer option = co_await prompts.Next();
    Database* db = CurrentDatabase();
    if (!db) co_return;
    if (option.Empty() || option.Is("World")) {
      const double origin[3] = {0, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
      HostSetUcs(origin, x, y);
      co_return;
    }
    if (option.Is("Save")) {
      CommandAnswer name = co_await prompts.Next();
      while (!name.Empty() && (name.type != RTSTR || name.Utf8().find_first_of("<>/\\\":;?*|,=`") != std::string::npos)) {
        CommandPrompts::Refuse("Invalid UCS name.");
        name = co_await prompts.Next();
      }
      if (name.Empty()) co_return;
      if (FindTableRecord(*db, "UCS", name.Utf8()) && CommandShortVar("EXPERT") < 4) {
        const CommandAnswer replace = co_await prompts.Next();
        if (!replace.Is("Yes")) co_return;
      }
      SaveUcs(*db, name.Utf8());
      co_return;
    }
    if (option.Is("Restore")) {
      for (;;) {
        const CommandAnswer name = co_await prompts.Next();
        if (name.Empty()) co_return;
        if (const Object* record = FindTableRecord(*db, "UCS", name.Utf8())) {
          RestoreUcs(*record);
          co_return;
        }
        CommandPrompts::Refuse("Cannot find UCS " + name.Utf8() + ".");
      }
    }
    CommandPrompts::Refuse("Invalid option keyword.");
  }
}

const bool defined = (HostDefineCommand("UCS", Ucs), true);

}  // namespace
