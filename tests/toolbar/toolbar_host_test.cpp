// Barsmith inside the host stand-in: building from Toolbar.config, saving the
// positions, the workspace reactor and the drawing-close sequence.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/automation/automation_controls.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/codepage.h"
#include "tests/support/user_file_forms.h"
#include "tests/support/vok_host.h"

namespace {

// The file as the product installs it: code page 936 with CR LF line ends.
std::string Installed(const std::vector<std::string>& utf8Lines) {
  // Every line, the last one included, ends with CR LF.
  std::string bytes;
  for (const auto& line : utf8Lines) bytes += win::Utf8ToCp936(line) + "\r\n";
  return bytes;
}

// Later tests rewrite this list by index: 3 is the header of 工具A, 19 of Floater, 23 of Both and 26
// of Plain. The block holding Lost is not built, and the line with only three fields yields no
// item.
const std::vector<std::string> kConfig = {
    "; 工具条配置",
    "#toolbars",
    "##toolbar",
    "工具A$上$10$20$$\\bmp",
    "Open$打开$_open$\\open.bmp",
    "[--]",
    "[--]",
    "NoPic$无图$_nopic$$",
    "Save$保存$_save$save.bmp",
    "Bad$line$only three",
    "  ; 缩进的注释",
    "[--]",
    "##toolbar",
    "##toolbar",
    "",
    "Lost$上$0$0$$bmp",
    "Orphan$o$_o$o.bmp",
    "##toolbar",
    "##toolbar",
    "Floater$浮$300$200$2$$",
    "One$1$_one$one.bmp",
    "##toolbar",
    "##toolbar",
    "Both$上浮$7$8$$$",
    "##toolbar",
    "##toolbar",
    "Plain$无$40$50$$$",
    "##toolbar",
    "#toolbars",
};

class ToolbarHost : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Drains message boxes left over from the host's own start, so tests see only the module's
    // boxes.
    win::HostTakeMessageBoxes();
  }

  void TearDown() override {
    ::unsetenv("ATOMIC_FILE_FAULT");
    HostTest::TearDown();
  }

  std::string ConfigPath() const { return folder_ + "/Toolbar.config"; }

  // Writing in binary keeps the CR LF bytes exactly as given.
  void WriteConfig(const std::string& bytes) const { std::ofstream(ConfigPath(), std::ios::binary) << bytes; }

  std::string ReadConfig() const {
    std::ifstream file(ConfigPath(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // Loading the module builds the toolbars from the file at once.
  static bool Load() { return acedArxLoad(HostFromUtf8("Barsmith2k10.arx")); }

  // A copy: each take of the host's toolbars is a new list.
  static std::optional<HostToolbarView> Find(const std::string& name) {
    for (const auto& view : HostToolbars())
      if (view.name == name) return view;
    return std::nullopt;
  }

  static std::vector<std::string> Names(const std::string& group = "ACAD") {
    std::vector<std::string> names;
    for (const auto& view : HostToolbars())
      if (view.group == group) names.push_back(view.name);
    return names;
  }

  // A separator shows as "--", and a toolbar that isn't there gives an empty list.
  static std::vector<std::string> Items(const std::string& toolbar) {
    std::vector<std::string> items;
    if (std::optional<HostToolbarView> view = Find(toolbar))
      for (const auto& item : view->items) items.push_back(item.separator ? "--" : item.name);
    return items;
  }

  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& box : win::HostTakeMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
};

}  // namespace

// In these tests the dock words map to host dock status as 上 0, 下 1, 左 2, 右 3 and 浮 4; a header's
// sixth field names a folder under the module's folder for the bitmaps, and one file serves both
// sizes.
TEST_F(ToolbarHost, BuildsEveryBlockInFileOrder) {
  WriteConfig(Installed(kConfig));
  ASSERT_TRUE(Load());
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Standard", "Draw", "工具A", "Floater", "Both", "Plain"}));

  // A separator asked for waits for the next button with a picture and goes after it.
  EXPECT_EQ(Items("工具A"), (std::vector<std::string>{"Open", "NoPic", "Save", "--"}));
  std::optional<HostToolbarView> a = Find("工具A");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->visible);
  EXPECT_EQ(a->dockStatus, 0);
  EXPECT_EQ(a->left, 10);
  EXPECT_EQ(a->top, 20);
  const auto& open = a->items[0];
  EXPECT_EQ(open.help, "打开");
  // Each macro is the command field with the same two-character prefix before it and a space after
  // it.
  EXPECT_EQ(open.macro, "\x3\x3_open ");
  // "\\open.bmp" and "save.bmp" both end up as folder + "/bmp\\" + name, so a missing backslash is
  // added.
  EXPECT_EQ(open.smallBitmap, folder_ + "/bmp\\open.bmp");
  EXPECT_EQ(open.largeBitmap, open.smallBitmap);
  EXPECT_EQ(a->items[1].smallBitmap, "");
  EXPECT_EQ(a->items[2].smallBitmap, folder_ + "/bmp\\save.bmp");

  std::optional<HostToolbarView> floater = Find("Floater");
  ASSERT_TRUE(floater);
  EXPECT_EQ(floater->dockStatus, 4);
  EXPECT_EQ(floater->left, 300);
  EXPECT_EQ(floater->top, 200);
  EXPECT_EQ(floater->floatingRows, 2);
  EXPECT_EQ(floater->items[0].smallBitmap, folder_ + "/one.bmp");  // no bitmap folder: the module's own

  // Docked at the top, then floated with one row (the empty row field is refused).
  std::optional<HostToolbarView> both = Find("Both");
  ASSERT_TRUE(both);
  EXPECT_EQ(both->dockStatus, 4);
  EXPECT_EQ(both->left, 7);
  EXPECT_EQ(both->floatingRows, 1);
  // No dock word: placed by Left and Top only.
  std::optional<HostToolbarView> plain = Find("Plain");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->left, 40);
  EXPECT_EQ(plain->top, 50);
  EXPECT_TRUE(plain->visible);
}

