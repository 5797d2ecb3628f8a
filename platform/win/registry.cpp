/*
 * Implements registry calls over a single text file. Each call loads the whole file into a
 * RegistryTree and looks up or changes it, and a change writes the full tree back through
 * WriteFileAtomic. A key handle carries only the key's full UTF-8 path and whether it may write.
 * Names and texts cross the calls in code page 936 and are converted at each call. The two
 * predefined handles are static and RegCloseKey leaves them alone, while OpenPath's handles are
 * heap objects that RegCloseKey frees.
 */
#include "platform/win/registry.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/atomic_file.h"
#include "platform/win/codepage.h"

namespace win {

struct RegistryHandle {
  std::string path;  // UTF-8, from the hive on
  bool writable;
  bool predefined;
};

namespace {

// Both hive handles are writable, so RegCreateKeyEx may create keys directly under either.
RegistryHandle g_localMachine{"HKEY_LOCAL_MACHINE", true, true};
RegistryHandle g_currentUser{"HKEY_CURRENT_USER", true, true};

std::string ChildPath(HKEY key, std::string_view subKeyCp936) {
  if (subKeyCp936.empty()) return key->path;
  return key->path + "\\" + Cp936ToUtf8(subKeyCp936);
}

// A missing file is an empty registry; one that cannot be read or is not in the
// format answers nothing.
std::optional<RegistryTree> LoadTree() {
  const auto path = RegistryFilePath();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return RegistryTree{};
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ParseRegistryText(text.str());
}

bool SaveTree(const RegistryTree& tree) {
  const std::filesystem::path path = RegistryFilePath();
  std::error_code ec;
  // Parent folders are made first so the first write on a fresh account succeeds.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return WriteFileAtomic(path.string(), FormatRegistryText(tree));
}

long OpenPath(const std::string& path, DWORD access, bool create, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  auto tree = LoadTree();
  if (!tree) return ERROR_BADDB;
  // A key exists when any header lies at or below its path, so an intermediate key that has no
  // header of its own still opens.
  if (!RegistryKeyExists(*tree, path)) {
    if (!create) return ERROR_FILE_NOT_FOUND;
    EnsureRegistryKey(*tree, path);
    if (!SaveTree(*tree)) return ERROR_WRITE_FAULT;
  }
  *result = new RegistryHandle{path, access == KEY_ALL_ACCESS, false};
  return ERROR_SUCCESS;
}

// A value's data as the registry calls hand it out: a text in code page 936 with
// its terminating zero, a number as four little-endian bytes.
long CopyValueData(const RegistryValue& value, DWORD* type, unsigned char* data, DWORD* size) {
  std::string bytes;
  if (value.type == REG_SZ) {
    bytes = Utf8ToCp936(value.text);
    bytes += '\0';
  } else {
    // Least significant byte first: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value.dword >> (8 * i)) & 0xFF);
  }
  if (type) *type = value.type;
  if (!size) return ERROR_SUCCESS;
  const DWORD room = *size;
  *size = static_cast<DWORD>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  if (room < bytes.size()) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

}  // namespace

const HKEY HKEY_LOCAL_MACHINE = &g_localMachine;
const HKEY HKEY_CURRENT_USER = &g_currentUser;

std::string RegistryFilePath() {
  if (const char* file = std::getenv("WINREG_FILE"); file && *file) return file;
  std::string base;
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) base = config;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.config";
  else base = ".";
  return base + "/cvsuite/registry.reg";
}

long RegOpenKeyEx(HKEY key, std::string_view subKey, DWORD, DWORD access, HKEY* result) {
  if (!key) return ERROR_INVALID_PARAMETER;
  return OpenPath(ChildPath(key, subKey), access, false, result);
}

long RegCreateKeyEx(HKEY key, std::string_view subKey, DWORD, DWORD access, HKEY* result) {
  if (!key) return ERROR_INVALID_PARAMETER;
  if (!key->writable) return ERROR_ACCESS_DENIED;
  // A created key is written to the file at once, even before a value is set.
  return OpenPath(ChildPath(key, subKey), access, true, result);
}

long RegQueryValueEx(HKEY key, std::string_view name, DWORD* type, unsigned char* data, DWORD* size) {
  if (!key || (data && !size)) return ERROR_INVALID_PARAMETER;
  auto tree = LoadTree();
  if (!tree) return ERROR_BADDB;
  const auto* regKey = FindRegistryKey(*tree, key->path);
  // The handle's key may have no header of its own, which answers ERROR_FILE_NOT_FOUND like a
  // missing value.
  const auto* value = regKey ? FindRegistryValue(*regKey, Cp936ToUtf8(name)) : nullptr;
  if (!value) return ERROR_FILE_NOT_FOUND;
  return CopyValueData(*value, type, data, size);
}

long RegEnumKeyEx(HKEY key, DWORD index, std::string& name, DWORD nameRoom) {
  if (!key) return ERROR_INVALID_PARAMETER;
  auto tree = LoadTree();
  if (!tree) return ERROR_BADDB;
  // Names come in header order, each first level below the key listed once.
  const auto names = RegistrySubkeyNames(*tree, key->path);
  if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
  std::string found = Utf8ToCp936(names[index]);
  // nameRoom counts the terminating zero: room 4 takes "abc" but answers ERROR_MORE_DATA for
  // "abcd".
  if (found.size() >= nameRoom) return ERROR_MORE_DATA;
  name = std::move(found);
  return ERROR_SUCCESS;
}

long RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD nameRoom, DWORD* type, unsigned char* data,
                  DWORD* size) {
  if (!key || (data && !size)) return ERROR_INVALID_PARAMETER;
  auto tree = LoadTree();
  if (!tree) return ERROR_BADDB;
  const auto* regKey = FindRegistryKey(*tree, key->path);
  if (!regKey) return ERROR_NO_MORE_ITEMS;
  // Lines this reader keeps without interpreting them are not values it can hand out.
  const RegistryValue* found = nullptr;
  for (DWORD seen = 0; const auto& value : regKey->values)
    if (value.type != REG_NONE && seen++ == index) {
      found = &value;
      break;
    }
  if (!found) return ERROR_NO_MORE_ITEMS;
  const RegistryValue& value = *found;
  std::string valueName = Utf8ToCp936(value.name);
  if (valueName.size() >= nameRoom) return ERROR_MORE_DATA;
  name = std::move(valueName);
  return CopyValueData(value, type, data, size);
}

