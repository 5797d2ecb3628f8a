#include "platform/win/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/support/user_file_forms.h"

namespace fs = std::filesystem;

namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("atomic_file_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    target_ = (dir_ / "lib.slb").string();
  }
  void TearDown() override {
    win::FailNextAtomicStep(std::nullopt);
    fs::remove_all(dir_);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The two ways of rewriting target_ with bytes.
  std::vector<std::function<bool()>> Rewrites(const std::string& bytes) const {
    return {
        [this, bytes] { return win::WriteFileAtomic(target_, bytes); },
        [this, bytes] {
          const std::string finished = win::CreateFileBeside(target_);
          Write(finished, bytes);
          return win::ReplaceFile(finished, target_);
        },
    };
  }
  std::size_t FileCount() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  fs::path dir_;
  std::string target_;
};

TEST_F(AtomicFileTest, CreatesAndReplaces) {
  ASSERT_TRUE(win::WriteFileAtomic(target_, "first"));
  EXPECT_EQ(Read(target_), "first");
  ASSERT_TRUE(win::WriteFileAtomic(target_, std::string("\0second", 7)));
  EXPECT_EQ(Read(target_), std::string("\0second", 7));
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFileTest, KeepsTheModeOfAnExistingFile) {
  Write(target_, "old");
  fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_TRUE(win::WriteFileAtomic(target_, "new"));
  EXPECT_EQ(fs::status(target_).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(AtomicFileTest, EveryFailedStepLeavesTheOriginalIntact) {
  for (auto step : {win::AtomicStep::CreateTemp, win::AtomicStep::Write, win::AtomicStep::Flush,
                    win::AtomicStep::Close, win::AtomicStep::Rename}) {
    SCOPED_TRACE(static_cast<int>(step));
    Write(target_, "original");
    win::FailNextAtomicStep(step);
    EXPECT_FALSE(win::WriteFileAtomic(target_, "replacement"));
    EXPECT_EQ(Read(target_), "original");
    EXPECT_EQ(FileCount(), 1u) << "temporary file left behind";
    // The fault is used up: the next rewrite succeeds.
    ASSERT_TRUE(win::WriteFileAtomic(target_, "replacement"));
    EXPECT_EQ(Read(target_), "replacement");
  }
}

TEST_F(AtomicFileTest, AFailedFirstWriteCreatesNothing) {
  win::FailNextAtomicStep(win::AtomicStep::Rename);
  EXPECT_FALSE(win::WriteFileAtomic(target_, "x"));
  EXPECT_FALSE(fs::exists(target_));
  EXPECT_EQ(FileCount(), 0u);
}

TEST_F(AtomicFileTest, TheEnvironmentFailsEveryRewriteWhileItIsSet) {
  Write(target_, "original");
  ::setenv("ATOMIC_FILE_FAULT", "flush", 1);
  EXPECT_FALSE(win::WriteFileAtomic(target_, "one"));
  EXPECT_FALSE(win::WriteFileAtomic(target_, "two"));
  ::unsetenv("ATOMIC_FILE_FAULT");
  EXPECT_EQ(Read(target_), "original");
  EXPECT_EQ(FileCount(), 1u);
  EXPECT_TRUE(win::WriteFileAtomic(target_, "three"));
}

TEST_F(AtomicFileTest, TheSameBytesLeaveTheFileAlone) {
  Write(target_, "same");
  struct stat before{};
  ASSERT_EQ(::stat(target_.c_str(), &before), 0);
  // Nothing is rewritten, so no step can fail.
  ::setenv("ATOMIC_FILE_FAULT", "rename", 1);
  EXPECT_TRUE(win::WriteFileAtomic(target_, "same"));
  EXPECT_FALSE(win::WriteFileAtomic(target_, "samE"));
  ::unsetenv("ATOMIC_FILE_FAULT");
  struct stat after{};
  ASSERT_EQ(::stat(target_.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Read(target_), "same");
  EXPECT_EQ(FileCount(), 1u);
}

TEST_F(AtomicFileTest, AFileMadeBesideReplacesTheTargetInOneStep) {
  Write(target_, "original");
  const std::string finished = win::CreateFileBeside(target_);
  ASSERT_FALSE(finished.empty());
  EXPECT_EQ(fs::path(finished).parent_path(), dir_);
  EXPECT_NE(finished, win::CreateFileBeside(target_)) << "the second name must be new too";
  Write(finished, "converted");
  ASSERT_TRUE(win::ReplaceFile(finished, target_));
  EXPECT_EQ(Read(target_), "converted");
  EXPECT_FALSE(fs::exists(finished));
}

TEST_F(AtomicFileTest, AFailedReplaceRemovesTheFinishedFile) {
  Write(target_, "original");
  const std::string finished = win::CreateFileBeside(target_);
  Write(finished, "converted");
  ::setenv("ATOMIC_FILE_FAULT", "replace", 1);
  EXPECT_TRUE(win::WriteFileAtomic((dir_ / "other").string(), "x")) << "a rewrite has no replace step";
  EXPECT_FALSE(win::ReplaceFile(finished, target_));
  ::setenv("ATOMIC_FILE_FAULT", "create-temp", 1);
  EXPECT_EQ(win::CreateFileBeside(target_), "");
  ::unsetenv("ATOMIC_FILE_FAULT");
  EXPECT_EQ(Read(target_), "original");
  EXPECT_FALSE(fs::exists(finished));
  EXPECT_EQ(FileCount(), 2u);
}

// Both ways of rewriting, on each form a user's file may take.
TEST_F(AtomicFileTest, ARewriteGoesWhereAnInPlaceWriteWould) {
  // The rows that run as an ordinary user must reach the test's folder.
  fs::permissions(dir_, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  const user_file::Outcome written{true, true, "new bytes"};
  int round = 0;
  for (const auto& rewrite : Rewrites("new bytes")) {
    for (const user_file::Form form : user_file::kForms) {
      fs::remove_all(dir_);
      fs::create_directories(dir_);
      fs::permissions(dir_, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
      Write(target_, "old bytes");
      const fs::path elsewhere = dir_ / ("elsewhere" + std::to_string(round++));
      fs::create_directories(elsewhere);
      user_file::CheckRewrite(form, target_, elsewhere, rewrite, written, written);
      for (const auto& entry : fs::recursive_directory_iterator(dir_))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "temporary file left behind";
    }
  }
}

// A link to a FIFO is written through to the FIFO's reader; with no reader the
// rewrite fails at once rather than waiting for one, and nothing is made.
TEST_F(AtomicFileTest, AFifoGetsTheBytesAndStaysAFifo) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  fs::create_symlink(fifo, target_);
  for (const auto& rewrite : Rewrites("new bytes")) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(rewrite());
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "new bytes");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(target_));
    EXPECT_FALSE(rewrite()) << "no reader";
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(FileCount(), 2u);
  }
}

// A FIFO's reader that leaves before it has read everything, or that never
// reads, fails the rewrite within a bounded time; a reader's leaving must not
// end the process with SIGPIPE.
TEST_F(AtomicFileTest, AFifoWhoseReaderStopsFailsTheRewrite) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  fs::create_symlink(fifo, target_);
  // More than the pipe holds, so that the writer must wait for its reader.
  const std::string bytes(1 << 20, 'x');
  for (const auto& rewrite : Rewrites(bytes)) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // Leaves once the writer has begun: the rest of the bytes meet no reader.
    std::thread leaving([reader] {
      char byte = 0;
      for (int wait = 0; wait < 10000 && ::read(reader, &byte, 1) != 1; ++wait) ::usleep(1000);
      ::close(reader);
    });
    EXPECT_FALSE(rewrite());
    leaving.join();
    EXPECT_TRUE(fs::is_fifo(fifo));
  }
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(win::WriteFileAtomic(target_, bytes)) << "a reader that never reads";
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  ::close(reader);
}

