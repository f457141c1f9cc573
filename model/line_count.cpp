/*
 * Answers two questions about a large list by sharing its lines or nodes among threads: how many
 * lines are no channels, and whether its ASCII lines go with UTF-8. Both functions let threadsFor
 * settle the thread count, give each thread its own part and its own counter slots, and add the
 * slots up once the threads are done. With one thread, or when runOnThreads reports failure, the
 * single-threaded counterpart gives the answer instead.
 */
#include "model/line_count.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "model/channel_record.h"
#include "model/parallel.h"
#include "model/textio.h"
#include "model/utf8.h"
#include "model/vdr_check.h"

namespace sendora {

ChannelLineCounts countChannelLinesInParallel(std::string_view bytes, unsigned threads) {
  const std::vector<std::string_view> lines = splitLines(bytes);
  threads = threadsFor(lines.size(), threads);
  if (threads <= 1) return countChannelLines(bytes);

  // The total must be complete before the threads start, since each of them compares against it
  // without a lock.
  ChannelLineCounts counts;
  for (std::string_view raw : lines) counts.lines += !trimLine(raw).empty();
  // Each thread reads a slice of the lines. Once more than half of all lines
  // are known to be readable the answer is no, whatever the rest are, and
  // every thread stops; otherwise every line is read and the count is exact.
  std::atomic<size_t> readable{0};
  // With 10 non-empty lines the sixth readable one decides (12 > 10), the fifth does not (10 >
  // 10). After that notChannel is only a partial sum, but it stays below half.
  std::atomic<bool> decided{false};
  std::vector<size_t> notChannel(threads, 0);
  // Rounded up so that no line is left over: 10 lines on 4 threads give slices of 3, 3, 3 and 1.
  const size_t slice = (lines.size() + threads - 1) / threads;
  const bool done = runOnThreads(threads, [&](unsigned t) {
    const size_t end = std::min(lines.size(), (t + 1) * slice);
    for (size_t i = t * slice; i < end && !decided.load(std::memory_order_relaxed); ++i) {
      const std::string_view line = trimLine(lines[i]);
      if (line.empty()) continue;
      if (readLineAsVdr(line).what == VdrLineReading::What::Refused)
        ++notChannel[t];
      else if ((readable.fetch_add(1, std::memory_order_relaxed) + 1) * 2 > counts.lines)
        decided.store(true, std::memory_order_relaxed);
    }
  });
  if (!done) return countChannelLines(bytes);
  for (size_t n : notChannel) counts.notChannel += n;
  return counts;
}

bool asciiLinesTakeUtf8InParallel(const Document& doc, unsigned threads) {
  threads = threadsFor(doc.nodeCount(), threads);
  if (threads <= 1) return asciiLinesTakeUtf8(doc);
  const std::vector<size_t> runs = splitTopLevel(doc, threads);
  std::vector<size_t> utf8(threads, 0), latin1(threads, 0);
  const bool done = runOnThreads(threads, [&](unsigned t) {
    forEachNodeOfRun(doc, runs, t, [&](const Node& n) {
      switch (charsetOf(n)) {
        case Charset::Utf8: ++utf8[t]; break;
        case Charset::Latin1: ++latin1[t]; break;
        case Charset::Ascii: break;
      }
    });
  });
  if (!done) return asciiLinesTakeUtf8(doc);
  size_t utf8Lines = 0, latin1Lines = 0;
  for (unsigned t = 0; t < threads; ++t) {
    utf8Lines += utf8[t];
    latin1Lines += latin1[t];
  }
  // A tie goes to UTF-8, so a list with neither kind of line (0 and 0) answers true.
  return latin1Lines <= utf8Lines;
}

}  // namespace sendora
