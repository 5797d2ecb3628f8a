/*
 * Drives the module's LISP functions setscrmnu, mnugroup and tfdefmnu against a host whose
 * registry each test seeds. SetUp writes the release's CurVer value and stores in product_ the
 * product key that CurVer names. SetValue writes raw values under paths built by Key. Position
 * reads back the screen menu position, and BoxTexts drains the message boxes the host recorded.
 * Tests that loop over rows call TearDown and SetUp between rows, so each row starts from a fresh
 * fixture.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/host_control.h"
#include "platform/win/registry.h"
#include "tests/support/vok_host.h"

namespace {

class MenuProfileTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    // product_ must be set before any call to Key. CurVer names the same product key, so the value
    // under the release and the paths Key builds agree.
    product_ = std::string("Software\\Autodesk\\AutoCAD\\R") + TestRelease() + "\\ACAD-T:804";
    win::RegistrySetString(std::string("HKEY_CURRENT_USER\\Software\\Autodesk\\AutoCAD\\R") + TestRelease(), "CurVer",
                           "ACAD-T:804");
  }
  // Builds a path relative to HKEY_CURRENT_USER, e.g. Key("Work", "Menus") gives product_ followed
  // by \Profiles\Work\Menus. Position adds the hive name itself, while SetValue passes the hive
  // separately.
  std::string Key(const std::string& profile, const char* sub) const {
    return product_ + "\\Profiles\\" + profile + "\\" + sub;
  }
  // ASSERT_EQ in a void helper returns only from this helper, so a failed write is recorded but
  // the calling test goes on running.
  static void SetValue(const std::string& key, const std::string& name, win::DWORD type, const std::string& data) {
    win::HKEY handle = nullptr;
    ASSERT_EQ(win::RegCreateKeyEx(win::HKEY_CURRENT_USER, key, 0, win::KEY_ALL_ACCESS, &handle), win::ERROR_SUCCESS);
    win::UniqueRegKey guard(handle);
    ASSERT_EQ(win::RegSetValueEx(handle, name, type, reinterpret_cast<const unsigned char*>(data.data()),
                                 static_cast<win::DWORD>(data.size())),
              win::ERROR_SUCCESS);
  }
  // Copies the value's four bytes in host byte order as REG_DWORD data. On a little-endian host,
  // Dword(0x41) is the byte 0x41 followed by three zero bytes.
  static std::string Dword(std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
  // Compared with nullopt where no position was ever written.
  std::optional<std::string> Position() const {
    return win::RegistryGetString("HKEY_CURRENT_USER\\" + Key("<<Unnamed Profile>>", "Drawing Window"),
                                  "ScreenMenu.Position");
  }
  // Takes the host's recorded boxes, so a second call returns only boxes shown since the first.
  // This lets a test check each failure on its own.
  std::vector<std::string> BoxTexts() {
    std::vector<std::string> texts;
    for (const auto& box : win::HostTakeMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  std::string product_;
};

TEST_F(MenuProfileTest, ScreenMenuPositions) {
  const std::string window = Key("<<Unnamed Profile>>", "Drawing Window");
  // Each row gives the screen dpi, the stored position or none, setscrmnu's answer and the
  // position stored afterwards. A position kept as given answers nil. A wider, shorter, missing,
  // three-number or non-numeric position is rewritten for the dpi and answers T; e.g. at 120 dpi,
  // 0 0 80 1000 becomes 0 0 68 1000.
  const struct {
    int dpi;
    std::optional<std::string> position;
    const char* answer;
    const char* after;
  } cases[] = {
      {96, "0 0 57 1000", "nil", "0 0 57 1000"},
      {96, "0 0 80 1000", "T", "0 0 57 1000"},
      {96, "0 0 50 800", "T", "0 0 57 1000"},
      {96, std::nullopt, "T", "0 0 57 1000"},
      {96, "0 0 57", "T", "0 0 57 1000"},
      {96, "wide", "T", "0 0 57 1000"},
      {120, "10 -10 70 990", "nil", "10 -10 70 990"},
      {120, "0 0 80 1000", "T", "0 0 68 1000"},
  };
  for (const auto& c : cases) {
    win::HostSetScreenDpi(c.dpi, 96);
    // Style 1 is written again in each row because TearDown and SetUp at the end of the previous
    // row start the fixture over.
    SetValue(window, "ScreenMenu.Style", win::REG_DWORD, Dword(1));
    if (c.position) SetValue(window, "ScreenMenu.Position", win::REG_SZ, *c.position);
    EXPECT_EQ(Eval("(setscrmnu)"), c.answer) << c.dpi << " " << c.position.value_or("none");
    EXPECT_EQ(Position(), c.after);
    // No row shows a message box, not even the rows that rewrite the position.
    EXPECT_TRUE(BoxTexts().empty());
    TearDown();
    SetUp();
  }
}

TEST_F(MenuProfileTest, NoScreenMenuNoChange) {
  // Style 0 answers nil and leaves no position written at all.
  SetValue(Key("<<Unnamed Profile>>", "Drawing Window"), "ScreenMenu.Style", win::REG_DWORD, Dword(0));
  EXPECT_EQ(Eval("(setscrmnu)"), "nil");
  EXPECT_EQ(Position(), std::nullopt);
}

TEST_F(MenuProfileTest, EachFailureHasItsBox) {
  EXPECT_EQ(Eval("(setscrmnu)"), "nil");  // the profile has no key
  SetValue(Key("<<Unnamed Profile>>", "Drawing Window"), "Other", win::REG_SZ, "x");
  EXPECT_EQ(Eval("(setscrmnu)"), "nil");  // no style
  // Both calls' boxes are taken together at this check, in call order.
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"注册表---打开或写错误", "注册表---取值失败"}));
  std::filesystem::remove(folder_ + "/registry.reg");  // the release is not installed
  EXPECT_EQ(Eval("(setscrmnu)"), "nil");
  EXPECT_EQ(BoxTexts(), std::vector<std::string>{"取注册表错误"});
}

// Only values named GROUPn in any letter case are listed, so Pop1 is skipped, and so are the Work
// profile and the overlong value. ACAD:C:\... loses its prefix, while :abc and vok come back
// whole. The DWORD comes back as text.
TEST_F(MenuProfileTest, MenuGroupsOfProfiles) {
  const std::string overlong(300, 'x');
  SetValue(Key("Work", "Menus"), "GROUP1", win::REG_SZ, "WORK:D:\\w.mnu");
  SetValue(Key("<<Unnamed Profile>>", "Menus"), "Group1", win::REG_SZ, "ACAD:C:\\Program Files\\acad.mnc");
  SetValue(Key("<<Unnamed Profile>>", "Menus"), "Pop1", win::REG_SZ, "POP:x");
  SetValue(Key("<<Unnamed Profile>>", "Menus"), "GROUP2", win::REG_SZ, overlong);
  SetValue(Key("<<Unnamed Profile>>", "Menus"), "GROUP3", win::REG_SZ, ":abc");
  SetValue(Key("<<Unnamed Profile>>", "Menus"), "GROUP4", win::REG_SZ, "vok");
  SetValue(Key("<<Unnamed Profile>>", "Menus"), "GROUP5", win::REG_DWORD, Dword(0x41));  // its bytes as text: "A"
  SetValue(Key("My Profile", "Menus"), "GROUP1", win::REG_SZ, "VOK:E:\\vok\\vok.mnu");

  EXPECT_EQ(Eval("(mnugroup 0)"), "(\"C:\\\\Program Files\\\\acad.mnc\" \":abc\" \"vok\" \"A\")");
  // With no argument or with 1.5, the profile named after /p on the command line is read. A
  // command line without /p, or one naming a profile that does not exist, answers nil.
  HostSetCommandLine("\"C:\\acad\\acad.exe\" /nologo /p \"My Profile\"");
  EXPECT_EQ(Eval("(mnugroup)"), "(\"E:\\\\vok\\\\vok.mnu\")");
  EXPECT_EQ(Eval("(mnugroup 1.5)"), "(\"E:\\\\vok\\\\vok.mnu\")");
  HostSetCommandLine("acad.exe /nologo");
  EXPECT_EQ(Eval("(mnugroup)"), "nil");
  HostSetCommandLine("acad.exe /p Nobody");
  EXPECT_EQ(Eval("(mnugroup 2)"), "nil");
}

// From generation 16 on, a string argument names a customization file, and its PartialMenuFile
// entries are listed in file order. A file without such entries, or a missing file, answers nil.
TEST_F(MenuProfileTest, PartialMenusOfACustomizationFile) {
  std::ofstream(folder_ + "/m.cui") << "<Header>\n<PartialMenuFile>a.cui</PartialMenuFile>\n"
                                       "<PartialMenuFile>b.cui</PartialMenuFile>\n</Header>\n";
  std::ofstream(folder_ + "/none.cui") << "<Cui/>\n";
  HostSetCommandLine("acad.exe");
#if HOST_GEN > 15
  EXPECT_EQ(Eval("(mnugroup \"" + folder_ + "/m.cui\")"), "(\"a.cui\" \"b.cui\")");
  EXPECT_EQ(Eval("(mnugroup \"" + folder_ + "/none.cui\")"), "nil");
  EXPECT_EQ(Eval("(mnugroup \"" + folder_ + "/missing.cui\")"), "nil");
#else
  // Only the profile form: the string is not taken.
  EXPECT_EQ(Eval("(mnugroup \"" + folder_ + "/m.cui\")"), "nil");
#endif
}

TEST_F(MenuProfileTest, DefaultMenuOffer) {
  // USERS1 starting with _[Q]_ gives the argument back, _[q]_ alone gives an empty string, and a
  // non-string argument answers nil.
  EXPECT_EQ(Eval("(setvar \"USERS1\" \"_[Q]_wall\") (tfdefmnu \"X\")"), "\"X\"");
  EXPECT_EQ(Eval("(setvar \"USERS1\" \"_[q]_\") (tfdefmnu \"X\")"), "\"\"");
  EXPECT_EQ(Eval("(tfdefmnu 1)"), "nil");
}

}  // namespace
