// UNDO at the command line. UNDOCTL: 1 undo on, 2 limited to one command, 4 auto
// (a menu item is one step), 8 a group is open. The stand-in keeps no history of
// single operations: a mark keeps the whole drawing, and Back gives it back.
#include <map>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/database/drawings.h"
#include "platform/host/documents/documents.h"

using namespace db;

namespace {

enum : short { UndoOn = 1, UndoOne = 2, UndoAuto = 4, UndoGroup = 8 };

// Marks of each drawing, newest last, by the database's serial: Back puts the
// drawing back under the same serial, so entity names taken before the mark
// still name the same entities.
std::map<std::int64_t, std::vector<GroupList>>& Marks() {
  static std::map<std::int64_t, std::vector<GroupList>> marks;
  return marks;
}

void SetControl(short control) {
  SetCommandVar("UNDOCTL", control);
  if (!(control & UndoOn) || (control & UndoOne))
    if (Database* db = CurrentDatabase()) Marks().erase(db->serial);
}

void Mark() {
  if (Database* db = CurrentDatabase()) Marks()[db->serial].push_back(GroupsFromDatabase(*db));
}

void Back() {
  Database* db = CurrentDatabase();
  if (!db) return;
  auto found = Marks().find(db->serial);
  if (found == Marks().end() || found->second.empty()) return;
  DatabaseReadResult restored = DatabaseFromGroups(std::move(found->second.back()));
  found->second.pop_back();
  if (!restored.database) return;
  restored.database->serial = db->serial;
  restored.database->nextHandle =
      FreeHandleFrom(*restored.database, std::max(restored.database->nextHandle, db->nextHandle));
  ReplaceDrawing(curDoc(), std::move(restored.database));
}

// The control prompt: All, None or One; Enter takes All.
bool Control(const CommandAnswer& answer) {
  if (answer.Empty() || answer.Is("All"))
    SetControl(UndoOn | UndoAuto);
  else if (answer.Is("None"))
    SetControl(0);
  else if (answer.Is("One"))
    SetControl(UndoOn | UndoOne);
  else
    return false;
  return true;
}

CommandTask Undo(CommandPrompts& prompts) {
  // With undo off the first prompt is the control prompt.
  if (!(CommandShortVar("UNDOCTL") & UndoOn)) {
    while (!Control(co_await prompts.Next())) CommandPrompts::Refuse("Invalid option keyword.");
    co_return;
  }
  for (;;) {
    const CommandAnswer option = co_await prompts.Next();
    const short control = CommandShortVar("UNDOCTL");
    if (option.Is("Control")) {
      while (!Control(co_await prompts.Next())) CommandPrompts::Refuse("Invalid option keyword.");
      co_return;
    }
    long steps = 0;
    if (option.Empty() || option.Integer(steps)) co_return;
    if (control & UndoOne) {
      CommandPrompts::Refuse("Only one command can be undone.");
      continue;
    }
    if (option.Is("Auto")) {
      CommandAnswer mode = co_await prompts.Next();
      while (!mode.Empty() && !mode.Is("ON") && !mode.Is("OFF")) {
        CommandPrompts::Refuse("Invalid option keyword.");
        mode = co_await prompts.Next();
      }
      if (mode.Is("ON")) SetControl(static_cast<short>(control | UndoAuto));
      if (mode.Is("OFF")) SetControl(static_cast<short>(control & ~UndoAuto));
      co_return;
    }
    if (option.Is("BEgin") || option.Is("Group")) {
      SetControl(static_cast<short>(control | UndoGroup));
      co_return;
    }
    if (option.Is("End")) {
      SetControl(static_cast<short>(control & ~UndoGroup));
      co_return;
    }
    if (option.Is("Mark")) {
      Mark();
      co_return;
    }
    if (option.Is("Back")) {
      Back();
      co_return;
    }
    CommandPrompts::Refuse("Invalid option keyword.");
  }
}

const bool defined = (HostDefineCommand("UNDO", Undo), true);

}  // namespace
