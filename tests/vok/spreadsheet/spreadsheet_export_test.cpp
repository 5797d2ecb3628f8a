#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/vok_host.h"

namespace fs = std::filesystem;

namespace {

class SpreadsheetTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    documents_ = fs::path(folder_) / "Documents";
    ::setenv("CADHOST_DOCUMENTS", documents_.c_str(), 1);
  }
  // The workbooks saved since the last call are moved aside, to be read by the
  // independent reader at the end of the test (one start of it for all): each
  // file as the reader prints it, one after the other, must be `expected`.
  void ExpectSaved(std::string expected, std::string trace) {
    std::vector<fs::path> files;
    if (fs::exists(documents_))
      for (const auto& entry : fs::directory_iterator(documents_)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    Saving saving{{}, std::move(expected), std::move(trace)};
    for (const fs::path& file : files) {
      const fs::path held = fs::path(folder_) / ("held" + std::to_string(held_++) + ".xlsx");
      fs::rename(file, held);
      saving.files.push_back(held.string());
    }
    savings_.push_back(std::move(saving));
  }

  void TearDown() override {
    std::string command = "python3 " READ_XLSX_SCRIPT;
    for (const Saving& saving : savings_)
      for (const std::string& file : saving.files) command += " '" + file + "'";
    std::map<std::string, std::string> read;
    if (command.find('\'') != std::string::npos) {
      FILE* pipe = ::popen(command.c_str(), "r");
      ASSERT_NE(pipe, nullptr);
      std::string all;
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) all.append(buffer, n);
      EXPECT_EQ(::pclose(pipe), 0) << all;
      std::string* into = nullptr;
      for (std::size_t at = 0, end; at < all.size(); at = end + 1) {
        end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        const std::string line = all.substr(at, end - at);
        if (line.starts_with("file ")) into = &read[line.substr(5)];
        else if (into) *into += line + "\n";
      }
    }
    for (const Saving& saving : savings_) {
      std::string got;
      for (const std::string& file : saving.files) got += read[file];
      EXPECT_EQ(got, saving.expected) << saving.trace;
    }
    Eval("(host-automation-fault \"Range\" \"Value\" nil)");
    ::unsetenv("ATOMIC_FILE_FAULT");
    ::unsetenv("CADHOST_DOCUMENTS");
    VokHostTest::TearDown();
  }

 private:
  struct Saving {
    std::vector<std::string> files;
    std::string expected, trace;
  };
  std::vector<Saving> savings_;
  int held_ = 0;

 protected:
  fs::path documents_;
};

TEST_F(SpreadsheetTest, RowsOfTexts) {
  EXPECT_EQ(Eval("(tbltoxls \"D\" '(1 1) '(\"a\" \"b\") '(\"c\" 5 (1 2) \"中文\"))"), "T");
  EXPECT_EQ(Eval("(host-recorded \"spreadsheets\")"), "(\"" + (documents_ / "Book1.xlsx").string() + "\")");
  ExpectSaved(
      "sheet Sheet1\n"
      "cell A1 a center center\n"
      "cell B1 b center center\n"
      "cell A2 c center center\n"
      "cell B2 中文 center center\n"
      "selection A1:B2\n",
      "rows");
}

