/*
 * Counts heap bytes by replacing the global operator new and delete. Allocate adds each block's
 * usable size to a live total and lifts the peak, and Release subtracts the same size. Reset sets
 * base and peak to the live total, so PeakSinceReset answers the growth above it.
 */
#include "bench/support/peak_memory.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_base{0};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  const std::size_t live = g_live += malloc_usable_size(p);
  std::size_t peak = g_peak;
  // A failed exchange reloads peak. The loop ends once peak is at least live, even when another
  // thread raised it first.
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return p;
}

void Release(void* p) noexcept {
  if (!p) return;
  g_live -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace peak_memory {

std::size_t Live() { return g_live; }

void Reset() {
  g_base = g_live.load();
  g_peak = g_base.load();
}

std::size_t PeakSinceReset() { return g_peak - g_base; }

}  // namespace peak_memory
