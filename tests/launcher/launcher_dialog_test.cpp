/*
 * Drives the launcher's start dialog through RunDialog with a scripted event source and a view
 * that draws nothing. Each test is a list of events stamped in milliseconds, and a script that
 * runs out ends the dialog as Cancel unless it has already ended. Results are read from the
 * LauncherDialog fields, the ProgramFolder's Start.ini and acad.rx, and the registry profile. With
 * DownTime n the countdown starts the host at (n+1)·1000 ms. Starting writes acad.rx, the profile
 * and AcadVer; quitting writes none of them.
 */
#include <gtest/gtest.h>

#include "launcher/dialog_runner.h"
#include "launcher/dialog_views.h"
#include "launcher/launcher_dialog.h"
#include "platform/win/atomic_file.h"
#include "platform/win/codepage.h"
#include "tests/launcher/launcher_fixture.h"

namespace {

// The tests check only the dialog's state, so showing it draws nothing.
class NoView : public DialogView {
 public:
  void Show(const LauncherDialog&) override {}
};

// Click and Key carry only a control id and Type only its text; the other fields are zero or
// empty.
DialogEvent Click(int control) { return {DialogEvent::Click, control, 0, {}}; }
DialogEvent Key(int control) { return {DialogEvent::Key, control, 0, {}}; }
DialogEvent Type(const std::string& text) { return {DialogEvent::Type, 0, 0, text}; }
DialogEvent Escape() { return {DialogEvent::Escape, 0, 0, {}}; }

// The dialog's texts are code page 936, so they are converted before being compared with UTF-8
// literals.
std::string Utf8(const std::string& cp936) { return win::Cp936ToUtf8(cp936); }

}  // namespace

class LauncherDialogTest : public LauncherTest {
 protected:
  void SetUp() override {
    LauncherTest::SetUp();
    Install("R15.0", true, "/hosts/15.0");
    Install("R16.1", false, "/hosts/16.1");
    Install("R18.0", false, "/hosts/18.0", "/hosts/18.0/support");
  }

  // Runs the dialog on the scripted clock; answers when it ended (milliseconds).
  std::int64_t Run(std::vector<std::pair<std::int64_t, DialogEvent>> script) {
    // The clock's time after the dialog ends is the end time reported to the test.
    ScriptedEvents events(std::move(script));
    NoView view;
    RunDialog(dialog_, events, view);
    return events.NowMs();
  }

  LauncherDialog dialog_;
};

TEST_F(LauncherDialogTest, TheCountdownStartsAfterNPlusOneSeconds) {
  // DownTime=3 gives (3+1)·1000 = 4000 ms. ProfName=1 leads to the CVVOK45 profile, while 5 leads
  // to CVPIB45 in ApplyWritesRestartsAndCollapses.
  WriteText("Start.ini", "[START_INFO]\r\nProfName=1\r\nDownTime=3\r\n");
  EXPECT_EQ(Run({}), 4000);
  EXPECT_EQ(dialog_.end, DialogEnd::Ok);
  EXPECT_EQ(Utf8(dialog_.title), "Corvane建筑V4.5");
  EXPECT_EQ(dialog_.installFolder, "/hosts/18.0");
  // With no saved release, the last installed one, R18.0, is selected; its token is zq2K10.
  EXPECT_EQ(ReadText("acad.rx"), "zq2K10");
  EXPECT_EQ(ProfileValue("R18.0", "CVVOK45", "ACAD"), folder_ + ";/hosts/18.0/support");
  EXPECT_NE(ReadText("Start.ini").find("AcadVer=AutoCAD 2010\r\n"), std::string::npos);
  EXPECT_EQ(Utf8(dialog_.countdownText), "离启动还有 0 秒");
}

