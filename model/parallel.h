// SPDX-License-Identifier: GPL-2.0-or-later
// Work on every line or node of a large list spread over a few threads, a
// piece of the list at a time. Each piece of work only reads the list, and
// the pieces are used in list order: the answer is the same as on one
// thread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/document.h"

namespace sendora {

// Below this many lines a thread costs more than it saves.
inline constexpr size_t kLinesPerThread = 8192;
inline constexpr unsigned kMaxThreads = 8;

// How many threads to use for items (lines or nodes, or pieces with a
// thread for each): threads, or with 0 as many as the machine's cores allow
// (at most kMaxThreads); 1 for a small list.
inline unsigned threadsFor(size_t items, unsigned threads = 0, size_t perThread = kLinesPerThread) {
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1U, kMaxThreads);
  return unsigned(std::min<size_t>(threads, std::max<size_t>(1, items / perThread)));
}

// Makes pieces 0 to count - 1 of a result on up to `threads` threads of
// their own (make(k) gives piece k; a free thread takes the next piece),
// and hands each piece to use(k, piece) on the calling thread in order, as
// soon as it and those before it are made: the first pieces are used while
// the later ones are still being made. use returns false to stop. Gives
// how many pieces were used: fewer than count when use stopped, when no
// thread could be had, or when a piece could not be made (make threw); the
// caller then goes on from there on its own thread, where a failure shows
// as it always does. An exception from use goes to the caller once the
// threads have stopped.
template <class Make, class Use>
size_t runInOrder(unsigned threads, size_t count, Make make, Use use) {
  using Piece = decltype(make(size_t(0)));
  enum : uint8_t { kPending, kMade, kFailed };
  if (count == 0) return 0;
  std::vector<Piece> pieces(count);
  const std::unique_ptr<std::atomic<uint8_t>[]> state(new std::atomic<uint8_t>[count]());
  std::atomic<size_t> next{0};
  std::atomic<bool> stop{false};
  // Pieces are taken in order, so every piece before one that failed was
  // taken and is made, and the calling thread never waits for a piece
  // nobody took.
  const auto work = [&] {
    while (!stop.load(std::memory_order_relaxed)) {
      const size_t k = next.fetch_add(1);
      if (k >= count) return;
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
    ~Workers() {
      stop = true;
      for (std::thread& t : threads) t.join();
    }
  } workers{{}, stop};
  try {
    workers.threads.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) workers.threads.emplace_back(work);
  } catch (...) {
    // as many threads as could be had
  }
  if (workers.threads.empty()) return 0;
  size_t used = 0;
  for (; used < count; ++used) {
    uint8_t s;
    while ((s = state[used].load(std::memory_order_acquire)) == kPending) state[used].wait(kPending);
    if (s == kFailed || !use(used, pieces[used])) break;
    pieces[used] = Piece();  // its memory goes back at once
  }
  return used;
}

// runInOrder on `threads` threads when there are more than one, and the
// pieces they left (all of them, on one thread) made and used here; false
// when use stopped.
template <class Make, class Use>
bool makeInOrder(unsigned threads, size_t count, Make make, Use use) {
  bool stopped = false;
  const auto give = [&](size_t k, auto& piece) {
    stopped = !use(k, piece);
    return !stopped;
  };
  for (size_t k = threads > 1 ? runInOrder(threads, count, make, give) : 0; k < count && !stopped; ++k) {
    auto piece = make(k);
    give(k, piece);
  }
  return !stopped;
}

// The texts of pieces already used, to be filled again with later ones (by
// any thread): a pass that makes a text per piece takes fresh memory for the
// first few only.
class SpareTexts {
 public:
  explicit SpareTexts(size_t pieces) { m_texts.reserve(pieces); }
  // An empty text with room for capacity bytes.
  std::string take(size_t capacity) {
    std::string text;
    {
      const std::lock_guard lock(m_lock);
      if (!m_texts.empty()) {
        text = std::move(m_texts.back());
        m_texts.pop_back();
      }
    }
    text.clear();
    text.reserve(capacity);
    return text;
  }
  // At most as many as the pieces given to the constructor.
  void giveBack(std::string&& text) {
    const std::lock_guard lock(m_lock);
    m_texts.push_back(std::move(text));
  }

 private:
  std::mutex m_lock;
  std::vector<std::string> m_texts;
};

// The passes over a large list take its nodes, or the lines it is read
// from, in pieces of this many.
inline constexpr size_t kNodesPerPiece = 2048;
inline constexpr size_t kLinesPerPiece = 2048;

// The texts of pieces 0 to count - 1 of something to write, given to
// put(text) in order: fill(k, text) appends piece k to an empty text with
// room for room(k) bytes, on up to `threads` threads while put takes the
// pieces before. False when put did (it stops the rest).
template <class Room, class Fill, class Put>
bool textsInOrder(unsigned threads, size_t count, Room room, Fill fill, Put put) {
  SpareTexts spare(count);
  const auto make = [&](size_t k) {
    std::string text = spare.take(room(k));
    fill(k, text);
    return text;
  };
  return makeInOrder(threads, count, make, [&](size_t, std::string& text) {
    const bool more = put(std::string_view(text));
    spare.giveBack(std::move(text));
    return more;
  });
}

// textsInOrder for items 0 to count - 1 (one for each node written),
// kNodesPerPiece of them a piece: append(i, text) appends item i, of about
// bytesEach bytes.
template <class Append, class Put>
bool itemTextsInOrder(size_t count, size_t bytesEach, Append append, Put put) {
  const auto first = [](size_t k) { return k * kNodesPerPiece; };
  const auto end = [&](size_t k) { return std::min(count, first(k + 1)); };
  return textsInOrder(
      threadsFor(count), (count + kNodesPerPiece - 1) / kNodesPerPiece,
      [&](size_t k) { return (end(k) - first(k)) * bytesEach; },
      [&](size_t k, std::string& text) {
        for (size_t i = first(k); i < end(k); ++i) append(i, text);
      },
      put);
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
inline std::vector<NodePlace> cutIntoPieces(const Document& doc, size_t nodes) {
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

// A large list is read into many small blocks on several threads at once.
// Each thread's heap grows a little at a time by default, and every step
// is a system call the threads queue for: a program that reads lists lets
// the heap grow in large steps instead (memory not yet used takes no room).
void growHeapInLargeSteps();

}  // namespace sendora
