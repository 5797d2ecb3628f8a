/*
 * Tests the module's LISP functions through the host evaluator: codes outside the dispatch table,
 * calls with no arguments, the VO_TH path answer and the printing of zyname.
 */
#include <gtest/gtest.h>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/support/vok_host.h"
#include "vok/spine/arg_reader.h"

namespace {

using Dispatch = VokHostTest;

TEST_F(Dispatch, UnknownCodeIsReportedAndAnswersNothing) {
  Module* vok = curDoc()->natives.at(HostFromUtf8("VO_TH")).module;
  // Codes 999 and -1 are registered against the module that serves VO_TH. Neither code has a row,
  // so the call prints the message and answers nil.
  curDoc()->natives[HostFromUtf8("BOGUS")] = NativeDefinition{999, vok};
  curDoc()->natives[HostFromUtf8("NEGATIVE")] = NativeDefinition{-1, vok};
  EXPECT_EQ(Eval("(bogus 1 2)"), "nil");
  EXPECT_NE(Output().find("Received nonexistent function code."), std::string::npos);
  EXPECT_EQ(Eval("(negative)"), "nil");
  EXPECT_NE(Output().find("Received nonexistent function code."), std::string::npos);
}

// Each registered native is called bare. The check is that the evaluator still answers (+ 1 2)
// afterwards, not what the call returned.
TEST_F(Dispatch, EveryRowAnswersACallWithoutArguments) {
  // Missing arguments end a call with an answer; the host goes on.
  for (Document* doc : HostDocuments())
    for (const auto& [name, definition] : doc->natives) {
      std::string text = HostToUtf8(HostLower(name));
      Eval("(" + text + ")");
      Output();
      EXPECT_EQ(Eval("(+ 1 2)"), "3") << text;
    }
}

TEST_F(Dispatch, VoThAnswersTheModulePath) {
  EXPECT_EQ(Eval("(vo_th 1 \"ignored\")"), "\"" + folder_ + "/" + TestModuleName() + "\"");
}

TEST_F(Dispatch, GetzynamePrintsTheTextAsItStands) {
  EXPECT_EQ(Eval("(getzyname)"), "nil");
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(Eval("(setq zyname 12) (getzyname)"), "nil");
  EXPECT_EQ(Output(), "");
  // Only a string in zyname is printed; the number 12 printed nothing. Percent signs come out
  // verbatim, and a 3000-character text is not cut.
  EXPECT_EQ(Eval("(setq zyname \"项目%s%d 100%\") (getzyname)"), "nil");
  EXPECT_EQ(Output(), "项目%s%d 100%");
  std::string longText(3000, 'x');
  Eval("(setq zyname \"" + longText + "\") (getzyname)");
  EXPECT_EQ(Output(), longText);
}

}  // namespace
