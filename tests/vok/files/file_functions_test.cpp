/*
 * Drives the host's LISP evaluator through string, sorting, file, folder, slide-library and
 * phrase-file functions, and compares each printed result with the expected text.
 * FileFunctionsTest builds on VokHostTest and adds a work folder under folder_. Q turns a path in
 * that folder into a quoted LISP string, and Write puts raw bytes on disk for the functions to
 * read. Most tests walk a table of call text and printed answer, and each failing expectation is
 * tagged with its call. Some rows share state on disk, so their order matters.
 */
#include <filesystem>
#include <fstream>

#include "tests/support/vok_host.h"
#include "tests/vok/graphics/phrase_file_writer.h"
#include "tests/vok/graphics/sld_writer.h"

namespace fs = std::filesystem;

namespace {

class FileFunctionsTest : public VokHostTest {
 protected:
  // The base SetUp has to run first because folder_ comes from it. create_directories also makes
  // any missing parents.
  void SetUp() override {
    VokHostTest::SetUp();
    work_ = folder_ + "/work";
    fs::create_directories(work_);
  }
  // Binary mode keeps the bytes unchanged. The temporary stream is closed at the end of the
  // statement, so the file is complete before the next Eval reads it.
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The result includes the surrounding double quotes, so it can be pasted straight into LISP
  // text. The relative part is joined as given: Q("new/") keeps its trailing separator.
  std::string Q(const std::string& relative) const { return "\"" + work_ + "/" + relative + "\""; }
  std::string work_;
};

// The rows show splpath keeping empty fields between repeated commas but not between repeated
// spaces. Without a separator, splpath splits into drive, folder, name and extension. sort and
// sortd print integers as reals, and sortd drops duplicates. sort1 orders lists by their first
// element and keeps the given order for equal keys. takeout compares numbers by value (5 matches
// 5.0) and removes only the first match. In to36 the first argument sets the width: 3.9 acts as 3,
// and a negative width gives "".
TEST_F(FileFunctionsTest, StringsAndSorting) {
  const struct {
    const char* lisp;
    const char* printed;
  } cases[] = {
      {"(splpath \"a  b c\" \" \")", "(\"a\" \"b\" \"c\")"},
      {"(splpath \"D:\\\\x\\\\y.dwg\")", "(\"D:\" \"\\\\x\\\\\" \"y\" \".dwg\")"},
      {"(splpath \"a,,b\" \",\")", "(\"a\" \"\" \"b\")"},
      {"(splpath \"a,b\" \"\")", "(\"a,b\")"},
      {"(splpath 1)", "nil"},
      {"(spcsvwd \"a,\\\"b,c\\\",\")", "(\"a\" \"b,c\" \"\")"},
      {"(spcsvwd 3)", "nil"},
      {"(sort 3 1.5 2)", "(1.5 2.0 3.0)"},
      {"(sortd 2 1 2)", "(1.0 2.0)"},
      {"(sort 1 \"a\")", "nil"},
      {"(sort)", "nil"},
      {"(sort1 '(3 \"a\") '(1 \"b\"))", "((1 \"b\") (3 \"a\"))"},
      {"(sort1 '(3 \"a\"))", "((3 \"a\"))"},
      {"(sort1 '(2 \"a\") '(1 \"b\") '(2 \"c\") '(1 \"d\"))", "((1 \"b\") (1 \"d\") (2 \"a\") (2 \"c\"))"},
      {"(sort1 '(5.0 7.0) '(1.0 2.0 3.0))", "((1.0 2.0 3.0) (5.0 7.0))"},
      {"(sortd1 '(2 \"a\") '(1 \"b\") '(2 \"c\"))", "((1 \"b\") (2 \"a\"))"},
      {"(sort1 '(5 . \"x\") '(1 . \"y\"))", "((1 . \"y\") (5 . \"x\"))"},
      {"(sort1 '(\"a\" 1))", "nil"},
      {"(takeout \"b\" '(\"a\" 1) '(\"b\" 2))", "((\"a\" 1))"},
      {"(takeout 5 '(1 \"x\"))", "((1 \"x\"))"},
      {"(takeout 5 '(5.0 2.0) '(1 \"x\"))", "((1 \"x\"))"},
      {"(takeout \"b\" 1 2)", "nil"},
      {"(takeout 1 '(1 \"a\") '(1 \"b\"))", "((1 \"b\"))"},
      {"(takeout '(1.0 2.0) '((1.0 2.0) 7) '(3 4 5 6))", "((3 4 5 6))"},
      {"(to36 5 72e9)", "\"00200\""},
      {"(to36 2 72e9)", "\"_0\""},
      {"(to36 1e12 72e9)", "\"000000000000200\""},
      {"(to36 -1e12 72e9)", "\"\""},
      {"(to36 3.9 72e9)", "\"200\""},
  };
  // The call text is streamed into the failure message, so a failing row names itself.
  for (const auto& c : cases) EXPECT_EQ(Eval(c.lisp), c.printed) << c.lisp;
  // A real length is never taken for the number: the name comes from the clock.
  EXPECT_EQ(Eval("(strlen (to36 1e12))"), "15");
}

// Matches are replaced left to right without overlap: "aaa" with "aa" leaves one "a" after the
// "b". An empty search text changes nothing, and an empty replacement deletes. With too few
// strings, the first non-string argument comes back, a real as its truncated integer (7.9 gives
// 7). With no argument or two strings only, the answer is nil.
TEST_F(FileFunctionsTest, Stcrep) {
  const struct {
    const char* call;
    const char* answer;
  } cases[] = {
      {"(stcrep \"aaa\" \"aa\" \"b\")", "\"ba\""},
      {"(stcrep \"abc\" \"\" \"x\")", "\"abc\""},
      {"(stcrep \"\" \"a\" \"b\")", "\"\""},
      {"(stcrep \"abc\" \"b\" \"\")", "\"ac\""},
      {"(stcrep \"a.b.c\" \".\" \"..\")", "\"a..b..c\""},
      {"(stcrep \"中文中\" \"中\" \"x\")", "\"x文x\""},
      // Both characters end in the byte of "\\" in code page 936: only whole characters match.
      {"(stcrep \"昞乗\" \"\\\\\" \"/\")", "\"昞乗\""},
      {"(stcrep \"昞\\\\乗\" \"\\\\\" \"/\")", "\"昞/乗\""},
      {"(stcrep \"abc\" 5)", "5"},
      {"(stcrep 7.9)", "7"},
      {"(stcrep \"a\" \"b\" 70000)", "70000"},
      {"(stcrep \"a\" \"b\")", "nil"},
      {"(stcrep)", "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(Eval(c.call), c.answer) << c.call;
}

TEST_F(FileFunctionsTest, FoldersAndFiles) {
  // A trailing separator is accepted. The second call fails because mkdir does not make the
  // missing parent.
  EXPECT_EQ(Eval("(mkdir " + Q("new/") + ")"), "T");
  EXPECT_TRUE(fs::is_directory(work_ + "/new"));
  EXPECT_EQ(Eval("(mkdir " + Q("missing/new") + ")"), "nil");
  Write(work_ + "/new/a.dwg", "12345");
  Write(work_ + "/new/b.DWG", "1");
  Write(work_ + "/new/c.txt", "");
  fs::create_directories(work_ + "/new/sub.dwg");
  // Matching ignores case, so b.DWG is found by *.dwg, and names come back upper case. The folder
  // sub.dwg is left out of plain listings.
  EXPECT_EQ(Eval("(fdfiles " + Q("new/*.dwg") + ")"), "(\"A.DWG\" \"B.DWG\")");
  // Mode 4 drops the extensions, T pairs each name with its size as a real (5 bytes gives 5.0),
  // and -2 lists folders only.
  EXPECT_EQ(Eval("(fdfiles " + Q("new/*.dwg") + " 4)"), "(\"A\" \"B\")");
  EXPECT_EQ(Eval("(fdfiles " + Q("new/a.*") + " T)"), "((\"A.DWG\" 5.0))");
  EXPECT_EQ(Eval("(fdfiles " + Q("new/*") + " -2)"), "(\"SUB.DWG\")");
  EXPECT_EQ(Eval("(fdfiles " + Q("new/*.xyz") + ")"), "nil");
  // "?" is one character, a Chinese one as well as a Latin one.
  Write(work_ + "/new/\u4e2d.txt", "");
  EXPECT_EQ(Eval("(fdfiles " + Q("new/?.TXT") + ")"), "(\"C.TXT\" \"\u4e2d.TXT\")");

  // The rename fails because a file named b.DWG is already there.
  EXPECT_EQ(Eval("(fren " + Q("new/a.dwg") + " " + Q("new/b.dwg") + ")"), "nil");
  EXPECT_EQ(Eval("(fren " + Q("new/a.dwg") + " " + Q("new/z.dwg") + ")"), "T");
  EXPECT_EQ(Eval("(fcpy " + Q("new/z.dwg") + " " + Q("copy.dwg") + ")"), "T");
  // The folder "all" does not exist beforehand. After the copy, the file keeps its own case,
  // b.DWG.
  EXPECT_EQ(Eval("(fcpy2c " + Q("new/*.dwg") + " " + Q("all") + ")"), "T");
  EXPECT_TRUE(fs::exists(work_ + "/all/b.DWG"));
  // fdel refuses a folder, even one whose name looks like a file.
  EXPECT_EQ(Eval("(fdel " + Q("new/sub.dwg") + ")"), "nil");
  EXPECT_EQ(Eval("(fdel " + Q("copy.dwg") + ")"), "T");
  EXPECT_FALSE(fs::exists(work_ + "/copy.dwg"));

}

TEST_F(FileFunctionsTest, Deldir) {
  fs::create_directories(work_ + "/d/sub.bak");
  fs::create_directories(work_ + "/rel");
  for (const char* name : {"d/a.bak", "d/b.bak", "d/c.txt", "d/sub.bak/x.bak", "f.txt"}) Write(work_ + "/" + name, "x");
  const fs::path before = fs::current_path();
  // Without this the bare "rel" row would name an entry of some other folder.
  fs::current_path(work_);  // relative paths name entries of the current folder
  const struct {
    std::string path;  // LISP text
    const char* answer;
    const char* gone;  // what no longer exists afterwards, or ""
  } cases[] = {
      {"\"\"", "nil", ""},
      {"\"/\"", "nil", ""},
      {"\"D:\\\\\"", "nil", ""},
      {"\".\"", "nil", ""},
      {"\"..\"", "nil", ""},
      {Q("d/.."), "nil", ""},
      {Q("d/../rel"), "nil", ""},
      {Q("*/c.txt"), "nil", ""},  // a wildcard names entries of one folder only
      {Q("missing"), "nil", ""},
      {Q("d/*.bak"), "T", "d/a.bak"},  // files only: the folder sub.bak stays
      {Q("d/*.bak"), "nil", ""},
      {Q("f.txt"), "T", "f.txt"},
      {"\"rel\"", "T", "rel"},
      {Q("d/"), "T", "d"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Eval("(deldir " + c.path + ")"), c.answer) << c.path;
    // An empty gone text means the row removes nothing that needs checking.
    if (*c.gone) {
      EXPECT_FALSE(fs::exists(work_ + "/" + c.gone)) << c.path;
    }
    // A wildcard removal must leave the matching folder sub.bak and its contents alone.
    if (c.path == Q("d/*.bak")) {
      EXPECT_TRUE(fs::exists(work_ + "/d/sub.bak/x.bak"));
    }
  }
  // Restoring the current folder keeps later tests from resolving paths against work_. The last
  // check shows deldir never removed work_ itself.
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(work_));
}

// "乗" is 0x81 0x5C in code page 936: its trail byte is never a separator.
TEST_F(FileFunctionsTest, TrailByteIsNoSeparator) {
  EXPECT_EQ(Eval("(mkdir " + Q("x乗") + ")"), "T");
  EXPECT_TRUE(fs::is_directory(work_ + "/x乗"));
  // A trailing separator after such a name is still stripped, leaving the character whole.
  EXPECT_EQ(Eval("(mkdir " + Q("y乗/") + ")"), "T");
  EXPECT_TRUE(fs::is_directory(work_ + "/y乗"));
  Write(work_ + "/a.txt", "abc");
  EXPECT_EQ(Eval("(fcpy " + Q("a.txt") + " " + Q("b乗") + ")"), "T");
  EXPECT_TRUE(fs::is_regular_file(work_ + "/b乗"));
  // When the source is a folder, fcpy makes a folder at the target.
  EXPECT_EQ(Eval("(fcpy " + Q("x乗") + " " + Q("z乗") + ")"), "T");
  EXPECT_TRUE(fs::is_directory(work_ + "/z乗"));
}

// folder is the last component of folder_, and parent is the rest with "/" appended. The rows show
// a leading SYS1 or sys naming parent or folder_ itself, with the rest of the text kept as typed.
TEST_F(FileFunctionsTest, ModuleFolders) {
  const std::string folder = fs::path(folder_).filename().string();
  const std::string parent = fs::path(folder_).parent_path().string() + "/";
  EXPECT_EQ(Eval("(gettch \"x.dat\" 2)"), "\"" + folder_ + "/\"");
  EXPECT_EQ(Eval("(gettch \"SYS1\\\\\")"), "\"" + parent + "\"");
  EXPECT_EQ(Eval("(gettch \"sys\\\\a.dwg\")"), "\"" + parent + folder + "\\\\a.dwg\"");
  EXPECT_EQ(Eval("(gettch \"x\" 4)"), "\"" + parent + "DDBL/\"");
  // Every folder gets a separator, also one that already ends with one.
  EXPECT_EQ(Eval("(getpfxl)"), "(\"" + folder_ + "//\")");
}

// Adds nothing to its base; it only groups the slide tests under their own name.
class SlideFunctionsTest : public FileFunctionsTest {};

// Slides are added by name regardless of case ("sa1" finds SA1.SLD) and stored upper case. Adding
// SA3 again still answers T. sldna filters names by a prefix without regard to case, while rxsld
// matches its prefix only in the given case. After rxsld, SA1.DWG is gone and the library lists
// nothing. Removing SA3 twice answers nil the second time.
TEST_F(SlideFunctionsTest, LibraryRoundTrip) {
  Write(work_ + "/SA1.SLD", SldWriter(200, 100).Vector(0, 0, 200, 100).End().Bytes());
  Write(work_ + "/SA3.SLD", SldWriter(10, 10, true).Colour(3).End().Bytes());
  const std::string lib = Q("LIB");
  EXPECT_EQ(Eval("(chslb 1 " + lib + " " + Q("sa1") + ")"), "T");
  EXPECT_EQ(Eval("(chslb 1 " + lib + " " + Q("SA3") + ")"), "T");
  EXPECT_EQ(Eval("(chslb 1.7 " + lib + " " + Q("SA3") + ")"), "T");  // a real mode is truncated
  EXPECT_EQ(Eval("(sldnat " + lib + ")"), "(\"SA1\" \"SA3\")");
  EXPECT_EQ(Eval("(sldna " + lib + " \"sa\")"), "(nil \"SA1\" nil \"SA3\")");
  EXPECT_EQ(Eval("(sldna " + lib + " \"SB\")"), "nil");
  fs::remove(work_ + "/SA1.SLD");
  EXPECT_EQ(Eval("(slb_sld " + lib + " " + Q("SA1") + ")"), "T");
  EXPECT_TRUE(fs::exists(work_ + "/SA1.SLD"));
  EXPECT_EQ(Eval("(slb_slb " + lib + " " + Q("SA3") + " " + Q("OTHER") + ")"), "T");
  EXPECT_EQ(Eval("(sldnat " + Q("OTHER") + ")"), "(\"SA3\")");

  Write(work_ + "/SA1.DWG", "drawing");
  EXPECT_EQ(Eval("(rxsld \"" + work_ + "/\" " + lib + " \"sa\")"), "nil");
  EXPECT_EQ(Eval("(rxsld \"" + work_ + "/\" " + lib + " \"SA\")"), "1");
  EXPECT_FALSE(fs::exists(work_ + "/SA1.DWG"));
  EXPECT_EQ(Eval("(sldnat " + lib + ")"), "nil");
  EXPECT_EQ(Eval("(chslb 2 " + Q("OTHER") + " " + Q("SA3") + ")"), "T");
  EXPECT_EQ(Eval("(chslb 2 " + Q("OTHER") + " " + Q("SA3") + ")"), "nil");
}

TEST_F(SlideFunctionsTest, ReadsSlidesInBothByteOrders) {
  // The zoom fixes the view that slide coordinates are mapped into, so both byte orders must give
  // the same points and colour.
  Eval("(command \".zoom\" \"_c\" '(50.0 50.0) 100.0)");
  for (bool big : {false, true}) {
    Write(work_ + "/P.SLD", SldWriter(200, 100, big).Vector(0, 0, 200, 100).Colour(5).End().Bytes());
    EXPECT_EQ(Eval("(rdsld \"\" " + Q("p") + ")"), "(((150.0 100.0) (-50.0 0.0)) (\"C\" \"5\"))") << big;
  }
  EXPECT_EQ(Eval("(rdsld \"\" " + Q("missing") + ")"), "nil");
  // A slide of height 0 is refused like a missing one.
  Write(work_ + "/Z.SLD", SldWriter(200, 0).End().Bytes());
  EXPECT_EQ(Eval("(rdsld \"\" " + Q("z") + ")"), "nil");
}

TEST_F(SlideFunctionsTest, PhraseLibraryOfTheBuildsLayout) {
  // The writer's layout follows the host build, so the file matches what this host reads.
  PhraseFileWriter writer(HOST_GEN >= 17);
  writer.Category(0, 2, u"Doors", {u"D1", u"D2"});
  writer.Category(1, 1, u"Free", {});
  writer.Category(2, 2, u"Walls", {});
  Write(work_ + "/words.dat", writer.Bytes());
  // Without a category, getword1 lists category names, and the "Free" category is left out.
  // Category names match only in their exact case, and a number or a missing file gives nil.
  EXPECT_EQ(Eval("(getword1 " + Q("words.dat") + ")"), "(\"Doors\" \"Walls\")");
  EXPECT_EQ(Eval("(getword1 " + Q("words.dat") + " \"Doors\")"), "(\"D1\" \"D2\")");
  EXPECT_EQ(Eval("(getword1 " + Q("words.dat") + " \"doors\")"), "nil");
  EXPECT_EQ(Eval("(getword1 " + Q("words.dat") + " 1)"), "nil");
  EXPECT_EQ(Eval("(getword1 " + Q("none.dat") + ")"), "nil");
}

}  // namespace
