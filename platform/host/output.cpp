/*
 * Keeps every printed UTF-8 text in a transcript that HostTakeTranscript hands over, and echoes it
 * to stdout while echo is on.
 */
#include "platform/host/output.h"

#include <cstdio>

#include "platform/host/host_control.h"

namespace {
std::string transcript;
bool echo = true;
}  // namespace

void HostPrintUtf8(std::string_view utf8) {
  transcript.append(utf8);
  if (echo) {
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
  }
}

void acutPrintf(HostStringView text) { HostPrintUtf8(HostToUtf8(text)); }

std::string HostTakeTranscript() {
  std::string out;
  // Swapping leaves the transcript empty for the next take.
  out.swap(transcript);
  return out;
}

void HostSetEcho(bool on) { echo = on; }
