#include "platform/win/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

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

// Opens a new file beside the target, never an existing one.
int CreateTemp(const std::string& path, std::string& tempPath) {
  static std::mt19937 random{std::random_device{}()};
  const std::string stem = FolderOf(path) + "/." + NameOf(path) + ".";
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x~", static_cast<unsigned>(random() & 0xFFFFFF));
    tempPath = stem + suffix;
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::span<const std::string_view> parts) {
  for (std::string_view bytes : parts) {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd, bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }
  return true;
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
  std::size_t size = 0;
  for (std::string_view part : parts) size += part.size();
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || static_cast<std::size_t>(st.st_size) != size)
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
  if (HoldsBytes(path, parts)) return true;

  std::string tempPath;
  int fd = -1;
  if (!Step(AtomicStep::CreateTemp, [&] { return (fd = CreateTemp(path, tempPath)) >= 0; })) return false;

  struct stat old{};
  if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

  bool ok = Step(AtomicStep::Write, [&] { return WriteAll(fd, parts); }) &&
            Step(AtomicStep::Flush, [&] { return ::fsync(fd) == 0; });
  // The descriptor is closed on every path; a failed close may mean lost data.
  const bool closed = ::close(fd) == 0;
  ok = ok && Step(AtomicStep::Close, [&] { return closed; });
  ok = ok && Step(AtomicStep::Rename, [&] { return ::rename(tempPath.c_str(), path.c_str()) == 0; });
  if (!ok) ::unlink(tempPath.c_str());
  return ok;
}

std::string CreateFileBeside(const std::string& path) {
  std::string tempPath;
  int fd = -1;
  if (EnvironmentFault() == AtomicStep::CreateTemp || (fd = CreateTemp(path, tempPath)) < 0) return {};
  ::close(fd);
  return tempPath;
}

bool ReplaceFile(const std::string& finished, const std::string& target) {
  const bool ok = EnvironmentFault() != AtomicStep::Replace && ::rename(finished.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(finished.c_str());
  return ok;
}

}  // namespace win
