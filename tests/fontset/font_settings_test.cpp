/*
 * Checks the font-setting dialog behind the LISP functions TEXT_TAB and TTFSEL. Each test gives
 * its dialog steps with Act (or host-input in LISP) before the Eval that opens the dialog, then
 * reads what was recorded. Dialogs answers one record of control lines for the dialog as it opened
 * and one for it as it closed, and reading them clears them. Entry and SetEntry read and write the
 * stored lists FNT_HZlst, FNT_XWlst and FNT_TPlst. Strokes and the painting records check the SHX
 * preview's geometry.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/dialog.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/fontset/fontset_fixture.h"

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The line of a control in a dialog's lines.
std::string ControlLine(const std::string& lines, const std::string& start) {
  // Searching for "\n" plus start matches only at a line's beginning, with the indentation that
  // start includes; a miss returns a marker text so the failing expectation shows which control
  // was absent.
  const std::size_t at = lines.find("\n" + start);
  if (at == std::string::npos) return "<no " + start + ">";
  // For the last line find gives npos, and substr then takes the rest of the text.
  return lines.substr(at + 1, lines.find('\n', at + 1) - at - 1);
}

// The functions stay defined in a newly opened drawing and after it is closed again.
TEST_F(FontSetTest, FunctionsInEveryDrawing) {
  EXPECT_EQ(Eval("(and TEXT_TAB TTFSEL T)"), "T");
  HostOpenDocument();
  EXPECT_EQ(Eval("(and TEXT_TAB TTFSEL T)"), "T");
  HostCloseDocument(curDoc());
  EXPECT_EQ(Eval("(and TEXT_TAB TTFSEL T)"), "T");
}

TEST_F(FontSetTest, ScriptedFromLisp) {
  Eval("(host-recorded \"dialogs\")");
  EXPECT_EQ(Eval("(host-input '(dialog \"tab\" 1) '(dialog \"text\" 1012 \"0.5\") '(dialog \"check\" 1008 T) "
                 "'(dialog \"ok\"))"),
            "T");
  EXPECT_EQ(Eval("(TEXT_TAB)"), "T");
  // Tab 1's ratio edit 1012 set the 0.500.
  EXPECT_EQ(Entry("FNT_HZlst"), "(\"GBCBIG\" 0.500)");
  // Tab 1 is written as kind 1 in the last field, and the check box set the third field to T.
  EXPECT_EQ(Entry("FNT_TPlst"), "(\"宋体\" 0.800 T 1)");
  EXPECT_EQ(Eval("(length (host-recorded \"dialogs\"))"), "2");
  EXPECT_EQ(Eval("(substr (car (host-recorded \"canvas\")) 1 4)"), "\"<svg\"");
  // A dialog input without a valid action answers nil.
  EXPECT_EQ(Eval("(host-input '(dialog 5))"), "nil");
}

TEST_F(FontSetTest, TrueTypeEntryOpensWindowsPage) {
  SetEntry("FNT_TPlst", "(\"宋体\" 0.800 nil T)");
  Act("cancel");
  // With Cancel, TEXT_TAB answers nil.
  EXPECT_EQ(Eval("(TEXT_TAB \"x\")"), "nil");
  const auto dialogs = Dialogs();
  ASSERT_EQ(dialogs.size(), 2u);
  const std::string& open = dialogs[0];
  EXPECT_TRUE(Has(open, "page [Windows字体]")) << open;
  EXPECT_TRUE(Has(ControlLine(open, "    1006 list"), ":宋体")) << open;
  // "*" marks the typeface selected in list 1006.
  EXPECT_TRUE(Has(ControlLine(open, "    1006 list"), "*")) << open;
  EXPECT_TRUE(Has(ControlLine(open, "    1020 static"), "\"宋体\"")) << open;
  EXPECT_TRUE(Has(ControlLine(open, "  1008 check"), "[ ]")) << open;
  EXPECT_EQ(Entry("FNT_TPlst"), "(\"宋体\" 0.800 nil T)");  // Cancel writes nothing
  // Cancel writes no default entries either.
  EXPECT_EQ(Entry("FNT_HZlst"), "<none>");
}

TEST_F(FontSetTest, OkWritesTheKindOfThePage) {
  // Tabs 0, 1 and 2 write nil, 1 and T as the last field of FNT_TPlst.
  const char* const kinds[] = {"(\"宋体\" 0.800 nil nil)", "(\"宋体\" 0.800 nil 1)", "(\"宋体\" 0.800 nil T)"};
  for (int tab = 0; tab < 3; ++tab) {
    Act("tab", {std::to_string(tab)});
    Act("ok");
    EXPECT_EQ(Eval("(TEXT_TAB)"), "T");
    EXPECT_EQ(Entry("FNT_TPlst"), kinds[tab]);
    // With nothing stored, OK writes the default fonts and ratios for all three lists.
    EXPECT_EQ(Entry("FNT_HZlst"), "(\"GBCBIG\" 1.000)");
    EXPECT_EQ(Entry("FNT_XWlst"), "(\"GBENOR\" 0.800 0.600)");
  }
  // The adjust flag comes from the check box.
  Act("check", {"1008", "T"});
  Act("ok");
  Eval("(TEXT_TAB)");
  EXPECT_EQ(Entry("FNT_TPlst"), "(\"宋体\" 0.800 T T)");
}

TEST_F(FontSetTest, AFailedWriteOfTheEntriesKeepsTheStore) {
  SetEntry("FNT_HZlst", "(\"HZTXT\" 0.700)");
  const std::string store = folder_ + "/registry.reg.cfg";
  const auto read = [&] {
    std::ifstream in(store, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = read();
  const auto files = std::distance(fs::directory_iterator(folder_), {});
  // ATOMIC_FILE_FAULT makes the named step of the write fail; after each step the store's bytes
  // and the folder's file count must be unchanged, so no temporary file is left behind.
  for (const char* step : {"create-temp", "write", "flush", "close", "rename"}) {
    ::setenv("ATOMIC_FILE_FAULT", step, 1);
    Act("select", {"1014", "GBCBIG"});
    Act("ok");
    Eval("(TEXT_TAB)");
    ::unsetenv("ATOMIC_FILE_FAULT");
    EXPECT_EQ(read(), before) << step;
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), files) << step;
  }
  EXPECT_EQ(Entry("FNT_HZlst"), "(\"HZTXT\" 0.700)");
  Act("select", {"1014", "GBCBIG"});
  Act("ok");
  Eval("(TEXT_TAB)");
  // Once writing works again, the pick is stored with the ratio already configured, 0.700.
  EXPECT_EQ(Entry("FNT_HZlst"), "(\"GBCBIG\" 0.700)");
}

TEST_F(FontSetTest, ConfiguredFontsStayWithoutAPick) {
  SetEntry("FNT_HZlst", "(\"HZTXT\" 0.700)");
  SetEntry("FNT_XWlst", "(\"ROMANS\" 0.900 0.500)");
  SetEntry("FNT_TPlst", "(\"宋体\" 0.800 nil nil)");
  Act("ok");
  Eval("(TEXT_TAB \"\" \"extra/\")");
  EXPECT_EQ(Entry("FNT_HZlst"), "(\"HZTXT\" 0.700)");
  EXPECT_EQ(Entry("FNT_XWlst"), "(\"ROMANS\" 0.900 0.500)");
  const std::string open = Dialogs()[0];
  EXPECT_TRUE(Has(ControlLine(open, "    1014 list"), "*1:HZTXT")) << open;
  EXPECT_TRUE(Has(ControlLine(open, "    1015 list"), "*1:ROMANS")) << open;

  // A pick in the lists is what OK writes; names are written as LISP strings.
  Act("select", {"1014", "GBCBIG"});
  // "0" picks GBENOR, the first item of the list, while "GBCBIG" picks by name.
  Act("select", {"1015", "0"});
  Act("ok");
  Eval("(TEXT_TAB)");
  EXPECT_EQ(Entry("FNT_HZlst"), "(\"GBCBIG\" 0.700)");
  EXPECT_EQ(Entry("FNT_XWlst"), "(\"GBENOR\" 0.900 0.500)");
}

TEST_F(FontSetTest, FolderScan) {
  Act("tab", {"0"});
  Act("cancel");
  Eval("(TEXT_TAB \"path\" \"extra/\" \"later\" 5 \"later/\")");
  const std::string lines = Dialogs()[1];
  // Larger than 100000 bytes: a big font; LTYPESHP never; a name once; "later"
  // without its separator names no folder; after a non-string nothing counts.
  EXPECT_EQ(ControlLine(lines, "    1014 list"), "    1014 list *0:GBCBIG 1:HZTXT");
  EXPECT_EQ(ControlLine(lines, "    1015 list"), "    1015 list *0:GBENOR 1:ROMANS 2:SMALL");

  // Folders of a later call are not scanned.
  Act("cancel");
  // The lists keep what the first scan found in the earlier call's folders.
  Eval("(TEXT_TAB \"path\" \"later/\")");
  EXPECT_FALSE(Has(Dialogs()[0], "LATE")) << "the first scan's lists stay";
}

TEST_F(FontSetTest, RatioEdits) {
  struct Case {
    int tab;
    const char* edit;
    const char* typed;
    const char* entry;
    const char* written;
  };
  // Results carry over between cases: 0.805 shows as 0.80 and leaves 0.800; 12 and 0.009 are
  // refused and keep the 0.500 typed before; 10 is accepted on tab 1; only "0.777" of 0.7777777 is
  // taken.
  const Case cases[] = {
      {0, "1013", "0.805", "FNT_XWlst", "(\"GBENOR\" 0.800 0.600)"},  // same hundredths
      {0, "1013", "0.5", "FNT_XWlst", "(\"GBENOR\" 0.500 0.600)"},
      {0, "1016", "12", "FNT_XWlst", "(\"GBENOR\" 0.500 0.600)"},     // out of range
      {0, "1016", "0.009", "FNT_XWlst", "(\"GBENOR\" 0.500 0.600)"},
      {1, "1012", "10", "FNT_HZlst", "(\"GBCBIG\" 10.000)"},
      {1, "1012", "0.7777777", "FNT_HZlst", "(\"GBCBIG\" 0.777)"},     // five characters typed
      {2, "1012", "0.9", "FNT_TPlst", "(\"宋体\" 0.900 nil T)"},
  };
  for (const Case& c : cases) {
    Act("tab", {std::to_string(c.tab)});
    Act("text", {c.edit, c.typed});
    Act("ok");
    Eval("(TEXT_TAB)");
    EXPECT_EQ(Entry(c.entry), c.written) << c.edit << " " << c.typed;
  }
  // Out of range reverts when the focus leaves.
  Act("tab", {"0"});
  Act("text", {"1016", "12"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  // The edit shows two decimals, "0.60", after reverting.
  EXPECT_EQ(ControlLine(Dialogs()[1], "    1016 edit"), "    1016 edit \"0.60\"");
}

TEST_F(FontSetTest, MissingStyleOpensWithoutStyle) {
  SetEntry("FNT_TPlst", "(\"NOSUCH\" 0.750 T 2)");
  Act("tab", {"2"});
  Act("ok");
  Eval("(TEXT_TAB)");
  const std::string open = Dialogs()[0];
  // With no such style, nothing in drop-down 1010 is selected.
  EXPECT_FALSE(Has(ControlLine(open, "  1010 drop-down"), "*")) << open;
  EXPECT_TRUE(Has(open, "1008 check \"按实际高度调整字高\" [x]")) << open;
  // OK on tab 2 keeps the ratio and the adjust flag but replaces the missing name with 宋体 and
  // writes kind T.
  EXPECT_EQ(Entry("FNT_TPlst"), "(\"宋体\" 0.750 T T)");
}

TEST_F(FontSetTest, WithoutMainModuleEveryStyleIsShx) {
  OpenStyledDrawing();
  SetEntry("FNT_TPlst", "(\"tt\" 0.800 nil 2)");
  Act("ok");
  EXPECT_EQ(Eval("(TEXT_TAB)"), "T");
  const std::string open = Dialogs()[0];
  EXPECT_TRUE(Has(open, "page [AutoCAD字体(2)]")) << open;
  // The style is listed in capitals and selected, while OK writes the entry unchanged.
  EXPECT_TRUE(Has(ControlLine(open, "  1010 drop-down"), "*1:TT")) << open;
  EXPECT_EQ(Entry("FNT_TPlst"), "(\"tt\" 0.800 nil 2)");
}

TEST_F(FontSetTest, HelpByKeyAndButton) {
  Eval("(defun do_help (key) (setq help-keys (cons key help-keys)))");
  // Key 112 and button 1005 each call do_help with "zxcsh"; key 65 calls nothing.
  Act("key", {"112"});
  Act("click", {"1005"});
  Act("key", {"65"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  EXPECT_EQ(Eval("help-keys"), "(\"zxcsh\" \"zxcsh\")");
  // The hook is gone with the dialog.
  Act("key", {"112"});
  Eval("(TTFSEL)");
  // After the dialog closes, key 112 adds nothing to help-keys.
  EXPECT_EQ(Eval("(length help-keys)"), "2");
}

TEST_F(FontSetVokTest, StylePicks) {
  OpenStyledDrawing();
  struct Case {
    const char* style;
    const char* page;
    const char* hz;
    const char* tp;
  };
  const Case cases[] = {
      {"TT", "page [Windows字体]", "(\"GBCBIG\" 1.000)", "(\"TT\" 0.800 nil 2)"},
      {"HZ", "page [AutoCAD字体(2)]", "(\"GBCBIG\" 1.000)", "(\"HZ\" 0.800 nil 2)"},
  };
  // is_truetp answers the typeface of the TrueType style TT.
  EXPECT_EQ(Eval("(is_truetp \"TT\")"), "\"宋体\"");
  Act("cancel");
  Eval("(TEXT_TAB \"\" \"extra/\")");
  // Taking the records here discards the cancelled run's, so Dialogs()[1] below is the closing
  // record of the run in each loop.
  Dialogs();
  for (const Case& c : cases) {
    Act("select", {"1010", c.style});
    Act("ok");
    EXPECT_EQ(Eval("(TEXT_TAB)"), "T");
    const std::string end = Dialogs()[1];
    EXPECT_TRUE(Has(end, c.page)) << end;
    EXPECT_EQ(Entry("FNT_HZlst"), c.hz);
    EXPECT_EQ(Entry("FNT_TPlst"), c.tp);
  }
  // Reopened, the SHX style selects its fonts and takes its width factor.
  Act("ok");
  Eval("(TEXT_TAB)");
  const std::string open = Dialogs()[0];
  EXPECT_TRUE(Has(ControlLine(open, "    1014 list"), "*1:HZTXT")) << open;
  EXPECT_TRUE(Has(ControlLine(open, "    1015 list"), "*1:ROMANS")) << open;
  EXPECT_TRUE(Has(open, "1012 edit \"0.70\"")) << open;
  // A TrueType style opens the Windows page with its typeface.
  Act("select", {"1010", "TT"});
  Act("text", {"1012", "0.5"});  // taking a ratio drops the style
  Act("ok");
  Eval("(TEXT_TAB)");
  EXPECT_EQ(Entry("FNT_TPlst"), "(\"宋体\" 0.500 nil T)");
}

// Strokes of an SHX preview: one per glyph along the base line.
std::vector<win::DrawOp> Strokes(const std::vector<win::Painting>& paintings) {
  // Only the last painting counts, and only its Line operations; no painting gives no strokes.
  std::vector<win::DrawOp> lines;
  if (paintings.empty()) return lines;
  for (const win::DrawOp& op : paintings.back().dc.Ops())
    if (op.kind == win::DrawOp::Line) lines.push_back(op);
  return lines;
}

TEST_F(FontSetTest, ShxPreviewShrinksOrCentres) {
  // Preview box: 10..272 x 136..192; margin 4, text height 48, room 14..268.
  Act("tab", {"1"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  auto strokes = Strokes(win::HostTakeDialogPaintings());
  ASSERT_EQ(strokes.size(), 12u);  // "Corvane软件" and "1.0"
  // Twelve glyphs, each 48 wide at ratio 1, need 576 units of the 254-unit room, so the preview
  // shrinks by e (about 0.44): the first stroke starts at 14, the last ends at 268, and the base
  // line moves up by (1 - e) * 24.
  const double e = 254.0 / (12 * 48);
  EXPECT_DOUBLE_EQ(strokes.front().x1, 14);
  EXPECT_NEAR(strokes.back().x2, 268, 1e-9);
  EXPECT_NEAR(strokes.front().y1, 192 - (4 + (1 - e) * 24), 1e-9);

  Act("tab", {"1"});
  Act("text", {"1012", "0.2"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  strokes = Strokes(win::HostTakeDialogPaintings());
  ASSERT_EQ(strokes.size(), 12u);
  const double width = 12 * 48 * 0.2;
  // At ratio 0.2 the text is 115.2 wide and fits, so it is centred and starts at 14 + (254 -
  // 115.2) / 2 = 83.4, with the base line at 192 - 4 = 188.
  EXPECT_NEAR(strokes.front().x1, 14 + (254 - width) / 2, 1e-9);
  EXPECT_NEAR(strokes.back().x2, 14 + (254 - width) / 2 + width, 1e-9);
  EXPECT_DOUBLE_EQ(strokes.front().y1, 188);

  // Page 0: the Western sample is t x 0.8 high, 0.6 / 0.8 as wide.
  Act("tab", {"0"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  strokes = Strokes(win::HostTakeDialogPaintings());
  ASSERT_EQ(strokes.size(), 12u);
  // Stroke 10 of page 0 is 0.6 times as wide as stroke 0.
  EXPECT_NEAR(strokes[10].x2 - strokes[10].x1, (strokes[0].x2 - strokes[0].x1) * 0.6, 1e-9);
}

TEST_F(FontSetTest, ShxPreviewOfMissingFonts) {
  SetEntry("FNT_HZlst", "(\"NOBIG\" 1.000)");
  Act("tab", {"1"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  // Without the big font, the double-byte characters draw nothing.
  EXPECT_EQ(Strokes(win::HostTakeDialogPaintings()).size(), 10u);  // "Corvane" and "1.0"
  SetEntry("FNT_HZlst", "(\"GBCBIG\" 1.000)");
  SetEntry("FNT_XWlst", "(\"NOWEST\" 0.8 0.6)");
  Act("tab", {"1"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  const auto paintings = win::HostTakeDialogPaintings();
  ASSERT_FALSE(paintings.empty());
  // Without the Western font nothing is drawn, and the painting only clears the box.
  EXPECT_TRUE(Strokes(paintings).empty());
  EXPECT_EQ(paintings.back().dc.Ops().front().kind, win::DrawOp::Rectangle);  // cleared
}

TEST_F(FontSetTest, ZeroRatiosClearThePreview) {
  SetEntry("FNT_XWlst", "(\"GBENOR\" 0 0.6)");
  SetEntry("FNT_TPlst", "(\"宋体\" 0 nil nil)");
  Act("cancel");
  Eval("(TEXT_TAB)");
  auto paintings = win::HostTakeDialogPaintings();
  ASSERT_EQ(paintings.size(), 1u);
  // A zero ratio leaves a single painting with one operation.
  EXPECT_EQ(paintings[0].dc.Ops().size(), 1u);
  Act("tab", {"2"});
  Act("cancel");
  Eval("(TEXT_TAB)");
  paintings = win::HostTakeDialogPaintings();
  ASSERT_FALSE(paintings.empty());
  // Tab 2, the TrueType page, with ratio 0 also ends with a single operation.
  EXPECT_EQ(paintings.back().dc.Ops().size(), 1u);
}

}  // namespace
