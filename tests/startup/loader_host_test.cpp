// The start-up loader inside the host stand-in, loaded from a temporary program
// folder as the host loads the module that acad.rx names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/desktop/shell.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

namespace {

#if HOST_GEN == 15
const std::string kLoader = "zq2K.arx";
const std::string kSuffix = "2k";
#else
const std::string kLoader = "zq2K10.arx";
const std::string kSuffix = "2k10";
#endif

const Names kArchitecture = {"vok",     "Elkhorn", "Dunmore", "Copperly",  "Fenwick",
                             "Brimley", "Ashford", "Letterbay", "Barsmith"};
const Names kElectrical = {"vok",     "pib",     "Elkhorn", "Dunmore",   "Copperly",
                           "Fenwick", "Brimley", "Ashford", "Letterbay", "Barsmith"};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string UpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string SupportPath() {
  HostString path;
  if (acedGetEnv(HostFromUtf8("ACAD"), path) != RTNORM) return "<unset>";
  return HostToUtf8(path);
}

Names Loaded() {
  Names names;
  for (const auto& name : acedArxLoaded()) names.push_back(HostToUtf8(name));
  return names;
}

}  // namespace

class LoaderHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = MakeTestProgramFolder();
    ASSERT_FALSE(root_.empty());
    folder_ = root_;
    RemoveModules();
  }

  void TearDown() override {
    StopHost();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // Only the loader stays: a staged module of another generation must never be
  // loaded into this host, and the tests choose which modules exist.
  void RemoveModules() {
    for (const auto& entry : fs::directory_iterator(folder_))
      if (entry.path().extension() == ".arx" && entry.path().filename() != kLoader) fs::remove(entry.path());
  }

  // A new program folder below the temporary one, with the loader, Start.ini and
  // afteracaddoc.lsp.
  void UseSubfolder(const std::string& name) {
    const std::string folder = root_ + "/" + name;
    fs::create_directory(folder);
    for (const std::string& file : {kLoader, std::string("Start.ini"), std::string("afteracaddoc.lsp")})
      fs::copy_file(root_ + "/" + file, folder + "/" + file);
    folder_ = folder;
  }

  void WriteStartIni(const char* keys) {
    if (!keys) {
      fs::remove(folder_ + "/Start.ini");
      return;
    }
    std::ofstream(folder_ + "/Start.ini") << "[START_INFO]\r\n" << keys;
  }

  // A probe module under a module's file name.
  void AddModule(const std::string& fileName) {
    fs::copy_file(MODULE_PROBE, folder_ + "/" + fileName, fs::copy_options::overwrite_existing);
  }

  void StartHost(const std::string& release, const std::optional<std::string>& supportPath = {}) {
    StartTestHost(folder_, release);
    if (supportPath) acedSetEnv(HostFromUtf8("ACAD"), HostFromUtf8(*supportPath));
    HostOpenDocument();
    HostTakeArxLoadRequests();
    HostTakeShellRequests();
  }

  // Loads the loader as the host loads the module acad.rx names, with a drawing
  // open; requests_ gets the modules the loader asked the host for.
  void LoadLoader() {
    HostTakeArxLoadRequests();
    ASSERT_TRUE(acedArxLoad(HostFromUtf8(kLoader)));
    requests_ = HostTakeArxLoadRequests();
    ASSERT_FALSE(requests_.empty());
    requests_.erase(requests_.begin());
    HostRunPendingCommands();
    transcript_ += HostTakeTranscript();
  }

  void Start(const std::string& release = TestRelease(), const std::optional<std::string>& supportPath = {}) {
    StartHost(release, supportPath);
    LoadLoader();
  }

  void StopHost() {
    HostQuit();
    HostTakeTranscript();
    HostTakeArxLoadRequests();
    HostTakeShellRequests();
    transcript_.clear();
    requests_.clear();
  }

  // The printed value of a LISP expression in the current drawing.
  std::string Eval(const std::string& expression) {
    transcript_ += HostTakeTranscript();
    lisp::EvalSource(*curDoc()->lisp, HostFromUtf8("(prin1 " + expression + ")"), false);
    return HostTakeTranscript();
  }

  Names Paths(const Names& bases, const std::string& suffix) const {
    Names paths;
    for (const auto& base : bases) paths.push_back(folder_ + "/" + base + suffix + ".arx");
    return paths;
  }

  // What the probe modules printed at their load, in order.
  Names ProbeReports() const {
    Names reports;
    for (auto at = transcript_.find("[module "); at != std::string::npos; at = transcript_.find("[module ", at + 1))
      reports.push_back(transcript_.substr(at, transcript_.find(']', at) + 1 - at));
    return reports;
  }

  std::string root_;
  std::string folder_;
  Names requests_;
  std::string transcript_;
};

