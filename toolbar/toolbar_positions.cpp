#include "toolbar/toolbar_positions.h"

#include <vector>

#include "platform/host/paths.h"
#include "platform/host/text.h"
#include "platform/win/atomic_file.h"
#include "toolbar/toolbar_building.h"
#include "toolbar/toolbar_config.h"

namespace {

const char16_t* const kDockWords[] = {u"上", u"下", u"左", u"右", u"浮"};

std::u16string Number(int value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The record of a toolbar whose place the host tells; none when it cannot.
bool ReadPosition(CAcadToolbarsDriver& toolbars, const std::u16string& name, std::u16string& record) {
  CAcadToolbarDriver toolbar = toolbars.FindByName(name);
  if (!toolbar.IsValid()) return false;
  bool dockRead = false, leftRead = false, topRead = false;
  const int dock = toolbar.GetDockStatus(&dockRead);
  const int rows = dock == 4 ? toolbar.GetFloatingRows() : -1;
  const int left = toolbar.GetLeft(&leftRead);
  const int top = toolbar.GetTop(&topRead);
  // Made-up positions would move the toolbar at the next build: keep the old ones.
  if (!dockRead || !leftRead || !topRead || dock < 0 || dock > 4) return false;
  record = PositionRecord(name, kDockWords[dock], left, top, rows);
  return true;
}

std::u16string MarkerForm(const std::string& line) { return HostUpper(Trim(HostFromCp936(line))); }

bool PassedOver(const std::string& line) { return line.empty() || line[0] == ';'; }

// The file's lines with each toolbar header's position part replaced. A header is
// the first content line after a "##toolbar" line that follows a "#toolbars" or
// "##toolbar" line; blank lines and lines with ";" in column 1 between them are
// passed over. The end of the file ends the scan wherever it comes.
}  // namespace

std::vector<std::string> UpdateConfigText(const std::vector<std::string>& lines, const PositionRecords& records) {
  std::vector<std::string> out;
  std::size_t next = 0;
  // Reads the next line that is not passed over, copying the passed-over ones.
  auto read = [&](std::string& line) {
    while (next < lines.size()) {
      line = lines[next++];
      if (!PassedOver(line)) return true;
      out.push_back(line);
    }
    return false;
  };
  const std::u16string list = u"#TOOLBARS";
  const std::u16string block = u"##TOOLBAR";
  std::string line;
  while (read(line)) {
    out.push_back(line);
    const std::u16string form = MarkerForm(line);
    if (form != list && form != block) continue;
    if (!read(line)) break;
    out.push_back(line);
    if (MarkerForm(line) != block) continue;
    if (!read(line)) break;
    const std::u16string header = HostFromCp936(line);
    const std::u16string updated = UpdateHeaderLine(header, records);
    out.push_back(updated == header ? line : HostToCp936(updated));
  }
  return out;
}

std::u16string PositionRecord(std::u16string_view name, std::u16string_view dockWord, int left, int top, int rows) {
  std::u16string record = std::u16string(name) + u"$" + std::u16string(dockWord) + u"$" + Number(left) + u"$" +
                          Number(top) + u"$";
  if (rows != -1) record += Number(rows);
  return record + u"$";
}

std::u16string UpdateHeaderLine(std::u16string_view line, const PositionRecords& records) {
  std::size_t dollars = 0;
  std::size_t fifth = std::u16string::npos;
  std::u16string name;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != u'$') {
      if (dollars == 0) name += line[i];
      continue;
    }
    if (++dollars == 5) {
      fifth = i;
      break;
    }
  }
  name = Trim(name);
  const auto record = records.find(name);
  if (fifth == std::u16string::npos || record == records.end()) return std::u16string(line);
  const std::size_t from = line.find(name);
  const std::u16string old(line.substr(from, fifth + 1 - from));
  // Every occurrence of the old part is replaced, scanning the line as it was.
  std::u16string result;
  std::size_t at = 0;
  for (std::size_t found; (found = line.find(old, at)) != std::u16string_view::npos; at = found + old.size())
    result.append(line.substr(at, found - at)).append(record->second);
  result.append(line.substr(at));
  return result;
}

void SaveToolbarPositions() {
  CAcadToolbarsDriver toolbars;
  GetAcadToolbars(toolbars);
  PositionRecords records;
  for (const std::u16string& name : CreatedToolbarNames()) {
    std::u16string record;
    if (ReadPosition(toolbars, name, record)) records[name] = record;
  }

  const std::u16string path = GetModuleFolder() + u"Toolbar.config";
  std::vector<std::string> lines;
  if (!ReadTextLines(path, lines)) return;
  std::string text;
  for (const std::string& line : UpdateConfigText(lines, records)) text += line + "\r\n";
  win::WriteFileAtomic(HostNativePath(path), text);
}
