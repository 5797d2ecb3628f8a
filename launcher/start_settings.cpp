#include "launcher/start_settings.h"

#include <algorithm>

#include "launcher/program_folder.h"
#include "platform/win/profile_strings.h"

namespace {
constexpr const char* kSection = "START_INFO";
}

int ClampDownTime(int seconds) { return std::clamp(seconds, kMinDownTime, kMaxDownTime); }

std::string StartIniPath() { return NativePath(ProgramFolder() + "\\Start.ini"); }

StartSettings LoadStartSettingsFile() {
  const auto path = StartIniPath();
  StartSettings settings;
  settings.profName = win::GetPrivateProfileInt(kSection, "ProfName", -1, path);
  auto info = win::GetPrivateProfileString(kSection, "SoftInfoFile", "", path);
  if (!info.empty()) settings.softInfoFile = std::move(info);
  // Taken as it stands: 0 starts at the first tick, and a negative value is how
  // the automatic start is turned off (the countdown never reaches 0).
  settings.downTime = win::GetPrivateProfileInt(kSection, "DownTime", 10, path);
  settings.acadVer = win::GetPrivateProfileString(kSection, "AcadVer", "AutoCAD 2010", path);
  return settings;
}

bool SaveAcadVer(const std::string& versionText) {
  return win::WritePrivateProfileString(kSection, "AcadVer", versionText, StartIniPath());
}

bool SaveDownTime(int seconds) {
  return win::WritePrivateProfileString(kSection, "DownTime", std::to_string(seconds), StartIniPath());
}
