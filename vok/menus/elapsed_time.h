#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

// A span of the monotonic clock in milliseconds, as a LISP integer holds it: a span
// beyond the largest (about 24.8 days) answers the largest, never a negative value.
inline std::int32_t ElapsedMilliseconds(std::chrono::steady_clock::duration span) {
  const std::int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(span).count();
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(milliseconds, std::numeric_limits<std::int32_t>::max()));
}
