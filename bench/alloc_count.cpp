#include "bench/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_live{0};
std::atomic<size_t> g_peak{0};

// The size is kept in front of the block so that delete can count it off.
constexpr size_t kHead = alignof(std::max_align_t);

void* CountedAlloc(size_t size) {
  void* raw = std::malloc(size + kHead);
  if (!raw) throw std::bad_alloc();
  *static_cast<size_t*>(raw) = size;
  const size_t live = g_live.fetch_add(size, std::memory_order_relaxed) + size;
  size_t peak = g_peak.load(std::memory_order_relaxed);
  while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(raw) + kHead;
}

void CountedFree(void* p) noexcept {
  if (!p) return;
  char* raw = static_cast<char*>(p) - kHead;
  g_live.fetch_sub(*reinterpret_cast<size_t*>(raw), std::memory_order_relaxed);
  std::free(raw);
}

}  // namespace

namespace snd::bench {
size_t LiveBytes() { return g_live.load(); }
size_t PeakBytes() { return g_peak.load(); }
void ResetPeakBytes() { g_peak.store(g_live.load()); }
}  // namespace snd::bench

void* operator new(size_t size) { return CountedAlloc(size); }
void* operator new[](size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
