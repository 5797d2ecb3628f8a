#pragma once

#include <xlsxwriter.h>

// libxlsxwriter brings OpenSSL's libcrypto with it, whose relocations alone cost the
// host's start more than every other library it links; the spreadsheet program
// opens it the first time it writes a workbook.
namespace spreadsheet {

// The library's calls the workbook writer makes.
struct XlsxLibrary {
  decltype(&::workbook_new) workbook_new;
  decltype(&::workbook_add_format) workbook_add_format;
  decltype(&::workbook_add_worksheet) workbook_add_worksheet;
  decltype(&::workbook_close) workbook_close;
  decltype(&::format_set_align) format_set_align;
  decltype(&::worksheet_merge_range) worksheet_merge_range;
  decltype(&::worksheet_write_string) worksheet_write_string;
  decltype(&::worksheet_set_selection) worksheet_set_selection;
  decltype(&::worksheet_activate) worksheet_activate;
};

// The library's calls, or null when it cannot be opened or lacks one of them.
const XlsxLibrary* Xlsx();

}  // namespace spreadsheet