// A reader that opens the FIFO but takes a few seconds to start reading, as a
// program being launched does, gets every byte, though they are more than the
// pipe holds.
TEST_F(AtomicFileTest, AFifoWhoseReaderStartsLateGetsEveryByte) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  fs::create_symlink(fifo, target_);
  const std::string bytes(1 << 20, 'x');
  for (const auto& rewrite : Rewrites(bytes)) {
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::string got;
    std::thread late([reader, &got] {
      std::this_thread::sleep_for(std::chrono::seconds(3));
      char buffer[65536];
      for (;;) {
        const ssize_t n = ::read(reader, buffer, sizeof buffer);
        if (n > 0) {
          got.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
          break;
        } else {
          ::usleep(1000);
        }
      }
    });
    EXPECT_TRUE(rewrite());
    late.join();
    ::close(reader);
    EXPECT_EQ(got.size(), bytes.size());
  }
}

// A reader that keeps reading, but too slowly, fails the rewrite too: the bound
// is on the whole write, not only on each wait for room.
TEST_F(AtomicFileTest, AFifoReadTooSlowlyFailsTheRewrite) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  std::atomic<bool> done{false};
  // 4 KB every fifth of a second, for at most a minute.
  std::thread slow([reader, &done] {
    char buffer[4096];
    for (int round = 0; round < 300 && !done; ++round) {
      ::usleep(200000);
      while (::read(reader, buffer, sizeof buffer) < 0 && errno == EINTR) {
      }
    }
  });
  // Eight times what the pipe holds: at that pace nearly half a minute's work.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(win::WriteFileAtomic(fifo.string(), std::string(1 << 19, 'x')));
  const auto took = std::chrono::steady_clock::now() - start;
  done = true;
  slow.join();
  ::close(reader);
  EXPECT_LT(took, std::chrono::seconds(20));
  EXPECT_TRUE(fs::is_fifo(fifo));
}

