/*
 * Tests the launcher functions that find installed host releases in the registry file and prepare
 * a per-product profile whose ACAD path starts with the ProgramFolder. GetAcadLocation,
 * GetAcadCurVer and GetDefaultSupportPath take a numeric release index, write the found text into
 * their first argument and answer 1, or answer 0 when nothing is found. The tests pair 15 with
 * R15.0, 18 with R16.2, 22 with R17.2 and 23 with R18.0. Results are read back through
 * ProfileValue or the raw text of the registry file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "launcher/acad_profile.h"
#include "launcher/program_folder.h"
#include "platform/win/codepage.h"
#include "platform/win/registry.h"
#include "tests/launcher/launcher_fixture.h"

class AcadProfileTest : public LauncherTest {
 protected:
  std::string Folder() const { return folder_; }
};

TEST_F(AcadProfileTest, ReleasesAreFoundInTheirOwnHive) {
  Install("R15.0", true, "C:/Acad2002");
  Install("R18.0", false, "C:/Acad2010");
  Install("R17.1", true, "C:/Acad2008");  // 2004 and later need the user's own key
  std::string text;
  EXPECT_EQ(GetAcadLocation(text, 15), 1);
  EXPECT_EQ(text, "C:/Acad2002");
  EXPECT_EQ(GetAcadLocation(text, 23), 1);
  EXPECT_EQ(text, "C:/Acad2010");
  EXPECT_EQ(GetAcadLocation(text, 20), 0);
  EXPECT_EQ(GetAcadLocation(text, 21), 0);
  // CurVer holds the product key just as Install wrote it: "ACAD-" + release + ":804".
  EXPECT_EQ(GetAcadCurVer(text, 23), 1);
  EXPECT_EQ(text, "ACAD-R18.0:804");
}

TEST_F(AcadProfileTest, ATooLongInstallFolderCountsAsAbsent) {
  // A 600-character location reads as if no release were installed.
  Install("R18.0", false, std::string(600, 'x'));
  std::string text;
  EXPECT_EQ(GetAcadLocation(text, 23), 0);
}

TEST_F(AcadProfileTest, TheDefaultProfileIsAlsoFoundUnderItsChineseName) {
  // Registers the default profile's path under the Chinese profile name instead of the fixture's
  // default name.
  Install("R17.2", false, "C:/A", "C:/A/support", "<<未命名配置>>");
  std::string text;
  ASSERT_EQ(GetDefaultSupportPath(text, 22), 1);
  EXPECT_EQ(text, "C:/A/support");
}

TEST_F(AcadProfileTest, ANewProfileGetsTheFolderBeforeTheDefaultPath) {
  Install("R18.0", false, "C:/A", "C:/A/support;C:/A/fonts");
  Install("R16.2", false, "C:/B");
  // R16.2 has no default support path registered, so its profile is built from the install folder.
  // For example, "C:/B" yields "C:/B\\support;C:/B\\fonts" after the folder, with backslashes.
  PrepareAcadProfile(23, "CVVOK45");
  PrepareAcadProfile(18, "CVPIB45");
  EXPECT_EQ(ProfileValue("R18.0", "CVVOK45", "ACAD"), Folder() + ";C:/A/support;C:/A/fonts");
  EXPECT_EQ(ProfileValue("R16.2", "CVPIB45", "ACAD"), Folder() + ";C:/B\\support;C:/B\\fonts");
  const std::string file = [&] {
    std::ifstream in(registry_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  // The registry file is searched as text, so the value's exact rendering as dword 0 is checked.
  EXPECT_NE(file.find("\"UseStartUpDialog\"=dword:00000000"), std::string::npos);
}

TEST_F(AcadProfileTest, TheStartUpDialogValueOfR15) {
  Install("R15.0", true, "C:/A");
  PrepareAcadProfile(15, "CVVOK45");
  std::ifstream in(registry_);
  const std::string file(std::istreambuf_iterator<char>(in), {});
  // R15 uses the NoStartUpDialog name instead of UseStartUpDialog.
  EXPECT_NE(file.find("\"NoStartUpDialog\"=dword:00000000"), std::string::npos);
}

TEST_F(AcadProfileTest, AProfileHoldingTheFolderIsLeftAlone) {
  Install("R18.0", false, "C:/A", "C:/A/support");
  const std::string general =
      "HKEY_CURRENT_USER\\Software\\Autodesk\\AutoCAD\\R18.0\\ACAD-R18.0:804\\Profiles\\CVVOK45\\General";
  // The folder as the last entry already counts as held, so neither ACAD nor the user's
  // UseStartUpDialog string is rewritten.
  ASSERT_TRUE(win::RegistrySetString(general, "ACAD", "C:/mine;" + Folder()));
  ASSERT_TRUE(win::RegistrySetString(general, "UseStartUpDialog", "user's"));
  EXPECT_EQ(CreateAcadProfile(23, "CVVOK45", "ACAD-R18.0:804", "C:/A"), 1);
  EXPECT_EQ(ProfileValue("R18.0", "CVVOK45", "ACAD"), "C:/mine;" + Folder());
  EXPECT_EQ(ProfileValue("R18.0", "CVVOK45", "UseStartUpDialog"), "user's");
}

TEST_F(AcadProfileTest, AProfileLackingTheFolderIsSetUpAnew) {
  const std::string general =
      "HKEY_CURRENT_USER\\Software\\Autodesk\\AutoCAD\\R18.0\\ACAD-R18.0:804\\Profiles\\CVVOK45\\General";
  // "C:/A/" plus 1020 characters gives 1025 bytes, so the 1023-byte prefix fits the read and the
  // full value does not.
  const std::string longDefault = "C:/A/" + std::string(1020, 'd');  // too long for the read
  // Lengths are counted in code page 936 bytes because the folder name holds non-ASCII characters.
  const std::size_t folderBytes = win::Utf8ToCp936(Folder()).size();  // as the registry holds it
  const struct {
    std::string acad;         // the product profile's value before
    std::string defaultPath;  // the default profile's support path
    std::string after;
  } cases[] = {
      // A longer folder that begins with the ProgramFolder is another folder.
      {Folder() + "2;C:/mine", "C:/A/support", Folder() + ";C:/A/support"},
      // 511 bytes and the zero fit the read; 512 do not, and count as lacking.
      {Folder() + ";" + std::string(510 - folderBytes, 'm'), "C:/A/support",
       Folder() + ";" + std::string(510 - folderBytes, 'm')},
      {Folder() + ";" + std::string(511 - folderBytes, 'm'), "C:/A/support", Folder() + ";C:/A/support"},
      {"C:/mine", longDefault.substr(0, 1023), Folder() + ";" + longDefault.substr(0, 1023)},
      {"C:/mine", longDefault, Folder() + ";C:/A\\support;C:/A\\fonts"},
  };
  // Worked lengths: the second case's value is folderBytes + 1 + (510 − folderBytes) = 511 bytes
  // and is kept, while the third's is 512 and is replaced. A default path too long to read falls
  // back to the install folder's support and fonts.
  for (const auto& c : cases) {
    // Each case reinstalls, so the default path is rewritten before ACAD is reset.
    Install("R18.0", false, "C:/A", c.defaultPath);
    ASSERT_TRUE(win::RegistrySetString(general, "ACAD", c.acad));
    EXPECT_EQ(CreateAcadProfile(23, "CVVOK45", "ACAD-R18.0:804", "C:/A"), 1);
    EXPECT_EQ(ProfileValue("R18.0", "CVVOK45", "ACAD"), c.after) << c.acad.substr(0, 40);
  }
}

TEST_F(AcadProfileTest, AnEmptyProfileNameWritesNothing) {
  Install("R18.0", false, "C:/A", "C:/A/support");
  std::ifstream before(registry_);
  const std::string old(std::istreambuf_iterator<char>(before), {});
  PrepareAcadProfile(23, "");
  // An empty profile name answers 0, and the registry file must stay byte-for-byte as before.
  EXPECT_EQ(CreateAcadProfile(23, "", "ACAD-R18.0:804", "C:/A"), 0);
  std::ifstream after(registry_);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), old);
}
