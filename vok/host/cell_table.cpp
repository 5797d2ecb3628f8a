/*
 * Turns a table argument chain into cells addressed by spreadsheet-style references. CellReference
 * offsets an origin row and column by truncated amounts and spells the column in letters.
 * ParseTableArgument looks for a one-character mode string, takes the point after it as the
 * origin, and walks the rest of the chain. In mode D it adds one single-cell entry per string; in
 * mode P it adds one ranged cell, from the last point pair and text seen, each time a nested list
 * closes. In 8-bit builds WideText converts element strings to UTF-16 through code page 936.
 */
#include "vok/host/cell_table.h"

#include <cmath>
#include <cstdint>

#include "common/result_buffers.h"
#include "platform/win/codepage.h"

namespace {

std::u16string WideText(const ACHAR* text) {
  if (!text) return {};
#if HOST_UNICODE
  return text;
#else
  return win::Utf8ToUtf16(win::Cp936ToUtf8(text));
#endif
}

// A truncated sum within 32 bits, or false.
bool Truncated(double base, double offset, double least, std::int64_t& out) {
  // Each part is truncated before the sum, so 2.7 + 1.9 gives 2 + 1 = 3, not 4.
  const double value = std::trunc(base) + std::trunc(offset);
  // The negated test also refuses NaN.
  if (!(value >= least && value <= INT32_MAX)) return false;
  out = static_cast<std::int64_t>(value);
  return true;
}

}  // namespace

// The row must come out at least 1 and the column at least 0. Anything else gives an empty text,
// which the parser treats as failure.
std::u16string CellReference(const double origin[3], double rowOffset, double columnOffset) {
  std::int64_t row = 0, column = 0;
  if (!Truncated(origin[0], rowOffset, 1, row) || !Truncated(origin[1], columnOffset, 0, column)) return {};
  // Columns are letters counted like numbers without a zero: A to Z, AA to ZZ, AAA ...
  std::u16string letters;
  // Example: column 27 starts with n = 28, giving 'B', then n = 1, giving 'A', so the result is
  // "AB". Column 0 gives "A".
  for (std::int64_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  for (char c : std::to_string(row)) letters += static_cast<char16_t>(c);
  return letters;
}

// Any elements before the first one-character string are passed over. The result is false when no
// such string exists, when the mode is neither D nor P, or when no point follows the mode.
bool ParseTableArgument(CCell& cells, const ResBuf* args) {
  const ResBuf* at = args;
  while (at && !(at->type == RTSTR && at->value.string && HostStringView(at->value.string).size() == 1)) at = at->next;
  if (!at) return false;
  const ACHAR mode = at->value.string[0];
  if (mode != 'D' && mode != 'P') return false;
  at = at->next;
  if (!IsPointItem(at)) return false;
  const double* origin = at->value.point;

  // depth counts the outer list as 1. row grows on every opening, so the first nested list is row
  // 1, which becomes offset 0.
  int row = 0, column = 0, depth = 1;
  // Mode "P": the last range and text seen; an element that gives none keeps them.
  bool haveRange = false;
  double start[2] = {0, 0}, end[2] = {0, 0};
  std::u16string text;
  for (at = at->next; at; at = at->next) {
    switch (at->type) {
      case RTLB:
        ++row;
        ++depth;
        break;
      case RTLE:
        --depth;
        // When a row list closes back to depth 1, the column count restarts for the next row.
        if (mode == 'D') {
          if (depth == 1) column = 0;
        } else if (depth > 0) {
          if (!haveRange) return false;
          CCell::CellData cell{CellReference(origin, start[0], start[1] - 1),
                               CellReference(origin, end[0], end[1] - 1), text};
          if (cell.start.empty() || cell.end.empty()) return false;
          cells.Add(std::move(cell));
        }
        break;
      case RTSTR:
        if (mode == 'P') {
          text = WideText(at->value.string);
        } else {
          // Example: origin (1, 1) with the first string of the first list gives row 1 + 0 and
          // column 1 - 1 = 0, so "A1". The next string gives "B1".
          std::u16string reference = CellReference(origin, row - 1, column - 1);
          if (reference.empty()) return false;
          cells.Add({reference, reference, WideText(at->value.string)});
          ++column;
        }
        break;
      case RTPOINT:
      case RT3DPOINT:
        if (mode == 'P') {
          // The first point must be followed by a second one; they give the start and end corners,
          // and the loop resumes after the second.
          if (!IsPointItem(at->next)) return false;
          start[0] = at->value.point[0], start[1] = at->value.point[1];
          at = at->next;
          end[0] = at->value.point[0], end[1] = at->value.point[1];
          haveRange = true;
        }
        break;
      default: break;
    }
  }
  return true;
}
