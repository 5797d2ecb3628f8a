// INSERT at the command line: a block name, or "NAME=FILE" to define the block
// NAME from a drawing file first (".dwg" added to a file without an extension;
// found as written or on the search path); a name the drawing does not hold is
// looked for as a drawing file of that name. A block the drawing holds already is
// defined anew from a file only when the answer to "Redefine it?" is yes. Then
// the insertion point, the X and Y scale factors and the rotation in degrees,
// Enter taking 1, the X factor and 0, all in the UCS; the insert goes on the
// current layer.
#include <array>
#include <cmath>
#include <filesystem>

#include "platform/drawing/drawing_edits.h"
#include "platform/drawing/drawing_file.h"
#include "platform/host/command_effects/command_engine.h"
#include "platform/host/config.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/symbol_tables.h"
#include "platform/host/database/transforms.h"
#include "platform/host/paths.h"

using namespace db;

namespace {

std::unique_ptr<Database> ReadBlockFile(std::string file) {
  if (std::filesystem::path(file).extension().empty()) file += ".dwg";
  std::string path = NativePathFromUtf8(file);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    HostString found;
    if (acedFindFile(HostFromUtf8(file), found) != RTNORM) return nullptr;
    path = HostNativePath(found);
  }
  std::string reason;
  return LoadDrawingFile(path, reason);
}

// Answers the block's name once it is defined; empty when it cannot be.
std::string DefineBlock(Database& db, const std::string& answer, bool redefine) {
  const std::size_t equals = answer.find('=');
  const std::string name = answer.substr(0, equals);
  if (name.empty()) return {};
  if (FindBlock(db, name) && !redefine) return name;
  std::unique_ptr<Database> from = ReadBlockFile(equals == std::string::npos ? name : answer.substr(equals + 1));
  if (!from) return {};
  InsertAsBlock(db, name, *from);
  return name;
}

CommandTask Insert(CommandPrompts& prompts) {
  std::string block;
  while (block.empty()) {
    const CommandAnswer answer = co_await prompts.Next();
    Database* db = CurrentDatabase();
    if (answer.Empty() || !db) co_return;
    const std::string text = answer.Utf8();
    bool redefine = false;
    if (text.find('=') != std::string::npos && FindBlock(*db, text.substr(0, text.find('='))))
      redefine = (co_await prompts.Next()).Is("Yes");
    block = DefineBlock(*db, text, redefine);
    if (block.empty()) CommandPrompts::Refuse("Block " + text + " not found.");
  }
  double point[3];
  for (CommandAnswer answer = co_await prompts.Next(); !answer.Point(point); answer = co_await prompts.Next()) {
    if (answer.Empty()) co_return;
    CommandPrompts::Refuse("Point or option keyword required.");
  }
  // X scale, Y scale, rotation
  double values[3] = {1, 0, 0};
  for (int i = 0; i < 3; ++i) {
    values[i] = i == 1 ? values[0] : values[i];
    for (CommandAnswer answer = co_await prompts.Next(); !answer.Empty(); answer = co_await prompts.Next()) {
      double value = 0;
      if (answer.Number(value) && (i == 2 || value != 0)) {
        values[i] = value;
        break;
      }
      CommandPrompts::Refuse("Requires a number.");
    }
  }
  // The insert lies in the UCS: its own system is that of the UCS's z axis and its
  // rotation counts from the UCS's x axis.
  ResBuf ucs, world, own;
  ucs.type = world.type = RTSHORT;
  ucs.value.integer = 1;
  world.value.integer = 0;
  own.type = RT3DPOINT;
  const double zAxis[3] = {0, 0, 1}, xAxis[3] = {1, 0, 0};
  double at[3], turned[3];
  acedTrans(zAxis, &ucs, &world, 1, own.value.point);
  acedTrans(point, &ucs, &own, 0, at);
  acedTrans(xAxis, &ucs, &own, 1, turned);
  const double* normal = own.value.point;
  ResBuf* insert = acutBuildList({{RTDXF0, HostFromUtf8("INSERT")},
                                  {8, CommandTextVar("CLAYER")},
                                  {2, HostFromUtf8(block)},
                                  {10, std::array<double, 3>{at[0], at[1], at[2]}},
                                  {41, values[0]},
                                  {42, values[1]},
                                  {43, values[0]},
                                  {50, values[2] * M_PI / 180 + std::atan2(turned[1], turned[0])},
                                  {210, std::array<double, 3>{normal[0], normal[1], normal[2]}}});
  acdbEntMake(insert);
  acutRelRb(insert);
}

const bool defined = (HostDefineCommand("INSERT", Insert), true);

}  // namespace
