// The status-bar progress meter and the elapsed-time functions.
#include <chrono>

#include "platform/host/views/progress_meter.h"
#include "vok/menus/elapsed_time.h"
#include "vok/menus/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

using Clock = std::chrono::steady_clock;

bool timerStarted = false;
Clock::time_point timerStart;

}  // namespace

int barbeg(const ResBuf* args) {
  ArgReader in(args);
  std::int32_t max = 100;
  in.Long(max);
  acedSetStatusBarProgressMeter(HostFromUtf8("程序正在运行"), 0, max);
  return acedRetNil();
}

int barupd(const ResBuf* args) {
  ArgReader in(args);
  std::int32_t position = 0;
  if (in.Long(position)) acedSetStatusBarProgressMeterPos(position);
  return acedRetNil();
}

int barend(const ResBuf*) {
  acedRestoreStatusBar();
  return acedRetNil();
}

// Elapsed time comes from a monotonic clock, so a change of the system time or
// midnight never makes it negative; nor does a span longer than an integer holds.
int timer_s(const ResBuf*) {
  timerStarted = true;
  timerStart = Clock::now();
  return acedRetNil();
}

int timer_e(const ResBuf*) {
  using std::chrono::milliseconds;
  if (timerStarted) return acedRetInt(ElapsedMilliseconds(Clock::now() - timerStart));
  // Never started: the time of day, in milliseconds since midnight UTC.
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return acedRetInt(static_cast<int>(std::chrono::duration_cast<milliseconds>(sinceEpoch).count() % 86400000));
}
