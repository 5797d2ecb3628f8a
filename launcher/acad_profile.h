#pragma once

#include <string>

// The launcher's registry layer: which host releases are installed, where, with
// what default support path, and the product's own host profile. Texts are code
// page 936. Each Get answers 1 and fills text, or 0.
int GetAcadCurVer(std::string& text, int code);
int GetAcadLocation(std::string& text, int code);
int GetDefaultSupportPath(std::string& text, int code);

// Makes the product profile's support path begin with the ProgramFolder: a profile
// that already holds it as an entry is left as it is; any other (new, lacking the
// folder, or too long to read) gets the folder followed by the default profile's
// path, or by the install folder's support and fonts folders. 1 when the profile
// holds the folder afterwards, 0 on any failure.
int CreateAcadProfile(int code, const std::string& profileName, const std::string& productKey,
                      const std::string& installFolder);
// An empty profile name prepares nothing: the host is then started without one.
void PrepareAcadProfile(int code, const std::string& profileName);
