// setscrmnu, mnugroup and tfdefmnu: the host's menu set-up as the product's LISP
// code sees and adjusts it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/application.h"
#include "platform/host/desktop/message_box.h"
#include "platform/host/desktop/screen.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "vok/menus/cui_header.h"
#include "vok/menus/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/text_file.h"

namespace {

void Box(std::string_view utf8) { win::MessageBox(HostFromUtf8(utf8), HostStringView(), win::MB_OK); }

bool IsHighDpi() {
  void* dc = win::GetDC(nullptr);
  const bool high = win::GetDeviceCaps(dc, win::LOGPIXELSX) > 96 || win::GetDeviceCaps(dc, win::LOGPIXELSY) > 96;
  win::ReleaseDC(nullptr, dc);
  return high;
}

// Succeeds only when the variable reads as a non-null string; the buffer is released on every
// path, after its text has been copied.
bool ReadTextVariable(const char* name, HostString& out) {
  ResBuf value;
  const bool ok = acedGetVar(HostFromUtf8(name), &value) == RTNORM && value.type == RTSTR && value.value.string;
  if (ok) out = value.value.string;
  ReleaseValue(value);
  return ok;
}

win::UniqueRegKey OpenUserKey(HostStringView path, win::DWORD access) {
  win::HKEY key = nullptr;
  if (win::RegOpenKeyEx(win::HKEY_CURRENT_USER, HostToCp936(path), 0, access, &key) != win::ERROR_SUCCESS)
    return nullptr;
  return win::UniqueRegKey(key);
}

bool ReadRegistryText(win::HKEY key, const char* name, std::string& out) {
  win::DWORD type = 0, size = 0;
  // The first query asks only for the type and byte size, so a value that is not REG_SZ is turned
  // down before any buffer is made.
  if (win::RegQueryValueEx(key, name, &type, nullptr, &size) != win::ERROR_SUCCESS || type != win::REG_SZ) return false;
  std::string data(size, '\0');
  if (win::RegQueryValueEx(key, name, &type, reinterpret_cast<unsigned char*>(data.data()), &size) !=
      win::ERROR_SUCCESS)
    return false;
  // size counts the terminating null, so the text is cut at the first null; a 12-byte value
  // holding 0 0 57 1000 and its null gives the 11 characters 0 0 57 1000.
  out = data.substr(0, data.find('\0'));
  return true;
}

// "%d %d %d %d": four integers, each after optional white space.
bool ReadFourIntegers(const std::string& text, long long out[4]) {
  const char* at = text.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    // strtoll skips leading white space; a field with no digits leaves end at at and fails the
    // read, and any text after the fourth number is ignored.
    out[i] = std::strtoll(at, &end, 10);
    if (end == at) return false;
    at = end;
  }
  return true;
}

// The screen menu needs a position at least 900 high and at most width wide.
bool PositionFits(const std::string& position, int width) {
  long long box[4];
  // Height is the fourth number minus the second, width the third minus the first: 0 0 57 1000 has
  // height 1000 and width 57 and fits either width, 0 0 70 1000 fits neither, and unreadable text
  // never fits.
  return ReadFourIntegers(position, box) && box[3] - box[1] >= 900 && box[2] - box[0] <= width;
}

HostStringView Trimmed(HostStringView text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsBracketedName(HostStringView name) {
  name = Trimmed(name);
  return name.size() >= 4 && name.starts_with(HostFromUtf8("<<")) && name.ends_with(HostFromUtf8(">>"));
}

// The host's unnamed default profile: the first profile whose name stands in << >>.
HostString FindBracketedProfile(HostStringView productKey) {
  const auto profiles = OpenUserKey(HostString(productKey) + HostFromUtf8("\\Profiles"), win::KEY_READ);
  if (!profiles) return {};
  std::string name;
  for (win::DWORD i = 0;; ++i) {
    // Subkeys are read in index order; a name the 256-character buffer cannot hold is passed over,
    // and any other status, including the end of the list, gives an empty name.
    const long status = win::RegEnumKeyEx(profiles.get(), i, name, 256);
    if (status == win::ERROR_MORE_DATA) continue;
    if (status != win::ERROR_SUCCESS) return {};
    if (IsBracketedName(HostFromCp936(name))) return HostFromCp936(name);
  }
}

// The profile the host was started with: the argument after "/p" on its command line.
HostString CommandLineProfile() {
  const auto arguments = win::SplitCommandLine(HostToCp936(acedAppCommandLine()));
  // Only an exact, case-sensitive /p counts and the first one wins; a /p as the last argument has
  // nothing after it and is ignored, so host /p Work gives Work.
  for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "/p") return HostFromCp936(arguments[i + 1]);
  return {};
}

