/*
 * Tests the launcher's host-version table, its profile and command-line helpers, and how it reads
 * and rewrites Start.ini and acad.rx in the fixture's folder. The fixture tests follow one
 * pattern: seed a file with WriteText, call a loader or writer, then compare what ReadText
 * returns. The fault test sets ATOMIC_FILE_FAULT around each write, so the atomic writer fails at
 * a named step. It then checks that the old bytes and the folder listing are unchanged. The last
 * test builds a plain and a missing-file reference outcome for each rewrite, then hands every form
 * in user_file::kForms to CheckRewrite.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "launcher/acad_rx.h"
#include "launcher/host_versions.h"
#include "launcher/launcher_app.h"
#include "launcher/start_settings.h"
#include "tests/launcher/launcher_fixture.h"
#include "tests/support/user_file_forms.h"

TEST(HostVersions, CodesKeysTextsAndTokens) {
  const struct {
    int code;
    const char* key;
    const char* text;
    const char* token;
  } cases[] = {
      {15, "Software\\Autodesk\\AutoCAD\\R15.0", "AutoCAD 2000/2002", "zq2K"},
      {16, "Software\\Autodesk\\AutoCAD\\R16.0", "AutoCAD 2004", "zq2K4"},
      {17, "Software\\Autodesk\\AutoCAD\\R16.1", "AutoCAD 2005", "zq2K4"},
      {18, "Software\\Autodesk\\AutoCAD\\R16.2", "AutoCAD 2006", "zq2K4"},
      {19, "Software\\Autodesk\\AutoCAD\\R17.0", "AutoCAD 2007", "zq2K7"},
      {20, "Software\\Autodesk\\AutoCAD\\R17.1", "AutoCAD 2008", "zq2K7"},
      {22, "Software\\Autodesk\\AutoCAD\\R17.2", "AutoCAD 2009", "zq2K7"},
      {23, "Software\\Autodesk\\AutoCAD\\R18.0", "AutoCAD 2010", "zq2K10"},
      {24, "Software\\Autodesk\\AutoCAD\\R18.1", "AutoCAD 2011", "zq2K10"},
  };
  // ASSERT rather than EXPECT, so the loop below never indexes past either array; the table's rows
  // must come in HostVersions order.
  ASSERT_EQ(HostVersions().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& v = HostVersions()[i];
    EXPECT_EQ(v.code, cases[i].code);
    EXPECT_EQ(ReleaseKeyPath(v), cases[i].key);
    EXPECT_STREQ(v.listText, cases[i].text);
    EXPECT_EQ(AcadRxToken(v.code), cases[i].token);
  }
  // Code 21 lies between 20 and 22 in the table but has no entry, so the lookup gives null and the
  // token is empty.
  EXPECT_EQ(FindHostVersion(21), nullptr);
  EXPECT_EQ(AcadRxToken(21), "");
}

TEST(LauncherApp, ProfileNamesAndCommandLines) {
  EXPECT_EQ(ProfileNameOf(1), "CVVOK45");
  EXPECT_EQ(ProfileNameOf(5), "CVPIB45");
  // Only codes 1 and 5 are shown to have names; 3 gives "", and an empty profile drops the /p part
  // from the command line.
  EXPECT_EQ(ProfileNameOf(3), "");
  EXPECT_EQ(HostCommandLine("CVVOK45"), " /nologo /p CVVOK45 ");
  EXPECT_EQ(HostCommandLine(""), " /nologo ");
}

class StartFilesTest : public LauncherTest {};

TEST_F(StartFilesTest, AbsentSettingsTakeTheirDefaults) {
  const auto settings = LoadStartSettingsFile();
  // With no Start.ini in the folder, every field takes its default, -1 for profName.
  EXPECT_EQ(settings.profName, -1);
  EXPECT_EQ(settings.downTime, 10);
  EXPECT_EQ(settings.acadVer, "AutoCAD 2010");
  EXPECT_FALSE(settings.softInfoFile);
}

TEST_F(StartFilesTest, DownTimeIsTakenAsTheFileGivesIt) {
  // "abc" reads as 0 and -4 is kept as it stands, so the loader applies no range check to
  // DownTime.
  const std::pair<const char*, int> cases[] = {{"0", 0}, {"-4", -4}, {"abc", 0}, {"75", 75}, {"30", 30}};
  for (const auto& [text, seconds] : cases) {
    // Here the keys are present but empty, so softInfoFile is false and acadVer is "", not the
    // defaults that an absent file gives.
    WriteText("Start.ini", std::string("[START_INFO]\r\nDownTime=") + text + "\r\nSoftInfoFile=\r\nAcadVer=\r\n");
    const auto settings = LoadStartSettingsFile();
    EXPECT_EQ(settings.downTime, seconds) << text;
    EXPECT_FALSE(settings.softInfoFile);
    EXPECT_EQ(settings.acadVer, "");
  }
}

TEST_F(StartFilesTest, WritingKeepsTheInstallationsLines) {
  WriteText("Start.ini", "; setup\r\n[START_INFO]\r\nProfName=5\r\nRunMode=0\r\n");
  ASSERT_TRUE(SaveAcadVer("AutoCAD 2006"));
  ASSERT_TRUE(SaveDownTime(12));
  // The leading comment and existing keys stay in place; new keys are appended in call order, each
  // ending in CRLF.
  EXPECT_EQ(ReadText("Start.ini"),
            "; setup\r\n[START_INFO]\r\nProfName=5\r\nRunMode=0\r\nAcadVer=AutoCAD 2006\r\nDownTime=12\r\n");
}

TEST_F(StartFilesTest, AcadRxHoldsOnlyTheToken) {
  WriteText("acad.rx", "old content\nsecond line\n");
  ASSERT_TRUE(WriteAcadRx(17));
  // Code 17 replaces all old content with its token; code 21 has no token, so the file is emptied
  // rather than left as it was.
  EXPECT_EQ(ReadText("acad.rx"), "zq2K4");
  ASSERT_TRUE(WriteAcadRx(21));
  EXPECT_EQ(ReadText("acad.rx"), "");
}

// The launcher's rewrites of its files.
const struct {
  // Name inside the fixture folder of the file that write changes; both tests below compare this
  // file before and after the call.
  const char* file;
  bool (*write)();
} kRewrites[] = {
    {"Start.ini", [] { return SaveAcadVer("AutoCAD 2006"); }},
    {"Start.ini", [] { return SaveDownTime(12); }},
    {"acad.rx", [] { return WriteAcadRx(23); }},
};

// Each of the launcher's rewrites, failed at every step of the atomic writer:
// the call answers failure, the file keeps every byte, no temporary file is left.
TEST_F(StartFilesTest, AFailedRewriteKeepsTheOldFile) {
  WriteText("Start.ini", "; setup\r\n[START_INFO]\r\nProfName=5\r\nDownTime=3\r\nAcadVer=AutoCAD 2004\r\n");
  WriteText("acad.rx", "zq2K");
  // Full paths are collected, so a temporary file left behind by a failed step changes the set.
  const auto listing = [this] {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.insert(entry.path().string());
    return names;
  };
  const auto files = listing();
  for (const auto& rewrite : kRewrites) {
    const std::string before = ReadText(rewrite.file);
    // Each step name goes through the environment; it is unset right after, so the comparisons and
    // the next rewrite run without a fault.
    for (const char* step : {"create-temp", "write", "flush", "close", "rename"}) {
      SCOPED_TRACE(std::string(rewrite.file) + " at " + step);
      ::setenv("ATOMIC_FILE_FAULT", step, 1);
      EXPECT_FALSE(rewrite.write());
      ::unsetenv("ATOMIC_FILE_FAULT");
      EXPECT_EQ(ReadText(rewrite.file), before);
      EXPECT_EQ(listing(), files);
    }
  }
}

// Each of the launcher's rewrites on each form the file may take: the rewrite goes
// where an in-place write would, and what the user set on the file stays.
TEST_F(StartFilesTest, ARewriteKeepsWhatTheUserSetOnTheFile) {
  // The read-only rows run as an ordinary user, who must reach the program folder.
  namespace fs = std::filesystem;
  fs::permissions(root_, fs::perms::group_exec | fs::perms::others_exec, fs::perm_options::add);
  // Clears the folder and rewrites the same two files, so each outcome starts from identical
  // content.
  const auto install = [this] {
    for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
    WriteText("Start.ini", "; setup\r\n[START_INFO]\r\nProfName=5\r\nDownTime=3\r\nAcadVer=AutoCAD 2004\r\n");
    WriteText("acad.rx", "zq2K");
  };
  int round = 0;
  for (const auto& rewrite : kRewrites) {
    SCOPED_TRACE(rewrite.file);
    const fs::path path = fs::path(folder_) / rewrite.file;
    // plain is a normal rewrite and missing is one whose target was deleted first; missing.written
    // records whether the call created the file.
    user_file::Outcome plain{}, missing{};
    install();
    plain.answer = rewrite.write();
    plain.bytes = user_file::Bytes(path);
    plain.written = true;
    install();
    fs::remove(path);
    missing.answer = rewrite.write();
    missing.bytes = user_file::Bytes(path);
    missing.written = missing.bytes.has_value();
    for (const user_file::Form form : user_file::kForms) {
      install();
      // round gives every form of every rewrite its own new directory under root_.
      const fs::path elsewhere = fs::path(root_) / ("elsewhere" + std::to_string(round++));
      fs::create_directories(elsewhere);
      user_file::CheckRewrite(form, path, elsewhere, rewrite.write, plain, missing);
    }
  }
}
