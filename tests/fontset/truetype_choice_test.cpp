/*
 * Tests TTFSEL, the TrueType family chooser, and the style preview that TEXT_TAB paints, against
 * the fixture's fonts folder and pinned families. Each test queues its dialog actions with Act
 * before the Eval that opens the dialog, because the dialog consumes the queue while it runs. The
 * answer is the chosen family as a Lisp string, or nil. Dialogs and HostTakeDialogPaintings are
 * then read to check the list, the owner window and the preview's drawing operations.
 */
#include <filesystem>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/dialog.h"
#include "tests/fontset/fontset_fixture.h"
#include "tests/support/font_files.h"

namespace {

namespace fs = std::filesystem;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(FontSetTest, FamilyList) {
  Act("ok");
  // A partial name preselects the matching family.
  EXPECT_EQ(Eval("(TTFSEL \"D\")"), "\"DejaVu Sans\"");
  const std::string open = Dialogs()[0];
  // No host SHX name, no symbol font, no "Map Symbols" (case aside).
  EXPECT_TRUE(Has(open, "1006 list *0:DejaVu Sans 1:宋体\n")) << open;
  EXPECT_TRUE(Has(open, "1020 static \"DejaVu Sans\"")) << open;
}

TEST_F(FontSetTest, Choices) {
  struct Case {
    const char* call;
    std::vector<std::string> action;
    const char* answer;
  };
  // The first two entries show that matching ignores case and that an unmatched name or a
  // non-string argument leaves 宋体 chosen.
  const Case cases[] = {
      {"(TTFSEL \"dejavu\")", {"ok"}, "\"DejaVu Sans\""},
      {"(TTFSEL \"Not Installed\")", {"ok"}, "\"宋体\""},
      {"(TTFSEL 5)", {"ok"}, "\"宋体\""},
      {"(TTFSEL)", {"select", "1006", "DejaVu Sans"}, "\"DejaVu Sans\""},  // then the empty queue cancels
      {"(TTFSEL)", {"double-click", "1006", "0"}, "\"DejaVu Sans\""},
      {"(TTFSEL \"宋\")", {"cancel"}, "nil"},
  };
  for (const Case& c : cases) {
    // The first element names the action and the rest become its arguments.
    std::vector<std::string> args(c.action.begin() + 1, c.action.end());
    Act(c.action[0], args);
    // A select only moves the list's choice; the ok queued after it closes the dialog with that
    // choice.
    if (c.action[0] == "select") Act("ok");
    EXPECT_EQ(Eval(c.call), c.answer) << c.call;
  }
}

TEST_F(FontSetTest, OwnedByTheAskingDialog) {
  const auto titleLine = [this] {
    Act("cancel");
    EXPECT_EQ(Eval("(TTFSEL)"), "nil");
    const auto shown = Dialogs();
    return shown.empty() ? std::string("<none>") : shown[0].substr(0, shown[0].find('\n'));
  };
  EXPECT_EQ(titleLine(), "[Windows字体选择]");
  win::WindowHandle second = win::CreateDesktopWindow(HostFromUtf8("#32770"), HostFromUtf8("文字字型定义"), nullptr);
  EXPECT_EQ(titleLine(), "[Windows字体选择] owner \"文字字型定义\"");
  // With two such windows open, the one created later is named as owner.
  win::CreateDesktopWindow(HostFromUtf8("#32770"), HostFromUtf8("文字图名及比例"), nullptr);
  EXPECT_EQ(titleLine(), "[Windows字体选择] owner \"文字图名及比例\"");
  win::DestroyDesktopWindow(second);
}

TEST_F(FontSetTest, PreviewCentresTheSample) {
  win::HostTakeDialogPaintings();
  Act("ok");
  Eval("(TTFSEL)");
  const auto paintings = win::HostTakeDialogPaintings();
  ASSERT_FALSE(paintings.empty());
  const auto& ops = paintings.back().dc.Ops();
  // Exactly two operations: the frame rectangle, then the sample text.
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, win::DrawOp::Rectangle);
  ASSERT_EQ(ops[1].kind, win::DrawOp::Text);
  // Box 148..272 x 40..110.
  EXPECT_NEAR((ops[1].x1 + ops[1].x2) / 2, 210, 1);
  EXPECT_NEAR((ops[1].y1 + ops[1].y2) / 2, 75, 1);
  EXPECT_GT(ops[1].x2 - ops[1].x1, 0);
  EXPECT_EQ(HostToUtf8(ops[1].font.faceName), "宋体");
  EXPECT_TRUE(Has(paintings.back().Svg(), ">Corvane软件1.0</text>")) << paintings.back().Svg();
}

