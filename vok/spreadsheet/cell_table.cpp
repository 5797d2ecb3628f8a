/*
 * Turns the LISP argument list of tbltoxls into CCell ranges with spreadsheet references.
 * ParseTableArgument skips to the one-letter mode text, reads the origin point, then walks the
 * elements with ArgReader while tracking list depth, and CellReference turns the origin plus
 * offsets into references. In "D" each string becomes a single cell at the current row and column;
 * in "P" a list closing above depth 0 adds the last range and text seen.
 */
#include "vok/spreadsheet/cell_table.h"

#include <cmath>
#include <cstdint>

#include "platform/win/codepage.h"
#include "vok/spine/arg_reader.h"

namespace {

std::u16string WideText(const ACHAR* text) {
  if (!text) return {};
#if HOST_UNICODE
  return text;
#else
  // Without a Unicode host the text is taken as code page 936 and converted through UTF-8.
  return win::Utf8ToUtf16(win::Cp936ToUtf8(text));
#endif
}

bool IsModeText(const ResBuf* item) {
  return item->type == RTSTR && item->value.string && HostStringView(item->value.string).size() == 1;
}

// A truncated sum within 32 bits, or false.
bool Truncated(double base, double offset, double least, std::int64_t& out) {
  const double value = std::trunc(base) + std::trunc(offset);
  // The negated test also rejects NaN.
  if (!(value >= least && value <= INT32_MAX)) return false;
  out = static_cast<std::int64_t>(value);
  return true;
}

}  // namespace

std::u16string CellReference(const double origin[3], double rowOffset, double columnOffset) {
  std::int64_t row = 0, column = 0;
  // A row below 1 is written as it comes: the spreadsheet program refuses it.
  if (!Truncated(origin[0], rowOffset, INT32_MIN, row) || !Truncated(origin[1], columnOffset, 0, column)) return {};
  // Columns are letters counted like numbers without a zero: A to Z, AA to ZZ, AAA ...
  std::u16string letters;
  // Example: column 27 gives n = 28, so the letter is B, then n = 1, so the letter is A, which
  // makes "AB". With origin (5, 2) and zero offsets the reference is "C5".
  for (std::int64_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (n - 1) % 26));
  for (char c : std::to_string(row)) letters += static_cast<char16_t>(c);
  return letters;
}

bool ParseTableArgument(CCell& cells, const ResBuf* args) {
  ArgReader in(args);
  while (!in.AtEnd() && !IsModeText(in.Current())) in.Skip();
  if (in.AtEnd()) return false;
  const ACHAR mode = in.Current()->value.string[0];
  if (mode != 'D' && mode != 'P') return false;
  in.Skip();
  double origin[3];
  if (!in.Point(origin)) return false;

  // Each opened list adds a row, so the first list is row offset 0 (row - 1). Depth starts at 1
  // for the top level.
  int row = 0, column = 0, depth = 1;
  // Mode "P": the last range and text seen; an element that gives none keeps them.
  bool haveRange = false;
  double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
  std::u16string text;
  while (!in.AtEnd()) {
    HostString value;
    if (in.OpenList()) {
      ++row;
      ++depth;
    } else if (in.CloseList()) {
      --depth;
      if (mode == 'D') {
        // Leaving a top-level row list restarts the columns.
        if (depth == 1) column = 0;
      } else if (depth > 0) {
        if (!haveRange) return false;
        // A point's x is the row offset, and its y minus 1 is the column offset, so y = 1 is the
        // origin's column.
        CCell::CellData cell{CellReference(origin, start[0], start[1] - 1),
                             CellReference(origin, end[0], end[1] - 1), text};
        // An empty reference means a column before A or a value past 32 bits.
        if (cell.start.empty() || cell.end.empty()) return false;
        cells.Add(std::move(cell));
      }
    } else if (in.String(value)) {
      if (mode == 'P') {
        text = WideText(value.c_str());
      } else {
        std::u16string reference = CellReference(origin, row - 1, column - 1);
        if (reference.empty()) return false;
        cells.Add({reference, reference, WideText(value.c_str())});
        ++column;
      }
    } else if (mode == 'P' && in.Point(start)) {
      if (!in.Point(end)) return false;
      haveRange = true;
    } else {
      in.Skip();
    }
  }
  return true;
}
