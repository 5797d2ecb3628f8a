// The workbook as an .xlsx file, written by libxlsxwriter.
#include <map>

#include "platform/host/spreadsheet/spreadsheet_type_library.h"
#include "platform/host/spreadsheet/workbook.h"
#include "platform/host/spreadsheet/xlsx_library.h"
#include "platform/win/codepage.h"

namespace spreadsheet {

namespace {

// General (1) and unknown values map to LXW_ALIGN_NONE, which is zero, so the caller sets no
// horizontal alignment for them.
std::uint8_t HorizontalFormat(int value) {
  switch (value) {
    case kHAlignLeft: return LXW_ALIGN_LEFT;
    case kHAlignCenter: return LXW_ALIGN_CENTER;
    case kHAlignRight: return LXW_ALIGN_RIGHT;
    default: return LXW_ALIGN_NONE;
  }
}

// This is the same mapping for the vertical axis; the library takes both axes through
// format_set_align.
std::uint8_t VerticalFormat(int value) {
  switch (value) {
    case kVAlignTop: return LXW_ALIGN_VERTICAL_TOP;
    case kVAlignCenter: return LXW_ALIGN_VERTICAL_CENTER;
    case kVAlignBottom: return LXW_ALIGN_VERTICAL_BOTTOM;
    default: return LXW_ALIGN_NONE;
  }
}

// One format per alignment in use; none for cells left as they are.
class Formats {
 public:
  Formats(const XlsxLibrary& xlsx, lxw_workbook* book) : xlsx_(xlsx), book_(book) {}
  // Returns null when neither axis is set, so the cell keeps the default format. Otherwise one
  // format per (horizontal, vertical) pair is made on first use and shared by every later cell
  // with that pair.
  lxw_format* For(const Alignment& alignment) {
    if (!alignment.horizontal && !alignment.vertical) return nullptr;
    // Binding a reference to the map slot inserts a null entry on the first lookup, which the
    // block below fills.
    lxw_format*& format = made_[{alignment.horizontal, alignment.vertical}];
    if (!format) {
      format = xlsx_.workbook_add_format(book_);
      if (const std::uint8_t h = HorizontalFormat(alignment.horizontal)) xlsx_.format_set_align(format, h);
      if (const std::uint8_t v = VerticalFormat(alignment.vertical)) xlsx_.format_set_align(format, v);
    }
    return format;
  }

 private:
  const XlsxLibrary& xlsx_;
  lxw_workbook* book_;
  std::map<std::pair<int, int>, lxw_format*> made_;
};

// Stops at the first library error and returns false; the result of the selection call is not
// checked.
bool WriteSheet(const XlsxLibrary& xlsx, lxw_worksheet* out, const Sheet& sheet, Formats& formats) {
  // Every cell of a merged area is written (blank beyond its first), with the
  // first cell's text and alignment.
  for (const CellRange& area : sheet.merges) {
    // A merged area shows only its top-left cell's text, and is blank when that cell has none.
    auto text = sheet.texts.find({area.firstRow, area.firstColumn});
    const std::string first = text == sheet.texts.end() ? std::string() : win::Utf16ToUtf8(text->second);
    if (xlsx.worksheet_merge_range(out, area.firstRow, static_cast<lxw_col_t>(area.firstColumn), area.lastRow,
                                   static_cast<lxw_col_t>(area.lastColumn), first.c_str(),
                                   formats.For(sheet.AlignmentOf(area.firstRow, area.firstColumn))) != LXW_NO_ERROR)
      return false;
  }
  for (const auto& [cell, text] : sheet.texts) {
    // Cells inside a merged area were already written by merge_range, so texts there other than
    // the top-left one are not written.
    if (sheet.MergedAreaOf(cell.first, cell.second)) continue;
    if (xlsx.worksheet_write_string(out, cell.first, static_cast<lxw_col_t>(cell.second),
                                    win::Utf16ToUtf8(text).c_str(),
                                    formats.For(sheet.AlignmentOf(cell.first, cell.second))) != LXW_NO_ERROR)
      return false;
  }
  if (sheet.selection)
    xlsx.worksheet_set_selection(out, sheet.selection->firstRow,
                                 static_cast<lxw_col_t>(sheet.selection->firstColumn), sheet.selection->lastRow,
                                 static_cast<lxw_col_t>(sheet.selection->lastColumn));
  return true;
}

}  // namespace

// Needs the library loaded at run time, and returns false when it is not or when the file cannot
// be opened.
bool WriteXlsx(const Workbook& book, const std::string& path) {
  const XlsxLibrary* xlsx = Xlsx();
  if (!xlsx) return false;
  lxw_workbook* out = xlsx->workbook_new(path.c_str());
  if (!out) return false;
  Formats formats(*xlsx, out);
  bool written = true;
  for (const auto& sheet : book.sheets) {
    lxw_worksheet* sheetOut = xlsx->workbook_add_worksheet(out, win::Utf16ToUtf8(sheet->name).c_str());
    // A failing sheet marks the result false, but the loop goes on so that every sheet is still
    // added before closing.
    if (!sheetOut || !WriteSheet(*xlsx, sheetOut, *sheet, formats)) written = false;
    // The workbook's active sheet is activated so the file opens on it.
    if (sheetOut && sheet == book.activeSheet) xlsx->worksheet_activate(sheetOut);
  }
  // Closing frees the workbook whatever happened before.
  return xlsx->workbook_close(out) == LXW_NO_ERROR && written;
}

}  // namespace spreadsheet
