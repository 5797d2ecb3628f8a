/*
 * Implements the LispTest fixture. Each test gets a fresh LISP environment, created after the host
 * starts and destroyed before it stops. Run evaluates with echo and hands back the transcript, and
 * WriteFile stores files in code page 936.
 */
#include "tests/platform/lisp/lisp_fixture.h"

#include <fstream>

#include "platform/host/host_control.h"

void LispTest::SetUp() {
  HostTest::SetUp();
  env_ = lisp::CreateEnvironment();
}

void LispTest::TearDown() {
  // Destroys the environment before the host shuts down, the reverse of SetUp's order.
  env_.reset();
  HostTest::TearDown();
}

std::string LispTest::Run(std::string_view source) {
  lisp::EvalSource(*env_, HostFromUtf8(source), true);
  // Taking the transcript also empties it, so each Run answers only its own output.
  return HostTakeTranscript();
}

void LispTest::WriteFile(const std::string& name, std::string_view utf8) {
  // Binary mode writes the converted bytes unchanged, with no newline translation.
  std::ofstream file(folder_ + "/" + name, std::ios::binary);
  file << HostToCp936(HostFromUtf8(utf8));
}

// Each report starts on a new line, which is why an expected value concatenates it directly after
// earlier output.
std::string ErrorReport(std::string_view message) { return "\n; 错误: " + std::string(message); }
