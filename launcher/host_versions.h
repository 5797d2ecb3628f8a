#pragma once

#include <span>
#include <string>

// HostVersionCode: the launcher's code of a host release (there is no code 21).
// Texts are code page 936, as everywhere in the launcher.
struct HostVersionInfo {
  int code;
  const char* releaseKey;        // "R16.1": the key below Software\Autodesk\AutoCAD
  const char* listText;          // shown in the dialog's list
  bool productKeyInLocalMachine; // else in the current user's hive
  const char* startUpDialogValue;
};

// In the order the dialog offers them.
std::span<const HostVersionInfo> HostVersions();
const HostVersionInfo* FindHostVersion(int code);

// "Software\Autodesk\AutoCAD\R16.1" for code 17.
std::string ReleaseKeyPath(const HostVersionInfo& version);

// "CVVOK45" for product variant 1, "CVPIB45" for 5, empty for any other.
std::string ProfileNameOf(int productVariant);
