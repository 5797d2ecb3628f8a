#include "platform/win/atomic_file.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

#include "platform/win/whole_file.h"

namespace win {
namespace {

std::optional<AtomicStep> g_fault;

// Runs one step; an injected fault fails it before the system call is made.
template <typename Call>
bool Step(AtomicStep step, Call call) {
  if (g_fault == step) return false;
  return call();
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a temporary copy of source is made with: never more open to others
// than the source, since it holds the source's content, even in a shared folder.
// It has no group bits yet: it is made in its user's group or its folder's, which
// need not be the source's. The umask applies besides.
mode_t TempModeFor(const std::string& source) {
  struct stat st{};
  if (::stat(source.c_str(), &st) != 0) return 0666;
  return 0600 | (st.st_mode & 0006);
}

// Gives a temporary copy the source's group and with it the source's group bits;
// where the process may not give that group (it is no member), the copy keeps
// none, so no group reads it that could not read the source.
void TakeGroup(int fd, const std::string& source) {
  struct stat st{}, copy{};
  if (::stat(source.c_str(), &st) != 0 || ::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0 ||
      ::fstat(fd, &copy) != 0)
    return;
  ::fchmod(fd, (copy.st_mode & 07707) | (st.st_mode & 0060));
}

// Opens a new file beside the path, never an existing one.
int CreateTemp(const std::string& path, mode_t mode, std::string& tempPath) {
  static std::mt19937 random{std::random_device{}()};
  const std::string stem = FolderOf(path) + "/." + NameOf(path) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x~", static_cast<unsigned>(random() & 0xFFFFFF));
    tempPath = stem + suffix;
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

std::size_t SizeOf(std::span<const std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  return size;
}

// A stream (a FIFO, a device) fails its write when it takes no bytes for a whole
// wait, or when it has not taken them all by the wait plus a second for each
// 256 KiB: a reader that stopped reading, or that reads a trickle, must not hold
// the host for long. The wait leaves a reader that has opened the stream but is
// still starting (a program being launched) time to begin reading, and the pace
// is far below any reader that keeps up with a disk. A FIFO that no reader has
// opened yet is refused at once.
constexpr int kStreamWaitMs = 10000;
constexpr std::size_t kStreamBytesPerSecond = std::size_t{1} << 18;

// A descriptor opened without waiting (a stream's) takes what it has room for
// and fails when it has had no room for a whole wait, or when the whole write
// has outlasted its time.
bool WriteAll(int fd, std::span<const std::string_view> parts) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kStreamWaitMs) +
                                     std::chrono::milliseconds(SizeOf(parts) * 1000 / kStreamBytesPerSecond);
  for (std::string_view bytes : parts) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n >= 0) {
        bytes.remove_prefix(static_cast<std::size_t>(n));
        continue;
      }
      if (errno == EINTR) continue;
      if (errno != EAGAIN) return false;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return false;
      const int wait = static_cast<int>(std::min<decltype(left)>(left, kStreamWaitMs));
      pollfd room{fd, POLLOUT, 0};
      int ready = 0;
      while ((ready = ::poll(&room, 1, wait)) < 0 && errno == EINTR) {
      }
      if (ready <= 0) return false;
    }
  }
  return true;
}

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the
// host with every drawing it has open. While this lives the signal is held back
// from the calling thread, so the write fails with EPIPE instead; a SIGPIPE the
// write raised is taken before the hold ends, one that was waiting before is left.
class SigpipeHeld {
 public:
  SigpipeHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    sigset_t pending;
    sigpending(&pending);
    waiting_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~SigpipeHeld() {
    const timespec now{};
    if (!waiting_) sigtimedwait(&pipe_, nullptr, &now);
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

 private:
  sigset_t pipe_{}, old_{};
  bool waiting_ = false;
};

// The file a path finally names, as an open would find it: every symbolic link is
// followed, a relative one from its own folder. A missing file ends the walk, so a
// link to nothing is written through. Fails where an open would (a loop, an
// unreadable link).
bool FinalTarget(const std::string& path, std::string& target) {
  constexpr int kMostLinks = 40;
  target = path;
  for (int link = 0; link <= kMostLinks; ++link) {
    struct stat st{};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char text[PATH_MAX];
    const ssize_t n = ::readlink(target.c_str(), text, sizeof text);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof text) return false;
    const std::string named(text, static_cast<std::size_t>(n));
    target = named.front() == '/' ? named : FolderOf(target) + "/" + named;
  }
  return false;
}

