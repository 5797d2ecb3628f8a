/*
 * Maps Windows-style paths to native ones: backslashes become slashes, a drive letter resolves
 * through CADHOST_DRIVES, and the rest splits into components. The path is first built exactly as
 * written and checked with a single stat. Only when that fails is it rebuilt one component at a
 * time, each taking a folder entry that matches it without regard to ASCII case. HostProgramFolder
 * answers the configured program folder, or else the current working directory.
 */
#include "platform/host/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/host/host_control.h"

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

bool EqualNoCaseAscii(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Only ASCII letters fold ('A' + 32 is 'a'), so other bytes must match exactly.
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + 32 : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The folder a drive letter stands for, from CADHOST_DRIVES ("D=/x;E=/y").
bool DriveFolder(char letter, std::string& folder) {
  const char* table = std::getenv("CADHOST_DRIVES");
  if (!table) return false;
  std::string text(table);
  size_t pos = 0;
  // The condition lets the last entry be read, whether or not a ';' follows it. For letter 'e' in
  // "D=/x;E=/y", "D=/x" fails, pos becomes 5, "E=/y" matches, and folder is "/y".
  while (pos <= text.size()) {
    size_t end = text.find(';', pos);
    if (end == std::string::npos) end = text.size();
    std::string entry = text.substr(pos, end - pos);
    // An entry needs one character and then '='. An entry such as "D=" gives an empty folder,
    // which the caller treats as "/".
    if (entry.size() >= 2 && entry[1] == '=' && EqualNoCaseAscii(entry.substr(0, 1), std::string(1, letter))) {
      folder = entry.substr(2);
      return true;
    }
    pos = end + 1;
  }
  return false;
}

std::string Joined(const std::string& folder, const std::string& name) {
  // An empty folder (a relative path) gives the name alone, and the root gives "/name" rather than
  // "//name".
  return folder.empty() ? name : (folder == "/" ? "/" + name : folder + "/" + name);
}

// Joins a component to a folder, taking the existing entry that matches it
// without regard to case when none matches as written.
std::string Join(const std::string& folder, const std::string& name) {
  std::string written = Joined(folder, name);
  if (name == "." || name == ".." || Exists(written)) return written;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  // When the folder cannot be read, the written form stays, so later components keep joining onto
  // a path that does not exist.
  if (!dir) return written;
  std::string result = written;
  while (dirent* entry = ::readdir(dir)) {
    // When several entries differ only in case, the first one that readdir returns wins.
    if (EqualNoCaseAscii(entry->d_name, name)) {
      result = folder.empty() ? entry->d_name : (folder == "/" ? "/" : folder + "/") + entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return result;
}

}  // namespace

std::string NativePathFromUtf8(std::string_view path) {
  std::string text(path);
  for (char& c : text)
    if (c == '\\') c = '/';
  std::string root;
  if (text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]))) {
    // An unmapped drive gives a path that is not expected to exist: "Q:\a" becomes
    // "/nonexistent-drive-Q/a".
    if (!DriveFolder(text[0], root)) return "/nonexistent-drive-" + std::string(1, text[0]) + text.substr(2);
    text = text.substr(2);
    if (root.empty()) root = "/";
  } else if (!text.empty() && text[0] == '/') {
    root = "/";
  }
  std::vector<std::string> names;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('/', pos);
    if (end == std::string::npos) end = text.size();
    // Repeated separators give no empty components: "a//b" yields "a" and "b".
    if (end > pos) names.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  // Most paths name what exists as written, and then every component does: one
  // look-up answers for all of them.
  std::string result = root;
  for (const std::string& name : names) result = Joined(result, name);
  if (result.empty() || !Exists(result)) {
    result = root;
    for (const std::string& name : names) result = Join(result, name);
  }
  // With no root and no components, empty input stays empty.
  if (result.empty()) result = text.empty() ? "" : ".";
  // A trailing separator is kept: "dir\" becomes "dir/".
  if (!text.empty() && text.back() == '/' && result.back() != '/') result += '/';
  return result;
}

std::string HostNativePath(HostStringView path) { return NativePathFromUtf8(HostToUtf8(path)); }

HostString HostLispPath(const std::string& nativePath) { return HostFromUtf8(nativePath); }

bool HostFileExists(HostStringView path) { return Exists(HostNativePath(path)); }

const std::string& HostProgramFolder() {
  // The static is reassigned on each call, so the returned reference stays valid while its text
  // follows the current options. If getcwd fails, it falls back to ".".
  static std::string folder;
  folder = HostCurrentOptions().programFolder;
  if (folder.empty()) {
    char buffer[4096];
    folder = ::getcwd(buffer, sizeof buffer) ? buffer : ".";
  }
  return folder;
}