// A copy made beside a private file, or in the temporary folder where its own
// folder takes no new files, is private too, whatever the umask.
TEST_F(AtomicFileTest, AFileMadeBesideIsNoMoreOpenThanItsSource) {
  const mode_t umask = ::umask(022);
  Write(target_, "private");
  fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write);
  const std::string beside = win::CreateFileBeside(target_);
  ASSERT_FALSE(beside.empty());
  EXPECT_EQ(user_file::Status(beside).st_mode & 0777, 0600u);
  fs::remove(beside);

  // The folder is given to an ordinary user who may not add to it.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(target_.c_str(), user_file::kNobody, user_file::kNobody), 0);
  }
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  const std::string target = target_;
  const std::optional<bool> privateCopy = user_file::RunUnprivileged(dir_.string(), [&target] {
    const std::string made = win::CreateFileBeside(target);
    const bool inTemporaryFolder = made.starts_with(fs::temp_directory_path().string());
    const bool private_ = (user_file::Status(made).st_mode & 0777) == 0600;
    ::unlink(made.c_str());
    return !made.empty() && inTemporaryFolder && private_;
  });
  fs::permissions(dir_, fs::perms::owner_all);
  ::umask(umask);
  if (!privateCopy) {
    std::printf("skipped the read-only folder: no child process could become an ordinary user\n");
    return;
  }
  EXPECT_TRUE(*privateCopy);
}