TEST_F(SpreadsheetTest, WhereTheFirstCellGoes) {
  const struct {
    const char* call;
    const char* saved;  // after "sheet Sheet1"
  } cases[] = {
      {"(tbltoxls \"D\" '(3 27) '(\"x\"))", "cell AA3 x center center\nselection AA3\n"},
      {"(tbltoxls \"D\" '(2.9 52.9) '(\"x\"))", "cell AZ2 x center center\nselection AZ2\n"},
      {"(tbltoxls \"D\" '(1 53) '(\"x\"))", "cell BA1 x center center\nselection BA1\n"},
      {"(tbltoxls \"D\" '(1 702) '(\"x\"))", "cell ZZ1 x center center\nselection ZZ1\n"},
      {"(tbltoxls \"D\" '(1 703) '(\"x\"))", "cell AAA1 x center center\nselection AAA1\n"},
      // The mode is the first one-character string; what comes before it is passed over.
      {"(tbltoxls 7 \"long\" \"D\" '(1 1) '(\"x\"))", "cell A1 x center center\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Eval(c.call), "T") << c.call;
    ExpectSaved(std::string("sheet Sheet1\n") + c.saved, c.call);
  }
}

TEST_F(SpreadsheetTest, MergedRanges) {
  EXPECT_EQ(Eval("(tbltoxls \"P\" '(1 1) '((0 0) (0 2) \"title\") '((1 0) (2 0)) '((1 1) (1 2) \"b\"))"), "T");
  // The second range has no text of its own and takes the one before it.
  ExpectSaved(
      "sheet Sheet1\n"
      "cell A1 title center center\n"
      "cell A2 title center center\n"
      "cell B2 b center center\n"
      "merge A1:C1\n"
      "merge A2:A3\n"
      "merge B2:C2\n"
      "selection A1:C3\n",
      "ranges");
}

TEST_F(SpreadsheetTest, UnusableArgumentsStartNoProgram) {
  const char* calls[] = {
      "(tbltoxls \"X\" '(1 1) '(\"a\"))",
      "(tbltoxls \"D\")",
      "(tbltoxls \"D\" \"a\" '(\"a\"))",
      "(tbltoxls \"long\")",
      "(tbltoxls)",
      "(tbltoxls \"P\" '(1 1) '((0 0) \"t\" (0 1)))",  // a start point not followed by an end point
      "(tbltoxls \"P\" '(1 1) '(\"t\"))",              // the first range has no points
      "(tbltoxls \"D\" '(1 0) '(\"a\"))",              // column before A
      "(tbltoxls \"P\" '(1 1) '((0 -1) (0 0) \"t\"))",
      "(tbltoxls \"D\" '(1e300 1) '(\"a\"))",
  };
  for (const char* call : calls) {
    EXPECT_EQ(Eval(call), "nil") << call;
    EXPECT_EQ(Eval("(host-recorded \"spreadsheets\")"), "nil") << call;
  }
  ExpectSaved("", "unusable arguments");
}

// A row below 1 is the program's to refuse: the cells written before it stay.
TEST_F(SpreadsheetTest, ARowBeforeTheFirstIsRefusedByTheProgram) {
  const struct {
    const char* call;
    const char* saved;
  } cases[] = {
      {"(tbltoxls \"D\" '(0 1) '(\"a\"))", "sheet Sheet1\n"},
      {"(tbltoxls \"D\" '(1 1) \"a\")", "sheet Sheet1\n"},  // a text outside any row lies in row 0
      {"(tbltoxls \"P\" '(1 1) '((0 0) (0 0) \"t\") '((-1 0) (0 0) \"u\"))", "sheet Sheet1\ncell A1 t\n"},
      {"(tbltoxls \"P\" '(1 1) '((0 0) (0 0) \"t\") '((-2 0) (-2 0) \"u\"))", "sheet Sheet1\ncell A1 t\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Eval(c.call), "nil") << c.call;
    EXPECT_NE(Eval("(host-recorded \"spreadsheets\")"), "nil") << c.call;
    ExpectSaved(c.saved, c.call);
  }
}

// A failure at each step of the automation run answers nil; what the program was
// given before it stays in its workbook.
TEST_F(SpreadsheetTest, AFailureAtEachAutomationStep) {
  const struct {
    const char* object;
    const char* member;
    const char* saved;
  } steps[] = {
      {"Excel.Application", "Create", ""},
      {"Excel.Application", "Visible", ""},
      {"Excel.Application", "ActiveSheet", ""},
      {"Excel.Application", "Workbooks", ""},
      {"Workbooks", "Add", ""},
      {"Workbook", "ActiveSheet", "sheet Sheet1\n"},
      {"Worksheet", "Range", "sheet Sheet1\n"},
      {"Range", "Merge", "sheet Sheet1\n"},
      {"Range", "Value", "sheet Sheet1\nmerge A1:B1\n"},
      {"Worksheet", "UsedRange", "sheet Sheet1\ncell A1 t\ncell A2 u\nmerge A1:B1\n"},
      {"Range", "Select", "sheet Sheet1\ncell A1 t\ncell A2 u\nmerge A1:B1\n"},
      {"Range", "HorizontalAlignment", "sheet Sheet1\ncell A1 t\ncell A2 u\nmerge A1:B1\nselection A1:B2\n"},
      {"Range", "VerticalAlignment",
       "sheet Sheet1\ncell A1 t center -\ncell A2 u center -\nmerge A1:B1\nselection A1:B2\n"},
  };
  const char* call = "(tbltoxls \"P\" '(1 1) '((0 0) (0 1) \"t\") '((1 0) (1 0) \"u\"))";
  for (const auto& step : steps) {
    for (const char* how : {"fail", "raise"}) {
      const std::string fault = std::string("\"") + step.object + "\" \"" + step.member + "\"";
      Eval("(host-automation-fault " + fault + " \"" + how + "\")");
      EXPECT_EQ(Eval(call), "nil") << step.object << " " << step.member << " " << how;
      Eval("(host-automation-fault " + fault + " nil)");
      ExpectSaved(step.saved, std::string(step.object) + " " + step.member + " " + how);
    }
  }
  // An object member answering something else than an object fails the run too;
  // a success status other than S_OK does not.
  Eval("(host-automation-fault \"Worksheet\" \"Range\" \"wrong-type\")");
  EXPECT_EQ(Eval(call), "nil");
  Eval("(host-automation-fault \"Worksheet\" \"Range\" nil)");
  ExpectSaved("sheet Sheet1\n", "wrong-type");
  Eval("(host-automation-fault \"Range\" \"Value\" \"s-false\")");
  EXPECT_EQ(Eval(call), "T");
  ExpectSaved("sheet Sheet1\ncell A1 t center center\ncell A2 u center center\nmerge A1:B1\nselection A1:B2\n", "s-false");
  EXPECT_EQ(Eval(call), "T");
  ExpectSaved("sheet Sheet1\ncell A1 t center center\ncell A2 u center center\nmerge A1:B1\nselection A1:B2\n", "after");
}

// The program saves through the atomic writer: a save failed at any step leaves
// no file, half written or temporary, in the documents folder.
TEST_F(SpreadsheetTest, ASaveFailedMidwayLeavesNothing) {
  for (const char* step : {"create-temp", "replace"}) {
    ::setenv("ATOMIC_FILE_FAULT", step, 1);
    EXPECT_EQ(Eval("(tbltoxls \"D\" '(1 1) '(\"a\"))"), "T") << step;
    ::unsetenv("ATOMIC_FILE_FAULT");
    EXPECT_EQ(Eval("(host-recorded \"spreadsheets\")"), "nil") << step;
    EXPECT_TRUE(fs::is_empty(documents_)) << step;
  }
  // A saved book is never overwritten: the next one takes the next free name.
  Eval("(tbltoxls \"D\" '(1 1) '(\"a\")) (tbltoxls \"D\" '(1 1) '(\"b\"))");
  EXPECT_EQ(Eval("(host-recorded \"spreadsheets\")"), "(\"" + (documents_ / "Book1.xlsx").string() + "\" \"" +
                                                          (documents_ / "Book2.xlsx").string() + "\")");
}

}  // namespace
