// SPDX-License-Identifier: GPL-2.0-or-later
// The one door to threads: the load, the save and the VDR check of a large
// list work on it a piece at a time, the pieces made on a few threads and
// used in list order, so the answer is the same as on one thread. Only
// they include this header (the load as channel_file.cpp, the update's
// reading of the other list and Open's look at a file's lines do); all else
// (exports, tables, the window) works on one thread and writes into a sink.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "model/document/document.h"

namespace sendora {

// A list of fewer lines (or nodes) than this is worked on the calling
// thread alone. From here on the threads pay: a list of 10,000 channels is
// converted in half the time they take it on one thread (bench/README.md,
// "Kept because").
inline constexpr size_t kLinesForThreads = 4096;
inline constexpr unsigned kMaxThreads = 8;

// The passes over a large list take its nodes, or the lines it is read
// from, in pieces of this many.
inline constexpr size_t kNodesPerPiece = 2048;
inline constexpr size_t kLinesPerPiece = 2048;

namespace detail {

// Makes pieces 0 to count - 1 on `threads` threads of their own (a free
// thread takes the next piece) and hands each to use(k, piece) on the
// calling thread in order, as soon as it and those before it are made.
// Gives how many pieces were used: fewer than count when use stopped, when
// no thread could be had, or when make threw (the caller then makes the
// rest itself, where a failure shows as it always does). An exception from
// use goes to the caller once the threads have stopped.
template <class Make, class Use>
size_t runInOrder(unsigned threads, size_t count, Make& make, Use& use) {
  using Piece = decltype(make(size_t(0)));
  enum : uint8_t { kPending, kMade, kFailed };
  std::vector<Piece> pieces(count);
  const std::unique_ptr<std::atomic<uint8_t>[]> state(new std::atomic<uint8_t>[count]());
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  // The threads stay at most this many pieces ahead of use, so that the
  // pieces made and not yet used (a save's texts) take room for a few
  // pieces, not for the whole list.
  const size_t ahead = 2 * size_t(threads);
  std::atomic<size_t> used{0};
  // Pieces are taken in order, so every piece before one that failed was
  // taken and is made, and the calling thread never waits for a piece
  // nobody took.
  const auto work = [&] {
    while (!stop.load(std::memory_order_relaxed)) {
      const size_t k = next.fetch_add(1);
      if (k >= count) return;
      for (size_t u = used.load(std::memory_order_acquire); k >= u + ahead && !stop.load(std::memory_order_relaxed);
           u = used.load(std::memory_order_acquire))
        used.wait(u, std::memory_order_acquire);
      // Made even when the pass stops meanwhile: a piece taken may be one
      // the calling thread still waits for.
      uint8_t made = kMade;
      try {
        pieces[k] = make(k);
      } catch (...) {
        made = kFailed;
        stop = true;
      }
      state[k].store(made, std::memory_order_release);
      state[k].notify_one();
    }
  };
  struct Workers {
    std::vector<std::thread> threads;
    std::atomic<bool>& stop;
    std::atomic<size_t>& used;
    ~Workers() {
      stop = true;
      used.fetch_add(1);  // wakes the threads waiting for room
      used.notify_all();
      for (std::thread& t : threads) t.join();
    }
  } workers{{}, stop, used};
  try {
    workers.threads.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) workers.threads.emplace_back(work);
  } catch (...) {
    // as many threads as could be had
  }
  if (workers.threads.empty()) return 0;
  size_t k = 0;
  for (; k < count; ++k) {
    uint8_t s;
    while ((s = state[k].load(std::memory_order_acquire)) == kPending) state[k].wait(kPending);
    if (s == kFailed || !use(k, pieces[k])) break;
    // Its memory goes back at once: moved out and dropped, as assigning an
    // empty text would keep the text's buffer.
    { [[maybe_unused]] const Piece gone = std::move(pieces[k]); }
    used.store(k + 1, std::memory_order_release);
    used.notify_all();
  }
  return k;
}

}  // namespace detail

// Pieces 0 to count - 1 of a pass over `lines` lines or nodes: make(k)
// makes piece k (it only reads the list), use(k, piece) takes them in order
// on the calling thread and returns false to stop. At kLinesForThreads
// lines or more the pieces are made on up to `threads` threads (0: as many
// as the machine's cores, at most kMaxThreads) while use takes the ones
// before; otherwise all on the calling thread. False when use stopped.
template <class Make, class Use>
bool forEachPieceInOrder(size_t lines, size_t count, Make make, Use use, unsigned threads = 0) {
  bool stopped = false;
  const auto give = [&](size_t k, auto& piece) {
    stopped = !use(k, piece);
    return !stopped;
  };
  size_t k = 0;
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1U, kMaxThreads);
  threads = unsigned(std::min<size_t>(threads, count));
  if (lines >= kLinesForThreads && threads > 1) k = detail::runInOrder(threads, count, make, give);
  for (; k < count && !stopped; ++k) {
    auto piece = make(k);
    give(k, piece);
  }
  return !stopped;
}

// A place in the list in node order: top-level row `top`, and its node
// itself (child 0) or its child child - 1.
struct NodePlace {
  size_t top = 0;
  size_t child = 0;
};

// The list in node order cut into pieces of `nodes` nodes (the last one
// fewer), a large group among them: piece k runs from result[k] up to
// result[k + 1].
inline std::vector<NodePlace> cutIntoPieces(const Document& doc, size_t nodes = kNodesPerPiece) {
  const NodeList& top = doc.topLevel();
  nodes = std::max<size_t>(nodes, 1);
  std::vector<NodePlace> cuts{{0, 0}};
  cuts.reserve(doc.nodeCount() / nodes + 2);
  size_t left = nodes;  // before the current piece is full
  for (size_t i = 0; i < top.size(); ++i) {
    const size_t here = 1 + top[i]->children().size();
    size_t child = 0;
    while (here - child >= left) {
      child += left;
      left = nodes;
      cuts.push_back(child == here ? NodePlace{i + 1, 0} : NodePlace{i, child});
    }
    left -= here - child;
  }
  if (cuts.back().top != top.size()) cuts.push_back({top.size(), 0});
  return cuts;
}

// fn(node) for every node of piece k of cuts (cutIntoPieces) in list order.
template <class Fn>
void forEachNodeOfPiece(const Document& doc, const std::vector<NodePlace>& cuts, size_t k, Fn&& fn) {
  const NodeList& top = doc.topLevel();
  const NodePlace from = cuts[k];
  const NodePlace to = cuts[k + 1];
  for (size_t i = from.top; i <= to.top && i < top.size(); ++i) {
    Node& node = *top[i];
    const size_t begin = i == from.top ? from.child : 0;
    const size_t end = i == to.top ? to.child : 1 + node.children().size();
    for (size_t c = begin; c < end; ++c) fn(c == 0 ? node : *node.children()[c - 1]);
  }
}

}  // namespace sendora
