/*
 * Tests two file helpers. ReadWholeFile fills a string or byte vector with a file's full contents
 * and answers false for missing paths and folders. OpenRegularFile opens only regular files,
 * returning null for a FIFO, a folder, a device and a missing path without waiting on any of them.
 */
#include "platform/win/whole_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/unwritten_fifo.h"

namespace fs = std::filesystem;

namespace {

TEST(WholeFile, ReadsEveryByteOrAnswersFalse) {
  const fs::path dir = fs::temp_directory_path() / "whole_file_test";
  fs::create_directories(dir);
  // A NUL byte, CR LF and a 200000-byte tail show that reading is binary and never stops early.
  const std::string bytes = std::string("a\0b\r\n", 5) + std::string(200000, 'x');
  std::ofstream(dir / "f", std::ios::binary) << bytes;
  std::ofstream(dir / "empty", std::ios::binary);
  // The targets start non-empty, so a successful read must replace their old content.
  std::string text = "old";
  ASSERT_TRUE(win::ReadWholeFile((dir / "f").string(), text));
  EXPECT_EQ(text, bytes);
  std::vector<std::uint8_t> data{1};
  ASSERT_TRUE(win::ReadWholeFile((dir / "empty").string(), data));
  EXPECT_TRUE(data.empty());
  // A file of no size known beforehand is read to its end.
  ASSERT_TRUE(win::ReadWholeFile("/proc/self/status", text));
  EXPECT_NE(text.find("Name:"), std::string::npos);
  EXPECT_FALSE(win::ReadWholeFile((dir / "missing").string(), text));
  EXPECT_FALSE(win::ReadWholeFile(dir.string(), text)) << "a folder is no file";
  fs::remove_all(dir);
}

// Only a regular file opens; nothing else the path names makes the open wait.
TEST(WholeFile, OnlyARegularFileOpens) {
  const fs::path dir = fs::temp_directory_path() / "whole_file_regular_test";
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "f", std::ios::binary) << "bytes";
  std::FILE* file = win::OpenRegularFile((dir / "f").string());
  ASSERT_TRUE(file);
  char read[8] = {};
  EXPECT_EQ(std::fread(read, 1, sizeof read, file), 5u);
  std::fclose(file);
  {
    // UnwrittenFifo makes a named pipe that no one writes to; opening it for reading would block,
    // so readerWaited() staying false shows it was refused without waiting.
    const UnwrittenFifo fifo((dir / "pipe").string());
    ASSERT_TRUE(fifo.made());
    for (const std::string& path : {fifo.path(), dir.string(), std::string("/dev/null"), (dir / "missing").string()})
      EXPECT_EQ(win::OpenRegularFile(path), nullptr) << path;
    EXPECT_FALSE(fifo.readerWaited());
  }
  fs::remove_all(dir);
}

}  // namespace
