#pragma once

#include <chrono>

// The wall time a call takes, for ratios measured beside a benchmark's own timing.
template <typename Call>
double Seconds(Call call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
