/*
 * Runs the whole start chain once for each known release. It copies the built ProgramFolder into a
 * fresh temporary root, removes acad.rx and points the registry at a new file, then sets DownTime
 * and AcadVer in Start.ini and runs the install-hosts script. Finally it pipes one Lisp line into
 * CvStart and checks the transcript, the acad.rx token and the profile's support path. Releases
 * not listed in CHAIN_RELEASES are skipped.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/win/codepage.h"
#include "platform/win/profile_strings.h"
#include "platform/win/registry.h"

namespace fs = std::filesystem;

namespace {

// The releases the build produced, supplied as a macro.
const char* const kReleases[] = {CHAIN_RELEASES};

struct Release {
  const char* release;
  const char* listText;
  const char* token;
};

const Release kKnown[] = {
    {"15.0", "AutoCAD 2000/2002", "zq2K"},
    {"16.2", "AutoCAD 2006", "zq2K4"},
    {"17.2", "AutoCAD 2009", "zq2K7"},
    {"18.0", "AutoCAD 2010", "zq2K10"},
};

bool Built(const Release& release) {
  for (const char* r : kReleases)
    if (std::string(r) == release.release) return true;
  return false;
}

// Lets gtest print a parameter as its release number.
void PrintTo(const Release& release, std::ostream* out) { *out << release.release; }

// Collects the command's standard output until fread returns 0; a failed popen gives an empty
// string, and the exit status is not checked.
std::string RunShell(const std::string& command) {
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ::pclose(pipe);
  }
  return output;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

class StartChainTest : public ::testing::TestWithParam<Release> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "chain-XXXXXX").string();
    root_ = ::mkdtemp(pattern.data());
    folder_ = root_ / "ProgramFolder";
    fs::copy(VOK_PROGRAM_FOLDER, folder_, fs::copy_options::recursive);
    // Removed so that the token read at the end can only come from this run.
    fs::remove(folder_ / "acad.rx");
    ::setenv("WINREG_FILE", (root_ / "registry.reg").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  fs::path folder_;
};

TEST_P(StartChainTest, UnattendedLauncherStartsTheSuiteInTheHost) {
  const Release& release = GetParam();
  if (!Built(release)) GTEST_SKIP() << "host generation not built";

  const std::string ini = (folder_ / "Start.ini").string();
  ASSERT_TRUE(win::WritePrivateProfileString("START_INFO", "DownTime", "1", ini));
  ASSERT_TRUE(win::WritePrivateProfileString("START_INFO", "AcadVer", release.listText, ini));
  const std::string install =
      RunShell(std::string("'") + VOK_SOURCE_DIR + "/scripts/install-hosts' '" + VOK_BINARY_DIR + "'");
  EXPECT_NE(install.find(std::string("installed host ") + release.release), std::string::npos) << install;

  // The host's console reads the line after the start chain ran.
  const std::string transcript = RunShell("printf '(princ (if (and TEXT_TAB TTFSEL) \"Letterbay ready\"))\\n' | '" +
                                          (folder_ / "CvStart").string() + "' 2>&1");

  // Every built release is installed and listed.
  for (const Release& other : kKnown) {
    if (Built(other)) {
      EXPECT_NE(transcript.find(other.listText), std::string::npos) << transcript;
    }
  }
  // The "  > " mark shows which listed release is selected.
  EXPECT_NE(transcript.find(std::string("  > ") + release.listText), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("离启动还有 1 秒"), std::string::npos) << transcript;
  EXPECT_EQ(ReadFile(folder_ / "acad.rx"), release.token);

  const auto general = win::HostProfileGeneralKey(release.release, "CVVOK45");
  ASSERT_TRUE(general);
  const auto supportPath = win::RegistryGetString(*general, "ACAD");
  ASSERT_TRUE(supportPath);
  // The support path must begin with the folder followed by ';', not merely with the folder's
  // text.
  EXPECT_EQ(supportPath->substr(0, folder_.string().size() + 1), folder_.string() + ";");

  // The loader had the per-drawing file loaded, and the file ran in the drawing.
  EXPECT_NE(transcript.find("(load \"" + folder_.string() + "/afteracaddoc.lsp\")"), std::string::npos)
      << transcript;
  EXPECT_NE(transcript.find("Corvane V4.5 已就绪。"), std::string::npos) << transcript;
  // The font-settings module was loaded and defined its functions in the drawing.
  EXPECT_NE(transcript.find("Letterbay ready"), std::string::npos) << transcript;
}

INSTANTIATE_TEST_SUITE_P(Releases, StartChainTest, ::testing::ValuesIn(kKnown),
                         [](const auto& info) { return std::string("R") + info.param.token; });
