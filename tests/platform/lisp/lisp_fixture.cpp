#include "tests/platform/lisp/lisp_fixture.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/host/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"

namespace fs = std::filesystem;

void LispTest::SetUp() {
  std::string pattern = (fs::temp_directory_path() / "lisptest-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder_ = pattern;
  ::setenv("WINREG_FILE", (folder_ + "/registry.reg").c_str(), 1);
  HostOptions options;
  options.programFolder = folder_;
  options.hostFolder = folder_;
  options.echo = false;
  options.batch = true;
  HostStart(options);
  HostOpenDocument();
  HostTakeTranscript();
  env_ = lisp::CreateEnvironment();
}

void LispTest::TearDown() {
  env_.reset();
  HostQuit();
  HostTakeTranscript();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

std::string LispTest::Run(std::string_view source) {
  lisp::EvalSource(*env_, HostFromUtf8(source), true);
  return HostTakeTranscript();
}

void LispTest::WriteFile(const std::string& name, std::string_view utf8) {
  std::ofstream file(folder_ + "/" + name, std::ios::binary);
  file << HostToCp936(HostFromUtf8(utf8));
}

std::string ErrorReport(std::string_view message) { return "\n; 错误: " + std::string(message); }