bool FolderTakesNewFiles(const std::string& path) {
  return ::faccessat(AT_FDCWD, FolderOf(path).c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

// A rename over the file is allowed where the user may add files to its folder;
// in a shared folder with the sticky bit (such as /tmp) only to the owner of the
// file or of the folder, and to root.
bool FolderLetsReplace(const std::string& path, const struct stat& file) {
  struct stat folder{};
  if (!FolderTakesNewFiles(path) || ::stat(FolderOf(path).c_str(), &folder) != 0) return false;
  const uid_t user = ::geteuid();
  return !(folder.st_mode & S_ISVTX) || user == 0 || user == file.st_uid || user == folder.st_uid;
}

// How a rewrite reaches the file: a rename over it keeps the file whole at every
// moment, but only a regular file with one name in a folder that lets the user
// replace it can be renamed over without the rename doing more than a write would
// (the other names of a hard link, a device behind a link, a folder closed to new
// files) or failing (another's file in a sticky folder).
enum class Way { Refuse, Replace, InPlace };

// An existing file is rewritten only where it could be opened for writing in place:
// the open itself decides, with every rule the system applies (permissions, a
// read-only mount, a running program, a FIFO with no reader). A file with no write
// bit for anyone is the desktop's read-only file, which refuses administrators
// too, so root leaves it alone as well. A missing file is made.
Way WayTo(const std::string& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Way::Replace : Way::Refuse;
  struct stat st{};
  const bool known = ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!known) return Way::Refuse;
  if (!S_ISREG(st.st_mode)) return Way::InPlace;
  if ((st.st_mode & 0222) == 0) return Way::Refuse;
  return st.st_nlink == 1 && FolderLetsReplace(target, st) ? Way::Replace : Way::InPlace;
}

// The new file takes the old one's owner and group as far as the process may give
// them (failing the owner, the group alone), then its permission bits, which a
// change of owner would otherwise strip of the set-id bits. Where it cannot take
// the old group it takes no group bits either: its group is then the user's or
// the folder's, whose members need not have read the old file. A new file keeps
// the bits the umask gave it.
bool TakeOwnerAndMode(int fd, const std::string& target) {
  struct stat old{};
  if (::stat(target.c_str(), &old) != 0) return errno == ENOENT;
  const bool grouped =
      ::fchown(fd, old.st_uid, old.st_gid) == 0 || ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
  if (!grouped && errno != EPERM) return false;
  return ::fchmod(fd, old.st_mode & (grouped ? 07777 : 07707)) == 0;
}

// Writes the bytes over a regular file from its start and cuts it to their length.
bool Overwrite(const std::string& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, std::span<const std::string_view>(&bytes, 1)) &&
                  ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// The write an editor makes in place, for the files a rename would wrong. A
// regular file is written over from its start and cut to the new length; should a
// step fail, its old bytes, read first, are written back (they fit the space the
// file held before). A device or FIFO takes the bytes as a stream, with no flush,
// opened and written without waiting for ever on its reader.
bool WriteInPlace(const std::string& target, std::span<const std::string_view> parts) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  std::string old;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const bool kept = regular && ReadWholeFile(target, old);
  const std::size_t size = SizeOf(parts);
  bool ok = Step(AtomicStep::Write, [&] {
    const SigpipeHeld held;
    return WriteAll(fd, parts) && (!regular || ::ftruncate(fd, static_cast<off_t>(size)) == 0);
  });
  ok = ok && Step(AtomicStep::Flush, [&] { return !regular || ::fsync(fd) == 0; });
  const bool closed = ::close(fd) == 0;
  ok = ok && Step(AtomicStep::Close, [&] { return closed; });
  if (!ok && kept) Overwrite(target, old);
  return ok;
}

