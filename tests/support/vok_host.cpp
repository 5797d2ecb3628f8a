#include "tests/support/vok_host.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"

namespace fs = std::filesystem;

// HOST_GEN picks the name; any value other than 15, 16 or 17 gets the 2k10 module.
const char* TestModuleName() {
#if HOST_GEN == 15
  return "vok2k.arx";
#elif HOST_GEN == 16
  return "vok2k4.arx";
#elif HOST_GEN == 17
  return "vok2k7.arx";
#else
  return "vok2k10.arx";
#endif
}

const char* TestRelease() {
#if HOST_GEN == 15
  return "15.0";
#elif HOST_GEN == 16
  return "16.2";
#elif HOST_GEN == 17
  return "17.2";
#else
  return "18.0";
#endif
}

std::string MakeTestFolder() {
  std::string pattern = (fs::temp_directory_path() / "vokhost-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so pattern becomes the new folder's path; on failure an
  // empty string is returned.
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

std::string MakeTestProgramFolder() {
  std::string folder = MakeTestFolder();
  if (folder.empty()) return {};
  // Only regular files are copied, so subfolders of the program folder are left out.
  for (const auto& entry : fs::directory_iterator(VOK_PROGRAM_FOLDER))
    if (entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(folder) / entry.path().filename());
  return folder;
}

void StartTestHost(const std::string& folder, const std::string& release) {
  ::setenv("WINREG_FILE", (folder + "/registry.reg").c_str(), 1);
  HostOptions options;
  options.release = release;
  options.programFolder = folder;
  options.hostFolder = folder;
  options.echo = false;
  options.batch = true;
  HostStart(options);
}

void HostTest::SetUp() {
  folder_ = emptyFolder_ ? MakeTestFolder() : MakeTestProgramFolder();
  ASSERT_FALSE(folder_.empty());
  StartTestHost(folder_, release_);
  HostOpenDocument();
  HostTakeTranscript();
}

void HostTest::TearDown() {
  HostQuit();
  HostTakeTranscript();
  std::error_code ignored;
  fs::remove_all(folder_, ignored);
}

void VokHostTest::SetUp() {
  HostTest::SetUp();
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  // Commands queued while the module loaded run here, and their output is dropped so each test
  // sees only its own.
  HostRunPendingCommands();
  HostTakeTranscript();
}

std::string HostTest::Eval(std::string_view source) {
  Document* doc = curDoc();
  if (!doc) return "<no drawing>";
  // progn makes the last expression's value the one stored, and the second evaluation prints it
  // with prin1, apart from whatever the source itself printed.
  std::string wrapped = "(setq host-test-value (progn " + std::string(source) + "))";
  lisp::EvalSource(*doc->lisp, HostFromUtf8(wrapped), false);
  std::string output = HostTakeTranscript();
  lisp::EvalSource(*doc->lisp, HostFromUtf8("(prin1 host-test-value)"), false);
  std::string printed = HostTakeTranscript();
  // The host is back at its prompt: queued window messages reach the filters, then
  // the drawing may close and pending commands run.
  HostPumpMessages(true);
  HostRunPendingCommands();
  pendingOutput_ += output + HostTakeTranscript();
  return printed;
}

std::string HostTest::Output() {
  std::string out = pendingOutput_ + HostTakeTranscript();
  pendingOutput_.clear();
  return out;
}
