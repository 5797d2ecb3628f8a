/*
 * Answers the application's registry key and start-up command line from the host's current
 * options, converted from UTF-8.
 */
#include "platform/host/application.h"

#include "platform/host/host_control.h"
#include "platform/win/registry.h"

HostString acrxProductKey() {
  const auto key = win::HostProductKey(HostCurrentOptions().release);
  return key ? HostFromUtf8(*key) : HostString();
}

HostString acedAppCommandLine() { return HostFromUtf8(HostCurrentOptions().commandLine); }
