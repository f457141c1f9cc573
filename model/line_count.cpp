#include "model/line_count.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "model/channel_record.h"
#include "model/textio.h"
#include "model/vdr_check.h"

namespace sendora {

namespace {

// Below this many lines a thread costs more than it saves.
constexpr size_t kLinesPerThread = 8192;
constexpr unsigned kMaxThreads = 8;

}  // namespace

ChannelLineCounts countChannelLinesInParallel(std::string_view bytes, unsigned threads) {
  const std::vector<std::string_view> lines = splitLines(bytes);
  if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 1U, kMaxThreads);
  threads = unsigned(std::min<size_t>(threads, std::max<size_t>(1, lines.size() / kLinesPerThread)));
  if (threads <= 1) return countChannelLines(bytes);

  ChannelLineCounts counts;
  for (std::string_view raw : lines) counts.lines += !trimLine(raw).empty();
  // Each thread reads a slice of the lines. Once more than half of all lines
  // are known to be readable the answer is no, whatever the rest are, and
  // every thread stops; otherwise every line is read and the count is exact.
  std::atomic<size_t> readable{0};
  std::atomic<bool> decided{false};
  std::atomic<bool> failed{false};
  std::vector<size_t> notChannel(threads, 0);
  const auto look = [&](size_t first, size_t end, size_t& refused) {
    try {
      for (size_t i = first; i < end && !decided.load(std::memory_order_relaxed); ++i) {
        const std::string_view line = trimLine(lines[i]);
        if (line.empty()) continue;
        if (readLineAsVdr(line).what == VdrLineReading::What::Refused)
          ++refused;
        else if ((readable.fetch_add(1, std::memory_order_relaxed) + 1) * 2 > counts.lines)
          decided.store(true, std::memory_order_relaxed);
      }
    } catch (...) {
      // Out of memory in a thread: the calling thread looks again and
      // reports it as the single-threaded look does.
      failed = true;
      decided = true;
    }
  };
  const size_t slice = (lines.size() + threads - 1) / threads;
  std::vector<std::thread> workers;
  try {
    workers.reserve(threads - 1);
    for (unsigned t = 1; t < threads; ++t)
      workers.emplace_back(look, std::min(lines.size(), t * slice), std::min(lines.size(), (t + 1) * slice),
                           std::ref(notChannel[t]));
  } catch (...) {
    failed = true;  // no thread to be had: the slices not started are never looked at
    decided = true;
  }
  look(0, std::min(lines.size(), slice), notChannel[0]);
  for (std::thread& w : workers) w.join();
  if (failed) return countChannelLines(bytes);
  for (size_t n : notChannel) counts.notChannel += n;
  return counts;
}

}  // namespace sendora
