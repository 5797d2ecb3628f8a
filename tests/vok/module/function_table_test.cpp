/*
 * Checks that every open drawing, including one opened after the module loads, holds the module's
 * whole native function table with codes in table order.
 */
#include <gtest/gtest.h>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/support/vok_host.h"

namespace {

using FunctionTable = VokHostTest;

const char* const FirstRows[] = {"arcp0", "atop", "axa", "begin"};

TEST_F(FunctionTable, EveryRowIsRegisteredInEveryDrawing) {
  // Generation 15 lacks the two colour rows, so its codes are two lower.
  const int shift = HOST_GEN == 15 ? 0 : 2;
  Eval("(host-open-drawing)");
  for (Document* doc : HostDocuments()) {
    EXPECT_EQ(doc->natives.size(), HOST_GEN == 15 ? 142u : 144u);
    // Names are stored upper-cased, so arcp0 is found as ARCP0. The first four rows take codes 0
    // to 3 plus shift, and GETZYNAME takes 141 plus shift.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc->natives.at(HostUpper(HostFromUtf8(FirstRows[i]))).code, i + shift);
    EXPECT_EQ(doc->natives.at(HostFromUtf8("GETZYNAME")).code, 141 + shift);
    EXPECT_EQ(doc->natives.count(HostFromUtf8("RGB_ACI")), HOST_GEN == 15 ? 0u : 1u);
  }
}

}  // namespace
