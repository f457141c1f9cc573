// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/line_count.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "model/format/channel_record.h"
#include "model/io/pieces.h"
#include "model/io/textio.h"
#include "model/document/utf8.h"
#include "model/vdr/vdr_check.h"

namespace sendora {

// Stops as soon as more than half of the non-empty lines are readable, so notChannel is exact only
// when that point is never reached. With 10 such lines the sixth readable one ends the loop (12 >
// 10); with 5 readable and 5 refused it runs through and notChannel is 5.
ChannelLineCounts countChannelLines(std::string_view bytes) {
  ChannelLineCounts counts;
  std::vector<std::string_view> lines = splitLines(bytes);
  size_t nonEmpty = 0;
  // The total has to be known before the second pass, which measures its majority against it.
  for (std::string_view raw : lines) nonEmpty += !trimLine(raw).empty();
  size_t readable = 0;
  for (std::string_view raw : lines) {
    std::string_view line = trimLine(raw);
    if (line.empty()) continue;
    if (readLineAsVdr(line).what == VdrLineReading::What::Refused)
      ++counts.notChannel;
    else if (++readable * 2 > nonEmpty)
      break;
  }
  counts.lines = nonEmpty;
  return counts;
}

// Gives the same lines count as countChannelLines. After an early stop notChannel may differ from
// the serial result, but it stays below half of lines, since more than half were readable.
ChannelLineCounts countChannelLinesInParallel(std::string_view bytes, unsigned threads) {
  const std::vector<std::string_view> lines = splitLines(bytes);
  if (lines.size() < kLinesForThreads || threads == 1) return countChannelLines(bytes);

  ChannelLineCounts counts;
  // Must be complete before the pieces start, because read compares against counts.lines from the
  // threads without a lock.
  for (std::string_view raw : lines) counts.lines += !trimLine(raw).empty();
  // The lines are read a piece at a time on the threads. Once more than
  // half of all lines are known to be readable the answer is no, whatever
  // the rest are, and the pieces left are skipped; otherwise every line is
  // read and the count is exact.
  std::atomic<size_t> readable{0};
  // Relaxed order is enough: a thread that sees the flag late merely reads a few more lines, and
  // no other data is published through it.
  std::atomic<bool> decided{false};
  const auto read = [&](size_t k) {
    size_t notChannel = 0;
    const size_t end = std::min(lines.size(), (k + 1) * kLinesPerPiece);
    for (size_t i = k * kLinesPerPiece; i < end && !decided.load(std::memory_order_relaxed); ++i) {
      const std::string_view line = trimLine(lines[i]);
      if (line.empty()) continue;
      if (readLineAsVdr(line).what == VdrLineReading::What::Refused)
        ++notChannel;
      else if ((readable.fetch_add(1, std::memory_order_relaxed) + 1) * 2 > counts.lines)
        decided.store(true, std::memory_order_relaxed);
    }
    return notChannel;
  };
  forEachPieceInOrder(
      lines.size(), (lines.size() + kLinesPerPiece - 1) / kLinesPerPiece, read,
      [&](size_t, size_t notChannel) {
        counts.notChannel += notChannel;
        return true;
      },
      threads);
  return counts;
}

// Compares the nodes that charsetOf reports as UTF-8 with those it reports as Latin-1; ASCII nodes
// have no vote. A tie goes to UTF-8, so 3 against 3 gives true, and so does a list with only ASCII
// nodes.
bool asciiLinesTakeUtf8InParallel(const Document& doc, unsigned threads) {
  if (doc.nodeCount() < kLinesForThreads || threads == 1) return asciiLinesTakeUtf8(doc);
  struct Lines {
    size_t utf8 = 0;
    size_t latin1 = 0;
  };
  const std::vector<NodePlace> cuts = cutIntoPieces(doc);
  const auto count = [&](size_t k) {
    // Each piece counts into its own Lines, so the threads share no counter.
    Lines piece;
    forEachNodeOfPiece(doc, cuts, k, [&](const Node& n) {
      switch (charsetOf(n)) {
        case Charset::Utf8: ++piece.utf8; break;
        case Charset::Latin1: ++piece.latin1; break;
        case Charset::Ascii: break;
      }
    });
    return piece;
  };
  Lines all;
  forEachPieceInOrder(
      doc.nodeCount(), cuts.size() - 1, count,
      [&](size_t, Lines piece) {
        all.utf8 += piece.utf8;
        all.latin1 += piece.latin1;
        return true;
      },
      threads);
  return all.latin1 <= all.utf8;
}

}  // namespace sendora
