/*
 * Starts the host by hand in each test, so a test can pick the release, create the NEW.MAK marker
 * or set ProfType before the module loads. Start opens a document, runs optional LISP, loads the
 * module and drops the start-up transcript. Run evaluates in the current document and returns what
 * was printed, and Printed wraps an expression in prin1. TearDown quits the host and drains the
 * transcript and command tokens before it removes the test folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

namespace fs = std::filesystem;

namespace {

// A host with the module loaded by hand, so that each test chooses the release,
// the marker file and ProfType first.
class ModuleStart : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = MakeTestProgramFolder(); }
  void TearDown() override {
    HostQuit();
    HostTakeTranscript();
    HostTakeCommandTokens();
    fs::remove_all(folder_);
  }

  // An ASSERT_TRUE failure here returns only from Start, and the calling test keeps running.
  void Start(const std::string& release, const std::string& lispBeforeLoad = "") {
    StartTestHost(folder_, release);
    HostOpenDocument();
    if (!lispBeforeLoad.empty()) Run(lispBeforeLoad);
    ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
    HostTakeTranscript();
  }

  static std::string Run(const std::string& source) {
    // Evaluates in the current document's interpreter, so a Run after host-open-drawing or
    // host-activate-drawing sees that drawing's variables.
    lisp::EvalSource(*curDoc()->lisp, HostFromUtf8(source), false);
    return HostTakeTranscript();
  }

  static std::string Printed(const std::string& expression) { return Run("(prin1 " + expression + ")"); }

  std::string folder_;
};

TEST_F(ModuleStart, FirstDrawingOnlySeesFirstAndNewMak) {
  std::ofstream(folder_ + "/NEW.MAK") << "";
  Start(TestRelease());
  // _first and new_mak are set only in the drawing that was open when the module loaded.
  EXPECT_EQ(Printed("_first"), "T");
  EXPECT_EQ(Printed("new_mak"), "T");
  Run("(host-open-drawing)");
  EXPECT_EQ(Printed("_first"), "nil");
  EXPECT_EQ(Printed("new_mak"), "nil");
  Run("(host-activate-drawing 0)");
  EXPECT_EQ(Printed("_first"), "T");  // the first drawing keeps its own value
}

TEST_F(ModuleStart, NewMakNeedsTheMarkerAtStartUp) {
  Start(TestRelease());
  EXPECT_EQ(Printed("_first"), "T");
  EXPECT_EQ(Printed("new_mak"), "nil");
  // The marker counts only at start-up: creating it later leaves new_mak nil, even in a new
  // drawing.
  std::ofstream(folder_ + "/NEW.MAK") << "";
  Run("(host-open-drawing)");
  EXPECT_EQ(Printed("new_mak"), "nil");
}

TEST_F(ModuleStart, MenuCommandsFollowTheHostVersion) {
  struct Case {
    const char* release;
    const char* load;
    const char* unload;
  } cases[] = {
      {"16.1", ".menuload", ".menuunload"},
      {"16.2", ".menuload", ".cuiunload"},
      {"18.0", ".menuload", ".cuiunload"},
      {"18.0s (LMS Tech)", ".menuload", ".cuiunload"},
      {"20.0", ".cuiload", ".cuiunload"},
  };
  for (const Case& c : cases) {
    Start(c.release);
    HostRunPendingCommands();
    HostTakeTranscript();
    EXPECT_EQ(HostTakeCommandTokens(), (std::vector<std::string>{c.load, "vok.mnu"})) << c.release;
    HostQuit();
    EXPECT_EQ(HostTakeCommandTokens(), (std::vector<std::string>{c.unload, "vok.mnu"})) << c.release;
    HostTakeTranscript();
  }
}

TEST_F(ModuleStart, ConfigurationEntryPerProductKind) {
  struct Case {
    const char* profType;
    const char* key;
  } cases[] = {
      {"1", "AppData/VOK/CFG"},
      {"5", "AppData/PIB/CFG"},
      {"3", "CFG"},
      {"5.7", "AppData/PIB/CFG"},  // a real is truncated
  };
  for (const Case& c : cases) {
    // The entry is written before ProfType is set and the module loads, so the load's effect on it
    // can be seen.
    StartTestHost(folder_, TestRelease());
    acedSetCfg(HostFromUtf8(c.key), HostFromUtf8("old"));
    HostOpenDocument();
    Run(std::string("(setq ProfType ") + c.profType + ")");
    ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
    HostString value;
    ASSERT_EQ(acedGetCfg(HostFromUtf8(c.key), value), RTNORM);
    // The 8-bit generation 15 host leaves the entry alone.
    EXPECT_EQ(HostToUtf8(value), HOST_GEN == 15 ? "old" : "") << c.profType;
    HostQuit();
  }
}

TEST_F(ModuleStart, ProductKindOtherThanAnIntegerIsUnset) {
  // A text ProfType selects no edition: no configuration folder prefix.
  StartTestHost(folder_, TestRelease());
  acedSetCfg(HostFromUtf8("CFG"), HostFromUtf8("old"));
  HostOpenDocument();
  Run("(setq ProfType \"5\")");
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  HostString value;
  acedGetCfg(HostFromUtf8("CFG"), value);
  EXPECT_EQ(HostToUtf8(value), HOST_GEN == 15 ? "old" : "");
}

TEST_F(ModuleStart, UnloadLeavesNoFunctionsOrReactors) {
  Start(TestRelease());
  EXPECT_EQ(Printed("(vo_th)"), "\"" + folder_ + "/" + TestModuleName() + "\"");
  ASSERT_TRUE(acedArxUnload(HostFromUtf8(TestModuleName())));
  EXPECT_TRUE(acedArxLoaded().empty());
  // After unloading, no module remains loaded and calling vo_th prints an error.
  EXPECT_NE(Run("(vo_th)").find("; 错误"), std::string::npos);
}

}  // namespace
