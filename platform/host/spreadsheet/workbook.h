#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The spreadsheet program's documents: workbooks of sheets holding texts, merged
// areas, alignment and a selection. Rows and columns count from 0 here; a
// reference such as "AA3" names row 2, column 26.
namespace spreadsheet {

constexpr int kRows = 1048576;
constexpr int kColumns = 16384;  // A to XFD

struct CellRange {
  int firstRow = 0, firstColumn = 0, lastRow = 0, lastColumn = 0;
  bool Contains(int row, int column) const {
    return row >= firstRow && row <= lastRow && column >= firstColumn && column <= lastColumn;
  }
  bool Overlaps(const CellRange& other) const {
    return firstRow <= other.lastRow && other.firstRow <= lastRow && firstColumn <= other.lastColumn &&
           other.firstColumn <= lastColumn;
  }
};

// A reference: one to three column letters (any case) then the row number, within
// the sheet's size.
std::optional<std::pair<int, int>> ParseCellReference(std::u16string_view text);
// The range between two cells, whichever corners they are.
CellRange RangeBetween(std::pair<int, int> a, std::pair<int, int> b);

struct Alignment {
  int horizontal = 0;  // 0: as the cell had it
  int vertical = 0;
};

struct Sheet {
  std::u16string name;
  std::map<std::pair<int, int>, std::u16string> texts;  // (row, column)
  std::vector<CellRange> merges;
  std::vector<std::pair<CellRange, Alignment>> alignments;  // later ones win
  std::optional<CellRange> selection;

  // Merging a range takes over the merged areas it overlaps; one cell merges nothing.
  void Merge(const CellRange& range);
  void SetText(const CellRange& range, std::u16string_view text);
  // The smallest range holding every text and merged area; A1 for an empty sheet.
  CellRange UsedRange() const;
  // The merged area a cell lies in, if any.
  const CellRange* MergedAreaOf(int row, int column) const;
  Alignment AlignmentOf(int row, int column) const;
};

struct Workbook {
  std::u16string name;  // "Book1", ...
  std::vector<std::shared_ptr<Sheet>> sheets;
  std::shared_ptr<Sheet> activeSheet;
};

// Writes the workbook as an .xlsx file to `path` (native). False on failure.
bool WriteXlsx(const Workbook& book, const std::string& path);

}  // namespace spreadsheet
