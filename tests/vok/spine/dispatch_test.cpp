#include <gtest/gtest.h>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/support/vok_host.h"
#include "vok/spine/arg_reader.h"

namespace {

using Dispatch = VokHostTest;

const char* const FirstRows[] = {"arcp0", "atop", "axa", "begin"};

TEST_F(Dispatch, EveryRowIsRegisteredInEveryDrawing) {
  // Generation 15 lacks the two colour rows, so its codes are two lower.
  const int shift = HOST_GEN == 15 ? 0 : 2;
  Eval("(host-open-drawing)");
  for (Document* doc : HostDocuments()) {
    EXPECT_EQ(doc->natives.size(), HOST_GEN == 15 ? 142u : 144u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc->natives.at(HostUpper(HostFromUtf8(FirstRows[i]))).code, i + shift);
    EXPECT_EQ(doc->natives.at(HostFromUtf8("GETZYNAME")).code, 141 + shift);
    EXPECT_EQ(doc->natives.count(HostFromUtf8("RGB_ACI")), HOST_GEN == 15 ? 0u : 1u);
  }
}

TEST_F(Dispatch, UnknownCodeIsReportedAndAnswersNothing) {
  Module* vok = curDoc()->natives.at(HostFromUtf8("VO_TH")).module;
  curDoc()->natives[HostFromUtf8("BOGUS")] = NativeDefinition{999, vok};
  curDoc()->natives[HostFromUtf8("NEGATIVE")] = NativeDefinition{-1, vok};
  EXPECT_EQ(Eval("(bogus 1 2)"), "nil");
  EXPECT_NE(Output().find("Received nonexistent function code."), std::string::npos);
  EXPECT_EQ(Eval("(negative)"), "nil");
  EXPECT_NE(Output().find("Received nonexistent function code."), std::string::npos);
}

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
  EXPECT_EQ(Eval("(setq zyname \"项目%s%d 100%\") (getzyname)"), "nil");
  EXPECT_EQ(Output(), "项目%s%d 100%");
  std::string longText(3000, 'x');
  Eval("(setq zyname \"" + longText + "\") (getzyname)");
  EXPECT_EQ(Output(), longText);
}

}  // namespace
