/*
 * Reads and writes the host's registry entries for one release: the current product key, its
 * install location, the default profile's support path, and a product profile whose support path
 * starts with the program folder. Every lookup past the release key goes through GetAcadCurVer
 * first, so an unknown code or a missing CurVer makes each later step answer 0. PrepareAcadProfile
 * chains these steps: CurVer and AcadLocation must both read before CreateAcadProfile runs. Opened
 * keys are held in UniqueRegKey handles.
 */
#include "launcher/acad_profile.h"

#include <optional>
#include <vector>

#include "common/support_path.h"
#include "launcher/host_versions.h"
#include "launcher/program_folder.h"
#include "platform/win/codepage.h"
#include "platform/win/registry.h"

using namespace win;

namespace {

// Read limits in bytes, the terminating zero included; a longer value counts as
// absent. The default profile's support path has the larger buffer.
constexpr DWORD kKeyReadLimit = 512;
constexpr DWORD kDefaultSupportPathLimit = 1024;

// Answers an empty handle when the key will not open, so callers test the handle instead of a
// status code.
UniqueRegKey Open(HKEY parent, const std::string& subKey, DWORD access) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(parent, subKey, 0, access, &key) != ERROR_SUCCESS) return nullptr;
  return UniqueRegKey(key);
}

// A text value ended after the bytes the registry reports.
std::optional<std::string> ReadString(HKEY key, const std::string& name, DWORD limit) {
  // size goes in as the buffer's capacity and comes back as the number of bytes stored.
  DWORD type = 0, size = limit;
  std::vector<unsigned char> buffer(size);
  // Only REG_SZ is accepted; a value of any other type reads as absent.
  if (RegQueryValueEx(key, name, &type, buffer.data(), &size) != ERROR_SUCCESS || type != REG_SZ)
    return std::nullopt;
  // For "abc" the registry reports 4 bytes, so text is "abc\0", and the cut at the first zero
  // leaves "abc"; anything after an embedded zero is dropped too.
  std::string text(buffer.begin(), buffer.begin() + size);
  if (const auto zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
  return text;
}

// Empty for an unknown code, but its callers reach it only after GetAcadCurVer has found the
// release.
std::string VersionKey(int code) {
  const auto* version = FindHostVersion(code);
  return version ? ReleaseKeyPath(*version) : std::string();
}

bool WriteString(HKEY key, const std::string& name, const std::string& text) {
  // The terminating zero is part of the written length, as the host writes it.
  return RegSetValueEx(key, name, REG_SZ, reinterpret_cast<const unsigned char*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

// Packs the value little-endian, as REG_DWORD holds it: 0x12345678 becomes bytes 78 56 34 12.
bool WriteDword(HKEY key, const std::string& name, DWORD value) {
  const unsigned char data[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                 static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  return RegSetValueEx(key, name, REG_DWORD, data, 4) == ERROR_SUCCESS;
}

}  // namespace

int GetAcadCurVer(std::string& text, int code) {
  const auto* version = FindHostVersion(code);
  if (!version) return 0;
  // A release whose product key sits in the machine hive is only read; otherwise the user-hive key
  // is opened with full access, and a failure to get that access also answers 0.
  const auto key = version->productKeyInLocalMachine ? Open(HKEY_LOCAL_MACHINE, ReleaseKeyPath(*version), KEY_READ)
                                                     : Open(HKEY_CURRENT_USER, ReleaseKeyPath(*version), KEY_ALL_ACCESS);
  const auto value = key ? ReadString(key.get(), "CurVer", kKeyReadLimit) : std::nullopt;
  if (!value) return 0;
  text = *value;
  return 1;
}

int GetAcadLocation(std::string& text, int code) {
  std::string product;
  if (!GetAcadCurVer(product, code)) return 0;
  // The location sits in the machine hive, under the release key followed by the CurVer product
  // name.
  const auto key = Open(HKEY_LOCAL_MACHINE, VersionKey(code) + "\\" + product, KEY_READ);
  const auto value = key ? ReadString(key.get(), "AcadLocation", kKeyReadLimit) : std::nullopt;
  if (!value) return 0;
  text = *value;
  return 1;
}

int GetDefaultSupportPath(std::string& text, int code) {
  std::string product;
  if (!GetAcadCurVer(product, code)) return 0;
  const std::string profiles = VersionKey(code) + "\\" + product + "\\Profiles\\";
  auto key = Open(HKEY_CURRENT_USER, profiles + "<<Unnamed Profile>>\\General", KEY_ALL_ACCESS);
  // The unnamed default profile is tried under its English name first, then under the Chinese name
  // converted to code page 936.
  if (!key) key = Open(HKEY_CURRENT_USER, profiles + win::Utf8ToCp936("<<未命名配置>>") + "\\General", KEY_ALL_ACCESS);
  const auto value = key ? ReadString(key.get(), "ACAD", kDefaultSupportPathLimit) : std::nullopt;
  if (!value) return 0;
  text = *value;
  return 1;
}

int CreateAcadProfile(int code, const std::string& profileName, const std::string& productKey,
                      const std::string& installFolder) {
  const auto* version = FindHostVersion(code);
  if (!version || profileName.empty()) return 0;
  const std::string profilesKey = ReleaseKeyPath(*version) + "\\" + productKey + "\\Profiles";
  const std::string folder = ProgramFolder();

  std::optional<std::string> existing;
  if (auto profiles = Open(HKEY_CURRENT_USER, profilesKey, KEY_ALL_ACCESS)) {
    if (auto profile = Open(profiles.get(), profileName, KEY_ALL_ACCESS)) {
      if (auto general = Open(profile.get(), "General", KEY_ALL_ACCESS))
        existing = ReadString(general.get(), "ACAD", kKeyReadLimit);
    }
  }
  // A failure at any step above (profiles key, profile, General, or an ACAD value too long) leaves
  // existing empty, so the profile is then rewritten.
  if (existing && SupportPathHolds<char>(*existing, folder)) return 1;

  HKEY created = nullptr;
  // The General key is reached here even when the reads above failed, so a missing profile is made
  // at this point.
  if (RegCreateKeyEx(HKEY_CURRENT_USER, profilesKey + "\\" + profileName + "\\General", REG_OPTION_NON_VOLATILE,
                     KEY_ALL_ACCESS, &created) != ERROR_SUCCESS)
    return 0;
  const UniqueRegKey general(created);

  // A profile lacking the folder is set up anew: its old entries are not kept.
  std::string supportPath;
  // With installFolder "C:\Host" the fallback is "C:\Host\support;C:\Host\fonts".
  if (!GetDefaultSupportPath(supportPath, code))
    supportPath = installFolder + "\\support;" + installFolder + "\\fonts";

  // A failed ACAD write answers 0 before the startup value is touched.
  if (!WriteString(general.get(), "ACAD", SupportPathWithFolderFirst<char>(supportPath, folder))) return 0;
  // The startup value's name comes from the release table, and it is set to 0.
  return WriteDword(general.get(), version->startUpDialogValue, 0) ? 1 : 0;
}

void PrepareAcadProfile(int code, const std::string& profileName) {
  if (profileName.empty()) return;
  std::string product, location;
  // CurVer gives the product key and AcadLocation gives the install folder that CreateAcadProfile
  // falls back on; the profile's result is not checked.
  if (GetAcadCurVer(product, code) && GetAcadLocation(location, code))
    CreateAcadProfile(code, profileName, product, location);
}
