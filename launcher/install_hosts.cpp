/*
 * Registers each folder under hostsFolder that holds an acad.exe as an installed release, in
 * sorted name order. For each one it writes the current product key, the install location and a
 * default support path through the platform registry calls. ok turns false at the first failed
 * write, and no later writes are made.
 */
#include "launcher/install_hosts.h"

#include <algorithm>
#include <filesystem>

#include "platform/win/registry.h"

std::vector<std::string> InstallHosts(const std::string& hostsFolder, bool& ok) {
  namespace fs = std::filesystem;
  ok = true;
  std::vector<std::string> releases;
  std::error_code ec;
  // A missing or unreadable folder sets ec and yields no entries, so ok stays true and no releases
  // are returned.
  for (const auto& entry : fs::directory_iterator(hostsFolder, ec)) {
    if (fs::is_regular_file(entry.path() / "acad.exe", ec)) releases.push_back(entry.path().filename().string());
  }
  std::sort(releases.begin(), releases.end());
  const std::string root = fs::absolute(hostsFolder, ec).lexically_normal().string();
  for (const auto& release : releases) {
    const std::string releaseKey = "Software\\Autodesk\\AutoCAD\\R" + release;
    // The key's digit is the name's second character when the name starts with 1, else '0':
    // release "16.1" gives "ACAD-6001:804".
    const std::string product = "ACAD-" + std::string(1, release.front() == '1' ? release[1] : '0') + "001:804";
    const std::string location = (fs::path(root) / release).string();
    const std::string general =
        "HKEY_CURRENT_USER\\" + releaseKey + "\\" + product + "\\Profiles\\<<Unnamed Profile>>\\General";
    ok = ok && win::RegistrySetString("HKEY_LOCAL_MACHINE\\" + releaseKey, "CurVer", product) &&
         win::RegistrySetString("HKEY_CURRENT_USER\\" + releaseKey, "CurVer", product) &&
         win::RegistrySetString("HKEY_LOCAL_MACHINE\\" + releaseKey + "\\" + product, "AcadLocation", location);
    // An existing support path is left as it is, so a rerun does not change it.
    if (ok && !win::RegistryGetString(general, "ACAD"))
      ok = win::RegistrySetString(general, "ACAD", location + "/Support;" + location + "/Fonts");
  }
  return releases;
}
