/*
 * Checks how drive-letter paths reach the native file system through the CADHOST_DRIVES table, and
 * how file lookup walks the support path. Each test gets a fresh program folder holding Proj/Sub
 * Dir/A.sld, with D mapped to it and e mapped to a folder that does not exist. TearDown clears the
 * table and deletes the folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/host/config.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/paths.h"
#include "tests/support/vok_host.h"

namespace fs = std::filesystem;

namespace {

class Paths : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTestProgramFolder();
    fs::create_directories(root_ + "/Proj/Sub Dir");
    std::ofstream(root_ + "/Proj/Sub Dir/A.sld") << "x";
    ::setenv("CADHOST_DRIVES", ("D=" + root_ + ";e=/nowhere").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("CADHOST_DRIVES");
    fs::remove_all(root_);
  }
  std::string root_;
};

TEST_F(Paths, WindowsPathsMapThroughTheDriveTable) {
  struct Case {
    const char* given;
    std::string native;
  } cases[] = {
      {"D:\\Proj\\Sub Dir\\A.sld", root_ + "/Proj/Sub Dir/A.sld"},
      {"d:/proj/sub dir/a.SLD", root_ + "/Proj/Sub Dir/A.sld"},  // matched without regard to case
      {"D:\\Proj\\new.sld", root_ + "/Proj/new.sld"},           // a new file keeps its name
      {"D:\\", root_ + "/"},
  };
  // Existing folders and files are matched without regard to case, while a name that does not
  // exist is kept as written.
  for (const Case& c : cases) EXPECT_EQ(NativePathFromUtf8(c.given), c.native) << c.given;
  EXPECT_TRUE(HostFileExists(HostFromUtf8("d:\\PROJ\\SUB DIR\\a.sld")));
  EXPECT_FALSE(HostFileExists(HostFromUtf8("Q:\\Proj\\Sub Dir\\A.sld")));  // unmapped drive
}

TEST_F(Paths, FindFileSearchesTheSupportPath) {
  StartTestHost(root_, TestRelease());
  HostOpenDocument();
  // The first support entry does not exist and is skipped; the second is a drive path mapped
  // through the table without regard to case.
  acedSetEnv(HostFromUtf8("ACAD"), HostFromUtf8("/nowhere;D:\\proj\\sub dir"));
  HostString found;
  ASSERT_EQ(acedFindFile(HostFromUtf8("a.sld"), found), RTNORM);
  EXPECT_EQ(HostToUtf8(found), root_ + "/Proj/Sub Dir/A.sld");
  EXPECT_EQ(acedFindFile(HostFromUtf8("missing.sld"), found), RTERROR);
  // A full path is checked as given, and an empty name fails.
  EXPECT_EQ(acedFindFile(HostFromUtf8("D:\\proj\\sub dir\\A.SLD"), found), RTNORM);
  EXPECT_EQ(acedFindFile(HostFromUtf8(""), found), RTERROR);
  HostQuit();
}

TEST_F(Paths, HostFontsFolderIsOnTheDefaultSupportPath) {
  // The font is placed before the host starts and is found without setting any support path.
  fs::create_directories(root_ + "/Fonts");
  std::ofstream(root_ + "/Fonts/made.shx") << "x";
  StartTestHost(root_, TestRelease());
  HostOpenDocument();
  HostString found;
  ASSERT_EQ(acedFindFile(HostFromUtf8("made.shx"), found), RTNORM);
  EXPECT_EQ(HostToUtf8(found), root_ + "/Fonts/made.shx");
  HostQuit();
}

}  // namespace
