#pragma once

#include <string>
#include <vector>

// What an installer of the host writes, for the host stand-ins staged by the build
// (hostsFolder/<release>/acad.exe): per release its current product key (in both
// hives), its install location and a default profile with a support path. Running
// it again changes nothing; a default profile's existing support path is kept.
// Answers the releases registered, or nothing when the registry file could not be
// written.
std::vector<std::string> InstallHosts(const std::string& hostsFolder, bool& ok);
