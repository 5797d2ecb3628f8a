#pragma once

#include <gtest/gtest.h>

#include <string>

// A fresh temporary ProgramFolder and registry file for each test. Texts are UTF-8
// at this edge; the launcher's own are code page 936.
class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Registers a release as an installer and a user who ran it would: CurVer in the
  // release's hive, AcadLocation, and (unless empty) the default profile's path.
  void Install(const std::string& releaseKey, bool localMachine, const std::string& location,
               const std::string& defaultSupportPath = "", const std::string& defaultProfile = "<<Unnamed Profile>>");
  std::string ReadText(const std::string& name) const;  // a file of the ProgramFolder
  void WriteText(const std::string& name, const std::string& text) const;
  std::string ProfileValue(const std::string& releaseKey, const std::string& profile, const std::string& name) const;

  std::string root_;
  std::string folder_;  // native ProgramFolder
  std::string registry_;
};
