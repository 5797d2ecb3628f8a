/*
 * Drives a Dialog through the host's queue of scripted dialog actions and checks what reaches its
 * message callback and its controls. Make builds a dialog whose callback logs each Command as
 * control:notification and, on Paint, draws control 7's rectangle. Act turns its arguments into
 * host strings and queues one action. Actions must be queued before DialogBoxModal, which consumes
 * them and returns the dialog's end value. The host keeps each shown dialog's text and each
 * painting for HostTakeDialogs and HostTakeDialogPaintings.
 */
#include <gtest/gtest.h>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/dialog.h"
#include "tests/support/vok_host.h"

namespace {

using win::Control;
using win::ControlKind;
using win::Dialog;
using win::DialogMessage;

HostString Text(std::string_view utf8) { return HostFromUtf8(utf8); }

// A dialog that logs the messages it is sent.
class DialogTest : public HostTest {
 protected:
  Dialog Make() {
    Dialog dialog(Text("测试"), 200, 100, [this](Dialog& d, const DialogMessage& m) {
      if (m.kind == DialogMessage::Command)
        log_ += std::to_string(m.control) + ":" + std::to_string(static_cast<int>(m.notification)) + " ";
      if (m.kind == DialogMessage::Paint) m.dc->Rectangle(d.Find(7)->rect);
      return m.kind == DialogMessage::Command && m.control == 9;
    });
    dialog.Add({3, ControlKind::List, {}, {Text("甲"), Text("1"), Text("乙")}});
    dialog.Add({4, ControlKind::Edit, Text("0.80"), {}, -1, 5});
    dialog.Add({5, ControlKind::Check});
    dialog.Add({6, ControlKind::Tab, {}, {Text("a"), Text("b")}});
    // The last field is the control's rect as left, top, right and bottom: the painting below
    // expects x 10, y 20, width 110 - 10 = 100 and height 60 - 20 = 40.
    dialog.Add({7, ControlKind::Preview, {}, {}, -1, 0, false, {10, 20, 110, 60}});
    dialog.Add({9, ControlKind::Button, Text("按钮")});
    return dialog;
  }
  void Act(std::string_view action, std::vector<std::string> args = {}) {
    std::vector<HostString> texts;
    for (const auto& a : args) texts.push_back(Text(a));
    win::HostQueueDialogAction(action, texts);
  }
  std::string log_;
};

TEST_F(DialogTest, ActionsReachTheControls) {
  Dialog dialog = Make();
  Act("select", {"3", "1"});   // an item's text before an index
  Act("select", {"3", "2"});
  Act("select", {"3", "7"});   // no such item: nothing
  Act("text", {"4", "12.3456"});
  Act("check", {"5", "T"});
  Act("check", {"5", "T"});    // already checked: no click
  Act("tab", {"1"});
  Act("click", {"9"});
  Act("double-click", {"3", "甲"});
  Act("ok");
  EXPECT_EQ(win::DialogBoxModal(dialog), 1);
  // Each select that finds an item logs 3:1, the edit's new text 4:3 then 4:4, the check 5:0, the
  // tab 6:1 and the click 9:0. The double-click logs a select 3:1 before its 3:2, and ok a command
  // from control 1 with 0.
  EXPECT_EQ(log_, "3:1 3:1 4:3 4:4 5:0 6:1 9:0 3:1 3:2 1:0 ");
  EXPECT_EQ(dialog.Find(3)->selected, 0);
  // The typed 12.3456 keeps only its first five characters.
  EXPECT_EQ(HostToUtf8(dialog.Find(4)->text), "12.34");
  EXPECT_TRUE(dialog.Find(5)->checked);
  EXPECT_EQ(dialog.Find(6)->selected, 1);
}

TEST_F(DialogTest, EscapeOrAnEmptyBatchQueueCancels) {
  Dialog first = Make();
  Act("key", {"27"});
  // Key 27 ends the dialog with 0.
  EXPECT_EQ(win::DialogBoxModal(first), 0);
  Dialog second = Make();
  // Nothing is queued for this one, so it returns 0 without any action.
  EXPECT_EQ(win::DialogBoxModal(second), 0);
  const auto shown = win::HostTakeDialogs();
  ASSERT_EQ(shown.size(), 4u);  // opening and end of each
  EXPECT_EQ(shown[0].substr(0, shown[0].find('\n')), "[测试]");
  // The shown text lists each control by id and kind, followed by its items as index:text or by
  // its text in quotes.
  EXPECT_NE(shown[0].find("  3 list 0:甲 1:1 2:乙\n"), std::string::npos) << shown[0];
  EXPECT_NE(shown[0].find("  4 edit \"0.80\"\n"), std::string::npos) << shown[0];
}

TEST_F(DialogTest, PaintingsAndPages) {
  // Drains paintings left by earlier dialogs so that only this dialog's painting is counted.
  win::HostTakeDialogPaintings();
  Dialog dialog = Make();
  bool pageOpened = false;
  auto page = std::make_unique<Dialog>(Text("页"), 50, 50, [&](Dialog&, const DialogMessage& m) {
    if (m.kind == DialogMessage::Init) pageOpened = true;
    if (m.kind == DialogMessage::Command) log_ += "page ";
    return true;
  });
  page->Add({11, ControlKind::List, {}, {Text("x")}});
  dialog.OpenPage(std::move(page), 5, 6);
  // OpenPage sends the page its Init message at once, before any action is run.
  EXPECT_TRUE(pageOpened);
  Act("select", {"11", "x"});
  Act("cancel");
  EXPECT_EQ(win::DialogBoxModal(dialog), 0);
  // The select on control 11 reaches the page's callback, and cancel logs a command from control 2
  // with 0.
  EXPECT_EQ(log_, "page 2:0 ");
  const auto paintings = win::HostTakeDialogPaintings();
  ASSERT_EQ(paintings.size(), 1u);
  EXPECT_EQ(paintings[0].Svg(),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">\n"
            "<rect x=\"10\" y=\"20\" width=\"100\" height=\"40\" fill=\"#ffffff\" stroke=\"black\"/>\n</svg>\n");
}

}  // namespace
