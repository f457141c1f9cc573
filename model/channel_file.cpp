// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/channel_file.h"

#include <algorithm>
#include <new>

#include "model/channel_line.h"
#include "model/channel_record.h"
#include "model/pieces.h"
#include "model/vdr_check.h"

namespace sendora {

namespace {

// A line of a piece of the list, read: a channel in its node, or a group
// line (no node) for the document to add in its place, with its text as
// read (Node::asRead).
struct ReadLine {
  NodePtr node;
  std::string_view groupLine;
  std::string groupAsRead;
};
// The lines of a piece, and the blank lines after its last one (each ended
// by "\n"): they belong to the first line of a later piece.
struct ReadPiece {
  std::vector<ReadLine> lines;
  std::string blanks;
};

// Reads a line (untrimmed) into the piece: a blank one is kept for the next
// line that is not blank.
void readLineInto(ReadPiece& piece, std::string_view raw) {
  const std::string_view line = trimLine(raw);
  if (line.empty()) {
    piece.blanks += raw;
    piece.blanks += '\n';
    return;
  }
  std::string asRead;
  if (!piece.blanks.empty()) asRead = std::move(piece.blanks);
  piece.blanks.clear();
  asRead += raw;
  if (line[0] == ':') {
    piece.lines.push_back({nullptr, line, std::move(asRead)});
    return;
  }
  NodePtr node = Document::channelNodeOf(line);
  node->asRead = std::move(asRead);
  piece.lines.push_back({std::move(node), {}, {}});
}

// Adds the lines of pieces 0 to count - 1 of a list of about `lines` lines
// in order (read(k) reads piece k). The pieces of a large list are read on
// a few threads, and the nodes of each go into the document in line order
// while later pieces are still being read. The blank lines after the last
// line are the list's tail.
template <class Read>
void addPieces(Document& doc, size_t lines, size_t count, Read read) {
  NodeList run;        // the channels read since the last group line
  // Blank lines at the end of the pieces before: at first those after the
  // list's last line, which now stand before the first line added.
  std::string blanks = doc.blankTail();
  const auto add = [&](size_t, ReadPiece& piece) {
    if (!blanks.empty() && !piece.lines.empty()) {
      ReadLine& first = piece.lines.front();
      std::string& text = first.node ? first.node->asRead : first.groupAsRead;
      text.insert(0, blanks);
      blanks.clear();
    }
    for (ReadLine& line : piece.lines) {
      if (line.node) {
        run.push_back(std::move(line.node));
        continue;
      }
      doc.addChannelNodes(std::move(run));
      run.clear();
      doc.addGroupLine(line.groupLine)->asRead = std::move(line.groupAsRead);
    }
    doc.addChannelNodes(std::move(run));
    run.clear();
    blanks += piece.blanks;
    return true;
  };
  forEachPieceInOrder(lines, count, read, add);
  doc.setBlankTail(std::move(blanks));
}

// A file's bytes are read in pieces of about this many, each cut at the
// start of a line: every thread finds the lines of its own piece.
constexpr size_t kBytesPerPiece = 64 << 10;

// Adds the lines of a file's bytes, trimmed.
void addFileLines(Document& doc, std::string_view bytes) {
  const size_t count = (bytes.size() + kBytesPerPiece - 1) / kBytesPerPiece;
  std::vector<size_t> cuts(count + 1, bytes.size());
  cuts[0] = 0;
  // From the cut before on: a line longer than a piece leaves the pieces it
  // spans empty, and finding the cuts stays one pass over the bytes.
  for (size_t k = 1; k < count; ++k) cuts[k] = lineStartFrom(bytes, std::max(k * kBytesPerPiece, cuts[k - 1]));
  const auto read = [&](size_t k) {
    const std::string_view text = bytes.substr(cuts[k], cuts[k + 1] - cuts[k]);
    ReadPiece piece;
    piece.lines.reserve(size_t(std::count(text.begin(), text.end(), '\n')) + 1);  // a line for each LF
    forEachLine(text, [&](std::string_view raw) { readLineInto(piece, raw); });
    return piece;
  };
  // Lines end with LF, CR LF or CR.
  const size_t lines =
      std::max(std::count(bytes.begin(), bytes.end(), '\n'), std::count(bytes.begin(), bytes.end(), '\r'));
  addPieces(doc, size_t(lines), count, read);
}

}  // namespace

void addListLines(Document& doc, const std::vector<std::string_view>& lines) {
  const size_t count = (lines.size() + kLinesPerPiece - 1) / kLinesPerPiece;
  const auto read = [&](size_t k) {
    const size_t first = k * kLinesPerPiece;
    const size_t end = std::min(lines.size(), first + kLinesPerPiece);
    ReadPiece piece;
    piece.lines.reserve(end - first);
    for (size_t i = first; i < end; ++i) readLineInto(piece, lines[i]);
    return piece;
  };
  addPieces(doc, lines.size(), count, read);
}

namespace {

// The end of the first line: CR LF or LF. A file with no line end, or one
// ended by CR alone (which VDR does not take for a line end), is written with LF.
std::string_view firstLineEnd(std::string_view bytes) {
  const size_t end = bytes.find_first_of("\r\n");
  if (end != std::string_view::npos && bytes.substr(end, 2) == "\r\n") return "\r\n";
  return "\n";
}

}  // namespace

ChannelLineCounts countChannelLines(std::string_view bytes) {
  ChannelLineCounts counts;
  std::vector<std::string_view> lines = splitLines(bytes);
  size_t nonEmpty = 0;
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

bool loadChannelText(Document& doc, std::string_view bytes, const SortedImport* sorted) {
  Document::Batch batch(doc);
  // A list of nothing, not even blank lines, takes the file's line end.
  if (doc.empty() && doc.blankTail().empty()) doc.setLineEnd(firstLineEnd(bytes));
  doc.resetCurrentGroup();
  // A load only appends at the top level, so what it added can be taken
  // back when memory runs out halfway.
  const size_t before = doc.topLevel().size();
  const std::string tailBefore = doc.blankTail();
  const bool endedBefore = doc.finalLineEnd();
  const Node* lastBefore = doc.last();
  try {
    if (sorted && *sorted)
      (*sorted)(doc, splitLines(bytes));
    else
      addFileLines(doc, bytes);
  } catch (const std::bad_alloc&) {
    doc.remove(nullptr, before, doc.topLevel().size() - before);  // allocates nothing without a history
    doc.setBlankTail(tailBefore);
    doc.setFinalLineEnd(endedBefore);
    doc.resetCurrentGroup();
    doc.renumber();
    return false;
  }
  // A file whose last line has no line end gets none after that line for
  // as long as it stays the last line: a blank one of the tail, or the
  // node read last.
  const bool ended = bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
  if (!(sorted && *sorted) && !bytes.empty()) {
    std::string_view lastLine = bytes;
    if (lastLine.ends_with("\r\n"))
      lastLine.remove_suffix(2);
    else if (ended)
      lastLine.remove_suffix(1);
    const size_t lineEnd = lastLine.find_last_of("\r\n");
    if (lineEnd != std::string_view::npos) lastLine.remove_prefix(lineEnd + 1);
    if (trimLine(lastLine).empty())
      doc.setFinalLineEnd(ended);  // the file ends with blank lines: the tail's last one
    else if (Node* last = doc.last(); last && last != lastBefore && !ended)
      last->lastInFile = true;
  }
  doc.renumber();
  return true;
}

Status loadChannelFile(Document& doc, const std::string& path, const SortedImport* sorted, FileStamp* stamp) {
  FileBytes bytes;
  if (Status s = readWholeFile(path, bytes, stamp); !s) return s;
  if (!loadChannelText(doc, bytes, sorted))
    return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not open %1: not enough memory for the list"))
                            .arg(path, Message::ArgKind::Path));
  return Status::success();
}

namespace {

// The node's line as read, without the blank lines kept before it.
std::string_view lineAsRead(const Node& node) {
  const std::string_view asRead = node.asRead;
  const size_t lastBlank = asRead.rfind('\n');
  return lastBlank == std::string_view::npos ? asRead : asRead.substr(lastBlank + 1);
}

// Each blank line of text (each ended by "\n") with the list's line end;
// the last one without its end when final is false.
void appendBlankLines(std::string& out, std::string_view text, std::string_view end, bool final = true) {
  for (size_t start = 0; start < text.size();) {
    const size_t lf = text.find('\n', start);
    out += text.substr(start, lf - start);
    start = lf + 1;
    if (final || start < text.size()) out += end;
  }
}

// True while the node reads as its line as read: the reader would make the
// same group text, or the same record, of it. The form before VDR 1.7 writes
// every channel anew (its parameter field differs), but for a line kept as it
// was.
bool readsAsRead(const Node& node, std::string_view raw, LineForm form) {
  const bool older = form == LineForm::BeforeVdr17;
  const std::string_view line = trimLine(raw);
  if (line.empty()) return false;
  // Every change of a node goes through the document, which marks it.
  if (!node.touched) return !older || node.isGroup() || node.rec.onlyVerbatim();
  if (node.isGroup()) return line[0] == ':' && groupTextOf(line) == node.text;
  if (line[0] == ':' || (older && !node.rec.onlyVerbatim())) return false;
  ChannelRecord read = parseChannelLine(line);
  read.number = node.rec.number;
  return read == node.rec;
}

void appendNodeLine(std::string& out, const Node& node, LineForm form, std::string_view end, bool final) {
  const std::string_view asRead = lineAsRead(node);
  appendBlankLines(out, std::string_view(node.asRead).substr(0, node.asRead.size() - asRead.size()), end);
  appendWrittenLine(out, node, form);
  if (final) out += end;
}

// Gives the list's text to put(piece) in order, a piece at a time. The
// pieces of a large list are made on a few threads, while put takes the
// ones before. False when put did (it stops the rest).
template <class Put>
bool formatInPieces(const Document& doc, LineForm form, Put put) {
  const std::string_view end = doc.lineEnd();
  const size_t nodes = doc.nodeCount();
  const std::vector<NodePlace> cuts = cutIntoPieces(doc);
  const Node* last = doc.last();
  // The file's last line had no line end, and is still the last one.
  const Node* endless = doc.blankTail().empty() && last && last->lastInFile ? last : nullptr;
  const auto make = [&](size_t k) {
    std::string text;
    text.reserve(std::min(kNodesPerPiece, nodes - k * kNodesPerPiece) * 112);
    forEachNodeOfPiece(doc, cuts, k,
                       [&](const Node& node) { appendNodeLine(text, node, form, end, &node != endless); });
    return text;
  };
  const bool written = forEachPieceInOrder(
      nodes, cuts.size() - 1, make, [&](size_t, const std::string& text) { return put(std::string_view(text)); });
  if (!written || doc.blankTail().empty()) return written;
  std::string tail;
  appendBlankLines(tail, doc.blankTail(), end, doc.finalLineEnd());
  return put(std::string_view(tail));
}

}  // namespace

void appendWrittenLine(std::string& out, const Node& node, LineForm form) {
  if (const std::string_view asRead = lineAsRead(node); !asRead.empty() && readsAsRead(node, asRead, form)) {
    out += asRead;
    return;
  }
  if (node.rec.isGroup)
    appendGroupLine(out, node.text);
  else
    appendChannelLine(out, node.rec, form);
}

size_t blankLinesBefore(const Node& node) {
  return size_t(std::count(node.asRead.begin(), node.asRead.end(), '\n'));
}

std::string formatDocument(const Document& doc, LineForm form) {
  std::string out;
  out.reserve(doc.nodeCount() * 112);
  formatInPieces(doc, form, [&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

Status writeDocument(AtomicFile& file, const Document& doc, LineForm form) {
  return appendPieces(file, [&](auto put) { formatInPieces(doc, form, put); });
}

Status saveChannelFile(Document& doc, const std::string& path, LineForm form, FileStamp* written) {
  AtomicFile file;
  if (Status s = file.open(path, Links::Follow); !s) return s;
  // The file replaces the old one only once all of it is written.
  try {
    if (Status s = writeDocument(file, doc, form); !s) return s;
  } catch (const std::bad_alloc&) {
    file.abandon();
    return Status::fail(
        Message(SENDORA_TRANSLATE_NOOP("Core", "Could not write %1: not enough memory")).arg(path, Message::ArgKind::Path));
  }
  Status s = file.commit(written);
  if (s) doc.setModified(false);
  return s;
}

}  // namespace sendora
