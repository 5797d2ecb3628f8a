/*
 * Tests a file-backed registry. ParseRegistryText and FormatRegistryText turn .reg text into a key
 * tree and back unchanged, while the Reg* calls and RegistryGetString/RegistrySetString act on the
 * file named by the WINREG_FILE environment variable. Values the parser cannot read are kept as
 * REG_NONE with their raw text, so formatting the tree loses nothing. A file not in the expected
 * format is neither read nor replaced, and rewrites go through an atomic step so that a failed
 * rename leaves the old content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/win/atomic_file.h"
#include "platform/win/codepage.h"
#include "platform/win/registry.h"

using namespace win;

TEST(RegistryFile, RoundTripKeepsEscapesDwordsAndLinesItDoesNotRead) {
  // The hex value runs onto a second line after a trailing backslash, yet must format back to the
  // same two lines.
  const std::string text =
      "Windows Registry Editor Version 5.00\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\A]\r\n"
      "\"Path\"=\"C:\\\\x;\\\"q\\\"\"\r\n"
      "@=\"default\"\r\n"
      "\"Flag\"=dword:0000002a\r\n"
      "\"Bin\"=hex:01,02,\\\r\n  03\r\n"
      "\r\n";
  const auto tree = ParseRegistryText(text);
  ASSERT_TRUE(tree);
  ASSERT_EQ(tree->keys.size(), 1u);
  const auto& values = tree->keys[0].values;
  ASSERT_EQ(values.size(), 4u);
  // The quoted text unescapes a doubled backslash to one and \" to a quote.
  EXPECT_EQ(values[0].text, "C:\\x;\"q\"");
  EXPECT_EQ(values[1].name, "");
  // dword:0000002a is hexadecimal, giving 42.
  EXPECT_EQ(values[2].dword, 42u);
  EXPECT_EQ(values[3].type, REG_NONE);
  EXPECT_EQ(FormatRegistryText(*tree), text);
}

TEST(RegistryFile, HostileTextIsNeverMisread) {
  // Empty text and a REGEDIT4 header both yield no tree.
  EXPECT_FALSE(ParseRegistryText(""));
  EXPECT_FALSE(ParseRegistryText("REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n"));
  const auto tree = ParseRegistryText(
      "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"open=\"x\n\"k\"=dword:12\n\"e\"=\"\\q\"\n[\n");
  ASSERT_TRUE(tree);
  // Every value line in this text must be kept unread as REG_NONE, never given a type.
  for (const auto& value : tree->keys.at(0).values) EXPECT_EQ(value.type, REG_NONE) << value.raw;
}

// A line ending in a backslash with a blank line after it (or nothing) takes no
// continuation, and keeps taking none once the tree is written and read again.
TEST(RegistryFile, ABackslashBeforeABlankLineStaysItsOwnLine) {
  for (const std::string text : {
           "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\A]\r\nodd\\\r\n",
           "Windows Registry Editor Version 5.00\r\n\r\nodd\\\r\n\r\nnext\r\n[HKEY_CURRENT_USER\\A]\r\n"}) {
    const auto tree = ParseRegistryText(text);
    ASSERT_TRUE(tree);
    // Formatting and parsing again must reach a fixed point, so a trailing backslash never
    // swallows a following line on a later round.
    const auto again = ParseRegistryText(FormatRegistryText(*tree));
    ASSERT_TRUE(again);
    EXPECT_EQ(FormatRegistryText(*again), FormatRegistryText(*tree)) << text;
    EXPECT_EQ(again->keys.size(), 1u);
    EXPECT_EQ(again->preamble, tree->preamble);
  }
}

// A fresh registry file in a temporary folder for each test.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "registry-XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place and creates the folder, so it needs the writable buffer
    // that pattern.data() gives.
    root_ = ::mkdtemp(pattern.data());
    registry_ = root_ + "/registry.reg";
    ::setenv("WINREG_FILE", registry_.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  std::string root_;
  std::string registry_;
};

TEST_F(RegistryTest, ReportsByteCountsAndRefusesShortBuffers) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\T", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const UniqueRegKey closer(key);
  const std::string value = Utf8ToCp936("配置;x");  // 4 + 2 bytes in code page 936
  ASSERT_EQ(RegSetValueEx(key, "v", REG_SZ, reinterpret_cast<const unsigned char*>(value.c_str()),
                          static_cast<DWORD>(value.size() + 1)),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // Value names match regardless of case ('V' finds "v"), and null data asks only for the type and
  // size.
  EXPECT_EQ(RegQueryValueEx(key, "V", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_SZ);
  // The size counts the terminating null: 6 bytes of text plus 1 gives 7.
  EXPECT_EQ(size, 7u);
  unsigned char buffer[16];
  size = 6;
  // A 6-byte buffer cannot hold 7 bytes, so the call answers ERROR_MORE_DATA.
  EXPECT_EQ(RegQueryValueEx(key, "v", &type, buffer, &size), ERROR_MORE_DATA);
  size = sizeof buffer;
  ASSERT_EQ(RegQueryValueEx(key, "v", &type, buffer, &size), ERROR_SUCCESS);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size - 1), value);
  // RegistryGetString takes a full path whose root name may be in any case and returns the stored
  // code page 936 bytes as UTF-8.
  EXPECT_EQ(RegistryGetString("hkey_current_user\\software\\t", "v"), "配置;x");
}

TEST_F(RegistryTest, ReadAccessCannotWriteAndMissingKeysAreNotFound) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\None", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // Writing through RegistrySetString creates Software\R, so Software exists when it is opened
  // below.
  ASSERT_TRUE(RegistrySetString("HKEY_LOCAL_MACHINE\\Software\\R", "a", "1"));
  ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &key), ERROR_SUCCESS);
  const UniqueRegKey closer(key);
  const unsigned char data[4] = {1, 0, 0, 0};
  // A key opened with KEY_READ refuses writes even though the key exists.
  EXPECT_EQ(RegSetValueEx(key, "x", REG_DWORD, data, 4), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, AFileNotInTheFormatIsNeitherReadNorOverwritten) {
  // With non-registry content in the file, both write paths fail, and the first line must still be
  // intact afterwards.
  std::ofstream(registry_) << "not a registry\n";
  EXPECT_FALSE(RegistrySetString("HKEY_CURRENT_USER\\A", "b", "c"));
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "A", 0, KEY_ALL_ACCESS, &key), ERROR_BADDB);
  std::ifstream in(registry_);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "not a registry");
}

TEST_F(RegistryTest, AFailedRewriteKeepsTheOldFile) {
  ASSERT_TRUE(RegistrySetString("HKEY_CURRENT_USER\\A", "b", "old"));
  // Making the rename of the next atomic rewrite fail makes the second write fail, and the first
  // value stays readable.
  FailNextAtomicStep(AtomicStep::Rename);
  EXPECT_FALSE(RegistrySetString("HKEY_CURRENT_USER\\A", "b", "new"));
  EXPECT_EQ(RegistryGetString("HKEY_CURRENT_USER\\A", "b"), "old");
}