// The file's value is not held to the edit's range: 0 starts at the first tick, a
// negative value counts on below zero and never starts.
TEST_F(LauncherDialogTest, DownTimeOfTheFileAsItStands) {
  const struct {
    const char* downTime;
    DialogEnd end;
    std::int64_t endedMs;
    const char* lastText;
  } cases[] = {
      {"0", DialogEnd::Ok, 1000, "离启动还有 0 秒"},
      {"-2", DialogEnd::Cancel, 9500, "离启动还有 -10 秒"},
      {"75", DialogEnd::Cancel, 9500, "离启动还有 67 秒"},
      {"-2147483648", DialogEnd::Cancel, 9500, "离启动还有 -2147483648 秒"},
  };
  for (const auto& c : cases) {
    WriteText("Start.ini", std::string("[START_INFO]\r\nDownTime=") + c.downTime + "\r\n");
    LauncherDialog dialog;
    // The Escape at 9500 ms ends, as Cancel, every case still counting.
    ScriptedEvents events({{9500, Escape()}});
    NoView view;
    RunDialog(dialog, events, view);
    EXPECT_EQ(dialog.end, c.end) << c.downTime;
    EXPECT_EQ(events.NowMs(), c.endedMs) << c.downTime;
    EXPECT_EQ(Utf8(dialog.countdownText), c.lastText) << c.downTime;
  }
}

TEST_F(LauncherDialogTest, AClickStopsTheCountdownAndAKeyDoesNot) {
  WriteText("Start.ini", "[START_INFO]\r\nDownTime=3\r\n");
  // The click stops the countdown, so nothing starts and acad.rx is never written.
  Run({{1500, Click(kSettingsButton)}});
  EXPECT_EQ(dialog_.end, DialogEnd::Cancel);  // the script ran out with the countdown stopped
  EXPECT_TRUE(dialog_.expanded);
  EXPECT_EQ(ReadText("acad.rx"), "<missing>");

  LauncherDialog keyed;
  // A key press expands the settings too, but the countdown goes on to 4000 ms.
  ScriptedEvents events({{1500, Key(kSettingsButton)}});
  NoView view;
  RunDialog(keyed, events, view);
  EXPECT_EQ(keyed.end, DialogEnd::Ok);
  EXPECT_TRUE(keyed.expanded);
  EXPECT_EQ(events.NowMs(), 4000);
}

TEST_F(LauncherDialogTest, TheSavedReleaseIsSelectedElseTheLast) {
  WriteText("Start.ini", "[START_INFO]\r\nAcadVer=AutoCAD 2005\r\n");
  // The saved name selects R16.1, whose token is zq2K4.
  Run({{10, Key(kOkButton)}});
  EXPECT_EQ(dialog_.installFolder, "/hosts/16.1");
  EXPECT_EQ(ReadText("acad.rx"), "zq2K4");

  LauncherDialog gone;
  WriteText("Start.ini", "[START_INFO]\r\nAcadVer=AutoCAD 2008\r\n");
  ScriptedEvents events({{10, Escape()}});
  NoView view;
  RunDialog(gone, events, view);
  // A saved release that is not installed leaves the last of the three selected, at index 2.
  EXPECT_EQ(gone.selected, 2);
}

TEST_F(LauncherDialogTest, DownTimeButtonsStayInRangeAndAWrongEntryIsPutBack) {
  WriteText("Start.ini", "[START_INFO]\r\nDownTime=1\r\n");
  // Minus at 1 leaves 1, and the typed 75 is put back on leaving the edit; the second run shows
  // that plus at 59 leaves 59.
  Run({{100, Click(kSettingsButton)},
       {200, Click(kMinusButton)},
       {300, Type("75")},
       {400, Click(kPlusButton)},
       {500, Click(kCancelButton)}});
  EXPECT_EQ(dialog_.downTime, 2);  // 75 was put back to 1 on leaving the edit, then +1
  WriteText("Start.ini", "[START_INFO]\r\nDownTime=59\r\n");
  LauncherDialog top;
  ScriptedEvents events({{100, Click(kSettingsButton)}, {200, Click(kPlusButton)}, {300, Click(kCancelButton)}});
  NoView view;
  RunDialog(top, events, view);
  EXPECT_EQ(top.downTime, 59);
}

