#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/registry_file.h"

// The registry calls of an 8-bit (code page 936) program, over the registry file.
// Key paths, value names and texts handed in and out are code page 936; the file
// holds UTF-8. Every call reads the file anew and every change rewrites it
// atomically, so the launcher, the install script and the host see one registry.
namespace win {

struct RegistryHandle;
using HKEY = RegistryHandle*;
using DWORD = std::uint32_t;

extern const HKEY HKEY_LOCAL_MACHINE;
extern const HKEY HKEY_CURRENT_USER;

enum RegAccess : DWORD { KEY_READ = 0x20019, KEY_ALL_ACCESS = 0xF003F };
enum : DWORD { REG_OPTION_NON_VOLATILE = 0 };
enum RegResult : long {
  ERROR_SUCCESS = 0,
  ERROR_FILE_NOT_FOUND = 2,
  ERROR_ACCESS_DENIED = 5,
  ERROR_INVALID_PARAMETER = 87,
  ERROR_MORE_DATA = 234,
  ERROR_NO_MORE_ITEMS = 259,
  ERROR_BADDB = 1009,
  ERROR_WRITE_FAULT = 29,
};

// The registry file: the environment value WINREG_FILE, else a per-user file
// ($XDG_CONFIG_HOME or ~/.config, then cvsuite/registry.reg).
std::string RegistryFilePath();

long RegOpenKeyEx(HKEY key, std::string_view subKey, DWORD options, DWORD access, HKEY* result);
long RegCreateKeyEx(HKEY key, std::string_view subKey, DWORD options, DWORD access, HKEY* result);
// With data null only the type and the size are reported. A text's size counts
// its terminating zero; a buffer too small answers ERROR_MORE_DATA and the size needed.
long RegQueryValueEx(HKEY key, std::string_view name, DWORD* type, unsigned char* data, DWORD* size);
// A text is stored up to its first zero byte or the size given, whichever comes first.
long RegSetValueEx(HKEY key, std::string_view name, DWORD type, const unsigned char* data, DWORD size);
long RegCloseKey(HKEY key);
// Enumeration by index from 0; ERROR_NO_MORE_ITEMS past the last. nameRoom counts
// the terminating zero: a longer name answers ERROR_MORE_DATA, and so does data
// larger than *size (which then gives the size needed), as RegQueryValueEx does.
long RegEnumKeyEx(HKEY key, DWORD index, std::string& name, DWORD nameRoom);
long RegEnumValue(HKEY key, DWORD index, std::string& name, DWORD nameRoom, DWORD* type, unsigned char* data,
                  DWORD* size);

struct RegKeyCloser {
  void operator()(RegistryHandle* key) const { RegCloseKey(key); }
};
using UniqueRegKey = std::unique_ptr<RegistryHandle, RegKeyCloser>;

// UTF-8 access by full path ("HKEY_CURRENT_USER\Software\..."), for the host
// stand-in and the tools, independent of any text width.
std::optional<std::string> RegistryGetString(std::string_view keyPath, std::string_view name);
bool RegistrySetString(std::string_view keyPath, std::string_view name, std::string_view value);
// The product key of a host release ("18.0"): "Software\Autodesk\AutoCAD\R18.0\"
// and the release's current product (CurVer, of the current user or else of the
// machine); nothing without one.
std::optional<std::string> HostProductKey(std::string_view release);
// The General key of a host profile of a release ("18.0"): the key under the
// release's current product key (CurVer) of the current user; nothing without one.
std::optional<std::string> HostProfileGeneralKey(std::string_view release, std::string_view profile);

}  // namespace win