// Names match without regard to case: the later block replaces the earlier toolbar, and the new
// one keeps its own spelling, its items and its dock word, where 左 gives status 2.
TEST_F(ToolbarHost, ASecondBlockOfTheSameNameReplacesTheFirst) {
  WriteConfig(Installed({"#toolbars", "##toolbar", "Twice$上$0$0$$$", "First$f$_f$f.bmp", "##toolbar", "##toolbar",
                         "twice$左$0$0$$$", "Second$s$_s$s.bmp", "##toolbar", "#toolbars"}));
  ASSERT_TRUE(Load());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Standard", "Draw", "twice"}));
  EXPECT_EQ(Items("twice"), std::vector<std::string>{"Second"});
  EXPECT_EQ(Find("twice")->dockStatus, 2);
}

// With no file there are no lines, so the marker check fails with its message and only the host's
// own toolbars remain; unloading lets the module load again.
TEST_F(ToolbarHost, NothingIsBuiltWhenTheFileOrTheGroupIsMissing) {
  std::remove(ConfigPath().c_str());
  ASSERT_TRUE(Load());
  EXPECT_EQ(Messages(), std::vector<std::string>{"配置文件中的“#TOOLBARS”标记不匹配，请检查后修正重试！"});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Standard", "Draw"}));
  ASSERT_TRUE(acedArxUnload(HostFromUtf8("Barsmith2k10.arx")));

  WriteConfig(Installed(kConfig));
  HostRemoveMenuGroup("ACAD");
  ASSERT_TRUE(Load());
  // Without the ACAD group the module shows its creation error and builds nothing.
  EXPECT_EQ(Messages(), std::vector<std::string>{"创建工具条时出错！"});
  EXPECT_TRUE(HostToolbars().empty());
}

