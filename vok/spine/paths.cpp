/*
 * Handles 8-bit paths: folders beside the module found from its file path, a "sys" or "lisp"
 * prefix swapped for the module folder's name, and case-blind wildcard matching of names over
 * UTF-8.
 */
#include "vok/spine/paths.h"

#include "common/text_fields.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    // Only text is folded, so prefix must already be lower case.
    if (LowerAscii(text[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string PathBaseName(std::string_view path) {
  const auto parts = SplitPathParts(path);
  return parts[2];
}

std::string ModuleFolderPathOf(std::string_view modulePath, int kind) {
  std::size_t nameStart = modulePath.size();
  while (nameStart > 0 && !IsSeparator(modulePath[nameStart - 1])) --nameStart;
  const std::string_view folder = modulePath.substr(0, nameStart);
  const char separator = folder.empty() ? '\\' : folder.back();
  std::size_t folderStart = folder.empty() ? 0 : folder.size() - 1;
  while (folderStart > 0 && !IsSeparator(folder[folderStart - 1])) --folderStart;
  const std::string parent(folder.substr(0, folderStart));
  const std::string own(folder.substr(folderStart));  // "name" + separator
  switch (kind) {
    case 2:
    case 3: return parent + own;
    case 4: return parent + "DDBL" + separator;
    case 5: return parent + "DDBLM" + separator;
    default: return parent;
  }
}

std::string ExpandModulePrefix(std::string_view path, std::string_view moduleFolderName) {
  for (std::string_view prefix : {"sys", "lisp"}) {
    // The separator after the prefix is kept, so "LISP/x.lsp" with name "vok" becomes "vok/x.lsp".
    if (StartsWithNoCase(path, prefix) && path.size() > prefix.size() && IsSeparator(path[prefix.size()])) {
      return std::string(moduleFolderName) + path[prefix.size()] + std::string(path.substr(prefix.size() + 1));
    }
  }
  return std::string(path);
}

bool MatchWildcard(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") pattern = "*";
  // The end of the UTF-8 character at i: "?" and the backtrack step take whole
  // characters, never part of one.
  const auto characterEnd = [name](std::size_t i) {
    // Skips UTF-8 continuation bytes, which have the form 10xxxxxx.
    for (++i; i < name.size() && (static_cast<unsigned char>(name[i]) & 0xC0) == 0x80;) ++i;
    return i;
  };
  // Greedy match with one backtrack point: the last "*" seen.
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      n = characterEnd(n);
    } else if (p < pattern.size() && LowerAscii(pattern[p]) == LowerAscii(name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // Records the star and the name position; the star first matches nothing.
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      // After a mismatch, the star takes one more character of the name and matching resumes just
      // past it.
      p = star + 1;
      n = resume = characterEnd(resume);
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
