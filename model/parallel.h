// Work on every line of a large list spread over a few threads. Each piece
// of work only reads the list, and gives the same answer as on one thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

#include "model/document.h"

namespace sendora {

// Below this many lines a thread costs more than it saves.
inline constexpr size_t kLinesPerThread = 8192;
inline constexpr unsigned kMaxThreads = 8;

// How many threads to use for items (lines or nodes): threads, or with 0
// as many as the machine's cores allow (at most kMaxThreads); 1 for a
// small list.
inline unsigned threadsFor(size_t items, unsigned threads = 0) {
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1U, kMaxThreads);
  return unsigned(std::min<size_t>(threads, std::max<size_t>(1, items / kLinesPerThread)));
}

// Runs work(t) for every t below threads, t 0 on the calling thread and
// the others on threads of their own, and waits for all of them. False when
// a thread could not be had or a run threw: the caller then does the work
// on its own thread, where a failure shows as it always does.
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
    workers.reserve(threads > 0 ? threads - 1 : 0);
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(run, t);
  } catch (...) {
    failed = true;
  }
  if (!failed) run(0);
  for (std::thread& w : workers) w.join();
  return !failed;
}

// The top level cut into threads runs of about as many nodes each (a group
// with its channels): run t is the top-level rows [result[t], result[t + 1]).
inline std::vector<size_t> splitTopLevel(const Document& doc, unsigned threads) {
  const NodeList& top = doc.topLevel();
  const size_t nodes = doc.nodeCount();
  std::vector<size_t> firstOf(size_t(threads) + 1, top.size());
  firstOf[0] = 0;
  for (size_t i = 0, seen = 0, t = 1; i < top.size() && t < threads; ++i) {
    seen += 1 + top[i]->children().size();
    if (seen * threads >= nodes * t) firstOf[t++] = i + 1;
  }
  return firstOf;
}

// fn(node) for every node of run t of runs (splitTopLevel) in list order.
template <class Fn>
void forEachNodeOfRun(const Document& doc, const std::vector<size_t>& runs, unsigned t, Fn&& fn) {
  const NodeList& top = doc.topLevel();
  for (size_t i = runs[t]; i < runs[t + 1]; ++i) {
    fn(*top[i]);
    for (const NodePtr& child : top[i]->children()) fn(*child);
  }
}

// A large list is read into many small blocks on several threads at once.
// Each thread's heap grows a little at a time by default, and every step
// is a system call the threads queue for: a program that reads lists lets
// the heap grow in large steps instead (memory not yet used takes no room).
void growHeapInLargeSteps();

}  // namespace sendora
