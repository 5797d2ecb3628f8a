/*
 * Tests the ALLONF function and the OSPOP command against stored configuration entries. Entries
 * are written and read through acedSetCfg and acedGetCfg, and OSMODE is read back from the system
 * variable. Table tests rebuild the fixture after each case.
 */
#include <string>

#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/views/sysvars.h"
#include "tests/support/vok_host.h"

namespace {

class SwitchesTest : public VokHostTest {
 protected:
  static void SetEntry(const char* name, const char* value) { acedSetCfg(HostFromUtf8(name), HostFromUtf8(value)); }
  static std::string Entry(const char* name) {
    HostString value;
    return acedGetCfg(HostFromUtf8(name), value) == RTNORM ? HostToUtf8(value) : "<none>";
  }
};

// With entry 5 (bits 1 and 4), (allonf 1) and (allonf 3) answer nil and (allonf 2) answers T, so
// the answer is T when switch n's bit is clear. A second argument of nil sets the bit (0 becomes 4
// for switch 3) and T clears it. 3.9 counts as 3. Switch 9, 0 or nil all use bit 128.
TEST_F(SwitchesTest, AllonfAnswersThePreviousStateAndStoresTheChange) {
  const struct {
    const char* entry;  // nullptr: no entry
    const char* call;
    const char* answer;
    const char* stored;
  } cases[] = {
      {"5", "(allonf 1)", "nil", "5"},
      {"5", "(allonf 2)", "T", "5"},
      {"5", "(allonf 3)", "nil", "5"},
      {"5", "(allonf 9)", "T", "5"},
      {nullptr, "(allonf 4)", "T", "<none>"},
      {"", "(allonf 1)", "T", ""},
      {"0", "(allonf 3 nil)", "T", "4"},
      {"4", "(allonf 3 T)", "nil", "0"},
      {"0", "(allonf 3.9 nil)", "T", "4"},
      {"0", "(allonf 4 nil)", "T", "8"},
      {"0", "(allonf 9 nil)", "T", "128"},
      {"0", "(allonf 0 nil)", "T", "128"},
      {"0", "(allonf nil)", "T", "128"},
      {"128", "(allonf \"x\")", "nil", "0"},  // not a number: the text is the flag, on
      {"300", "(allonf 1 T)", "T", "44"},
      {"300", "(allonf 2 nil)", "T", "302"},
      {"7", "(allonf)", "nil", "7"},
  };
  for (const auto& c : cases) {
    // A null entry leaves the configuration without any ALLONF entry.
    if (c.entry) SetEntry("ALLONF", c.entry);
    EXPECT_EQ(Eval(c.call), c.answer) << c.entry << " " << c.call;
    EXPECT_EQ(Entry("ALLONF"), c.stored) << c.entry << " " << c.call;
    // TearDown and SetUp between cases, so each case starts like a separate test.
    TearDown();
    SetUp();
  }
}

TEST_F(SwitchesTest, TheEntryFollowsTheProductKey) {
  // The entry name is prefixed by APP_DATA's value, so the switch is stored under
  // AppData/VOK/ALLONF.
  Eval("(setq APP_DATA \"AppData/VOK/\")");
  EXPECT_EQ(Eval("(allonf 1 nil)"), "T");
  EXPECT_EQ(Entry("AppData/VOK/ALLONF"), "1");
}

short Osmode() {
  ResBuf value;
  acedGetVar(HostFromUtf8("OSMODE"), &value);
  return value.value.integer;
}

// OSPOP copies the stored OSMODE entry into the variable. A missing or empty entry, a negative
// one, or one past the short range leaves 3047.
TEST_F(SwitchesTest, OspopPutsTheSavedSnapModesBack) {
  const struct {
    const char* entry;
    short osmode;
  } cases[] = {{nullptr, 3047}, {"", 3047}, {"37", 37}, {"32767", 32767}, {"40000", 3047}, {"-1", 3047},
               // Read as the C run-time reads an integer: blanks, a sign, digits up to the first other character.
               {"12x", 12}, {" 37", 37}, {"+37", 37}, {"\t-0", 0}, {"x", 0}, {"99999999999", 3047}};
  for (const auto& c : cases) {
    if (c.entry) SetEntry("OSMODE", c.entry);
    EXPECT_EQ(HostRunCommand(HostFromUtf8("OSPOP")), RTNORM);
    EXPECT_EQ(Osmode(), c.osmode) << (c.entry ? c.entry : "none");
    TearDown();
    SetUp();
  }
}

TEST_F(SwitchesTest, OspopRunsFromACommandCall) {
  SetEntry("ALLONF", "0");
  SetEntry("OSMODE", "37");
  Eval("(command \"OSPOP\")");
  EXPECT_EQ(Osmode(), 37);
  SetEntry("OSMODE", "");
  // 'OSPOP runs transparently between the line's two points. The line still ends at (10 0), and
  // the empty entry gives 3047.
  Eval("(command \".line\" '(0 0) \"'OSPOP\" '(10 0) \"\")");
  EXPECT_EQ(Osmode(), 3047);
  EXPECT_EQ(Eval("(cdr (assoc 11 (entget (entlast))))"), "(10.0 0.0 0.0)");  // the line went on
}

// Global because the command lambda has no captures and must hand the value back to the test.
short osmodeInside = 0;

TEST_F(SwitchesTest, OspopRunsInsideACommand) {
  SetEntry("OSMODE", "512");
  // OSPOP run transparently inside another command must still set OSMODE from the entry, 512 here.
  acedAddCommand(HostFromUtf8("TEST"), HostFromUtf8("TESTLINE"), HostFromUtf8("TESTLINE"), ACRX_CMD_MODAL, [] {
    HostRunCommand(HostFromUtf8("'OSPOP"));
    osmodeInside = Osmode();
  });
  HostRunCommand(HostFromUtf8("TESTLINE"));
  EXPECT_EQ(osmodeInside, 512);
}

TEST_F(SwitchesTest, OspopGoesWithTheModule) {
  EXPECT_TRUE(HostCommandDefined(HostFromUtf8("OSPOP")));
  // Unloading the module must remove the OSPOP command with it.
  acedArxUnload(HostFromUtf8(TestModuleName()));
  EXPECT_FALSE(HostCommandDefined(HostFromUtf8("OSPOP")));
}

}  // namespace
