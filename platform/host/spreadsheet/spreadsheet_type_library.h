#pragma once

#include "platform/host/automation/dispatch.h"

// The spreadsheet program's automation interface as its type library describes
// it: what a client's generated wrappers call. The program offers these members
// only; an index counts rows from 1 and columns from A.
//   Application:  Visible (write, VT_BOOL); ActiveSheet (read: the active workbook's
//                 active sheet, or VT_DISPATCH null when no workbook is open);
//                 Workbooks (read)
//   Workbooks:    Add([template]) -> the new workbook, made active; the template
//                 argument must be left out (VT_ERROR DISP_E_PARAMNOTFOUND)
//   Workbook:     ActiveSheet (read)
//   Worksheet:    Range(cell1 [, cell2]) (read) -> the range between two references
//                 such as "AA3"; UsedRange (read)
//   Range:        Merge([across]) (across VT_BOOL or an integer, left out: false);
//                 Value (write, VT_BSTR); Select(); HorizontalAlignment and
//                 VerticalAlignment (write, integer)
namespace spreadsheet {

inline constexpr char16_t kProgramName[] = u"Excel.Application";

enum : DISPID {
  kVisible = 1,
  kActiveSheet,
  kWorkbooks,
  kAdd,
  kRange,
  kUsedRange,
  kMerge,
  kValue,
  kSelect,
  kHorizontalAlignment,
  kVerticalAlignment,
};

// Alignment values the program takes.
enum HorizontalAlignment { kHAlignGeneral = 1, kHAlignLeft = 2, kHAlignCenter = 3, kHAlignRight = 4 };
enum VerticalAlignment { kVAlignTop = 1, kVAlignCenter = 2, kVAlignBottom = 3 };

}  // namespace spreadsheet
