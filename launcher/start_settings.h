#pragma once

#include <optional>
#include <string>

// Start.ini in the ProgramFolder, section START_INFO, as the launcher reads and
// writes it. Texts are code page 936.
struct StartSettings {
  int profName = -1;
  std::optional<std::string> softInfoFile;  // an empty value counts as absent
  int downTime = 10;                        // unchecked; only the dialog's edit keeps 1 to 59
  std::string acadVer = "AutoCAD 2010";
};

constexpr int kMinDownTime = 1;
constexpr int kMaxDownTime = 59;
int ClampDownTime(int seconds);

std::string StartIniPath();  // native
StartSettings LoadStartSettingsFile();
bool SaveAcadVer(const std::string& versionText);
bool SaveDownTime(int seconds);
