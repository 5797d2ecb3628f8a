/*
 * Checks ReturnListOfLists through a module registered with the host. Its LISP function lists
 * builds one of six result-buffer chains by number and hands it to ReturnListOfLists. It then
 * checks that the chain kept its length and item types. Each printed answer is a list of the
 * chain's top-level items. An atom or a whole sublist each becomes one element, and an empty chain
 * answers nil.
 */
#include <gtest/gtest.h>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"
#include "vok/spine/arg_reader.h"

namespace {

// The chains a native function may build for its answer, by case number.
ResBuf* CaseChain(int n) {
  switch (n) {
    case 1: return acutBuildList({{RTLB}, {RTSHORT, 1}, {RTSHORT, 2}, {RTLE}});
    case 2:
      return acutBuildList({{RTLB}, {RTSHORT, 1}, {RTSHORT, 2}, {RTLE}, {RTLB}, {RTSHORT, 3}, {RTSHORT, 4}, {RTLE}});
    case 3: return acutBuildList({{RTSHORT, 1}, {RTSHORT, 2}});
    case 4: return nullptr;
    case 5: return acutBuildList({{RTLB}, {RTSHORT, 1}, {RTSHORT, 2}, {RTLE}, {RTSHORT, 3}});
    default:
      return acutBuildList({{RTLB}, {RTLB}, {RTSHORT, 1}, {RTLE}, {RTSHORT, 2}, {RTLE}});
  }
}

// On the init message the entry registers lists. Any message other than a function call gets
// kRetOK. For a call, the case number is read from the first argument.
int TestEntry(int message, AppHandle) {
  if (message == kInitAppMsg) acedDefun(HostFromUtf8("lists"), 0);
  if (message != kInvkSubrMsg) return kRetOK;
  ResBuf* args = acedGetArgs();
  short n = 0;
  ArgReader(args).Int(n);
  acutRelRb(args);
  ResBuf* chain = CaseChain(n);
  // A copy is taken before the call so the chain can be compared item by item afterwards.
  ResBuf* before = CopyChain(chain);
  ReturnListOfLists(chain);
  // The caller's chain is unchanged by the answer.
  ResBuf* a = chain;
  ResBuf* b = before;
  // The two chains are walked in step, and both must end at once. This proves equal length as well
  // as equal types.
  for (; a && b; a = a->next, b = b->next) EXPECT_EQ(a->type, b->type);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  acutRelRb(before);
  acutRelRb(chain);
  return RTNORM;
}

using ReturnListOfLists = HostTest;

TEST_F(ReturnListOfLists, AlwaysAnswersAListOfTheCallersLists) {
  auto module = std::make_unique<Module>();
  module->entry = TestEntry;
  Module* fake = module.get();
  // Putting the module on the loaded list lets the host route messages to its entry. The init
  // message sent next registers lists.
  LoadedModules().push_back(std::move(module));
  SendAppMessage(*fake, kInitAppMsg);
  struct Case {
    int n;
    const char* printed;
  } cases[] = {
      {1, "((1 2))"}, {2, "((1 2) (3 4))"}, {3, "(1 2)"}, {4, "nil"}, {5, "((1 2) 3)"}, {6, "(((1) 2))"},
  };
  for (const Case& c : cases) {
    lisp::EvalSource(*curDoc()->lisp, HostFromUtf8("(prin1 (lists " + std::to_string(c.n) + "))"), false);
    EXPECT_EQ(HostTakeTranscript(), c.printed) << c.n;
  }
  // Clearing the list keeps the module from outliving the test.
  LoadedModules().clear();
}

}  // namespace
