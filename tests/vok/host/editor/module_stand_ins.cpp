// What the filter tests take from the rest of the module: the edition, the
// feature switches and a help that records what it was asked for.
#include <string>
#include <vector>

#include "vok/host/command_help.h"
#include "vok/host/feature_switches.h"

int ProductKind = 1;
FeatureSwitchSet FeatureSwitches;
std::vector<std::string> HelpRequests;

int ShowCommandHelp(HostStringView command) {
  HelpRequests.push_back(HostToUtf8(command));
  return 1;
}
