#pragma once

#include <string>
#include <vector>

#include "platform/host/resbuf.h"

// The cells of a table on their way to the spreadsheet program: in the order
// added, each a range between two references ("A1", "AA3") with its text. A single
// cell has equal references.
class CCell {
 public:
  struct CellData {
    std::u16string start, end, text;
  };

  void Add(CellData cell) { cells_.push_back(std::move(cell)); }
  const std::vector<CellData>& Cells() const { return cells_; }

 private:
  std::vector<CellData> cells_;
};

// The reference of the cell at (row offset, column offset) from the origin, whose
// x is a row number and y a column number (column 0 is A); each value is
// truncated. Empty when the column comes out below 0 or either beyond a 32-bit
// integer; a row below 1 gives a reference the spreadsheet program refuses.
std::u16string CellReference(const double origin[3], double rowOffset, double columnOffset);

// Fills `cells` from the arguments of tbltoxls: the mode "D" (rows of texts) or
// "P" (ranges: a start point, an end point and a text), the origin, then the
// elements. False when the arguments are unusable or a cell falls before the
// sheet's first column.
bool ParseTableArgument(CCell& cells, const ResBuf* args);
