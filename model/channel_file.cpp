#include "model/channel_file.h"

#include <algorithm>
#include <new>

#include "model/channel_line.h"
#include "model/channel_record.h"
#include "model/parallel.h"
#include "model/vdr_check.h"

namespace sendora {

namespace {

// The lines of a large list are read in pieces of this many.
constexpr size_t kLinesPerPiece = 2048;

// Adds the group and channel lines in order; lineOf(raw) is the line to
// read (trimmed, for a file's lines), an empty one is skipped. The lines
// are read into nodes a piece at a time, those of a large list on a few
// threads, and the nodes of each piece go into the document in line order
// while later pieces are still being read. When a thread cannot be had or
// runs out of memory, the pieces not yet added are read on this one, where
// a failure shows as it always does.
template <class LineOf>
void addLinesThrough(Document& doc, const std::vector<std::string_view>& lines, LineOf lineOf) {
  const size_t pieces = (lines.size() + kLinesPerPiece - 1) / kLinesPerPiece;
  const auto make = [&](size_t k) {
    const size_t first = k * kLinesPerPiece;
    std::vector<NodePtr> nodes(std::min(lines.size() - first, kLinesPerPiece));
    for (size_t i = 0; i < nodes.size(); ++i) {
      const std::string_view line = lineOf(lines[first + i]);
      if (!line.empty() && line[0] != ':') nodes[i] = Document::channelNodeOf(line);
    }
    return nodes;
  };
  NodeList run;  // the channels read since the last group line
  const auto add = [&](size_t k, std::vector<NodePtr>& nodes) {
    const size_t first = k * kLinesPerPiece;
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i]) {
        run.push_back(std::move(nodes[i]));
        continue;
      }
      const std::string_view line = lineOf(lines[first + i]);
      if (line.empty()) continue;
      doc.addChannelNodes(std::move(run));
      run.clear();
      doc.addGroupLine(line);
    }
    doc.addChannelNodes(std::move(run));
    run.clear();
    return true;
  };
  makeInOrder(threadsFor(lines.size()), pieces, make, add);
}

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
  if (doc.empty()) doc.setLineEnd(firstLineEnd(bytes));
  doc.resetCurrentGroup();
  // A load only appends at the top level, so what it added can be taken
  // back when memory runs out halfway.
  const size_t before = doc.topLevel().size();
  try {
    const std::vector<std::string_view> lines = splitLines(bytes);
    if (sorted && *sorted)
      (*sorted)(doc, lines);
    else
      addLinesThrough(doc, lines, trimLine);
  } catch (const std::bad_alloc&) {
    doc.remove(nullptr, before, doc.topLevel().size() - before);  // allocates nothing without a history
    doc.resetCurrentGroup();
    doc.renumber();
    return false;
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

void appendNodeLine(std::string& out, const Node& node, bool older, std::string_view end) {
  if (node.rec.isGroup)
    appendGroupLine(out, node.text);
  else
    appendChannelLine(out, node.rec, older);
  out += end;
}

// Gives the list's text to put(piece) in order, a piece at a time. The
// pieces of a large list are made on a few threads, while put takes the
// ones before. False when put did (it stops the rest).
template <class Put>
bool formatInPieces(const Document& doc, bool older, Put put) {
  const std::string_view end = doc.lineEnd();
  const size_t nodes = doc.nodeCount();
  const std::vector<NodePlace> cuts = cutIntoPieces(doc, kNodesPerPiece);
  SpareTexts spare(cuts.size());
  const auto make = [&](size_t k) {
    std::string text = spare.take(std::min(kNodesPerPiece, nodes - k * kNodesPerPiece) * 112);
    forEachNodeOfPiece(doc, cuts, k, [&](const Node& node) { appendNodeLine(text, node, older, end); });
    return text;
  };
  const auto give = [&](size_t, std::string& text) {
    const bool more = put(std::string_view(text));
    spare.giveBack(std::move(text));
    return more;
  };
  return makeInOrder(threadsFor(nodes), cuts.size() - 1, make, give);
}

}  // namespace

void addListLines(Document& doc, const std::vector<std::string_view>& lines) {
  addLinesThrough(doc, lines, [](std::string_view line) { return line; });
}

std::string formatDocument(Document& doc, bool older) {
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
