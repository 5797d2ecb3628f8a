/*
 * A fixed table of known host releases, in the order the dialog lists them, with lookups by code
 * and the registry and profile names derived from an entry.
 */
#include "launcher/host_versions.h"

#include <array>

namespace {

constexpr std::array<HostVersionInfo, 9> kVersions{{
    {15, "R15.0", "AutoCAD 2000/2002", true, "NoStartUpDialog"},
    {16, "R16.0", "AutoCAD 2004", false, "UseStartUpDialog"},
    {17, "R16.1", "AutoCAD 2005", false, "UseStartUpDialog"},
    {18, "R16.2", "AutoCAD 2006", false, "UseStartUpDialog"},
    {19, "R17.0", "AutoCAD 2007", false, "UseStartUpDialog"},
    {20, "R17.1", "AutoCAD 2008", false, "UseStartUpDialog"},
    {22, "R17.2", "AutoCAD 2009", false, "UseStartUpDialog"},
    {23, "R18.0", "AutoCAD 2010", false, "UseStartUpDialog"},
    {24, "R18.1", "AutoCAD 2011", false, "UseStartUpDialog"},
}};

}  // namespace

std::span<const HostVersionInfo> HostVersions() { return kVersions; }

// Linear scan; nullptr for a code not in the table, such as 21.
const HostVersionInfo* FindHostVersion(int code) {
  for (const auto& version : kVersions)
    if (version.code == code) return &version;
  return nullptr;
}

std::string ReleaseKeyPath(const HostVersionInfo& version) {
  return std::string("Software\\Autodesk\\AutoCAD\\") + version.releaseKey;
}

std::string ProfileNameOf(int productVariant) {
  // Any variant but 1 or 5 gives an empty name, which HostCommandLine turns into no /p option.
  if (productVariant == 1) return "CVVOK45";
  if (productVariant == 5) return "CVPIB45";
  return {};
}
