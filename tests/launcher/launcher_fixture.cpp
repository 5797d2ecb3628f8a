/*
 * Gives each launcher test its own temporary root holding a ProgramFolder with a non-ASCII name
 * and a registry file. The win registry functions are pointed at that file through WINREG_FILE,
 * and the ProgramFolder is handed to the launcher in code page 936. Install, ProfileValue,
 * ReadText and WriteText all build on these paths.
 */
#include "tests/launcher/launcher_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "launcher/program_folder.h"
#include "platform/win/codepage.h"
#include "platform/win/registry.h"

namespace fs = std::filesystem;

void LauncherTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "launcher-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer itself and returns it.
  root_ = ::mkdtemp(pattern.data());
  folder_ = root_ + "/程序";
  fs::create_directories(folder_);
  registry_ = root_ + "/registry.reg";
  ::setenv("WINREG_FILE", registry_.c_str(), 1);
  SetProgramFolder(win::Utf8ToCp936(folder_));
}

void LauncherTest::TearDown() {
  std::error_code ec;
  // Owner rights are restored first so remove_all can enter and delete the folder even if a test
  // changed its permissions; errors land in ec instead of throwing.
  fs::permissions(folder_, fs::perms::owner_all, ec);
  fs::remove_all(root_, ec);
}

void LauncherTest::Install(const std::string& releaseKey, bool localMachine, const std::string& location,
                           const std::string& defaultSupportPath, const std::string& defaultProfile) {
  const std::string key = "Software\\Autodesk\\AutoCAD\\" + releaseKey;
  const std::string product = "ACAD-" + releaseKey + ":804";
  // Only CurVer's hive follows localMachine, and AcadLocation always goes under the local machine.
  // For example, Install("R18.0", false, "C:/A") writes CurVer "ACAD-R18.0:804" under the current
  // user.
  ASSERT_TRUE(win::RegistrySetString((localMachine ? "HKEY_LOCAL_MACHINE\\" : "HKEY_CURRENT_USER\\") + key,
                                     "CurVer", product));
  ASSERT_TRUE(win::RegistrySetString("HKEY_LOCAL_MACHINE\\" + key + "\\" + product, "AcadLocation", location));
  // An empty default support path writes no profile at all.
  if (!defaultSupportPath.empty()) {
    ASSERT_TRUE(win::RegistrySetString(
        "HKEY_CURRENT_USER\\" + key + "\\" + product + "\\Profiles\\" + defaultProfile + "\\General", "ACAD",
        defaultSupportPath));
  }
}

std::string LauncherTest::ProfileValue(const std::string& releaseKey, const std::string& profile,
                                       const std::string& name) const {
  const std::string key = "HKEY_CURRENT_USER\\Software\\Autodesk\\AutoCAD\\" + releaseKey + "\\ACAD-" + releaseKey +
                          ":804\\Profiles\\" + profile + "\\General";
  // A missing value reads as "<absent>".
  return win::RegistryGetString(key, name).value_or("<absent>");
}

std::string LauncherTest::ReadText(const std::string& name) const {
  std::ifstream in(folder_ + "/" + name, std::ios::binary);
  // A file that cannot be opened reads as "<missing>".
  if (!in) return "<missing>";
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void LauncherTest::WriteText(const std::string& name, const std::string& text) const {
  // Binary mode keeps "\r\n" exactly as the tests write it.
  std::ofstream(folder_ + "/" + name, std::ios::binary) << text;
}
