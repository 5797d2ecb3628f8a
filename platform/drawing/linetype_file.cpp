/*
 * Looks up one linetype by name in the text of a linetype definition file and parses it. Lines are
 * taken one at a time, skipping blank ones and those starting with ';'; a line starting with '*'
 * names a linetype, with an optional description after its first comma, and the next such line
 * must be its pattern, starting with 'A' and followed by comma-separated dash lengths. Names match
 * ignoring ASCII case, and the first matching name decides the result.
 */
#include "platform/drawing/linetype_file.h"

#include <cmath>
#include <cstdlib>

namespace db {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters fold; other bytes must match exactly.
    const char x = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 32) : a[i];
    const char y = b[i] >= 'a' && b[i] <= 'z' ? static_cast<char>(b[i] - 32) : b[i];
    if (x != y) return false;
  }
  return true;
}

// The next line that is neither blank nor a comment, from `at` on.
bool NextLine(std::string_view file, std::size_t& at, std::string_view& line) {
  while (at < file.size()) {
    std::size_t end = file.find('\n', at);
    if (end == std::string_view::npos) end = file.size();
    line = Trim(file.substr(at, end - at));
    // At a last line without a line feed, at goes one past the end, which ends the loop.
    at = end + 1;
    if (!line.empty() && line.front() != ';') return true;
  }
  return false;
}

// A number filling the whole field.
bool Number(std::string_view field, double& out) {
  // Copied because strtod needs a terminated string.
  const std::string text(Trim(field));
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // The whole field must be read and the number finite: "0.5x", "inf" or "nan" fail.
  return *end == '\0' && std::isfinite(out);
}

bool ReadPattern(std::string_view line, std::vector<double>& dashes) {
  if (line.empty() || (line.front() != 'A' && line.front() != 'a')) return false;
  line.remove_prefix(1);
  while (!line.empty()) {
    if (line.front() != ',') return false;
    line.remove_prefix(1);
    line = Trim(line);
    // A bracketed field is skipped whole without reading its contents; after it only a comma or
    // the line's end may follow.
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close == std::string_view::npos) return false;
      line.remove_prefix(close + 1);
      continue;
    }
    const std::size_t comma = line.find(',');
    double dash = 0;
    if (!Number(line.substr(0, comma), dash)) return false;
    dashes.push_back(dash);
    // The comma is kept for the next turn's check. "A,.5,-.25" gives dashes 0.5 and -0.25; a
    // trailing comma leaves an empty field, which fails.
    line = comma == std::string_view::npos ? std::string_view() : line.substr(comma);
  }
  return true;
}

}  // namespace

std::optional<LinetypeDefinition> FindLinetype(std::string_view file, std::string_view name) {
  std::size_t at = 0;
  std::string_view line;
  while (NextLine(file, at, line)) {
    if (line.front() != '*') continue;
    const std::size_t comma = line.find(',');
    const std::string_view found = Trim(line.substr(1, comma == std::string_view::npos ? line.npos : comma - 1));
    if (!SameNoCase(found, name)) continue;
    LinetypeDefinition definition;
    definition.name = std::string(found);
    if (comma != std::string_view::npos) definition.description = std::string(Trim(line.substr(comma + 1)));
    std::string_view pattern;
    // The pattern must be the very next content line; if it is missing or bad the search stops
    // with nothing rather than trying a later definition of the same name.
    if (!NextLine(file, at, pattern) || !ReadPattern(pattern, definition.dashes)) return std::nullopt;
    return definition;
  }
  return std::nullopt;
}

}  // namespace db