long RegSetValueEx(HKEY key, std::string_view name, DWORD type, const unsigned char* data, DWORD size) {
  if (!key || (!data && size)) return ERROR_INVALID_PARAMETER;
  if (!key->writable) return ERROR_ACCESS_DENIED;
  RegistryValue value;
  value.name = Cp936ToUtf8(name);
  if (type == REG_SZ) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Reads only size bytes, stopping earlier at a zero, so a count that includes the terminating
    // zero or omits it stores the same text.
    text = text.substr(0, text.find('\0'));
    // A line break would end the value's line in the file.
    if (text.find_first_of("\r\n") != std::string_view::npos) return ERROR_INVALID_PARAMETER;
    value.type = REG_SZ;
    value.text = Cp936ToUtf8(text);
  } else if (type == REG_DWORD) {
    if (size != 4) return ERROR_INVALID_PARAMETER;
    value.type = REG_DWORD;
    value.dword = DWORD(data[0]) | DWORD(data[1]) << 8 | DWORD(data[2]) << 16 | DWORD(data[3]) << 24;
  } else {
    return ERROR_INVALID_PARAMETER;
  }
  // The tree is loaded only after the input checks, so a rejected value leaves the file untouched.
  auto tree = LoadTree();
  if (!tree) return ERROR_BADDB;
  // Setting a value creates the key's headers when missing, and a value of the same name, compared
  // without ASCII case, is replaced in place.
  SetRegistryValue(EnsureRegistryKey(*tree, key->path), std::move(value));
  return SaveTree(*tree) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

long RegCloseKey(HKEY key) {
  if (!key) return ERROR_INVALID_PARAMETER;
  // Only handles from OpenPath are deleted; closing a hive handle does nothing.
  if (!key->predefined) delete key;
  return ERROR_SUCCESS;
}

std::optional<std::string> RegistryGetString(std::string_view keyPath, std::string_view name) {
  auto tree = LoadTree();
  if (!tree) return std::nullopt;
  const auto* key = FindRegistryKey(*tree, keyPath);
  const auto* value = key ? FindRegistryValue(*key, name) : nullptr;
  // A number value answers nothing here, like a missing one.
  if (!value || value->type != REG_SZ) return std::nullopt;
  return value->text;
}

bool RegistrySetString(std::string_view keyPath, std::string_view name, std::string_view value) {
  // Same rule as RegSetValueEx: a line break would split the value's line.
  if (value.find_first_of("\r\n") != std::string_view::npos) return false;
  auto tree = LoadTree();
  if (!tree) return false;
  RegistryValue item;
  item.name = std::string(name);
  item.type = REG_SZ;
  item.text = std::string(value);
  SetRegistryValue(EnsureRegistryKey(*tree, keyPath), std::move(item));
  return SaveTree(*tree);
}

std::optional<std::string> HostProductKey(std::string_view release) {
  const std::string releaseKey = "Software\\Autodesk\\AutoCAD\\R" + std::string(release);
  // The current user's CurVer takes precedence over the machine's; the answer has no hive, so
  // release "18.0" with CurVer X gives the release key followed by \X.
  for (const char* hive : {"HKEY_CURRENT_USER\\", "HKEY_LOCAL_MACHINE\\"}) {
    if (auto product = RegistryGetString(hive + releaseKey, "CurVer")) return releaseKey + "\\" + *product;
  }
  return std::nullopt;
}

std::optional<std::string> HostProfileGeneralKey(std::string_view release, std::string_view profile) {
  const auto product = HostProductKey(release);
  if (!product) return std::nullopt;
  // The product key found under either hive is always placed under HKEY_CURRENT_USER for the
  // profile.
  return "HKEY_CURRENT_USER\\" + *product + "\\Profiles\\" + std::string(profile) + "\\General";
}

}  // namespace win
