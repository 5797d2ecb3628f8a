/*
 * Runs the rdshx, chshx, utohz, findshx, findttf and is_truetp Lisp functions through the Vok host
 * and checks their answers, console output, alerts and commands. The fixture puts two fonts in the
 * test folder: a stroke font copied from test data and a one-glyph big font. It also pins a
 * private font configuration holding a sans font and a symbol-flagged copy of a math font, so font
 * searches see only those. Fonts made in a test, a DXF of text styles and chshx output files go in
 * the same folder, and chshx results are read back with ShxFont::LoadBig.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/shx/shx_font.h"
#include "platform/host/commands/commands.h"
#include "platform/host/desktop/alerts.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/win/font_enum.h"
#include "tests/common/shx/shx_fixtures.h"
#include "tests/support/font_files.h"
#include "tests/support/vok_host.h"

namespace {

namespace fs = std::filesystem;
using font_files::ReadBytes;
using font_files::WriteBytes;

class ShxLispTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    const fs::path folder(folder_);
    WriteBytes(folder / "iso.shx", ReadBytes(fs::path(VOK_TESTDATA) / "shx/iso3098.shx"));
    // The only glyph is code 0xD6D0, which the tests reach through the text 中.
    WriteBytes(folder / "big.shx", shx_fixture::BigFont(10, {{0xD6D0, {2, 8, 10, 0, 0}}}));
    // A private font configuration: only the fonts the tests put there count.
    const fs::path fonts = folder / "fonts";
    fs::create_directories(fonts);
    fs::copy_file(font_files::kDejaVuSans, fonts / "DejaVuSans.ttf");
    // The copy is marked as a symbol font, which findttf later refuses.
    font_files::WriteSymbolCopy(font_files::kDejaVuMath, fonts / "Symbolic.ttf");
    font_files::PinFontConfiguration(folder);
  }
};

TEST_F(ShxLispTest, RdshxAnswersEndAndStrokes) {
  const std::string points = Eval("(rdshx \"L\" '(1 2) 32 1 \"iso\" \"\")");
  EXPECT_EQ(points.rfind("((", 0), 0u) << points;
  // The end point, then two points per stroke.
  EXPECT_EQ(Eval("(rem (length (rdshx \"L\" '(1 2) 32 1 \"iso\" \"\")) 2)"), "1");
  // The end point of LL lies twice as far along x as that of L started at the origin, with y 0.0.
  EXPECT_EQ(Eval("(car (rdshx \"LL\" '(0 0) 32 1 \"iso\" \"\"))"),
            Eval("(list (* 2 (car (car (rdshx \"L\" '(0 0) 32 1 \"iso\" \"\")))) 0.0)"));
  // Leaving out the big-font argument, or giving a number as the text, answers nil.
  EXPECT_EQ(Eval("(rdshx \"L\" '(0 0) 32 1 \"iso\")"), "nil");
  EXPECT_EQ(Eval("(rdshx 5 '(0 0) 32 1 \"iso\" \"\")"), "nil");
}

// A font without "?": "A" strokes (0 0)-(10 0), "B" only moves the pen, "O" draws
// a square back to its start.
TEST_F(ShxLispTest, RdshxAnswersWhatWasDrawnUpToTheEnd) {
  WriteBytes(fs::path(folder_) / "noq.shx",
             shx_fixture::Shapes(10, {{'A', {1, 8, 10, 0, 2, 0}},
                                      {'B', {8, 5, 0, 0}},
                                      {'O', {1, 8, 10, 0, 8, 0, 10, 8, 0xF6, 0, 8, 0, 0xF6, 2, 0}}}));
  // Drawing stops at the first missing character, so AZA answers as A alone. With a mode string in
  // tail only the end point comes back, with a third coordinate of 0.0, and a text that draws
  // nothing answers nil.
  const struct {
    const char* text;
    const char* tail;  // mode and flag after the big font
    const char* answer;
  } cases[] = {
      {"", "", "nil"},
      {"A", "", "((10.0 0.0) (0.0 0.0) (10.0 0.0))"},
      {"AZA", "", "((10.0 0.0) (0.0 0.0) (10.0 0.0))"},  // "Z" is missing: the text ends there
      {"Z", "", "nil"},
      {"B", "", "((5.0 0.0))"},
      {"BZ", "", "((5.0 0.0))"},
      {"O", "", "((0.0 0.0) (0.0 0.0) (10.0 0.0) (10.0 0.0) (10.0 10.0) (10.0 10.0) (0.0 10.0) (0.0 10.0) (0.0 0.0))"},
      {"A", "\"L\"", "(10.0 0.0 0.0)"},
      {"AZ", "\"p\"", "(10.0 0.0 0.0)"},
      {"BZ", "\"L\"", "(5.0 0.0 0.0)"},
      {"O", "\"L\"", "(0.0 0.0 0.0)"},
      {"Z", "\"L\"", "nil"},
      {"", "\"P\"", "nil"},
  };
  for (const auto& c : cases) {
    // Each call starts at (0 0) with font noq and an empty big-font name.
    const std::string call = std::string("(rdshx \"") + c.text + "\" '(0 0) 10 1 \"noq\" \"\" " + c.tail + ")";
    EXPECT_EQ(Eval(call), c.answer) << call;
  }
  Output();
  // A missing big font still prints its error, but what was drawn before 中 is kept.
  EXPECT_EQ(Eval("(rdshx \"A中\" '(0 0) 10 1 \"noq\" \"nobig\")"), "((10.0 0.0) (0.0 0.0) (10.0 0.0))");
  EXPECT_NE(Output().find("*** 中文字体文件 'nobig.SHX' 读取错误!"), std::string::npos);
}

TEST_F(ShxLispTest, RdshxChineseTextWithAndWithoutBigFont) {
  EXPECT_EQ(Eval("(car (rdshx \"中\" '(0 0) 10 1 \"iso\" \"big\"))"), "(10.0 0.0)");
  // Without a big font, 中 ends where two question marks would.
  EXPECT_EQ(Eval("(car (rdshx \"中\" '(0 0) 10 1 \"iso\" \"\"))"),
            Eval("(car (rdshx \"??\" '(0 0) 10 1 \"iso\" \"\"))"));
}

TEST_F(ShxLispTest, RdshxUnreadableFonts) {
  Output();
  // An unreadable font answers nil and prints its name with .SHX added.
  EXPECT_EQ(Eval("(rdshx \"L\" '(0 0) 1 1 \"nothere\" \"\")"), "nil");
  EXPECT_NE(Output().find("*** 字体文件 'nothere.SHX' 读取错误!"), std::string::npos);
  EXPECT_EQ(Eval("(rdshx \"中\" '(0 0) 1 1 \"iso\" \"nobig\")"), "nil");
  EXPECT_NE(Output().find("*** 中文字体文件 'nobig.SHX' 读取错误!"), std::string::npos);
}

TEST_F(ShxLispTest, RdshxDrawsWithCommands) {
  HostTakeCommandTokens();
  // Mode p turns the whole drawing into one .pline command, which is the first token sent.
  EXPECT_NE(Eval("(rdshx \"L\" '(0 0) 32 1 \"iso\" \"\" \"p\")"), "nil");
  const auto tokens = HostTakeCommandTokens();
  ASSERT_FALSE(tokens.empty());
  EXPECT_EQ(tokens[0], ".pline");
  EXPECT_EQ(std::count(tokens.begin(), tokens.end(), ".pline"), 1);
}

// Names are taken as given, relative ones against the current folder.
std::string Chshx(const std::string& folder, const std::string& in, const std::string& out) {
  // Input and output names are joined to the folder with no extension, and the message checked
  // below shows .SHX added.
  return "(chshx \"" + folder + "/" + in + "\" \"" + folder + "/" + out + "\" 1 1 0 0)";
}

TEST_F(ShxLispTest, ChshxWritesABigFontTheReaderTakes) {
  Output();
  EXPECT_EQ(Eval(Chshx(folder_, "big", "new")), "T");
  EXPECT_NE(Output().find("/new.SHX 已生成!"), std::string::npos);
  const auto font = ShxFont::LoadBig(ReadBytes(fs::path(folder_) / "new.shx"));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Find(0xD6D0).status, ShxLookup::Found);

  // Writing over its own input answers nil and leaves big.shx byte for byte as the fixture wrote
  // it.
  EXPECT_EQ(Eval(Chshx(folder_, "big", "big")), "nil");
  EXPECT_EQ(ReadBytes(fs::path(folder_) / "big.shx"), shx_fixture::BigFont(10, {{0xD6D0, {2, 8, 10, 0, 0}}}));
  EXPECT_EQ(Eval(Chshx(folder_, "missing", "other")), "nil");
  EXPECT_NE(Output().find("Cannot open input file."), std::string::npos);
  // A normal stroke font is refused as input, and no output file is left behind.
  EXPECT_EQ(Eval(Chshx(folder_, "iso", "other")), "nil");
  EXPECT_NE(Output().find("The file isn't ACAD's *.SHX."), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(folder_) / "other.shx"));
}

TEST_F(ShxLispTest, ChshxAfterABreakWritesTheSmallerFont) {
  WriteBytes(fs::path(folder_) / "two.shx",
             shx_fixture::BigFont(10, {{0xD6D0, {2, 8, 10, 0, 0}}, {0xD6D1, {2, 8, 10, 0, 0}}}));
  Output();
  // The break is requested before chshx runs, yet chshx answers T and writes a font holding only
  // the first glyph.
  EXPECT_EQ(Eval("(host-user-break) " + Chshx(folder_, "two", "part")), "T");
  const std::string said = Output();
  EXPECT_NE(said.find("/part.SHX 已生成!"), std::string::npos) << said;
  // With two glyphs the final count would be 3, one more than the glyphs, and that line must be
  // absent.
  EXPECT_EQ(said.find("已处理 3 个"), std::string::npos) << said;  // no final progress line
  const auto font = ShxFont::LoadBig(ReadBytes(fs::path(folder_) / "part.shx"));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Find(0xD6D0).status, ShxLookup::Found);
  EXPECT_EQ(font->Find(0xD6D1).status, ShxLookup::Missing);
}

TEST_F(ShxLispTest, ChshxReportsADamagedFont) {
  const shx_fixture::Bytes whole = shx_fixture::BigFont(10, {{0xD6D0, {2, 8, 10, 0, 0}}});
  // Only the first 40 bytes remain; chshx rejects them as not a font and writes nothing.
  WriteBytes(fs::path(folder_) / "cut.shx", shx_fixture::Bytes(whole.begin(), whole.begin() + 40));
  Output();
  EXPECT_EQ(Eval(Chshx(folder_, "cut", "out")), "nil");
  EXPECT_NE(Output().find("The file isn't ACAD's *.SHX."), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(folder_) / "out.shx"));
}

TEST_F(ShxLispTest, Utohz) {
  EXPECT_EQ(Eval("(utohz \"abc\")"), "nil");
  // Once the escapes reach the Lisp text, a \U+ escape of an ASCII letter answers nil just as
  // plain ASCII does, while ° and the \U+00F1 escape give a non-nil answer.
  EXPECT_EQ(Eval("(utohz \"中文\\\\U+0041\")"), "nil");
  EXPECT_EQ(Eval("(utohz \"\")"), "nil");
  EXPECT_EQ(Eval("(utohz 1)"), "nil");
  EXPECT_NE(Eval("(utohz \"90°\")"), "nil");
  EXPECT_NE(Eval("(utohz \"\\\\U+00F1\")"), "nil");
}

TEST_F(ShxLispTest, FindshxAndFindttf) {
  HostTakeAlerts();
  EXPECT_EQ(Eval("(findshx \"iso.shx\")"), "T");
  // TrueType files in the pinned configuration count too, named by family plus .ttf rather than by
  // file name.
  EXPECT_EQ(Eval("(findshx \"DejaVu Sans.ttf\")"), "T");
  EXPECT_TRUE(HostTakeAlerts().empty());
  EXPECT_EQ(Eval("(findshx \"txt.shx\")"), "nil");
  const auto alerts = HostTakeAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  // A missing font raises exactly one alert, with this text.
  EXPECT_EQ(alerts[0], "没有找到文件 'txt.shx', 请将该文件\n拷贝到 Auto-CAD FONTS 目录下!");

  // Family names match regardless of case, and the answer uses the family's own spelling.
  EXPECT_EQ(Eval("(findttf \"dejavu sans\")"), "\"DejaVu Sans\"");
  EXPECT_EQ(Eval("(findttf \"romans\")"), "nil");
  EXPECT_EQ(Eval("(findttf \"DejaVu Math TeX Gyre\")"), "nil");  // a symbol font
  EXPECT_EQ(Eval("(findttf \"No Such Family\")"), "nil");
}

TEST_F(ShxLispTest, TextStyles) {
  const fs::path drawing = fs::path(folder_) / "styles.dxf";
  // Three styles: HZ names a shape font and a big font by groups 3 and 4, TT names a .ttf file
  // plus a face in ACAD extended data, and FACEONLY names a face with no file.
  std::ofstream(drawing) << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n"
                            "0\nSTYLE\n2\nHZ\n70\n0\n3\ntxt\n4\nhztxt\n"
                            "0\nSTYLE\n2\nTT\n70\n0\n3\nsimsun.ttf\n4\n\n1001\nACAD\n1000\nSimSun\n"
                            "0\nSTYLE\n2\nFACEONLY\n70\n0\n3\n\n1001\nACAD\n1000\nSimSun\n"
                            "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  HostOpenDocument(HostFromUtf8(drawing.string()));
  // With T, findttf answers three strings for a style matched regardless of case, with the face
  // first. In these cases the two file fields are filled only when no face is given. A flag other
  // than T answers nil.
  EXPECT_EQ(Eval("(findttf \"hz\" T)"), "(\"\" \"txt\" \"hztxt\")");
  EXPECT_EQ(Eval("(findttf \"tt\" T)"), "(\"SimSun\" \"\" \"\")");
  EXPECT_EQ(Eval("(findttf \"none\" T)"), "nil");
  EXPECT_EQ(Eval("(findttf \"hz\" 1)"), "nil");
  // is_truetp answers the face only for TT, the style that has both a .ttf file and a face.
  EXPECT_EQ(Eval("(is_truetp \"tt\")"), "\"SimSun\"");
  EXPECT_EQ(Eval("(is_truetp \"HZ\")"), "nil");
  EXPECT_EQ(Eval("(is_truetp \"faceonly\")"), "nil");
}

}  // namespace
