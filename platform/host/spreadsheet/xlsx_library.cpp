/*
 * Loads libxlsxwriter at run time and resolves the nine calls the workbook writer needs. Xlsx
 * opens it on its first call and keeps the outcome in a function-local static. Later calls reuse
 * that outcome without retrying, even after a failure.
 */
#include "platform/host/spreadsheet/xlsx_library.h"

#include <optional>

#include "platform/win/run_time_library.h"

namespace spreadsheet {

namespace {

std::optional<XlsxLibrary> Open() {
  void* library = win::OpenRunTimeLibrary(XLSXWRITER_SONAME);
  if (!library) return std::nullopt;
  XlsxLibrary calls{};
  // All-or-nothing: the && chain stops at the first missing call, and the whole set is refused.
  const bool found = win::FindCall(library, "workbook_new", calls.workbook_new) &&
                     win::FindCall(library, "workbook_add_format", calls.workbook_add_format) &&
                     win::FindCall(library, "workbook_add_worksheet", calls.workbook_add_worksheet) &&
                     win::FindCall(library, "workbook_close", calls.workbook_close) &&
                     win::FindCall(library, "format_set_align", calls.format_set_align) &&
                     win::FindCall(library, "worksheet_merge_range", calls.worksheet_merge_range) &&
                     win::FindCall(library, "worksheet_write_string", calls.worksheet_write_string) &&
                     win::FindCall(library, "worksheet_set_selection", calls.worksheet_set_selection) &&
                     win::FindCall(library, "worksheet_activate", calls.worksheet_activate);
  if (!found) return std::nullopt;
  return calls;
}

}  // namespace

const XlsxLibrary* Xlsx() {
  static const std::optional<XlsxLibrary> calls = Open();
  return calls ? &*calls : nullptr;
}

}  // namespace spreadsheet