// A copy made beside a file its group may read takes the file's group, never
// the group of the user or of its folder, which may not read the file; in the
// temporary folder, where the user may not give it that group, it has no group
// bits at all. Checked by the copy's group and mode, which hold for root too.
TEST_F(AtomicFileTest, AFileMadeBesideTakesItsSourcesGroupOrNoGroupBits) {
  if (::geteuid() != 0) {
    std::printf("skipped: only root may give the source a group the test's user is no member of\n");
    return;
  }
  constexpr gid_t kOtherGroup = 12345;
  const mode_t umask = ::umask(022);
  Write(target_, "for the group");
  ASSERT_EQ(::chown(target_.c_str(), static_cast<uid_t>(-1), kOtherGroup), 0);
  fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string beside = win::CreateFileBeside(target_);
  ASSERT_FALSE(beside.empty());
  EXPECT_EQ(user_file::Status(beside).st_gid, kOtherGroup);
  EXPECT_EQ(user_file::Status(beside).st_mode & 0777, 0640u);
  fs::remove(beside);

  // Made by nobody in a folder closed to its new files, the copy waits in the
  // temporary folder: nobody may give it its own group, not another.
  ASSERT_EQ(::chown(target_.c_str(), user_file::kNobody, static_cast<gid_t>(-1)), 0);
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  const std::string target = target_;
  for (const gid_t group : {kOtherGroup, static_cast<gid_t>(user_file::kNobody)}) {
    SCOPED_TRACE(group);
    ASSERT_EQ(::chown(target_.c_str(), static_cast<uid_t>(-1), group), 0);
    const std::optional<bool> asItShould = user_file::RunUnprivileged(dir_.string(), [&target, group] {
      const std::string made = win::CreateFileBeside(target);
      const struct stat copy = user_file::Status(made);
      ::unlink(made.c_str());
      const bool groupBits = (copy.st_mode & 070) != 0;
      return made.starts_with(fs::temp_directory_path().string()) &&
             (group == kOtherGroup ? !groupBits : copy.st_gid == group && (copy.st_mode & 0777) == 0640);
    });
    if (!asItShould) {
      std::printf("skipped the temporary folder: no child process could become an ordinary user\n");
      break;
    }
    EXPECT_TRUE(*asItShould);
  }
  fs::permissions(dir_, fs::perms::owner_all);
  ::umask(umask);
}

// A rewrite by a user who may not give the new file the old one's group leaves
// it no group bits: in the user's own group they would open it to other people.
TEST_F(AtomicFileTest, ARewriteThatCannotKeepTheGroupKeepsNoGroupBits) {
  if (::geteuid() != 0) {
    std::printf("skipped: only root may give the file a group the test's user is no member of\n");
    return;
  }
  constexpr gid_t kOtherGroup = 12345;
  for (const auto& rewrite : Rewrites("rewritten")) {
    Write(target_, "for the group");
    ASSERT_EQ(::chown(target_.c_str(), user_file::kNobody, kOtherGroup), 0);
    fs::permissions(target_, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const std::optional<bool> rewritten = user_file::RunUnprivileged(dir_.string(), rewrite);
    if (!rewritten) {
      std::printf("skipped: no child process could become an ordinary user\n");
      return;
    }
    EXPECT_TRUE(*rewritten);
    EXPECT_EQ(Read(target_), "rewritten");
    const struct stat now = user_file::Status(target_);
    EXPECT_TRUE(now.st_gid == kOtherGroup || (now.st_mode & 070) == 0) << std::oct << now.st_mode;
    EXPECT_EQ(now.st_mode & 0700, 0600u);
  }
}

// An in-place write failed at any of its steps puts the old bytes back, under
// every name of the file.
TEST_F(AtomicFileTest, AFailedInPlaceWriteKeepsTheOldBytes) {
  const std::string twin = (dir_ / "twin").string();
  Write(target_, "original");
  fs::create_hard_link(target_, twin);
  for (auto step : {win::AtomicStep::Write, win::AtomicStep::Flush, win::AtomicStep::Close}) {
    SCOPED_TRACE(static_cast<int>(step));
    win::FailNextAtomicStep(step);
    EXPECT_FALSE(win::WriteFileAtomic(target_, "a longer replacement"));
    EXPECT_EQ(Read(target_), "original");
    EXPECT_EQ(Read(twin), "original");
    EXPECT_EQ(FileCount(), 2u) << "temporary file left behind";
  }
  ASSERT_TRUE(win::WriteFileAtomic(target_, "short"));
  EXPECT_EQ(Read(twin), "short");
  EXPECT_EQ(fs::hard_link_count(target_), 2u);
}

TEST_F(AtomicFileTest, ALoopOfLinksFailsAndMakesNothing) {
  fs::create_symlink("b", dir_ / "a");
  fs::create_symlink("a", dir_ / "b");
  EXPECT_FALSE(win::WriteFileAtomic((dir_ / "a").string(), "x"));
  EXPECT_EQ(win::CreateFileBeside((dir_ / "a").string()), "");
  EXPECT_EQ(FileCount(), 2u);
}

TEST_F(AtomicFileTest, MissingFolderFails) {
  EXPECT_FALSE(win::WriteFileAtomic((dir_ / "no" / "f").string(), "x"));
}

}  // namespace
