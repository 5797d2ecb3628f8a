#pragma once

// A user's file in the forms it may take where a rewrite goes, and what the
// rewrite must leave of each: a read-only file is left alone and the rewrite
// fails; a private file of another owner keeps its mode and owner; a link, beside
// its file or through a chain in another folder, stays a link and its file gets
// the bytes; a link to no file stays and the file is made where it points.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

enum class Form { ReadOnly, OtherOwner, Link, LinkElsewhere, DanglingLink };
inline constexpr Form kForms[] = {Form::ReadOnly, Form::OtherOwner, Form::Link, Form::LinkElsewhere,
                                  Form::DanglingLink};

inline const char* NameOf(Form form) {
  switch (form) {
    case Form::ReadOnly: return "read-only file";
    case Form::OtherOwner: return "0600 file of another owner";
    case Form::Link: return "link to a file";
    case Form::LinkElsewhere: return "chain of links through another folder";
    case Form::DanglingLink: return "link to no file";
  }
  return "";
}

inline constexpr uid_t kNobody = 65534;

// Root may write any file, as an in-place open would too: a read-only file is
// only read-only to an ordinary user. Runs body in a child process that has given
// folder to nobody and then become nobody (the folders above it must be open to
// every user). Answers the body's answer, or nothing when no such child can be made.
inline std::optional<bool> RunUnprivileged(const std::string& folder, const std::function<bool()>& body) {
  constexpr int kCannotDrop = 77;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    const bool dropped = ::geteuid() != 0 || (::chown(folder.c_str(), kNobody, kNobody) == 0 &&
                                              ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 &&
                                              ::setuid(kNobody) == 0);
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
  fs::path file = path;  // where the bytes are
  fs::path link;         // what path names, for a link
  switch (form) {
    case Form::ReadOnly:
      fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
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
  }
  const struct stat old = Status(file);

  if (form == Form::ReadOnly) {
    const struct stat lstatBefore = Status(path);
    const std::optional<bool> answer = RunUnprivileged(folder.string(), rewrite);
    if (!answer) {
      std::printf("skipped the read-only file: no child process could become an ordinary user\n");
      return;
    }
    EXPECT_FALSE(*answer);
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(Status(path).st_ino, lstatBefore.st_ino);
    EXPECT_EQ(Status(path).st_mode & 07777, 0444u);
    return;
  }

  const bool answer = rewrite();
  const Outcome& expected = form == Form::DanglingLink ? missing : plain;
  EXPECT_EQ(answer, expected.answer);
  const std::optional<std::string> after = Bytes(file);
  if (!expected.written) {
    EXPECT_EQ(after, form == Form::DanglingLink ? std::nullopt : before);
  } else if (expected.bytes) {
    EXPECT_EQ(after, expected.bytes);
  } else {
    EXPECT_TRUE(after && (form == Form::DanglingLink || after != before));
  }
  if (!link.empty()) {
    EXPECT_TRUE(fs::is_symlink(path));
    if (fs::is_symlink(path)) {
      EXPECT_EQ(fs::read_symlink(path), link);
    }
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