TEST_F(LauncherDialogTest, ApplyWritesRestartsAndCollapses) {
  WriteText("Start.ini", "[START_INFO]\r\nProfName=5\r\nDownTime=9\r\n");
  // The click at 1500 ms stops the countdown; Apply at 20100 ms restarts it with DownTime 2, so it
  // starts at 20100 + (2+1)·1000.
  const auto ended = Run({{1500, Click(kSettingsButton)}, {20000, Type("2")}, {20100, Click(kApplyButton)}});
  EXPECT_FALSE(dialog_.expanded);
  EXPECT_NE(ReadText("Start.ini").find("DownTime=2\r\n"), std::string::npos);
  EXPECT_EQ(ended, 20100 + 3000);
  EXPECT_EQ(dialog_.end, DialogEnd::Ok);
  EXPECT_EQ(ProfileValue("R18.0", "CVPIB45", "ACAD"), folder_ + ";/hosts/18.0/support");
}

TEST_F(LauncherDialogTest, QuittingWritesNothing) {
  WriteText("Start.ini", "[START_INFO]\r\nProfName=1\r\n");
  Run({{100, Click(kCancelButton)}});
  EXPECT_EQ(dialog_.end, DialogEnd::Cancel);
  EXPECT_EQ(ReadText("acad.rx"), "<missing>");
  EXPECT_EQ(ReadText("Start.ini"), "[START_INFO]\r\nProfName=1\r\n");
  EXPECT_EQ(ProfileValue("R18.0", "CVVOK45", "ACAD"), "<absent>");
}

TEST_F(LauncherDialogTest, AWrongEntryIsRefusedBeforeAnythingIsWritten) {
  // "x" is not an integer, so OK shows the message and stays; the script then runs out as Cancel.
  Run({{100, Click(kSettingsButton)}, {200, Type("x")}, {300, Click(kOkButton)}});
  EXPECT_EQ(dialog_.end, DialogEnd::Cancel);
  ASSERT_FALSE(dialog_.messages.empty());
  EXPECT_EQ(Utf8(dialog_.messages.back()), "请输入一个整数。");
  EXPECT_EQ(ReadText("acad.rx"), "<missing>");
  EXPECT_EQ(ReadText("Start.ini"), "<missing>");
}

TEST_F(LauncherDialogTest, AnUnwritableAcadRxIsReportedAndNothingStarts) {
  // The pre-existing acad.rx must survive a failed flush, and the failure must stop the profile
  // and Start.ini writes.
  WriteText("acad.rx", "zq2K");
  win::FailNextAtomicStep(win::AtomicStep::Flush);
  Run({{10, Key(kOkButton)}});
  EXPECT_NE(dialog_.end, DialogEnd::Ok);
  ASSERT_EQ(dialog_.messages.size(), 1u);
  EXPECT_NE(Utf8(dialog_.messages[0]).find("acad.rx"), std::string::npos);
  EXPECT_EQ(ReadText("acad.rx"), "zq2K");
  EXPECT_EQ(ProfileValue("R18.0", "CVVOK45", "ACAD"), "<absent>");
  EXPECT_EQ(ReadText("Start.ini"), "<missing>");
}

class EmptyMachineTest : public LauncherTest {};

// No release is installed, so the countdown's end (at 2000 ms for DownTime 1) shows the message
// instead of starting.
TEST_F(EmptyMachineTest, WithoutReleasesTheCountdownEndShowsTheMessageAndStays) {
  WriteText("Start.ini", "[START_INFO]\r\nDownTime=1\r\n");
  LauncherDialog dialog;
  ScriptedEvents events({});
  NoView view;
  RunDialog(dialog, events, view);
  EXPECT_EQ(dialog.end, DialogEnd::Cancel);
  ASSERT_EQ(dialog.messages.size(), 1u);
  EXPECT_EQ(Utf8(dialog.messages[0]), "您的机器上没有安装软件支持的AutoCAD 版本,请先安装AutoCAD,然后再试!");
  const auto lines = DialogLines(dialog);
  EXPECT_EQ(lines.front(), "[]");
}
