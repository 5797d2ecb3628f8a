// tbltoxls: a table from LISP into a new workbook of the spreadsheet program.
#include <utility>
#include <vector>

#include "common/result_buffers.h"
#include "platform/host/automation/object_servers.h"
#include "platform/host/automation/variant.h"
#include "platform/host/spreadsheet/spreadsheet_type_library.h"
#include "vok/spine/arg_reader.h"
#include "vok/spreadsheet/cell_table.h"
#include "vok/spreadsheet/lisp_functions.h"

namespace {

// One reference to an automation object, released with the wrapper. A call counts
// as done when the object answers a success status; an object result must be an
// object (a null one is "none").
class CDispatchWrapper {
 public:
  CDispatchWrapper() = default;
  explicit CDispatchWrapper(IDispatch* object) : object_(object) {}
  CDispatchWrapper(const CDispatchWrapper&) = delete;
  CDispatchWrapper& operator=(const CDispatchWrapper&) = delete;
  // Each wrapper releases the single reference it holds.
  ~CDispatchWrapper() {
    if (object_) object_->Release();
  }

  bool IsNone() const { return object_ == nullptr; }

  // A property read or method call whose result is an object.
  bool GetObject(DISPID member, std::uint16_t flags, CDispatchWrapper& out, std::vector<VARIANT> args = {}) {
    VARIANT result;
    VariantInit(&result);
    // Invoke also frees any texts held in `args`.
    bool done = Invoke(member, flags, args, nullptr, &result);
    if (done && result.vt == VT_DISPATCH) {
      // Ownership moves to `out`, and pdispVal is nulled so VariantClear does not release the
      // object.
      out.Attach(result.pdispVal);
      result.pdispVal = nullptr;
    } else {
      // An empty result counts as success but leaves `out` as it was, so `out` is "none" only if
      // it was none before.
      done = done && result.vt == VT_EMPTY;
    }
    VariantClear(&result);
    return done;
  }
  bool Call(DISPID member, std::vector<VARIANT> args = {}) {
    VARIANT result;
    VariantInit(&result);
    const bool done = Invoke(member, DISPATCH_METHOD, args, nullptr, &result);
    VariantClear(&result);
    return done;
  }
  bool Put(DISPID member, VARIANT value) {
    std::vector<VARIANT> args{value};
    // A property put must name its one argument DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    return Invoke(member, DISPATCH_PROPERTYPUT, args, &named, nullptr);
  }

 private:
  void Attach(IDispatch* object) {
    // Any earlier object is released before the new one is held.
    if (object_) object_->Release();
    object_ = object;
  }

  // Takes ownership of what the arguments hold (texts) and frees it.
  bool Invoke(DISPID member, std::uint16_t flags, std::vector<VARIANT>& args, DISPID* named, VARIANT* result) {
    // IDispatch::Invoke reads positional arguments last to first, so the reversed copy puts the
    // first argument at the end of rgvarg.
    std::vector<VARIANT> reversed(args.rbegin(), args.rend());
    DISPPARAMS params;
    params.rgvarg = reversed.data();
    params.cArgs = static_cast<unsigned>(reversed.size());
    params.rgdispidNamedArgs = named;
    params.cNamedArgs = named ? 1 : 0;
    EXCEPINFO exception;
    unsigned argError = 0;
    const HRESULT status =
        object_ ? object_->Invoke(member, IID_NULL, LOCALE_SYSTEM_DEFAULT, flags, &params, result, &exception, &argError)
                : E_POINTER;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // Clearing the copies frees the BSTRs the caller built with Text.
    for (VARIANT& arg : reversed) VariantClear(&arg);
    return SUCCEEDED(status);
  }

  IDispatch* object_ = nullptr;
};

// Argument values.
template <class Fill>
VARIANT Made(Fill fill) {
  VARIANT value;
  VariantInit(&value);
  fill(&value);
  return value;
}
VARIANT Text(const std::u16string& text) {
  return Made([&](VARIANT* v) {
    v->vt = VT_BSTR;
    v->bstrVal = SysAllocString(text);
  });
}
VARIANT Integer(std::int32_t number) {
  return Made([&](VARIANT* v) {
    v->vt = VT_I4;
    v->lVal = number;
  });
}
VARIANT Flag(bool on) {
  return Made([&](VARIANT* v) {
    v->vt = VT_BOOL;
    v->boolVal = on ? VARIANT_TRUE : VARIANT_FALSE;
  });
}
// An optional argument left out.
VARIANT Missing() {
  return Made([](VARIANT* v) {
    v->vt = VT_ERROR;
    // VT_ERROR with DISP_E_PARAMNOTFOUND is the automation way to omit an optional parameter.
    v->scode = DISP_E_PARAMNOTFOUND;
  });
}

}  // namespace

bool ExportCellsToSpreadsheet(const CCell& cells) {
  using namespace spreadsheet;
  IDispatch* created = nullptr;
  if (FAILED(CreateDispatchObject(kProgramName, &created))) return false;
  CDispatchWrapper application(created);
  // The application is made visible before any workbook work, and a failure stops the export.
  if (!application.Put(kVisible, Flag(true))) return false;

  CDispatchWrapper sheet;
  if (!application.GetObject(kActiveSheet, DISPATCH_PROPERTYGET, sheet)) return false;
  // With no active sheet, a new workbook is added with its template argument omitted, and that
  // workbook's active sheet is used.
  if (sheet.IsNone()) {
    CDispatchWrapper workbooks, workbook;
    if (!application.GetObject(kWorkbooks, DISPATCH_PROPERTYGET, workbooks) || workbooks.IsNone() ||
        !workbooks.GetObject(kAdd, DISPATCH_METHOD, workbook, {Missing()}) || workbook.IsNone() ||
        !workbook.GetObject(kActiveSheet, DISPATCH_PROPERTYGET, sheet) || sheet.IsNone())
      return false;
  }

  for (const CCell::CellData& cell : cells.Cells()) {
    CDispatchWrapper range;
    // Each cell asks for Range(start, end), merges it and writes the text, so a single-cell range
    // is merged only with itself. The first failure ends the export and leaves the cells already
    // written in place.
    if (!sheet.GetObject(kRange, DISPATCH_PROPERTYGET, range, {Text(cell.start), Text(cell.end)}) || range.IsNone() ||
        !range.Call(kMerge, {Integer(0)}) || !range.Put(kValue, Text(cell.text)))
      return false;
  }

  CDispatchWrapper used;
  // The used range is selected and then centered both ways. Success needs every one of these steps
  // to succeed.
  return sheet.GetObject(kUsedRange, DISPATCH_PROPERTYGET, used) && !used.IsNone() && used.Call(kSelect) &&
         used.Put(kHorizontalAlignment, Integer(kHAlignCenter)) && used.Put(kVerticalAlignment, Integer(kVAlignCenter));
}

int tbltoxls(const ResBuf* args) {
  CCell cells;
  // Unusable arguments return nil; otherwise the LISP result is the export's success as a boolean.
  if (!ParseTableArgument(cells, args)) return acedRetNil();
  return RetBool(ExportCellsToSpreadsheet(cells));
}