// Failing host steps are skipped: the toolbar keeps the dock status 4 the host gave it on
// creation, stays hidden when Visible fails, and keeps its buttons without pictures.
TEST_F(ToolbarHost, FailingHostStepsAreIgnored) {
  WriteConfig(Installed(kConfig));
  HostSetAutomationFault("Toolbar", "Dock", AutomationFault::Raise);
  HostSetAutomationFault("ToolbarItem", "SetBitmaps", AutomationFault::Fail);
  HostSetAutomationFault("Toolbar", "Visible", AutomationFault::Fail);
  ASSERT_TRUE(Load());
  std::optional<HostToolbarView> a = Find("工具A");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->dockStatus, 4);  // as the host made it
  EXPECT_EQ(a->left, 10);
  EXPECT_FALSE(a->visible);
  EXPECT_EQ(Items("工具A"), (std::vector<std::string>{"Open", "NoPic", "Save", "--"}));
  EXPECT_EQ(a->items[0].smallBitmap, "");
}

// Closing the drawing writes each built toolbar's place into its header and removes the toolbars;
// Both and Plain are floating with one row, so they are saved as 浮 with row count 1.
TEST_F(ToolbarHost, ClosingADrawingSavesPositionsAndRemovesTheToolbars) {
  WriteConfig(Installed(kConfig));
  ASSERT_TRUE(Load());
  ASSERT_TRUE(HostMoveToolbar("工具A", 2, 0, 150));
  ASSERT_TRUE(HostMoveToolbar("Floater", 4, 300, 210, 3));
  HostCloseDocument(curDoc());

  std::vector<std::string> expected = kConfig;
  expected[3] = "工具A$左$0$150$$\\bmp";
  expected[19] = "Floater$浮$300$210$3$$";
  expected[23] = "Both$浮$7$8$1$$";
  expected[26] = "Plain$浮$40$50$1$$";
  EXPECT_EQ(win::Cp936ToUtf8(ReadConfig()), win::Cp936ToUtf8(Installed(expected)));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Standard", "Draw"}));

  // The module stays closed down: a second close rewrites the same lines and
  // builds nothing.
  HostOpenDocument();
  WriteConfig(Installed(kConfig) + "tail without line end");
  HostCloseDocument(curDoc());
  // Lines are written back with CR LF, so a last line without one gains it.
  EXPECT_EQ(ReadConfig(), Installed(kConfig) + "tail without line end\r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Standard", "Draw"}));
}

// When the dock status can't be read, the header keeps its old text and the file stays byte for
// byte as installed.
TEST_F(ToolbarHost, AToolbarWhosePlaceCannotBeReadKeepsItsHeader) {
  WriteConfig(Installed(kConfig));
  ASSERT_TRUE(Load());
  HostMoveToolbar("工具A", 2, 0, 150);
  HostSetAutomationFault("Toolbar", "DockStatus", AutomationFault::Fail);
  HostCloseDocument(curDoc());
  EXPECT_EQ(ReadConfig(), Installed(kConfig));
}

TEST_F(ToolbarHost, AFailedRewriteLeavesTheFileAsItWas) {
  // A file without a line end at its close, so any rewrite would change it.
  const std::string original = Installed(kConfig) + "end";
  WriteConfig(original);
  ASSERT_TRUE(Load());
  HostMoveToolbar("工具A", 3, 1, 2);
  // Each named step of the atomic write fails in turn, and the file must keep its old bytes;
  // reopening a drawing provides one for the next close.
  for (const char* step : {"create-temp", "write", "flush", "close", "rename"}) {
    SCOPED_TRACE(step);
    ::setenv("ATOMIC_FILE_FAULT", step, 1);
    HostCloseDocument(curDoc());
    EXPECT_EQ(ReadConfig(), original);
    HostOpenDocument();
  }
  ::unsetenv("ATOMIC_FILE_FAULT");
  HostCloseDocument(curDoc());
  // With no fault the same close changes the file, which shows the checks above covered a real
  // rewrite.
  EXPECT_NE(ReadConfig(), original);
}

