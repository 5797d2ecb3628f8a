/*
 * Checks the module's clipboard, progress meter, timer and program-launching functions through the
 * test host. The host lets a test make the clipboard busy or short of memory, and it records the
 * progress calls. ElapsedMilliseconds is tested directly, outside the host.
 */
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/desktop/clipboard.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/host_control.h"
#include "platform/host/views/progress_meter.h"
#include "tests/support/vok_host.h"
#include "vok/menus/elapsed_time.h"

namespace {

using UtilitiesTest = VokHostTest;

TEST_F(UtilitiesTest, ClipboardRoundTrip) {
  EXPECT_EQ(Eval("(cliptxt)"), "\"\"");
  EXPECT_EQ(Eval("(setcliptxt \"中文\")"), "T");
  EXPECT_EQ(Eval("(cliptxt)"), "\"中文\"");
  // A non-string argument answers nil and leaves the earlier text in place.
  EXPECT_EQ(Eval("(setcliptxt 1)"), "nil");
  EXPECT_EQ(Eval("(cliptxt)"), "\"中文\"");
}

TEST_F(UtilitiesTest, ABusyClipboard) {
  Eval("(setcliptxt \"a\")");
  win::HostSetClipboardBusy(true);
  EXPECT_EQ(Eval("(setcliptxt \"b\")"), "nil");
  // While the clipboard is busy, reading answers an empty string rather than nil. The refused
  // write leaves a for later.
  EXPECT_EQ(Eval("(cliptxt)"), "\"\"");
  win::HostSetClipboardBusy(false);
  EXPECT_EQ(Eval("(cliptxt)"), "\"a\"");
}

TEST_F(UtilitiesTest, NoMemoryForTheClipboardBlock) {
  Eval("(setcliptxt \"a\")");
  win::HostSetClipboardMemoryShort(true);
  EXPECT_EQ(Eval("(setcliptxt \"b\")"), "nil");
  win::HostSetClipboardMemoryShort(false);
  // Closed again and unchanged: another program can open it and finds the old text.
  ASSERT_TRUE(win::OpenClipboard(nullptr));
  win::CloseClipboard();
  EXPECT_EQ(Eval("(cliptxt)"), "\"a\"");
}

TEST_F(UtilitiesTest, ClipboardTextWithoutTerminator) {
  // Another program's block that ends without a terminator is read to its end.
  ASSERT_TRUE(win::OpenClipboard(nullptr));
  const HostString text = HostFromUtf8("ab");
  // The block is sized to the characters alone, so no terminator follows them. HOST_UNICODE picks
  // the wide text format.
  std::vector<unsigned char> block(text.size() * sizeof(ACHAR));
  std::memcpy(block.data(), text.data(), block.size());
  win::SetClipboardData(HOST_UNICODE ? win::CF_UNICODETEXT : win::CF_TEXT, block);
  win::CloseClipboard();
  EXPECT_EQ(Eval("(cliptxt)"), "\"ab\"");
}

TEST_F(UtilitiesTest, ProgressMeter) {
  HostTakeProgressCalls();
  Eval("(barbeg 50) (barupd 10) (barupd 7.9) (barupd) (barupd \"x\") (barend) (barbeg)");
  // 7.9 is truncated to 7. Of the three calls between the second position and the second meter,
  // (barupd), (barupd "x") and (barend), only a single restore is recorded. barbeg without a count
  // uses 100.
  EXPECT_EQ(HostTakeProgressCalls(), (std::vector<std::string>{"meter 程序正在运行 0 50", "position 10", "position 7",
                                                                "restore", "meter 程序正在运行 0 100"}));
  EXPECT_EQ(Eval("(barbeg 5)"), "nil");
  EXPECT_EQ(Eval("(length (host-recorded \"progress\"))"), "1");
}

TEST_F(UtilitiesTest, Timers) {
  // Never started: the time of day in milliseconds.
  EXPECT_EQ(Eval("(<= 0 (timer_e) 86399999)"), "T");
  Eval("(timer_s)");
  EXPECT_EQ(Eval("(<= 0 (timer_e))"), "T");
  EXPECT_EQ(Eval("(type (timer_e))"), "INT");
  // It counts the milliseconds since (timer_s).
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // Only a lower bound is checked, because the sleep may overrun.
  EXPECT_GE(std::stoi(Eval("(timer_e)")), 30);
}

// Spans past the largest 32-bit signed value saturate at 2147483647 instead of wrapping negative.
// 2147483648 ms is the first span that would overflow.
TEST(ElapsedTime, LongSpansStayPositive) {
  using namespace std::chrono;
  const struct {
    steady_clock::duration span;
    std::int32_t answer;
  } cases[] = {
      {milliseconds(1500), 1500},
      {milliseconds(2147483647), 2147483647},
      {milliseconds(2147483648LL), 2147483647},  // 24.8 days
      {hours(24 * 400), 2147483647},
  };
  for (const auto& c : cases) EXPECT_EQ(ElapsedMilliseconds(c.span), c.answer) << c.span.count();
}

TEST_F(UtilitiesTest, EndappWaitsForTheProgram) {
  const std::string done = folder_ + "/done";
  // The file the shell writes after sleeping 0.2 s already exists when endapp returns, so endapp
  // waited for the program. An unknown program, a missing path, an empty string or a non-string
  // answers nil.
  EXPECT_EQ(Eval("(endapp \"sh -c \\\"sleep 0.2; echo x > '" + done + "'\\\"\")"), "T");
  EXPECT_TRUE(std::filesystem::exists(done));
  EXPECT_EQ(Eval("(endapp \"/bin/true\")"), "T");
  EXPECT_EQ(Eval("(endapp \"no-such-program-here\")"), "nil");
  EXPECT_EQ(Eval("(endapp \"" + folder_ + "/missing.exe\")"), "nil");
  EXPECT_EQ(Eval("(endapp \"\")"), "nil");
  EXPECT_EQ(Eval("(endapp 1)"), "nil");
}

}  // namespace
