// Work spread over a few threads, for the passes over every line of a
// large list (reading it, looking at it before reading it).
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace sendora {

// Below this many lines a thread costs more than it saves.
inline constexpr size_t kLinesPerThread = 8192;
inline constexpr unsigned kMaxThreads = 8;

inline unsigned threadsFor(size_t items, unsigned threads) {
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1U, kMaxThreads);
  return unsigned(std::min<size_t>(threads, std::max<size_t>(1, items / kLinesPerThread)));
}

// Runs work(t) for t in [0, threads), t > 0 on threads of their own. False
// when a thread could not be had or a run threw: the caller then does the
// work on its own thread, where a failure shows as it always does.
template <class Work>
bool runOnThreads(unsigned threads, Work work) {
  std::atomic<bool> failed{false};
  const auto run = [&](unsigned t) {
    try {
      work(t);
    } catch (...) {
      failed = true;
    }
  };
  std::vector<std::thread> workers;
  try {
    workers.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(run, t);
  } catch (...) {
    failed = true;
  }
  if (workers.size() + 1 == threads) run(0);
  for (std::thread& w : workers) w.join();
  return !failed;
}

}  // namespace sendora
