#include "tests/database/drawing_host.h"

#include <filesystem>

#include "platform/host/documents.h"
#include "platform/host/host.h"
#include "platform/host/host_state.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

void DrawingTest::SetUp() {
  folder_ = MakeTestProgramFolder();
  ASSERT_FALSE(folder_.empty());
  StartTestHost(folder_, TestRelease());
  HostOpenDocument();
  HostTakeTranscript();
}

void DrawingTest::TearDown() {
  HostQuit();
  HostTakeTranscript();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string DrawingTest::Eval(std::string_view source) {
  Document* doc = curDoc();
  if (!doc) return "<no drawing>";
  std::string wrapped = "(setq host-test-value (progn " + std::string(source) + "))";
  lisp::EvalSource(*doc->lisp, HostFromUtf8(wrapped), false);
  HostRunPendingCommands();
  std::string output = HostTakeTranscript();
  lisp::EvalSource(*doc->lisp, HostFromUtf8("(prin1 host-test-value)"), false);
  std::string printed = HostTakeTranscript();
  output_ += output;
  return printed;
}

std::string DrawingTest::Output() {
  std::string out = output_ + HostTakeTranscript();
  output_.clear();
  return out;
}

AdsName Make(std::initializer_list<RbItem> groups) {
  ResBuf* list = acutBuildList(groups);
  int status = acdbEntMake(list);
  acutRelRb(list);
  AdsName last;
  if (status != RTNORM || acdbEntLast(last) != RTNORM) return AdsName{};
  return last;
}

const ResBuf* Find(const ResBuf* list, int code) {
  for (; list; list = list->next)
    if (list->type == code) return list;
  return nullptr;
}