TEST_F(LoaderHostTest, ProfTypeComesFromStartIniBeforeAnyModuleLoads) {
  const struct {
    const char* startIni;  // keys of START_INFO; nullptr: no Start.ini
    const char* probe;     // the first module loaded, a probe; nullptr: none is
    const char* profType;
  } cases[] = {
      {"ProfName=1\r\nRunMode=1\r\n", "vok", "1"},
      {"ProfName=5\r\nRunMode=1\r\n", "vok", "5"},
      {"ProfName=3\r\nRunMode=0\r\n", "Barsmith", "3"},
      {"RunMode=0\r\n", "Barsmith", "-1"},
      {"", nullptr, "-1"},
      {nullptr, nullptr, "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startIni ? c.startIni : "no Start.ini");
    RemoveModules();
    WriteStartIni(c.startIni);
    if (c.probe) AddModule(c.probe + kSuffix + ".arx");
    Start();
    EXPECT_EQ(Eval("(list (type ProfType) ProfType)"), std::string("(INT ") + c.profType + ")");
    if (c.probe) {
      // The module found ProfType set and the folder on the support path.
      const Names reports = ProbeReports();
      ASSERT_FALSE(reports.empty()) << transcript_;
      EXPECT_EQ(reports[0].substr(0, reports[0].find(" ACAD=") + 6 + folder_.size() + 1),
                "[module " + std::string(c.probe) + kSuffix + ".arx ProfType=" + c.profType + " ACAD=" + folder_ +
                    ";");
    } else {
      EXPECT_EQ(requests_, Names{});
      EXPECT_EQ(Loaded(), Names{kLoader});
    }
    EXPECT_TRUE(HostCommandDefined(HostFromUtf8("GoHelp")));
    StopHost();
  }
}

TEST_F(LoaderHostTest, ModulesAreAskedForInOrderByProfNameAndRunMode) {
  const struct {
    const char* startIni;
    Names modules;
  } cases[] = {
      {"ProfName=1\r\nRunMode=0\r\n", kArchitecture},
      {"ProfName=1\r\nRunMode=1\r\n", {"vok", "Elkhorn", "Dunmore", "Fenwick", "Brimley", "Ashford", "Letterbay"}},
      {"ProfName=5\r\nRunMode=0\r\n", kElectrical},
      {"ProfName=5\r\n", {"vok", "pib", "Elkhorn", "Dunmore", "Fenwick", "Brimley", "Ashford", "Letterbay"}},
      {"ProfName=3\r\nRunMode=0\r\n", {"Barsmith"}},
      {"ProfName=3\r\nRunMode=2\r\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startIni);
    WriteStartIni(c.startIni);
    Start();
    EXPECT_EQ(requests_, Paths(c.modules, kSuffix));
    // None of them exists: every failed load is passed over, and the command follows.
    EXPECT_EQ(Loaded(), Names{kLoader});
    EXPECT_TRUE(HostCommandDefined(HostFromUtf8("GoHelp")));
    StopHost();
  }
}

TEST_F(LoaderHostTest, ModuleSuffixFollowsAcadver) {
  const std::pair<const char*, const char*> cases[] = {
      {"15.0", "2k"}, {"16.2", "2k4"}, {"17.2", "2k7"}, {"18.0", "2k10"}, {"19.0", ""},
  };
  WriteStartIni("ProfName=5\r\nRunMode=0\r\n");
  for (const auto& [release, suffix] : cases) {
    SCOPED_TRACE(release);
    Start(release);
    EXPECT_EQ(requests_, Paths(kElectrical, suffix));
    StopHost();
  }
}

TEST_F(LoaderHostTest, FailedLoadsArePassedOver) {
  WriteStartIni("ProfName=1\r\nRunMode=0\r\n");
  for (const char* base : {"vok", "Copperly", "Letterbay", "Barsmith"}) AddModule(base + kSuffix + ".arx");
  Start();
  EXPECT_EQ(requests_, Paths(kArchitecture, kSuffix));
  EXPECT_EQ(Loaded(), (Names{kLoader, "vok" + kSuffix + ".arx", "Copperly" + kSuffix + ".arx",
                             "Letterbay" + kSuffix + ".arx", "Barsmith" + kSuffix + ".arx"}));
  EXPECT_EQ(ProbeReports().size(), 4u) << transcript_;
  // The modules stay when the loader goes.
  ASSERT_TRUE(acedArxUnload(HostFromUtf8(kLoader)));
  EXPECT_EQ(Loaded(), (Names{"vok" + kSuffix + ".arx", "Copperly" + kSuffix + ".arx", "Letterbay" + kSuffix + ".arx",
                             "Barsmith" + kSuffix + ".arx"}));
}

TEST_F(LoaderHostTest, ModulesAlreadyLoadedAreNotAskedForAgain) {
  WriteStartIni("ProfName=1\r\nRunMode=0\r\n");
  // The host lists the module under another case than the loader's name for it.
  const std::string listed = UpperAscii("Elkhorn" + kSuffix + ".arx");
  AddModule(listed);
  StartHost(TestRelease());
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(listed)));
  LoadLoader();
  Names expected = kArchitecture;
  std::erase(expected, "Elkhorn");
  EXPECT_EQ(requests_, Paths(expected, kSuffix));
  EXPECT_EQ(Loaded(), (Names{listed, kLoader}));
}

