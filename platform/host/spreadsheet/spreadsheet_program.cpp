// The spreadsheet program as an automation server: each created application is a
// new instance with no workbook open. When the client releases the application
// the program stays with the user, who saves what it holds: every workbook goes
// into the documents folder as the first free "BookN.xlsx", through the atomic
// writer, and its path is reported on the "spreadsheets" recorder.
//
// Faults (host-automation-fault): object "Excel.Application" with the member
// "Create" (the program is missing), "Visible", "ActiveSheet", "Workbooks";
// "Workbooks" "Add"; "Workbook" "ActiveSheet"; "Worksheet" "Range", "UsedRange";
// "Range" "Merge", "Value", "Select", "HorizontalAlignment", "VerticalAlignment".
//
// The program keeps every cell of a range it merges or writes, so it refuses a
// range of more than a million cells there.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/automation/automation_faults.h"
#include "platform/host/automation/object_servers.h"
#include "platform/host/paths.h"
#include "platform/host/scripting/scripting.h"
#include "platform/host/spreadsheet/spreadsheet_type_library.h"
#include "platform/host/spreadsheet/workbook.h"
#include "platform/win/atomic_file.h"
#include "platform/win/codepage.h"
#include "platform/win/known_folders.h"

namespace spreadsheet {

namespace {

constexpr long long kMostCellsWritten = 1000000;

struct Program {
  std::vector<std::shared_ptr<Workbook>> books;
  std::shared_ptr<Workbook> active;
  bool visible = false;
};

std::vector<std::string>& SavedPaths() {
  static std::vector<std::string> paths;
  return paths;
}

long long CellCount(const CellRange& range) {
  return (static_cast<long long>(range.lastRow) - range.firstRow + 1) *
         (static_cast<long long>(range.lastColumn) - range.firstColumn + 1);
}

// Left out: VT_ERROR with DISP_E_PARAMNOTFOUND, as a client passes an optional
// argument it does not give.
bool LeftOut(const VARIANT* value) {
  return value->vt == VT_EMPTY || (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
}

class RangeObject : public FaultableObject {
 public:
  RangeObject(std::shared_ptr<Sheet> sheet, CellRange range) : FaultableObject("Range", nullptr) {
    Member(kMerge, DISPATCH_METHOD, "Merge", 0, 1, [sheet, range](DispatchCall& call) -> HRESULT {
      std::int32_t number = 0;
      bool across = false;
      if (!call.args.empty() && !LeftOut(call.args[0]) && !ArgBool(call.args[0], across)) {
        if (!ArgInt(call.args[0], number)) return DISP_E_TYPEMISMATCH;
        across = number != 0;
      }
      if (CellCount(range) > kMostCellsWritten) return E_FAIL;
      if (!across) sheet->Merge(range);
      else
        for (int row = range.firstRow; row <= range.lastRow; ++row)
          sheet->Merge({row, range.firstColumn, row, range.lastColumn});
      return S_OK;
    });
    Member(kValue, DISPATCH_PROPERTYPUT, "Value", 1, 1, [sheet, range](DispatchCall& call) -> HRESULT {
      std::u16string text;
      if (!ArgText(call.args[0], text)) return DISP_E_TYPEMISMATCH;
      if (CellCount(range) > kMostCellsWritten) return E_FAIL;
      sheet->SetText(range, text);
      return S_OK;
    });
    Member(kSelect, DISPATCH_METHOD, "Select", 0, 0, [sheet, range](DispatchCall&) {
      sheet->selection = range;
      return S_OK;
    });
    auto alignment = [&](DISPID id, const char* name, int Alignment::*field, int most) {
      Member(id, DISPATCH_PROPERTYPUT, name, 1, 1, [sheet, range, field, most](DispatchCall& call) -> HRESULT {
        std::int32_t value;
        if (!ArgInt(call.args[0], value)) return DISP_E_TYPEMISMATCH;
        if (value < 1 || value > most) return E_INVALIDARG;
        Alignment set;
        set.*field = value;
        sheet->alignments.emplace_back(range, set);
        return S_OK;
      });
    };
    alignment(kHorizontalAlignment, "HorizontalAlignment", &Alignment::horizontal, kHAlignRight);
    alignment(kVerticalAlignment, "VerticalAlignment", &Alignment::vertical, kVAlignBottom);
  }
};

class WorksheetObject : public FaultableObject {
 public:
  explicit WorksheetObject(std::shared_ptr<Sheet> sheet) : FaultableObject("Worksheet", nullptr) {
    Member(kRange, DISPATCH_PROPERTYGET, "Range", 1, 2, [sheet](DispatchCall& call) -> HRESULT {
      std::u16string first, second;
      if (!ArgText(call.args[0], first)) return DISP_E_TYPEMISMATCH;
      if (call.args.size() > 1 && !ArgText(call.args[1], second)) return DISP_E_TYPEMISMATCH;
      const auto a = ParseCellReference(first);
      const auto b = call.args.size() > 1 ? ParseCellReference(second) : a;
      if (!a || !b) return DISP_E_EXCEPTION;
      ResultObject(call.result, new RangeObject(sheet, RangeBetween(*a, *b)));
      return S_OK;
    });
    Member(kUsedRange, DISPATCH_PROPERTYGET, "UsedRange", 0, 0, [sheet](DispatchCall& call) {
      ResultObject(call.result, new RangeObject(sheet, sheet->UsedRange()));
      return S_OK;
    });
  }
};

class WorkbookObject : public FaultableObject {
 public:
  explicit WorkbookObject(std::shared_ptr<Workbook> book) : FaultableObject("Workbook", nullptr) {
    Member(kActiveSheet, DISPATCH_PROPERTYGET, "ActiveSheet", 0, 0, [book](DispatchCall& call) {
      ResultObject(call.result, new WorksheetObject(book->activeSheet));
      return S_OK;
    });
  }
};

class WorkbooksObject : public FaultableObject {
 public:
  explicit WorkbooksObject(std::shared_ptr<Program> program) : FaultableObject("Workbooks", nullptr) {
    Member(kAdd, DISPATCH_METHOD, "Add", 0, 1, [program](DispatchCall& call) -> HRESULT {
      if (!call.args.empty() && !LeftOut(call.args[0])) return E_NOTIMPL;  // no templates here
      auto book = std::make_shared<Workbook>();
      book->name = win::Utf8ToUtf16("Book" + std::to_string(program->books.size() + 1));
      auto sheet = std::make_shared<Sheet>();
      sheet->name = u"Sheet1";
      book->sheets.push_back(sheet);
      book->activeSheet = sheet;
      program->books.push_back(book);
      program->active = book;
      ResultObject(call.result, new WorkbookObject(book));
      return S_OK;
    });
  }
};

// The first "BookN.xlsx" the folder does not hold.
std::string FreeBookPath(const std::string& folder) {
  for (int n = 1;; ++n) {
    std::string path = folder + "/Book" + std::to_string(n) + ".xlsx";
    std::error_code error;
    if (!std::filesystem::exists(path, error) && !error) return path;
  }
}

void SaveWorkbooks(const Program& program) {
  const std::string folder = win::DocumentsFolder();
  if (folder.empty()) return;
  for (const auto& book : program.books) {
    const std::string target = FreeBookPath(folder);
    const std::string written = win::CreateFileBeside(target);
    if (written.empty()) continue;
    if (!WriteXlsx(*book, written)) {
      std::error_code ignored;
      std::filesystem::remove(written, ignored);
      continue;
    }
    if (win::ReplaceFile(written, target)) SavedPaths().push_back(target);
  }
}

class ApplicationObject : public FaultableObject {
 public:
  ApplicationObject() : FaultableObject("Excel.Application", nullptr), program_(std::make_shared<Program>()) {
    auto program = program_;
    Member(kVisible, DISPATCH_PROPERTYPUT, "Visible", 1, 1, [program](DispatchCall& call) -> HRESULT {
      bool visible;
      if (!ArgBool(call.args[0], visible)) return DISP_E_TYPEMISMATCH;
      program->visible = visible;
      return S_OK;
    });
    Member(kActiveSheet, DISPATCH_PROPERTYGET, "ActiveSheet", 0, 0, [program](DispatchCall& call) {
      ResultObject(call.result, program->active ? new WorksheetObject(program->active->activeSheet) : nullptr);
      return S_OK;
    });
    Member(kWorkbooks, DISPATCH_PROPERTYGET, "Workbooks", 0, 0, [program](DispatchCall& call) {
      ResultObject(call.result, new WorkbooksObject(program));
      return S_OK;
    });
  }

 protected:
  ~ApplicationObject() override {
    try {
      SaveWorkbooks(*program_);
    } catch (...) {
      // A release never fails; what could not be saved is lost with the program.
    }
  }

 private:
  std::shared_ptr<Program> program_;
};

// "spreadsheets": the paths of the workbooks saved since the last take.
ResBuf* TakeSavedPaths() {
  ChainBuilder chain;
  for (const std::string& path : SavedPaths()) chain.AddString(HostLispPath(path));
  SavedPaths().clear();
  return chain.Release();
}

const bool registered = [] {
  RegisterObjectServer(kProgramName, [](IDispatch** object) -> HRESULT {
    if (AutomationFaultOf("Excel.Application", "Create") != AutomationFault::None) return REGDB_E_CLASSNOTREG;
    *object = new ApplicationObject();
    return S_OK;
  });
  HostRegisterRecorder("spreadsheets", TakeSavedPaths);
  return true;
}();

}  // namespace

}  // namespace spreadsheet
