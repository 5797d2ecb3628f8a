/*
 * Keeps two kinds of setting. Configuration entries live in a name=value text file beside the
 * registry file, which is read whole on every get and rewritten whole on every set. Environment
 * values live only in memory, under upper-case names. acedFindFile looks up a bare file name in a
 * list of folders: the current drawing's folder, the program folder, then each folder in the ACAD
 * environment value.
 */
#include "platform/host/config.h"

#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <map>

#include "platform/host/documents/documents.h"
#include "platform/host/host_state.h"
#include "platform/host/paths.h"
#include "platform/win/atomic_file.h"
#include "platform/win/registry.h"

namespace {

// Keys are upper-cased by both get and set, so a lookup ignores case. The values are lost on
// ResetConfig and never reach the store file.
std::map<HostString, HostString>& Environment() {
  static std::map<HostString, HostString> values;
  return values;
}

// The configuration store lives beside the registry file: "<registry>.cfg", one
// "name=value" line (UTF-8) per entry.
std::string StorePath() { return win::RegistryFilePath() + ".cfg"; }

// A missing or unreadable file gives an empty map. A line without '=' is skipped. The name ends at
// the first '=', so a value may itself hold '='. A name repeated further down the file overwrites
// the earlier one.
std::map<std::string, std::string> ReadStore() {
  std::map<std::string, std::string> entries;
  std::ifstream in(StorePath());
  std::string line;
  while (std::getline(in, line)) {
    size_t eq = line.find('=');
    if (eq != std::string::npos) entries[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return entries;
}

// On a fresh account the registry file's folder does not exist yet: the first
// write makes it.
bool WriteStore(const std::map<std::string, std::string>& entries) {
  // The map keeps the names sorted, so the file is rewritten in name order.
  std::string text;
  for (const auto& [name, value] : entries) text += name + '=' + value + '\n';
  const std::filesystem::path path = StorePath();
  std::error_code ec;
  // A failure to make the folder is ignored here; the result of the atomic write decides success.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  return win::WriteFileAtomic(path.string(), text);
}

// Only regular files count, so a folder of the searched name is not a match.
bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

int acedGetCfg(HostStringView name, HostString& value) {
  auto entries = ReadStore();
  auto found = entries.find(HostToUtf8(name));
  if (found == entries.end()) return RTERROR;
  value = HostFromUtf8(found->second);
  return RTNORM;
}

int acedSetCfg(HostStringView name, HostStringView value) {
  std::string key = HostToUtf8(name);
  std::string text = HostToUtf8(value);
  // These checks keep each entry on one parseable line. A name such as "a=b" with value "c" would
  // be read back as name "a" with value "b=c".
  if (key.empty() || key.find_first_of("=\n") != std::string::npos || text.find('\n') != std::string::npos)
    return RTERROR;
  // Read, change one entry, then write everything back, so entries set by earlier calls are kept.
  auto entries = ReadStore();
  entries[key] = text;
  return WriteStore(entries) ? RTNORM : RTERROR;
}

int acedGetEnv(HostStringView name, HostString& value) {
  auto found = Environment().find(HostUpper(name));
  if (found == Environment().end()) return RTERROR;
  value = found->second;
  return RTNORM;
}

int acedSetEnv(HostStringView name, HostStringView value) {
  Environment()[HostUpper(name)] = HostString(value);
  return RTNORM;
}

int acedFindFile(HostStringView name, HostString& result) {
  std::string text = HostToUtf8(name);
  if (text.empty()) return RTERROR;
  // A name with '/', '\\' or ':' is taken as a path and checked as is, without any search.
  bool hasFolder = text.find_first_of("/\\:") != std::string::npos;
  if (hasFolder) {
    std::string native = NativePathFromUtf8(text);
    if (!IsFile(native)) return RTERROR;
    result = HostLispPath(native);
    return RTNORM;
  }
  std::vector<std::string> folders;
  // The drawing's folder is searched first, but only for a document that has a file name.
  if (Document* doc = curDoc(); doc && !doc->fileName.empty()) {
    std::string drawing = HostNativePath(doc->fileName);
    size_t slash = drawing.find_last_of('/');
    if (slash != std::string::npos) folders.push_back(drawing.substr(0, slash));
  }
  folders.push_back(HostProgramFolder());
  HostString support;
  if (acedGetEnv(HostFromUtf8("ACAD"), support) == RTNORM) {
    std::string list = HostToUtf8(support);
    size_t pos = 0;
    // The value is split on ';' and empty pieces are skipped; "a;;b" gives the folders a and b.
    // pos then steps past the end, which ends the loop.
    while (pos <= list.size()) {
      size_t end = list.find(';', pos);
      if (end == std::string::npos) end = list.size();
      if (end > pos) folders.push_back(list.substr(pos, end - pos));
      pos = end + 1;
    }
  }
  // The first folder that holds the file wins, in the order built above.
  for (const std::string& folder : folders) {
    std::string native = NativePathFromUtf8(folder + "/" + text);
    if (IsFile(native)) {
      result = HostLispPath(native);
      return RTNORM;
    }
  }
  return RTERROR;
}

// Only the environment values are cleared; the configuration file is left as it is.
void ResetConfig() { Environment().clear(); }
