// Registers the build's staged host stand-ins as installed releases in the
// registry file (WINREG_FILE, else the per-user file).
#include <cstdio>

#include "launcher/install_hosts.h"
#include "platform/win/registry.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <hosts-folder>\n", argv[0]);
    return 2;
  }
  bool ok = false;
  const auto releases = InstallHosts(argv[1], ok);
  if (!ok) {
    std::fprintf(stderr, "cannot write the registry file %s\n", win::RegistryFilePath().c_str());
    return 1;
  }
  for (const auto& release : releases) std::printf("installed host %s\n", release.c_str());
  return 0;
}
