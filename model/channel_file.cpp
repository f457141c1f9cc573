// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/channel_file.h"

#include <algorithm>
#include <functional>
#include <memory>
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
  ReadText groupAsRead;

  ReadText& asRead() { return node ? node->asRead : groupAsRead; }
};
// The lines of a piece, and where the blank lines after its last one begin
// (they run to the piece's end and belong to the first line of a later
// piece). The texts point into the bytes read, which the document keeps.
struct ReadPiece {
  std::vector<ReadLine> lines;
  const char* blanks = nullptr;
  const char* end = nullptr;
};

// Reads a line (untrimmed, a view into the piece's bytes) into the piece:
// a blank one is kept for the next line that is not blank.
void readLineInto(ReadPiece& piece, std::string_view raw) {
  const std::string_view line = trimLine(raw);
  if (line.empty()) {
    if (!piece.blanks) piece.blanks = raw.data();
    return;
  }
  const char* begin = piece.blanks ? piece.blanks : raw.data();
  piece.blanks = nullptr;
  const size_t blankBytes = size_t(raw.data() - begin);
  const ReadText asRead =
      ReadText::fits(blankBytes, raw.size()) ? ReadText(begin, blankBytes, raw.size()) : ReadText();
  if (line[0] == ':') {
    piece.lines.push_back({nullptr, line, asRead});
    return;
  }
  NodePtr node = Document::channelNodeOf(line);
  node->asRead = asRead;
  piece.lines.push_back({std::move(node), {}, {}});
}

// Each line of text (blank lines with any line end) with "\n".
void appendEndedLines(std::string& out, std::string_view text) {
  forEachLine(text, [&](std::string_view line) {
    out += line;
    out += '\n';
  });
}

// Adds the lines of pieces 0 to count - 1 of a list of about `lines` lines
// in order (read(k) reads piece k, all of them from one text the document
// keeps). The pieces of a large list are read on a few threads, and the
// nodes of each go into the document in line order while later pieces are
// still being read. The blank lines after the last line are the list's
// tail.
template <class Read>
void addPieces(Document& doc, size_t lines, size_t count, Read read) {
  NodeList run;  // the channels read since the last group line
  // The blank lines after the list's last line, which now stand before the
  // first line added.
  std::string tail = doc.blankTail();
  // Where the blank lines at the end of the pieces before begin: they run
  // on to the piece being added, and the last piece's end.
  const char* blanks = nullptr;
  const char* end = nullptr;
  const auto add = [&](size_t, ReadPiece& piece) {
    if (piece.end) end = piece.end;
    if (!piece.lines.empty()) {
      ReadText& first = piece.lines.front().asRead();
      if (blanks && ReadText::fits(size_t(first.line().data() - blanks), first.line().size()))
        first = ReadText(blanks, size_t(first.line().data() - blanks), first.line().size());
      if (!tail.empty()) {
        // Blank lines of another text: the line and all of them go into a
        // text of their own.
        appendEndedLines(tail, first.blanks());
        const size_t blankBytes = tail.size();
        tail += first.line();
        const std::string_view kept = doc.keepText(std::move(tail));
        first = ReadText(kept.data(), blankBytes, kept.size() - blankBytes);
        tail.clear();
      }
      blanks = nullptr;
    }
    for (ReadLine& line : piece.lines) {
      if (line.node) {
        run.push_back(std::move(line.node));
        continue;
      }
      doc.addChannelNodes(std::move(run));
      run.clear();
      doc.addGroupLine(line.groupLine)->asRead = line.groupAsRead;
    }
    doc.addChannelNodes(std::move(run));
    run.clear();
    if (!blanks) blanks = piece.blanks;
    return true;
  };
  forEachPieceInOrder(lines, count, read, add);
  if (blanks && end) appendEndedLines(tail, std::string_view(blanks, size_t(end - blanks)));
  doc.setBlankTail(std::move(tail));
}

// A file's bytes are read in pieces of about this many, each cut at the
// start of a line: every thread finds the lines of its own piece.
constexpr size_t kBytesPerPiece = 64 << 10;

// Adds the lines of bytes, a text the document keeps.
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
    piece.end = text.data() + text.size();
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