// Writes the parts to a new file beside the target and renames it over the target.
bool WriteAndReplace(const std::string& target, std::span<const std::string_view> parts) {
  std::string tempPath;
  int fd = -1;
  if (!Step(AtomicStep::CreateTemp, [&] { return (fd = CreateTemp(target, TempModeFor(target), tempPath)) >= 0; }))
    return false;

  bool ok = TakeOwnerAndMode(fd, target) && Step(AtomicStep::Write, [&] { return WriteAll(fd, parts); }) &&
            Step(AtomicStep::Flush, [&] { return ::fsync(fd) == 0; });
  // The descriptor is closed on every path; a failed close may mean lost data.
  const bool closed = ::close(fd) == 0;
  ok = ok && Step(AtomicStep::Close, [&] { return closed; });
  ok = ok && Step(AtomicStep::Rename, [&] { return ::rename(tempPath.c_str(), target.c_str()) == 0; });
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

std::optional<AtomicStep> EnvironmentFault() {
  const char* value = std::getenv("ATOMIC_FILE_FAULT");
  if (!value) return std::nullopt;
  const std::string_view name = value;
  if (name == "create-temp") return AtomicStep::CreateTemp;
  if (name == "write") return AtomicStep::Write;
  if (name == "flush") return AtomicStep::Flush;
  if (name == "close") return AtomicStep::Close;
  if (name == "rename") return AtomicStep::Rename;
  if (name == "replace") return AtomicStep::Replace;
  return std::nullopt;
}

// A target that already holds exactly these bytes is left as it is: nothing to
// rewrite, and no flush to wait for.
bool HoldsBytes(const std::string& path, std::span<const std::string_view> parts) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<std::size_t>(st.st_size) != SizeOf(parts))
    return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char buffer[65536];
  bool same = true;
  for (std::string_view bytes : parts) {
    while (same && !bytes.empty()) {
      const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, bytes.size()));
      if (n < 0 && errno == EINTR) continue;
      same = n > 0 && bytes.substr(0, static_cast<std::size_t>(n)) == std::string_view(buffer, static_cast<std::size_t>(n));
      if (same) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return same;
}

}  // namespace

void FailNextAtomicStep(std::optional<AtomicStep> step) { g_fault = step; }

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
  return WriteFileAtomic(path, std::span<const std::string_view>(&bytes, 1));
}

bool WriteFileAtomic(const std::string& path, std::span<const std::string_view> parts) {
  struct FaultReset {
    ~FaultReset() { g_fault.reset(); }
  } reset;
  if (!g_fault) g_fault = EnvironmentFault();
  std::string target;
  if (!FinalTarget(path, target)) return false;
  const Way way = WayTo(target);
  if (way == Way::Refuse) return false;
  if (HoldsBytes(target, parts)) return true;
  return way == Way::Replace ? WriteAndReplace(target, parts) : WriteInPlace(target, parts);
}

std::string CreateFileBeside(const std::string& path) {
  std::string target;
  std::string tempPath;
  if (EnvironmentFault() == AtomicStep::CreateTemp || !FinalTarget(path, target)) return {};
  // A folder closed to new files gets the file written in place later: the new
  // one waits in the temporary folder meanwhile.
  std::string beside = target;
  if (!FolderTakesNewFiles(target)) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) return {};
    beside = (temporary / NameOf(target)).string();
  }
  const int fd = CreateTemp(beside, TempModeFor(target), tempPath);
  if (fd < 0) return {};
  TakeGroup(fd, target);
  ::close(fd);
  return tempPath;
}

bool ReplaceFile(const std::string& finished, const std::string& target) {
  std::string file;
  const Way way = EnvironmentFault() != AtomicStep::Replace && FinalTarget(target, file) ? WayTo(file) : Way::Refuse;
  bool ok = false;
  if (way == Way::Replace) {
    const int fd = ::open(finished.c_str(), O_RDONLY | O_CLOEXEC);
    ok = fd >= 0 && TakeOwnerAndMode(fd, file);
    if (fd >= 0) ::close(fd);
    ok = ok && ::rename(finished.c_str(), file.c_str()) == 0;
  } else if (way == Way::InPlace) {
    std::string bytes;
    if (ReadWholeFile(finished, bytes)) {
      const std::string_view part = bytes;
      ok = WriteInPlace(file, std::span<const std::string_view>(&part, 1));
    }
  }
  // Whatever became of it, the finished file is no longer wanted.
  if (!ok || way == Way::InPlace) ::unlink(finished.c_str());
  return ok;
}

}  // namespace win
