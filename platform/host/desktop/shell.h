#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/text.h"

// The shell's "execute" of a file (open a document with its viewer). There are no
// viewers here: the request is recorded, and answered as the shell would answer it
// for an existing file (instance value above 32) or a missing one (2, not found).
struct ShellExecuteInfo {
  std::uint32_t mask = 0;
  void* window = nullptr;
  HostString verb;
  HostString file;
  HostString parameters;
  HostString directory;
  int show = 0;
  std::intptr_t instApp = 0;  // set by the call
};

HOST_API bool ShellExecuteEx(ShellExecuteInfo* info);