void addListLines(Document& doc, const std::vector<std::string_view>& given) {
  // The document keeps the lines, one after the other, each ended by "\n".
  size_t bytes = 0;
  for (std::string_view line : given) bytes += line.size() + 1;
  std::string text;
  text.reserve(bytes);
  for (std::string_view line : given) {
    text += line;
    text += '\n';
  }
  const std::string_view kept = doc.keepText(std::move(text));
  std::vector<std::string_view> lines;
  lines.reserve(given.size());
  for (size_t at = 0; std::string_view line : given) {
    lines.push_back(kept.substr(at, line.size()));
    at += line.size() + 1;
  }
  const size_t count = (lines.size() + kLinesPerPiece - 1) / kLinesPerPiece;
  const auto read = [&](size_t k) {
    const size_t first = k * kLinesPerPiece;
    const size_t end = std::min(lines.size(), first + kLinesPerPiece);
    ReadPiece piece;
    piece.lines.reserve(end - first);
    for (size_t i = first; i < end; ++i) readLineInto(piece, lines[i]);
    if (end > first) piece.end = lines[end - 1].data() + lines[end - 1].size() + 1;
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

namespace {

// Reads bytes into doc; keep: a copy of the bytes for the document to keep
// (the lines as read point into it), or none when the document already keeps
// them (or they go to a sorted import, which keeps what it adds).
bool loadText(Document& doc, std::string_view bytes, const SortedImport* sorted,
              const std::function<std::string_view()>& keep) {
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
      addFileLines(doc, keep ? keep() : bytes);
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

}  // namespace

bool loadChannelText(Document& doc, std::string_view bytes, const SortedImport* sorted) {
  return loadText(doc, bytes, sorted, [&] { return doc.keepText(std::string(bytes)); });
}

bool loadChannelText(Document& doc, FileBytes&& bytes, const SortedImport* sorted) {
  if (sorted && *sorted) return loadText(doc, bytes, sorted, {});
  auto owner = std::make_shared<FileBytes>(std::move(bytes));
  const std::string_view text = owner->view();
  return loadText(doc, text, sorted, [&] { return doc.keepText(std::move(owner), text); });
}

Status loadChannelFile(Document& doc, const std::string& path, const SortedImport* sorted, FileStamp* stamp) {
  FileBytes bytes;
  if (Status s = readWholeFile(path, bytes, stamp); !s) return s;
  if (!loadChannelText(doc, std::move(bytes), sorted))
    return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not open %1: not enough memory for the list"))
                            .arg(path, Message::ArgKind::Path));
  return Status::success();
}

namespace {

// Each line of blank lines text (with any line ends) with the list's line
// end; the last one without its end when final is false.
void appendBlankLines(std::string& out, std::string_view text, std::string_view end, bool final = true) {
  bool first = true;
  forEachLine(text, [&](std::string_view line) {
    if (!first) out += end;
    first = false;
    out += line;
  });
  if (!first && final) out += end;
}

// True while the node reads as its line as read: the reader would make the
// same group text, or the same record, of it. The older form writes every
// channel anew (its parameter field differs), but for a line kept as it was.
bool readsAsRead(const Node& node, std::string_view raw, bool older) {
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

void appendNodeLine(std::string& out, const Node& node, bool older, std::string_view end, bool final) {
  appendBlankLines(out, node.asRead.blanks(), end);
  appendWrittenLine(out, node, older);
  if (final) out += end;
}

// Gives the list's text to put(piece) in order, a piece at a time. The
// pieces of a large list are made on a few threads, while put takes the
// ones before. False when put did (it stops the rest).
template <class Put>
bool formatInPieces(const Document& doc, bool older, Put put) {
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
                       [&](const Node& node) { appendNodeLine(text, node, older, end, &node != endless); });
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

void appendWrittenLine(std::string& out, const Node& node, bool older) {
  if (const std::string_view asRead = node.asRead.line(); !asRead.empty() && readsAsRead(node, asRead, older)) {
    out += asRead;
    return;
  }
  if (node.rec.isGroup)
    appendGroupLine(out, node.text);
  else
    appendChannelLine(out, node.rec, older);
}

size_t blankLinesBefore(const Node& node) {
  size_t count = 0;
  forEachLine(node.asRead.blanks(), [&](std::string_view) { ++count; });
  return count;
}

std::string formatDocument(const Document& doc, bool older) {
  std::string out;
  out.reserve(doc.nodeCount() * 112);
  formatInPieces(doc, older, [&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

Status writeDocument(AtomicFile& file, const Document& doc, bool older) {
  return appendPieces(file, [&](auto put) { formatInPieces(doc, older, put); });
}

Status saveChannelFile(Document& doc, const std::string& path, bool older, FileStamp* written) {
  AtomicFile file;
  if (Status s = file.open(path, Links::Follow); !s) return s;
  // The file replaces the old one only once all of it is written.
  try {
    if (Status s = writeDocument(file, doc, older); !s) return s;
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
