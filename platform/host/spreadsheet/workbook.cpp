/*
 * Turns cell references into zero-based ranges and keeps a sheet's state in step with the
 * automation calls. Merging absorbs the areas it overlaps, so the stored merges stay disjoint, and
 * a text write fills or clears every cell of a range. The used-range, merged-area and alignment
 * lookups read that state back for the writer.
 */
#include "platform/host/spreadsheet/workbook.h"

#include <algorithm>

namespace spreadsheet {

std::optional<std::pair<int, int>> ParseCellReference(std::u16string_view text) {
  std::size_t at = 0;
  long column = 0;
  // At most three letters are read, in base 26 with A as 1. A fourth letter then fails as a
  // non-digit. ZZZ (18278) passes this loop but fails the column check below.
  for (; at < text.size() && at < 3; ++at) {
    char16_t c = text[at];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c < u'A' || c > u'Z') break;
    column = column * 26 + (c - u'A' + 1);
  }
  // A reference needs at least one letter and at least one character after the letters.
  if (at == 0 || at == text.size()) return std::nullopt;
  long row = 0;
  for (std::size_t i = at; i < text.size(); ++i) {
    // Checking the row before multiplying keeps it small, so a long run of digits cannot overflow.
    // Leading zeros are accepted.
    if (text[i] < u'0' || text[i] > u'9' || row > kRows) return std::nullopt;
    row = row * 10 + (text[i] - u'0');
  }
  if (row < 1 || row > kRows || column > kColumns) return std::nullopt;
  // The result is zero-based: "AA3" gives column 27 and row 3, returned as (2, 26).
  return std::pair<int, int>(static_cast<int>(row - 1), static_cast<int>(column - 1));
}

CellRange RangeBetween(std::pair<int, int> a, std::pair<int, int> b) {
  return {std::min(a.first, b.first), std::min(a.second, b.second), std::max(a.first, b.first),
          std::max(a.second, b.second)};
}

void Sheet::Merge(const CellRange& range) {
  CellRange merged = range;
  // Taking over an area can reach further ones: grow until nothing more overlaps.
  for (bool grew = true; grew;) {
    grew = false;
    // The scan restarts after each absorbed area, because erase invalidates the iterator and the
    // grown range may now meet areas already passed. With B2:C3 stored, merging A1:B2 gives A1:C3.
    for (auto it = merges.begin(); it != merges.end(); ++it) {
      if (!it->Overlaps(merged)) continue;
      merged = {std::min(merged.firstRow, it->firstRow), std::min(merged.firstColumn, it->firstColumn),
                std::max(merged.lastRow, it->lastRow), std::max(merged.lastColumn, it->lastColumn)};
      merges.erase(it);
      grew = true;
      break;
    }
  }
  if (merged.firstRow != merged.lastRow || merged.firstColumn != merged.lastColumn) merges.push_back(merged);
}

void Sheet::SetText(const CellRange& range, std::u16string_view text) {
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      // Empty text clears the cells instead of storing empty strings.
      if (text.empty())
        texts.erase({row, column});
      else
        texts[{row, column}] = text;
    }
}

CellRange Sheet::UsedRange() const {
  std::optional<CellRange> used;
  auto take = [&](const CellRange& r) {
    if (!used) used = r;
    else
      used = CellRange{std::min(used->firstRow, r.firstRow), std::min(used->firstColumn, r.firstColumn),
                       std::max(used->lastRow, r.lastRow), std::max(used->lastColumn, r.lastColumn)};
  };
  for (const auto& [cell, text] : texts) take({cell.first, cell.second, cell.first, cell.second});
  for (const CellRange& area : merges) take(area);
  return used.value_or(CellRange{});
}

const CellRange* Sheet::MergedAreaOf(int row, int column) const {
  for (const CellRange& area : merges)
    if (area.Contains(row, column)) return &area;
  return nullptr;
}

// Each axis takes the last non-zero value among the ranges holding the cell, so a later vertical
// setting keeps an earlier horizontal one.
Alignment Sheet::AlignmentOf(int row, int column) const {
  Alignment result;
  for (const auto& [range, alignment] : alignments) {
    if (!range.Contains(row, column)) continue;
    if (alignment.horizontal) result.horizontal = alignment.horizontal;
    if (alignment.vertical) result.vertical = alignment.vertical;
  }
  return result;
}

}  // namespace spreadsheet