TEST_F(LoaderHostTest, SupportPathGetsTheFolderInFrontAndLosesExactlyThatEntryAtUnload) {
  // {F} stands for the program folder, {U} for it in upper case.
  const std::string longEntry(6000, 'x');
  const struct {
    std::string before, loaded, unloaded;
  } cases[] = {
      {"/opt/a;/opt/b", "{F};/opt/a;/opt/b", "/opt/a;/opt/b"},
      {"", "{F}", ""},
      {"/opt/a;{F}", "/opt/a;{F}", "/opt/a"},
      {"/opt/a;{U};/opt/b", "/opt/a;{U};/opt/b", "/opt/a;/opt/b"},
      {"{F}2;/opt/a", "{F};{F}2;/opt/a", "{F}2;/opt/a"},
      {"/x{F};{F}/sub", "{F};/x{F};{F}/sub", "/x{F};{F}/sub"},
      {longEntry, "{F};" + longEntry, longEntry},
  };
  const auto expand = [&](const std::string& text) {
    return ReplaceAll(ReplaceAll(text, "{F}", folder_), "{U}", UpperAscii(folder_));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before.substr(0, 40));
    Start(TestRelease(), expand(c.before));
    EXPECT_EQ(SupportPath(), expand(c.loaded));
    ASSERT_TRUE(acedArxUnload(HostFromUtf8(kLoader)));
    EXPECT_EQ(SupportPath(), expand(c.unloaded));
    StopHost();
  }
}

TEST_F(LoaderHostTest, AfterAcadDocRunsInTheFirstDrawing) {
  Start();
  EXPECT_NE(transcript_.find("\x03\x03(load \"" + folder_ + "/afteracaddoc.lsp\")\n"), std::string::npos)
      << transcript_;
  EXPECT_NE(transcript_.find("Corvane V4.5 已就绪。"), std::string::npos) << transcript_;
  EXPECT_EQ(Eval("APP_DATA"), "\"AppData/VOK/\"");
}

TEST_F(LoaderHostTest, AfterAcadDocIsLoadedIntoEveryDrawingOpened) {
  // A file of the test's own, whose run shows in each drawing's own LISP.
  std::ofstream(folder_ + "/afteracaddoc.lsp") << "(setq after-doc-ran T)(princ \"\\n[ran]\")(princ)\n";
  const std::string load = "\x03\x03(load \"" + folder_ + "/afteracaddoc.lsp\")\n";
  Start();
  EXPECT_EQ(Eval("after-doc-ran"), "T");
  for (int i = 0; i < 2; ++i) {
    HostOpenDocument();
    HostRunPendingCommands();
    const std::string output = HostTakeTranscript();
    EXPECT_NE(output.find(load + "\n[ran]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[ran]"), output.rfind("[ran]")) << output;
    EXPECT_EQ(Eval("after-doc-ran"), "T");
  }

  ASSERT_TRUE(acedArxUnload(HostFromUtf8(kLoader)));
  HostOpenDocument();
  HostRunPendingCommands();
  EXPECT_EQ(HostTakeTranscript(), "");
  EXPECT_EQ(Eval("after-doc-ran"), "nil");
}

TEST_F(LoaderHostTest, AfterAcadDocPathIsEscapedForLisp) {
  // "癨" is a double-byte character whose trail byte in code page 936 is "\": the
  // folder that ends in it has no trailing separator to drop.
  UseSubfolder("项目 \"q\" 癨");
  Start();
  const std::string escaped = ReplaceAll(folder_, "\"", "\\\"");
  EXPECT_NE(transcript_.find("(load \"" + escaped + "/afteracaddoc.lsp\")"), std::string::npos) << transcript_;
  EXPECT_NE(transcript_.find("Corvane V4.5 已就绪。"), std::string::npos) << transcript_;
  EXPECT_EQ(Eval("APP_DATA"), "\"AppData/VOK/\"");
  // Start.ini was found there, and the modules are asked for there.
  EXPECT_EQ(requests_, Paths(kArchitecture, kSuffix));
  EXPECT_EQ(SupportPath().substr(0, folder_.size() + 1), folder_ + ";");
  ASSERT_TRUE(acedArxUnload(HostFromUtf8(kLoader)));
  EXPECT_EQ(SupportPath(), folder_ + "/Support;" + folder_ + "/Fonts");
}

TEST_F(LoaderHostTest, GoHelpOpensTheHelpFileAndGoesAtUnload) {
  Start();
  ASSERT_TRUE(HostCommandDefined(HostFromUtf8("GoHelp")));
  HostRunCommand(HostFromUtf8("GoHelp"));
  EXPECT_EQ(HostTakeShellRequests(), Names{"open " + folder_ + "/vok.chm"});
  ASSERT_TRUE(acedArxUnload(HostFromUtf8(kLoader)));
  EXPECT_FALSE(HostCommandDefined(HostFromUtf8("GoHelp")));
}
