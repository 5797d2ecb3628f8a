/*
 * Reads whole files and opens regular files through POSIX descriptors. ReadInto presizes its
 * buffer from fstat and fills it with ReadSome calls. It then trims the buffer to what arrived and
 * keeps reading in 64 KiB pieces until a read returns nothing. OpenRegularFile opens without
 * blocking, confirms a regular file, then restores blocking mode before handing the descriptor to
 * stdio.
 */
#include "platform/win/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace win {
namespace {

// Reads up to count bytes; false on a read error.
bool ReadSome(int fd, char* to, std::size_t count, std::size_t& got) {
  // Retries only a read cut short by a signal (EINTR); any other error answers false, and got of 0
  // marks end of file.
  for (;;) {
    const ssize_t n = ::read(fd, to, count);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return true;
    }
    if (errno != EINTR) return false;
  }
}

template <typename Bytes>
bool ReadInto(const std::string& path, Bytes& out) {
  out.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st{};
  // Only a regular file of positive size presizes the buffer; a FIFO, a device or an empty file
  // starts at 0 and is read wholly by the second loop.
  const bool sized = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  out.resize(sized ? static_cast<std::size_t>(st.st_size) : 0);
  std::size_t used = 0, got = 0;
  bool ok = true;
  // Ends on a read error, a full buffer, or a read of 0 bytes when the file shrank after fstat.
  while (ok && used < out.size() && (ok = ReadSome(fd, reinterpret_cast<char*>(out.data()) + used, out.size() - used, got)) && got > 0)
    used += got;
  out.resize(used);
  // Whatever the size did not tell: a file that grew, or one of no known size.
  char buffer[65536];
  while (ok && (ok = ReadSome(fd, buffer, sizeof buffer, got)) && got > 0) out.insert(out.end(), buffer, buffer + got);
  ::close(fd);
  return ok;
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path) {
  // O_NONBLOCK lets the open return at once on a FIFO with no writer; O_NOCTTY keeps a terminal
  // from becoming the controlling terminal.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st{};
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* file =
      ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0
          ? ::fdopen(fd, "rb")
          : nullptr;
  // Any refusal closes the descriptor here, since no FILE took ownership of it.
  if (!file) ::close(fd);
  return file;
}

bool ReadWholeFile(const std::string& path, std::string& out) { return ReadInto(path, out); }
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) { return ReadInto(path, out); }

}  // namespace win
