/*
 * Implements acutWcMatch. The pattern is split at unescaped commas, and each alternative goes to
 * MatchOne, which strips a leading ~ and negates the result. Match walks pattern and text together
 * and backtracks at *; ClassMatches consumes one bracket class. Digits and letters are ASCII only.
 */
#include "platform/host/database/wildcard.h"

#include <cstdint>
#include <vector>

namespace {

using View = HostStringView;

bool IsDigit(ACHAR c) { return c >= '0' && c <= '9'; }
bool IsAlpha(ACHAR c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Matches one class "[...]" starting after '['; at points behind the ']'.
bool ClassMatches(View pattern, std::size_t& at, ACHAR c) {
  bool negate = at < pattern.size() && pattern[at] == '~';
  if (negate) ++at;
  bool found = false;
  bool first = true;
  // A ']' right after '[' or '[~' is literal, so "[]a]" matches ']' or 'a'.
  while (at < pattern.size() && (pattern[at] != ']' || first)) {
    ACHAR lo = pattern[at];
    // A '-' followed by ']' is a literal character, not a range.
    if (at + 2 < pattern.size() && pattern[at + 1] == '-' && pattern[at + 2] != ']') {
      found = found || (c >= lo && c <= pattern[at + 2]);
      at += 3;
    } else {
      found = found || c == lo;
      ++at;
    }
    first = false;
  }
  // An unclosed class consumes the rest of the pattern.
  if (at < pattern.size()) ++at;
  return found != negate;
}

bool Match(View text, std::size_t t, View pattern, std::size_t p) {
  while (p < pattern.size()) {
    ACHAR pc = pattern[p];
    if (pc == '*') {
      // k runs up to text.size(), so '*' can also match nothing at the end.
      for (std::size_t k = t; k <= text.size(); ++k)
        if (Match(text, k, pattern, p + 1)) return true;
      return false;
    }
    if (t >= text.size()) return false;
    ACHAR c = text[t];
    switch (pc) {
      case '#': if (!IsDigit(c)) return false; ++p; break;
      case '@': if (!IsAlpha(c)) return false; ++p; break;
      case '.': if (IsDigit(c) || IsAlpha(c)) return false; ++p; break;
      case '?': ++p; break;
      case '[': ++p; if (!ClassMatches(pattern, p, c)) return false; break;
      case '`':
        // A backquote at the very end of the pattern is compared as itself.
        if (p + 1 < pattern.size()) ++p;
        if (pattern[p] != c) return false;
        ++p;
        break;
      default: if (pc != c) return false; ++p; break;
    }
    ++t;
  }
  // Success needs the text used up as well as the pattern.
  return t == text.size();
}

bool MatchOne(View text, View pattern) {
  if (!pattern.empty() && pattern[0] == '~') return !Match(text, 0, pattern.substr(1), 0);
  return Match(text, 0, pattern, 0);
}

}  // namespace

int acutWcMatch(HostStringView text, HostStringView pattern) {
  std::size_t start = 0;
  for (std::size_t i = 0; i <= pattern.size(); ++i) {
    // A comma after a backquote stays inside its alternative; "a`,b,c" splits into "a`,b" and "c".
    bool escaped = i > 0 && pattern[i - 1] == '`';
    if (i == pattern.size() || (pattern[i] == ',' && !escaped)) {
      if (MatchOne(text, pattern.substr(start, i - start))) return RTNORM;
      start = i + 1;
    }
  }
  return RTERROR;
}
