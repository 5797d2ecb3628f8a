/*
 * Records each alert's text in order; HostTakeAlerts returns every alert recorded so far and
 * empties the record.
 */
#include "platform/host/desktop/alerts.h"

#include <utility>

#include "platform/host/host_control.h"
#include "platform/host/resbuf.h"

namespace {
std::vector<std::string> recorded;
}

int acedAlert(HostStringView text) {
  recorded.push_back(HostToUtf8(text));
  return RTNORM;
}

std::vector<std::string> HostTakeAlerts() { return std::exchange(recorded, {}); }
