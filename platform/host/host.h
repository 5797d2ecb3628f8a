#pragma once

#include <string>

#include "platform/host/text.h"

// The stand-in host's own life cycle, for the host program and for tests.
struct HostOptions {
  std::string release = "18.0";  // ACADVER
  std::string programFolder;     // working folder; empty: the current folder
  std::string profile;           // /p
  std::string commandLine;       // as the system handed it over, program first
  std::string hostFolder;        // the host program's own folder
  bool batch = false;            // /b: an input request with an empty queue answers Esc
  bool echo = true;              // command-line output to standard output
};

HOST_API void HostStart(const HostOptions& options);
// Pre-quit message, drawings closed, plug-ins unloaded, state cleared, in the host's order.
HOST_API void HostQuit();
HOST_API const HostOptions& HostCurrentOptions();
// The command line the host reports as its own (tests set it without restarting).
HOST_API void HostSetCommandLine(const std::string& text);
