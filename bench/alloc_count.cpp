// SPDX-License-Identifier: GPL-2.0-or-later
#include "bench/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> gLive{0};
std::atomic<size_t> gPeak{0};
std::atomic<bool> gCounting{true};

// The size is kept in front of the block so that delete can count it off.
constexpr size_t kHead = alignof(std::max_align_t);

void* countedAlloc(size_t size) {
  void* raw = std::malloc(size + kHead);
  if (!raw) throw std::bad_alloc();
  // A block allocated while counting is off keeps 0 here and is not
  // counted off either.
  const bool counted = gCounting.load(std::memory_order_relaxed);
  *static_cast<size_t*>(raw) = counted ? size : 0;
  if (!counted) return static_cast<char*>(raw) + kHead;
  const size_t live = gLive.fetch_add(size, std::memory_order_relaxed) + size;
  size_t peak = gPeak.load(std::memory_order_relaxed);
  while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(raw) + kHead;
}

void countedFree(void* p) noexcept {
  if (!p) return;
  char* raw = static_cast<char*>(p) - kHead;
  if (const size_t size = *reinterpret_cast<size_t*>(raw)) gLive.fetch_sub(size, std::memory_order_relaxed);
  std::free(raw);
}

}  // namespace

namespace sendora::bench {
size_t liveBytes() { return gLive.load(); }
size_t peakBytes() { return gPeak.load(); }
void resetPeakBytes() { gPeak.store(gLive.load()); }
void setCounting(bool on) { gCounting.store(on); }
}  // namespace sendora::bench

void* operator new(size_t size) { return countedAlloc(size); }
void* operator new[](size_t size) { return countedAlloc(size); }
void operator delete(void* p) noexcept { countedFree(p); }
void operator delete[](void* p) noexcept { countedFree(p); }
void operator delete(void* p, size_t) noexcept { countedFree(p); }
void operator delete[](void* p, size_t) noexcept { countedFree(p); }
