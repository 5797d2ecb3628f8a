// LINETYPE at the command line, as far as loading goes: "Load" NAMES (commas
// between names, "*" and "?" allowed) then the linetype file (".lin" added to a
// name without one; Enter: acad.lin on the search path). A linetype already in the
// drawing is loaded again. Enter at the option prompt ends the command.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/drawing/linetype_file.h"
#include "platform/host/command_effects/command_engine.h"
#include "platform/host/config.h"
#include "platform/host/database/drawings.h"
#include "platform/host/database/wildcard.h"
#include "platform/host/paths.h"
#include "platform/win/codepage.h"

using namespace db;

namespace {

// The file's text; empty when it cannot be found or read.
std::string ReadLinetypeFile(const CommandAnswer& answer) {
  std::string name = answer.Empty() ? "acad.lin" : answer.Utf8();
  if (std::filesystem::path(name).extension().empty()) name += ".lin";
  std::string path = NativePathFromUtf8(name);
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    HostString found;
    if (acedFindFile(HostFromUtf8(name), found) != RTNORM) return {};
    path = HostNativePath(found);
  }
  std::ifstream in(path, std::ios::binary);
  // Linetype files are code page 936, as the product installs them.
  return win::Cp936ToUtf8(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void Load(Database& db, const LinetypeDefinition& definition) {
  double total = 0;
  for (double dash : definition.dashes) total += std::fabs(dash);
  GroupList groups{{0, "LTYPE"},      {2, definition.name},
                   {70, 0},            {3, definition.description},
                   {72, std::int32_t{'A'}}, {73, static_cast<std::int32_t>(definition.dashes.size())},
                   {40, total}};
  for (double dash : definition.dashes) {
    groups.push_back({49, dash});
    groups.push_back({74, 0});
  }
  if (Object* record = FindTableRecord(db, "LTYPE", definition.name)) {
    groups[1] = {2, GroupText(record->groups, 2)};
    std::erase_if(record->groups, [](const Group& g) { return g.code != 5 && g.code != 100 && g.code != 330; });
    ContentsChanged(db);
    record->groups.insert(record->groups.begin(), groups.begin(), groups.end());
  } else {
    AddTableRecord(db, "LTYPE", groups);
  }
}

// The names a list gives, each as written: a name with "*" or "?" is matched
// against the file's definitions instead.
void LoadNamed(Database& db, const std::string& list, const std::string& file) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    const std::string name = list.substr(start, comma - start);
    start = comma + 1;
    if (name.empty()) continue;
    if (name.find_first_of("*?") == std::string::npos) {
      if (auto definition = FindLinetype(file, name)) Load(db, *definition);
      else CommandPrompts::Refuse("Linetype " + name + " not found.");
      continue;
    }
    // Every header line's name that the pattern matches.
    const HostString pattern = HostUpper(HostFromUtf8(name));
    for (std::size_t at = 0; (at = file.find('*', at)) != std::string::npos; ++at) {
      if (at > 0 && file[at - 1] != '\n') continue;
      const std::size_t end = file.find_first_of(",\r\n", at);
      const std::string found = file.substr(at + 1, (end == std::string::npos ? file.size() : end) - at - 1);
      if (acutWcMatch(HostUpper(HostFromUtf8(found)), pattern) == RTNORM)
        if (auto definition = FindLinetype(file, found)) Load(db, *definition);
    }
  }
}

CommandTask Linetype(CommandPrompts& prompts) {
  for (;;) {
    const CommandAnswer option = co_await prompts.Next();
    if (option.Empty()) co_return;
    if (!option.Is("Load")) {
      CommandPrompts::Refuse("Invalid option keyword.");
      continue;
    }
    const CommandAnswer names = co_await prompts.Next();
    if (names.Empty()) continue;
    const CommandAnswer fileAnswer = co_await prompts.Next();
    const std::string file = ReadLinetypeFile(fileAnswer);
    Database* db = CurrentDatabase();
    if (file.empty() || !db) {
      CommandPrompts::Refuse("Cannot find the linetype file.");
      continue;
    }
    LoadNamed(*db, names.Utf8(), file);
  }
}

const bool defined = (HostDefineCommand("LINETYPE", Linetype), true);

}  // namespace
