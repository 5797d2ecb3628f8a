#pragma once

// A user's file in the forms it may take where a rewrite goes, and what the
// rewrite must leave of each: a read-only file is left alone and the rewrite
// fails, for root as well; a private file of another owner keeps its mode and
// owner; a link, beside its file or through a chain in another folder, stays a
// link and its file gets the bytes; a link to no file stays and the file is made
// where it points; a link to a character device stays and the device stays; a
// hard link, a writable file in a folder the user cannot write and another's
// writable file in a shared folder with the sticky bit (where the user may not
// rename over it) are written in place, so every name of the file sees the bytes
// and it keeps its owner.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

namespace user_file {

namespace fs = std::filesystem;

enum class Form {
  ReadOnly,
  OtherOwner,
  Link,
  LinkElsewhere,
  DanglingLink,
  DeviceLink,
  HardLink,
  ReadOnlyFolder,
  StickyFolder,
  NoWriteBitAsRoot
};
inline constexpr Form kForms[] = {Form::ReadOnly,       Form::OtherOwner,   Form::Link,
                                  Form::LinkElsewhere,  Form::DanglingLink, Form::DeviceLink,
                                  Form::HardLink,       Form::ReadOnlyFolder, Form::StickyFolder,
                                  Form::NoWriteBitAsRoot};

inline const char* NameOf(Form form) {
  switch (form) {
    case Form::ReadOnly: return "read-only file";
    case Form::OtherOwner: return "0600 file of another owner";
    case Form::Link: return "link to a file";
    case Form::LinkElsewhere: return "chain of links through another folder";
    case Form::DanglingLink: return "link to no file";
    case Form::DeviceLink: return "link to a character device";
    case Form::HardLink: return "hard link";
    case Form::ReadOnlyFolder: return "writable file in a read-only folder";
    case Form::StickyFolder: return "another's writable file in a sticky shared folder";
    case Form::NoWriteBitAsRoot: return "file with no write bit, as root";
  }
  return "";
}

inline constexpr uid_t kNobody = 65534;
// The numbers of the null device: a node made with them swallows what is written.
inline const dev_t kNullDevice = makedev(1, 3);

// Root may write any file, as an in-place open would too: a read-only file is
// only read-only to an ordinary user. Runs body in a child process that has given
// folder (when one is named) to nobody and then become nobody (the folders above
// it must be open to every user). Answers the body's answer, or nothing when no
// such child can be made.
inline std::optional<bool> RunUnprivileged(const std::string& folder, const std::function<bool()>& body) {
  constexpr int kCannotDrop = 77;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const bool dropped =
        ::geteuid() != 0 || ((folder.empty() || ::chown(folder.c_str(), kNobody, kNobody) == 0) &&
                             ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0);
    ::_exit(!dropped ? kCannotDrop : body() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == kCannotDrop)
    return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

inline std::optional<std::string> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline struct stat Status(const fs::path& path) {
  struct stat st{};
  ::stat(path.c_str(), &st);
  return st;
}

// What the same rewrite gives where the file is plain, or missing.
struct Outcome {
  bool answer;
  bool written;                      // whether the file gets new bytes
  std::optional<std::string> bytes;  // those bytes, where they are the same at every run
};

// Whether file holds what the rewrite should have left there: before when it
// writes nothing, else the expected bytes or, where they vary, new ones.
inline void CheckBytes(const fs::path& file, const std::optional<std::string>& before, const Outcome& expected,
                       bool made) {
  const std::optional<std::string> after = Bytes(file);
  if (!expected.written) {
    EXPECT_EQ(after, made ? std::nullopt : before);
  } else if (expected.bytes) {
    EXPECT_EQ(after, expected.bytes);
  } else {
    EXPECT_TRUE(after && (made || after != before));
  }
}

// Gives the existing file at path the form, runs rewrite (answering whether it
// succeeded) and checks what it left; elsewhere is an empty folder of the test's
// own. plain is what the rewrite gives for a plain file, missing for no file.
inline void CheckRewrite(Form form, const fs::path& path, const fs::path& elsewhere,
                         const std::function<bool()>& rewrite, const Outcome& plain, const Outcome& missing) {
  SCOPED_TRACE(NameOf(form));
  const std::optional<std::string> before = Bytes(path);
  ASSERT_TRUE(before);
  const fs::path folder = path.parent_path();
  const std::string name = path.filename().string();
  const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::path file = path;  // where the bytes are
  fs::path link;         // what path names, for a link
  fs::path twin;         // the file's other name, for a hard link
  switch (form) {
    case Form::ReadOnly:
    case Form::NoWriteBitAsRoot:
      fs::permissions(path, readOnly);
      break;
    case Form::OtherOwner:
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
      }
      break;
    case Form::Link:
      file = folder / ("real-" + name);
      link = file.filename();
      fs::rename(path, file);
      fs::create_symlink(link, path);
      break;
    case Form::LinkElsewhere:
      // An absolute link to a link beside the file, naming it from its own folder.
      file = elsewhere / name;
      link = elsewhere / "hop";
      fs::rename(path, file);
      fs::create_symlink(name, link);
      fs::create_symlink(link, path);
      break;
    case Form::DanglingLink:
      file = folder / ("made-" + name);
      link = file.filename();
      fs::remove(path);
      fs::create_symlink(link, path);
      break;
    case Form::DeviceLink:
      file = elsewhere / "null";
      if (::mknod(file.c_str(), S_IFCHR | 0666, kNullDevice) != 0) {
        std::printf("skipped the link to a character device: this process may not make a device node\n");
        return;
      }
      link = file;
      fs::remove(path);
      fs::create_symlink(link, path);
      break;
    case Form::HardLink:
      twin = elsewhere / name;
      fs::create_hard_link(path, twin);
      break;
    case Form::ReadOnlyFolder:
      // The user who runs the rewrite may write the file, not its folder.
      fs::permissions(path, readOnly | fs::perms::owner_write);
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
      }
      break;
    case Form::StickyFolder:
      // The user who runs the rewrite may write the file and add files to its
      // folder; the file and the folder are another's.
      if (::geteuid() != 0) {
        std::printf("skipped the %s: only root may give the file to another user\n", NameOf(form));
        return;
      }
      fs::permissions(path, readOnly | fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
      break;
  }
  const struct stat old = Status(file);

  if (form == Form::ReadOnly || form == Form::ReadOnlyFolder || form == Form::StickyFolder) {
    const fs::perms folderMode = fs::status(folder).permissions();
    const struct stat folderOwner = Status(folder);
    if (form == Form::ReadOnlyFolder) {
      fs::permissions(folder, readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
    }
    if (form == Form::StickyFolder) {
      // The folder is root's, not the rewriting user's (whom an earlier row may
      // have given it).
      EXPECT_EQ(::chown(folder.c_str(), 0, static_cast<gid_t>(-1)), 0);
      fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    }
    const std::optional<bool> answer =
        RunUnprivileged(form == Form::StickyFolder ? std::string() : folder.string(), rewrite);
    fs::permissions(folder, folderMode);
    if (form == Form::StickyFolder) {
      EXPECT_EQ(::chown(folder.c_str(), folderOwner.st_uid, static_cast<gid_t>(-1)), 0);
    }
    if (!answer) {
      std::printf("skipped the %s: no child process could become an ordinary user\n", NameOf(form));
      return;
    }
    EXPECT_EQ(Status(path).st_ino, old.st_ino);
    if (form == Form::ReadOnlyFolder || form == Form::StickyFolder) {
      EXPECT_EQ(*answer, plain.answer);
      CheckBytes(path, before, plain, false);
      EXPECT_EQ(Status(path).st_uid, old.st_uid);
      EXPECT_EQ(Status(path).st_mode & 07777, old.st_mode & 07777);
      return;
    }
    EXPECT_FALSE(*answer);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(Status(path).st_mode & 07777, 0444u);
    return;
  }
  // The desktop's read-only attribute refuses administrators too; a file with no
  // write bit stands for it even where the system would let root write.
  if (form == Form::NoWriteBitAsRoot && ::geteuid() != 0) {
    std::printf("skipped the file with no write bit as root: the test runs as an ordinary user\n");
    return;
  }

  const bool answer = rewrite();
  if (form == Form::NoWriteBitAsRoot) {
    EXPECT_FALSE(answer);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(Status(path).st_ino, old.st_ino);
    EXPECT_EQ(Status(path).st_mode & 07777, 0444u);
    return;
  }
  if (!link.empty()) {
    EXPECT_TRUE(fs::is_symlink(path));
    if (fs::is_symlink(path)) {
      EXPECT_EQ(fs::read_symlink(path), link);
    }
  }
  if (form == Form::DeviceLink) {
    // What the device yields to a rewrite that reads first decides its answer;
    // whatever it is, the node stays the device it was.
    struct stat node{};
    ASSERT_EQ(::lstat(file.c_str(), &node), 0);
    EXPECT_TRUE(S_ISCHR(node.st_mode));
    EXPECT_EQ(node.st_rdev, kNullDevice);
    return;
  }
  const Outcome& expected = form == Form::DanglingLink ? missing : plain;
  EXPECT_EQ(answer, expected.answer);
  CheckBytes(file, before, expected, form == Form::DanglingLink);
  if (!twin.empty()) {
    EXPECT_EQ(Bytes(twin), Bytes(file));
    EXPECT_EQ(Status(twin).st_ino, Status(file).st_ino);
  }
  if (!expected.written) return;
  if (form == Form::DanglingLink) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Status(file).st_mode & 07777, 0666u & ~mask);
    return;
  }
  EXPECT_EQ(Status(file).st_mode & 07777, old.st_mode & 07777);
  EXPECT_EQ(Status(file).st_uid, old.st_uid);
  EXPECT_EQ(Status(file).st_gid, old.st_gid);
}

// Puts a plain file of the process's own back at path, holding what it names now.
inline void MakePlain(const fs::path& path) {
  const std::optional<std::string> bytes = Bytes(path);
  fs::remove(path);
  std::ofstream(path, std::ios::binary) << bytes.value_or("");
}

}  // namespace user_file
