/*
 * Checks the startup loader's pure rules: which modules load for a ProfName and run mode, the host
 * suffix taken from a release string, a module file's kind from its extension, and the LISP
 * expression that loads a file.
 */
#include <gtest/gtest.h>

#include "startup/loader_rules.h"

using Names = std::vector<std::string>;

TEST(StartupModules, FollowProfNameAndRunMode) {
  const struct {
    int profName, runMode;
    Names modules;
  } cases[] = {
      {1, 0, {"vok", "Elkhorn", "Dunmore", "Copperly", "Fenwick", "Brimley", "Ashford", "Letterbay", "Barsmith"}},
      {1, 1, {"vok", "Elkhorn", "Dunmore", "Fenwick", "Brimley", "Ashford", "Letterbay"}},
      {5, 0, {"vok", "pib", "Elkhorn", "Dunmore", "Copperly", "Fenwick", "Brimley", "Ashford", "Letterbay", "Barsmith"}},
      {5, -1, {"vok", "pib", "Elkhorn", "Dunmore", "Fenwick", "Brimley", "Ashford", "Letterbay"}},
      {3, 0, {"Barsmith"}},
      {-1, 0, {"Barsmith"}},
      {-1, -1, {}},
  };
  // The table shows that ProfName 5 adds "pib" after "vok", a nonzero run mode drops "Copperly"
  // and "Barsmith", and ProfName 3 or -1 leaves only "Barsmith" at run mode 0.
  for (const auto& c : cases)
    EXPECT_EQ(StartupModules(c.profName, c.runMode), c.modules) << c.profName << "/" << c.runMode;
}

TEST(HostSuffix, IntegerPartOfTheFirstFourCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"15.0", "2k"}, {"15.06", "2k"}, {"16.2s", "2k4"}, {"16.2s (LMS Tech)", "2k4"}, {"17.2", "2k7"},
      {"18.1", "2k10"}, {"18.0s (LMS Tech)", "2k10"}, {"19.0", ""}, {"14.0", ""}, {"", ""}, {"abc", ""},
      {"nan", ""}, {"1e99", ""}, {"180", ""},
  };
  // "15.06" is cut to "15.0" and "16.2s (LMS Tech)" to "16.2", so text after the number never
  // changes the suffix.
  for (const auto& [version, suffix] : cases) EXPECT_EQ(HostSuffix(version), suffix) << version;
}

TEST(ModuleFileKind, ByExtensionWithoutCase) {
  const std::pair<const char*, int> cases[] = {
      {"afteracaddoc.lsp", 1}, {"vok2k4.ARX", 2}, {"a.b.vlx", 3}, {"x.Fas", 4}, {"drawing.dwg", 0},
      {"noextension", 0}, {"trailingdot.", 0}, {"", 0},
  };
  // Only the last extension counts, so "a.b.vlx" is kind 3.
  for (const auto& [name, kind] : cases) EXPECT_EQ(ModuleFileKind(name), kind) << name;
}

TEST(LispLoadExpression, ForwardSlashesAndEscapedForALispString) {
  EXPECT_EQ(LispLoadExpression("D:\\P\\X\\", "afteracaddoc.lsp"), "(load \"D:/P/X/afteracaddoc.lsp\")\n");
  EXPECT_EQ(LispLoadExpression("/opt/a \"b\"/", "x.lsp"), "(load \"/opt/a \\\"b\\\"/x.lsp\")\n");
  EXPECT_EQ(LispLoadExpression("/a\nb/", "x.lsp"), "(load \"/a\\nb/x.lsp\")\n");
}