TEST_F(FontSetTest, UninstalledFamilyPreviewsCleared) {
  // FNT_TPlst holds the family, the width ratio, then nil and T; "Nope" is not among the installed
  // families.
  SetEntry("FNT_TPlst", "(\"Nope\" 0.800 nil T)");
  Act("cancel");
  Eval("(TEXT_TAB)");
  const auto paintings = win::HostTakeDialogPaintings();
  ASSERT_FALSE(paintings.empty());
  // Only the frame is painted, with no text.
  EXPECT_EQ(paintings.back().dc.Ops().size(), 1u);
}

TEST_F(FontSetTest, FallbackToLishuPreviewsIt) {
  const fs::path fonts = fs::path(folder_) / "fonts";
  // Renaming and repinning removes 宋体 and provides 隶书, which the fallback picks when 宋体 is absent.
  fs::rename(fonts / "songti.ttf", fonts / "lishu.ttf");
  font_files::PinFontConfiguration(folder_, {{"lishu.ttf", "隶书"}, {"txt.ttf", "txt"}});
  win::HostTakeDialogPaintings();
  Act("ok");
  EXPECT_EQ(Eval("(TTFSEL \"Not Installed\")"), "\"隶书\"");
  const auto paintings = win::HostTakeDialogPaintings();
  ASSERT_FALSE(paintings.empty());
  const auto& ops = paintings.back().dc.Ops();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(HostToUtf8(ops[1].font.faceName), "隶书");
}

// A ratio so small that the width truncates to 0 draws at the font's own width;
// a ratio of 0 or below clears the preview.
TEST_F(FontSetTest, TinyRatioPreviewsAtTheDefaultWidth) {
  // Ratios go into FNT_TPlst with three decimals; the pair's second value says whether text is
  // expected.
  for (const auto& [ratio, drawn] : {std::pair{"0.020", true}, std::pair{"0.010", true}, std::pair{"0.000", false}}) {
    SetEntry("FNT_TPlst", std::string("(\"宋体\" ") + ratio + " nil T)");
    Act("cancel");
    Eval("(TEXT_TAB)");
    const auto paintings = win::HostTakeDialogPaintings();
    ASSERT_FALSE(paintings.empty());
    const auto& ops = paintings.back().dc.Ops();
    ASSERT_EQ(ops.size(), drawn ? 2u : 1u) << ratio;
    if (drawn) {
      EXPECT_EQ(ops[1].font.width, 0) << ratio;
    }
  }
}

TEST_F(FontSetTest, FallbackToFirstFamily) {
  // With neither 宋体 nor 隶书 installed, the fallback is the first family in the list.
  fs::remove(fs::path(folder_) / "fonts" / "songti.ttf");
  font_files::PinFontConfiguration(folder_, {{"txt.ttf", "txt"}});
  Act("ok");
  EXPECT_EQ(Eval("(TTFSEL \"Not Installed\")"), "\"DejaVu Sans\"");
}

TEST_F(FontSetTest, NoFamilyAnswersNilWithoutDialog) {
  // With no TrueType files left, the queued ok stays unused because no dialog opens.
  fs::remove_all(fs::path(folder_) / "fonts");
  font_files::PinFontConfiguration(folder_);
  Act("ok");
  EXPECT_EQ(Eval("(TTFSEL)"), "nil");
  EXPECT_TRUE(Dialogs().empty());
}

}  // namespace