// A file the user can't write is skipped quietly: no message box, no output, and its contents and
// permissions stay unchanged.
TEST_F(ToolbarHost, AReadOnlyFileIsLeftAloneWithoutAMessage) {
  namespace fs = std::filesystem;
  const std::string original = Installed(kConfig) + "end";
  WriteConfig(original);
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(ConfigPath(), readOnly);
  ASSERT_TRUE(Load());
  HostMoveToolbar("工具A", 3, 1, 2);
  // Drains the output so far, so the check in the child sees only what the close prints.
  Output();
  // Root may write any file: the close runs as an ordinary user.
  fs::permissions(folder_, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  // The folder gets search rights for group and others so the unprivileged child can reach the
  // file; an empty result means no child could drop privileges.
  const std::optional<bool> quiet = user_file::RunUnprivileged(folder_, [this] {
    HostCloseDocument(curDoc());
    return Messages().empty() && Output().empty();
  });
  if (!quiet) GTEST_SKIP() << "no child process could become an ordinary user";
  EXPECT_TRUE(*quiet);
  EXPECT_EQ(ReadConfig(), original);
  EXPECT_EQ(fs::status(ConfigPath()).permissions(), readOnly);
}

// Saving writes through the link: the link stays a link, and the file it points to gets the new
// header.
TEST_F(ToolbarHost, PositionsAreSavedThroughALinkThatStays) {
  namespace fs = std::filesystem;
  const fs::path elsewhere = fs::path(folder_) / "elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "Toolbar.config", std::ios::binary) << Installed(kConfig);
  fs::remove(ConfigPath());
  fs::create_symlink(elsewhere / "Toolbar.config", ConfigPath());
  ASSERT_TRUE(Load());
  ASSERT_TRUE(HostMoveToolbar("工具A", 2, 0, 150));
  HostCloseDocument(curDoc());
  EXPECT_TRUE(fs::is_symlink(ConfigPath()));
  std::ifstream file(elsewhere / "Toolbar.config", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(win::Cp936ToUtf8(text.str()).find("\r\n工具A$左$0$150$$\\bmp\r\n"), std::string::npos);
}

// Saving never creates the file, but closing still removes the toolbars.
TEST_F(ToolbarHost, AMissingFileIsNotCreatedBySaving) {
  WriteConfig(Installed(kConfig));
  ASSERT_TRUE(Load());
  std::remove(ConfigPath().c_str());
  HostCloseDocument(curDoc());
  std::ifstream file(ConfigPath());
  EXPECT_FALSE(file.good());
  EXPECT_EQ(Names(), (std::vector<std::string>{"Standard", "Draw"}));
}

// Setting WSCURRENT alone neither saves nor rebuilds; after a SETVAR run as a command, the next
// switch saves positions and rebuilds from the file, picking up the added button, and inserting at
// index 4 moves the later headers to 20, 24 and 27.
TEST_F(ToolbarHost, WorkspaceSwitchesSaveAndRebuildOnlyAfterASetvarCommand) {
  WriteConfig(Installed(kConfig));
  ASSERT_TRUE(Load());
  HostMoveToolbar("工具A", 2, 0, 150);
  // A button added to the file shows whether a rebuild read it.
  std::vector<std::string> withButton = kConfig;
  withButton.insert(withButton.begin() + 4, "Added$a$_a$a.bmp");
  WriteConfig(Installed(withButton));

  Eval("(setvar \"WSCURRENT\" \"Drafting\")");
  EXPECT_EQ(ReadConfig(), Installed(withButton));
  EXPECT_EQ(Items("工具A").front(), "Open");
  EXPECT_EQ(Find("工具A")->dockStatus, 2);

  Eval("(command \"SETVAR\" \"USERS1\" \"x\")");
  Eval("(setvar \"WSCURRENT\" \"AutoCAD Classic\")");
  std::vector<std::string> saved = withButton;
  saved[3] = "工具A$左$0$150$$\\bmp";
  saved[20] = "Floater$浮$300$200$2$$";
  saved[24] = "Both$浮$7$8$1$$";
  saved[27] = "Plain$浮$40$50$1$$";
  EXPECT_EQ(win::Cp936ToUtf8(ReadConfig()), win::Cp936ToUtf8(Installed(saved)));
  EXPECT_EQ(Items("工具A").front(), "Added");
  EXPECT_EQ(Find("工具A")->dockStatus, 2);
  // The rebuilt toolbar is placed by the header just saved, so 工具A keeps 左 at top 150.
  EXPECT_EQ(Find("工具A")->top, 150);

  // A switch the host refuses saves but does not rebuild.
  HostMoveToolbar("工具A", 1, 5, 6);
  WriteConfig(Installed(kConfig));
  HostFailNextVarChange(HostFromUtf8("WSCURRENT"));
  // The host refuses the switch, yet the save still runs into the rewritten file, and the old
  // items, Added among them, remain because no rebuild read the file again.
  Eval("(setvar \"WSCURRENT\" \"Drafting\")");
  std::vector<std::string> savedAgain = kConfig;
  savedAgain[3] = "工具A$下$5$6$$\\bmp";
  savedAgain[19] = "Floater$浮$300$200$2$$";
  savedAgain[23] = "Both$浮$7$8$1$$";
  savedAgain[26] = "Plain$浮$40$50$1$$";
  EXPECT_EQ(win::Cp936ToUtf8(ReadConfig()), win::Cp936ToUtf8(Installed(savedAgain)));
  EXPECT_EQ(Items("工具A").front(), "Added");
}

// A SETVAR typed at the command line opens the gate the same way, and the saved record shows Plain
// at 右, status 3.
TEST_F(ToolbarHost, TypedSetvarOpensTheGateToo) {
  WriteConfig(Installed(kConfig));
  ASSERT_TRUE(Load());
  HostMoveToolbar("Plain", 3, 9, 9);
  sendStringToExecute(curDoc(), HostFromUtf8("SETVAR WSCURRENT Drafting "));
  HostRunPendingCommands();
  EXPECT_NE(ReadConfig().find(win::Utf8ToCp936("Plain$右$9$9$$")), std::string::npos);
}

// Once the pending commands run, three sample toolbars follow the host's own, all visible and with
// no message.
TEST_F(ToolbarHost, TheLoaderBuildsTheSampleToolbarsAtRelease18) {
  ASSERT_TRUE(acedArxLoad(HostFromUtf8("zq2K10.arx")));
  HostRunPendingCommands();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Standard", "Draw", "建筑绘图", "电气设备", "常用工具"}));
  EXPECT_TRUE(Messages().empty());
  for (const auto& view : HostToolbars()) {
    if (view.name == "Standard" || view.name == "Draw") continue;
    EXPECT_TRUE(view.visible) << view.name;
  }
}

// Scripts reach the host controls by name, and moving "t" finds T without regard to case; the
// recorded entry shows name, dock word, left, top, row count and items, with the "[--]" between B
// and C placed after C, the next button with a picture.
TEST_F(ToolbarHost, ScriptsMoveToolbarsAndReadWhatTheHostShows) {
  WriteConfig(Installed({"#toolbars", "##toolbar", "T$上$0$0$$$", "B$help$_b$b.bmp", "[--]", "C$h$_c$c.bmp",
                         "##toolbar", "#toolbars"}));
  ASSERT_TRUE(Load());
  EXPECT_EQ(Eval("(host-toolbar-move \"t\" 3 4 5)"), "T");
  EXPECT_EQ(Eval("(host-automation-fault \"Toolbar\" \"Visible\" \"fail\")"), "T");
  EXPECT_EQ(Eval("(host-remove-menu-group \"EXPRESS\")"), "T");
  EXPECT_EQ(Eval("(host-automation-application \"coclass\")"), "T");
  const std::string shown = Eval("(caddr (host-recorded \"toolbars\"))");
  const std::string bitmap = folder_ + "/b.bmp";
  const std::string picture = folder_ + "/c.bmp";
  EXPECT_EQ(shown, "(\"T\" \"right\" 4 5 1 ((\"B\" \"help\" \"\\003\\003_b \" \"" + bitmap + "\" \"" + bitmap +
                       "\") (\"C\" \"h\" \"\\003\\003_c \" \"" + picture + "\" \"" + picture + "\") \"--\"))");
}