// The texts of the "GROUP..." values of a profile's menus, each from one character
// before its last colon on (the path after a group name and a colon).
std::vector<HostString> ProfileMenuFiles(HostStringView productKey, HostStringView profile) {
  std::vector<HostString> files;
  const auto menus =
      OpenUserKey(HostString(productKey) + HostFromUtf8("\\Profiles\\") + HostString(profile) + HostFromUtf8("\\Menus"),
                  win::KEY_READ);
  if (!menus) return files;
  std::string name;
  for (win::DWORD i = 0;; ++i) {
    unsigned char data[260];
    win::DWORD type = 0, size = sizeof data;
    const long status = win::RegEnumValue(menus.get(), i, name, 260, &type, data, &size);
    if (status == win::ERROR_MORE_DATA) continue;
    if (status != win::ERROR_SUCCESS) break;
    // Every GROUP value gives its data as text, whatever type it is stored with.
    if (name.size() < 5 || !HostEqualNoCase(HostFromCp936(name.substr(0, 5)), HostFromUtf8("GROUP"))) continue;
    const std::string text(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), size));
    const std::size_t colon = text.rfind(':');
    // For ACAD:C:\menus\acad.mns the last colon follows the C, which gives C:\menus\acad.mns; text
    // with no colon, or with one only at its start, is kept whole.
    files.push_back(HostFromCp936(colon == std::string::npos || colon == 0 ? text : text.substr(colon - 1)));
  }
  return files;
}

}  // namespace

int setscrmnu(const ResBuf*) {
  HostString profile;
  if (!ReadTextVariable("CPROFILE", profile)) {
    Box("取系统变量错误");
    return acedRetNil();
  }
  const HostString product = acrxProductKey();
  if (product.empty()) {
    Box("取注册表错误");
    return acedRetNil();
  }
  // The key is opened for writing as well as reading, since a position that does not fit is
  // rewritten below.
  const auto key = OpenUserKey(product + HostFromUtf8("\\Profiles\\") + profile + HostFromUtf8("\\Drawing Window"),
                               win::KEY_ALL_ACCESS);
  if (!key) {
    Box("注册表---打开或写错误");
    return acedRetNil();
  }
  // Up to four bytes are read into a zeroed buffer and copied into an integer, so a shorter value
  // keeps zero high bytes; a longer one fails the query and is reported.
  unsigned char styleBytes[4] = {};
  win::DWORD size = sizeof styleBytes;
  if (win::RegQueryValueEx(key.get(), "ScreenMenu.Style", nullptr, styleBytes, &size) != win::ERROR_SUCCESS) {
    Box("注册表---取值失败");
    return acedRetNil();
  }
  std::uint32_t style = 0;
  std::memcpy(&style, styleBytes, sizeof style);
  if (style == 0) return acedRetNil();
  const int width = IsHighDpi() ? 68 : 57;
  std::string position;
  // A stored position that reads and fits is left alone and answers nil; only a missing,
  // unreadable or unfitting one is rewritten.
  if (ReadRegistryText(key.get(), "ScreenMenu.Position", position) && PositionFits(position, width))
    return acedRetNil();
  // On a high-DPI screen this writes 0 0 68 1000, which passes PositionFits, so a second call
  // answers nil.
  const std::string rewritten = "0 0 " + std::to_string(width) + " 1000";
  // The length includes the terminating null, as REG_SZ stores it; T is answered only after this
  // write succeeds.
  if (win::RegSetValueEx(key.get(), "ScreenMenu.Position", win::REG_SZ,
                         reinterpret_cast<const unsigned char*>(rewritten.c_str()),
                         static_cast<win::DWORD>(rewritten.size() + 1)) != win::ERROR_SUCCESS) {
    Box("注册表---设置值出错");
    return acedRetNil();
  }
  return acedRetT();
}

int mnugroup(const ResBuf* args) {
  ArgReader in(args);
#if HOST_GEN > 15
  HostString cuiFile;
  // A string argument names a CUI file, and its partial menu files are answered; an unreadable
  // file gives nil without trying the profile.
  if (in.String(cuiFile)) {
    HostString text;
    if (!ReadHostTextFile(cuiFile, text)) return acedRetNil();
    return ReturnStringsOrNil(PartialMenuFiles<ACHAR>(text));
  }
#endif
  std::int32_t n = 1;
  in.Long(n);
  const HostString product = acrxProductKey();
  // The integer defaults to 1: any non-zero value takes the profile after /p, and 0 takes the
  // bracketed default profile; with no /p on the command line the answer is nil, with no fallback.
  const HostString profile = n != 0 ? CommandLineProfile() : FindBracketedProfile(product);
  if (product.empty() || profile.empty()) return acedRetNil();
  return ReturnStringsOrNil(ProfileMenuFiles(product, profile));
}

int tfdefmnu(const ResBuf* args) {
  ArgReader in(args);
  HostString text;
  if (!in.String(text)) return acedRetNil();
  HostString users1;
  // The string argument comes back only when USERS1 begins with _[Q]_; otherwise the answer is an
  // empty string, not nil, and a missing argument gives nil.
  const bool offered = ReadTextVariable("USERS1", users1) && users1.starts_with(HostFromUtf8("_[Q]_"));
  return acedRetStr(offered ? text : HostString());
}
