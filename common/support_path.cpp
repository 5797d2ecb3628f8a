/*
 * Tests and edits a support path in both 8-bit (code page 936) and 16-bit text. Entries splits the
 * path at every ";" into views of it, keeping empty entries, and SupportPathHolds and
 * SupportPathWithoutFolder compare each one with the folder through SupportPathEntryEquals.
 * IsLeadByte is false for 16-bit units, so in that width every unit is case-folded and checked on
 * its own. The templates are defined here and instantiated at the end for char and char16_t only,
 * so no other width links.
 */
#include "common/support_path.h"

#include <vector>

#include "platform/win/code_page_936.h"
namespace {

template <typename Char>
bool IsLeadByte(Char c) {
  if constexpr (sizeof(Char) == 1) {
    return win::IsLeadByte(static_cast<unsigned char>(c));
  } else {
    return false;
  }
}

template <typename Char>
Char FoldAscii(Char c) {
  // Only A to Z are folded; every other character must match exactly.
  return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c - 'A' + 'a') : c;
}

// Calls visit(position) for every character start of text, stepping over trail bytes.
template <typename Char, typename Visit>
void ForEachCharacter(std::basic_string_view<Char> text, Visit visit) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    visit(i);
    // A lead byte in the last position has no trail, so it is visited alone.
    if (IsLeadByte(text[i]) && i + 1 < text.size()) ++i;
  }
}

template <typename Char>
std::vector<std::basic_string_view<Char>> Entries(std::basic_string_view<Char> path) {
  std::vector<std::basic_string_view<Char>> entries;
  std::size_t start = 0;
  // Every ";" ends an entry, and the text after the last one is an entry too: "a;;b;" gives "a",
  // "", "b" and "", and an empty path gives one empty entry.
  for (std::size_t pos; (pos = path.find(Char(';'), start)) != std::basic_string_view<Char>::npos; start = pos + 1)
    entries.push_back(path.substr(start, pos - start));
  entries.push_back(path.substr(start));
  return entries;
}

}  // namespace

template <typename Char>
bool SupportPathEntryEquals(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  if (a.size() != b.size()) return false;
  bool equal = true;
  bool trail = false;
  // The loop stops at the first difference. A lead byte (0x81 or more) is never in A to Z, so
  // folding it changes nothing.
  for (std::size_t i = 0; i < a.size() && equal; ++i) {
    equal = trail ? a[i] == b[i] : FoldAscii(a[i]) == FoldAscii(b[i]);
    // A byte in trail position never starts a pair: for 0x81 0x81 0x41, the second 0x81 is
    // compared exactly and 0x41 is folded.
    trail = !trail && IsLeadByte(a[i]);
  }
  return equal;
}

template <typename Char>
bool SupportPathHolds(std::basic_string_view<Char> path, std::basic_string_view<Char> folder) {
  for (const auto entry : Entries(path))
    if (SupportPathEntryEquals(entry, folder)) return true;
  return false;
}

template <typename Char>
std::basic_string<Char> SupportPathWithFolderFirst(std::basic_string_view<Char> path,
                                                   std::basic_string_view<Char> folder) {
  // The path is not checked for an existing entry: folder "f" and path "x" give "f;x" even when
  // "x" is also "f".
  std::basic_string<Char> out(folder);
  if (!path.empty()) {
    out += Char(';');
    out += path;
  }
  return out;
}

template <typename Char>
std::optional<std::basic_string<Char>> SupportPathWithoutFolder(std::basic_string_view<Char> path,
                                                                std::basic_string_view<Char> folder) {
  std::basic_string<Char> out;
  // Dropped entries leave no doubled ";": "a;F;b" without "f" gives "a;b". Other empty entries
  // stay, and removing every entry gives an empty string, not nothing.
  bool removed = false, first = true;
  for (const auto entry : Entries(path)) {
    if (SupportPathEntryEquals(entry, folder)) {
      removed = true;
      continue;
    }
    if (!first) out += Char(';');
    out += entry;
    first = false;
  }
  if (!removed) return std::nullopt;
  return out;
}

template <typename Char>
std::size_t LastSeparator(std::basic_string_view<Char> path) {
  std::size_t last = std::basic_string_view<Char>::npos;
  // Only character starts are checked, so a trail byte equal to "\" is not taken for a separator.
  ForEachCharacter(path, [&](std::size_t i) {
    if (path[i] == Char('\\') || path[i] == Char('/')) last = i;
  });
  return last;
}

template <typename Char>
std::basic_string_view<Char> WithoutTrailingSeparator(std::basic_string_view<Char> folder) {
  // "C:\fonts\" (9 units) has its last separator at 8, which is the last position, so one "\" is
  // removed. A final trail byte equal to "\" is kept.
  if (!folder.empty() && LastSeparator(folder) == folder.size() - 1) folder.remove_suffix(1);
  return folder;
}

#define SUPPORT_PATH_INSTANTIATE(Char)                                                                         \
  template bool SupportPathEntryEquals<Char>(std::basic_string_view<Char>, std::basic_string_view<Char>);       \
  template bool SupportPathHolds<Char>(std::basic_string_view<Char>, std::basic_string_view<Char>);             \
  template std::basic_string<Char> SupportPathWithFolderFirst<Char>(std::basic_string_view<Char>,               \
                                                                    std::basic_string_view<Char>);              \
  template std::optional<std::basic_string<Char>> SupportPathWithoutFolder<Char>(std::basic_string_view<Char>,  \
                                                                                 std::basic_string_view<Char>); \
  template std::basic_string_view<Char> WithoutTrailingSeparator<Char>(std::basic_string_view<Char>);           \
  template std::size_t LastSeparator<Char>(std::basic_string_view<Char>);

// The only widths these templates are built for.
SUPPORT_PATH_INSTANTIATE(char)
SUPPORT_PATH_INSTANTIATE(char16_t)
