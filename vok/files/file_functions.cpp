/*
 * Implements the file, folder and path LISP functions: each reads its arguments with ArgReader,
 * turns LISP paths into native ones with HostNativePath and answers nil, T or a value through the
 * host's return calls. Wildcard arguments are split by SplitFolder into folder and pattern and
 * expanded by Matches, which deldir, fcpy and fdfiles share. Copies go through CopyOneFile, which
 * reads a whole file into memory and writes it with WriteFileAtomic, and CopyTree repeats that
 * over a folder. deldir removes nothing unless DeletablePath accepts the text and the canonical
 * path is not a root.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "common/result_buffers.h"
#include "common/text_fields.h"
#include "platform/host/paths.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/atomic_file.h"
#include "platform/win/whole_file.h"
#include "vok/files/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/paths.h"

namespace fs = std::filesystem;

namespace {

// A path whose name part is empty ends in a separator, and one character is dropped: "C:/A/"
// becomes "C:/A", so filename() and mkdir see a real name.
HostString WithoutFinalSeparator(HostString path) {
  if (!path.empty() && FolderPartLength<ACHAR>(path) == path.size()) path.pop_back();
  return path;
}

// The folder part (up to the last separator) and the name part of a LISP path.
void SplitFolder(const HostString& path, HostString& folder, HostString& name) {
  const std::size_t cut = FolderPartLength<ACHAR>(path);
  folder = path.substr(0, cut);
  name = path.substr(cut);
}

bool HasWildcard(const HostString& text) {
  return text.find(ACHAR('*')) != HostString::npos || text.find(ACHAR('?')) != HostString::npos;
}

// symlink_status does not follow links, so a link to a folder is not a folder here and fdel
// unlinks the link itself; an error gives a status that is not a directory.
bool IsDirectory(const std::string& native) {
  std::error_code error;
  return fs::is_directory(fs::symlink_status(native, error));
}

// The parent folders are created first and their error ignored; only the read and the atomic write
// decide the result.
bool CopyOneFile(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (!win::ReadWholeFile(from.string(), bytes)) return false;
  std::error_code error;
  if (to.has_parent_path()) fs::create_directories(to.parent_path(), error);
  return win::WriteFileAtomic(to.string(), bytes);
}

// A target that exists as a file leaves is_directory false, so nothing is copied. The first
// iteration error ends the walk and the answer is false; a failed file does not stop the rest,
// because CopyOneFile is called before ok is tested.
bool CopyTree(const fs::path& from, const fs::path& to) {
  std::error_code error;
  fs::create_directories(to, error);
  if (!fs::is_directory(to)) return false;
  bool ok = true;
  for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
    const fs::path target = to / fs::relative(it->path(), from);
    if (it->is_directory()) {
      fs::create_directories(target, error);
    } else if (it->is_regular_file()) {
      ok = CopyOneFile(it->path(), target) && ok;
    }
  }
  return ok && !error;
}

// The names in a folder that match a pattern, in upper-case name order.
std::vector<fs::directory_entry> Matches(const std::string& folder, const std::string& pattern, bool dots) {
  std::vector<fs::directory_entry> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
    if (MatchWildcard(pattern, entry.path().filename().string())) found.push_back(entry);
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    return HostUpper(HostLispPath(a.path().filename().string())) <
           HostUpper(HostLispPath(b.path().filename().string()));
  });
  if (dots) {
    for (const char* dot : {"..", "."}) {
      if (MatchWildcard(pattern, dot)) found.insert(found.begin(), fs::directory_entry(fs::path(folder) / dot));
    }
  }
  return found;
}

// A path deldir may remove: never a root, "." or "..", nor a path through ".."
// that could leave the folder it names; a wildcard only in its last name.
bool DeletablePath(const std::string& text) {
  std::string_view rest = text;
  if (rest.size() >= 2 && rest[1] == ':') rest.remove_prefix(2);
  std::vector<std::string_view> names;
  while (!rest.empty()) {
    // With no separator left, find_first_of gives npos and min turns it into the whole rest.
    const std::size_t end = std::min(rest.find_first_of("\\/"), rest.size());
    const std::string_view name = rest.substr(0, end);
    if (name == "..") return false;
    if (!name.empty() && name != ".") names.push_back(name);
    // The min keeps the last name from stepping past the end when no separator follows it.
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  if (names.empty()) return false;
  names.pop_back();
  for (const std::string_view folder : names)
    if (folder.find_first_of("*?") != std::string_view::npos) return false;
  return true;
}

}  // namespace

// Creates one folder only, so its parent must exist; the mode is reduced by the process umask, and
// an empty native path answers nil without a call.
int mkdir(const ResBuf* args) {
  ArgReader in(args);
  HostString path;
  if (!in.String(path)) return acedRetNil();
  const std::string native = HostNativePath(WithoutFinalSeparator(path));
  return RetBool(!native.empty() && ::mkdir(native.c_str(), 0777) == 0);
}

int deldir(const ResBuf* args) {
  ArgReader in(args);
  HostString path;
  if (!in.String(path)) return acedRetNil();
  path = WithoutFinalSeparator(path);
  if (!DeletablePath(HostToUtf8(path))) return acedRetNil();
  std::error_code error;
  if (HasWildcard(path)) {
    // What a wildcard names within its folder, files only.
    HostString folder, pattern;
    SplitFolder(path, folder, pattern);
    bool any = false, ok = true;
    // Folders and links to folders are skipped; T needs at least one file matched and every
    // removal to succeed, and each remove is tried even after a failure.
    for (const auto& entry : Matches(folder.empty() ? "" : HostNativePath(folder), HostToUtf8(pattern), false)) {
      if (entry.is_directory(error)) continue;
      any = true;
      ok = fs::remove(entry.path(), error) && ok;
    }
    return RetBool(any && ok);
  }
  const std::string native = HostNativePath(path);
  // weakly_canonical resolves links and "." names, so a path that leads to a root by any route is
  // refused below.
  const fs::path canonical = fs::weakly_canonical(native, error);
  // A drive may map onto any folder: whatever the path names must not be a root.
  if (error || canonical == canonical.root_path() || !fs::exists(fs::symlink_status(native, error))) {
    return acedRetNil();
  }
  // symlink_status makes a dangling link count as existing; remove_all then removes the link, not
  // its target.
  fs::remove_all(native, error);
  return RetBool(!error);
}

int fcpy(const ResBuf* args) {
  ArgReader in(args);
  HostString from, to;
  if (!in.String(from) || !in.String(to)) return acedRetNil();
  const std::string target = HostNativePath(WithoutFinalSeparator(to));
  // Every matching regular file is copied under its own name into the target, whose folders
  // CopyOneFile creates when missing.
  if (HasWildcard(from)) {
    HostString folder, pattern;
    SplitFolder(from, folder, pattern);
    bool any = false, ok = true;
    for (const auto& entry : Matches(folder.empty() ? "" : HostNativePath(folder), HostToUtf8(pattern), false)) {
      if (!entry.is_regular_file()) continue;
      any = true;
      ok = CopyOneFile(entry.path(), fs::path(target) / entry.path().filename()) && ok;
    }
    return RetBool(any && ok);
  }
  // The final separator is removed so that filename() of a folder such as "data/" is "data", not
  // empty.
  const fs::path source = HostNativePath(WithoutFinalSeparator(from));
  std::error_code error;
  const bool intoFolder = fs::is_directory(target, error);
  // Example: copying "a.txt" to an existing folder "out" writes "out/a.txt"; to "b.txt" it writes
  // "b.txt" itself.
  const fs::path dest = intoFolder ? fs::path(target) / source.filename() : fs::path(target);
  if (fs::is_regular_file(source, error)) return RetBool(CopyOneFile(source, dest));
  if (fs::is_directory(source, error)) return RetBool(CopyTree(source, dest));
  return acedRetNil();
}

int fren(const ResBuf* args) {
  ArgReader in(args);
  HostString from, to;
  if (!in.String(from) || !in.String(to)) return acedRetNil();
  const std::string source = HostNativePath(from);
  std::string target = HostNativePath(to);
  struct stat a{}, b{};
  // Equal inode and device mean both names reach one file, as when only the letter case differs on
  // a filesystem that ignores case.
  if (::stat(source.c_str(), &a) == 0 && ::stat(target.c_str(), &b) == 0 && a.st_ino == b.st_ino &&
      a.st_dev == b.st_dev) {
    // The same file under another letter case: the new name is taken as written.
    HostString folder, name;
    SplitFolder(to, folder, name);
    // The new name part is taken from the argument as written, so its letter case is what the file
    // gets.
    target = fs::path(target).replace_filename(HostToUtf8(name)).string();
    return RetBool(std::rename(source.c_str(), target.c_str()) == 0);
  }
  // An existing file of the new name is never replaced.
  return RetBool(::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0);
}

int fdel(const ResBuf* args) {
  ArgReader in(args);
  HostString path;
  if (!in.String(path)) return acedRetNil();
  const std::string native = HostNativePath(path);
  // A missing file makes unlink fail and answers nil.
  if (IsDirectory(native)) return acedRetNil();
  return RetBool(::unlink(native.c_str()) == 0);
}

// The optional number picks what is listed: 0 lists everything, dot entries included when the
// pattern matches them; -1, the default, lists files; -2 lists folders not starting with '.';
// below -2 lists files and such folders; above 0 lists files with that many characters cut from
// the end. A T argument turns each name into a (name size) pair.
int fdfiles(const ResBuf* args) {
  ArgReader in(args);
  HostString pattern;
  std::int32_t n = -1;
  if (!in.String(pattern)) return acedRetNil();
  in.Long(n);
  const bool sizes = in.Type(RTT);
  HostString folder, name;
  SplitFolder(pattern, folder, name);
  ChainBuilder chain;
  for (const auto& entry : Matches(folder.empty() ? "" : HostNativePath(folder), HostToUtf8(name), n == 0)) {
    std::error_code error;
    const std::string file = entry.path().filename().string();
    const bool dir = entry.is_directory(error);
    const bool hidden = !file.empty() && file[0] == '.';
    bool listed = n == 0 || (n == -1 && !dir) || (n == -2 && dir && !hidden) || (n < -2 && (!dir || !hidden)) ||
                  (n > 0 && !dir);
    if (!listed) continue;
    HostString text = HostUpper(HostLispPath(file));
    // Example: with n 4, "REPORT.DWG" becomes "REPORT"; a name no longer than n becomes empty.
    if (n > 0) text.resize(text.size() > static_cast<std::size_t>(n) ? text.size() - n : 0);
    if (sizes) {
      chain.OpenList();
      chain.AddString(text);
      chain.AddReal(dir ? 0.0 : static_cast<double>(entry.file_size(error)));
      chain.CloseList();
    } else {
      chain.AddString(text);
    }
  }
  if (!chain.Head()) return acedRetNil();
  ResBuf* list = chain.Release();
  // ReturnListOfLists answers from the chain, and the chain built here is released after.
  ReturnListOfLists(list);
  acutRelRb(list);
  return RTNORM;
}

int getcd(const ResBuf*) {
  std::error_code error;
  std::string folder = fs::current_path(error).string();
  if (error) return acedRetNil();
  // The answer always ends with a separator, added when the current folder lacks one.
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  return acedRetStr(HostLispPath(folder));
}

int getpfxl(const ResBuf*) {
  ResBuf value;
  // The value's string is copied before ReleaseValue frees the host's storage, and empty entries
  // between semicolons are skipped.
  if (acedGetVar(HostFromUtf8("ACADPREFIX"), &value) != RTNORM || value.type != RTSTR) return acedRetNil();
  const HostString prefix = value.value.string ? value.value.string : HostString();
  ReleaseValue(value);
  std::vector<HostString> folders;
  for (HostString folder : SplitAt<ACHAR>(prefix, ACHAR(';'))) {
    if (folder.empty()) continue;
    // Appended unconditionally: the product's LISP code has always received the
    // host's folders, which end with a separator already, with a second one.
    folder.push_back(ACHAR('/'));
    folders.push_back(folder);
  }
  return ReturnStringsOrNil(folders);
}

int gettch(const ResBuf* args) {
  ArgReader in(args);
  HostString path;
  const bool hasPath = in.String(path);
  std::int32_t n = 0;
  // Without a number, 1 is chosen only for a path that ends in a separator and names SYS1 in any
  // case, so "sys1/" gives 1 and "SYS1" gives 0.
  if (!in.Long(n)) {
    const HostString folder = WithoutFinalSeparator(path);
    n = hasPath && folder != path && HostEqualNoCase(folder, HostFromUtf8("SYS1"));
  }
  std::string folder = ModuleFolderPath(n);
  // Only folder 0 with a path given gets the expanded path appended.
  if (n == 0 && !folder.empty() && hasPath) folder += ExpandModulePrefix(HostToUtf8(path));
  return acedRetStr(HostLispPath(folder));
}

int splpath(const ResBuf* args) {
  ArgReader in(args);
  HostString path, separator;
  if (!in.String(path)) return acedRetNil();
  if (!in.String(separator)) return ReturnStringsOrNil(SplitPathParts<ACHAR>(path));
  if (separator == HostFromUtf8(" ")) return ReturnStringsOrNil(SplitWords<ACHAR>(path));
  // Only the separator's first character splits, so ";," splits at ';' alone; an empty separator
  // answers the whole path as one item.
  if (separator.empty()) return ReturnStringsOrNil({path});
  return ReturnStringsOrNil(SplitAt<ACHAR>(path, separator[0]));
}
