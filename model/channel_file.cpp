#include "model/channel_file.h"

#include <algorithm>
#include <new>

#include "model/channel_line.h"
#include "model/channel_record.h"
#include "model/parallel.h"
#include "model/vdr_check.h"

namespace sendora {

namespace {

template <class LineOf>
bool addLinesInParallel(Document& doc, const std::vector<std::string_view>& lines, LineOf lineOf) {
  const unsigned threads = threadsFor(lines.size(), 0);
  if (threads <= 1) return false;
  std::vector<NodePtr> nodes(lines.size());
  const size_t slice = (lines.size() + threads - 1) / threads;
  const bool read = runOnThreads(threads, [&](unsigned t) {
    const size_t end = std::min(lines.size(), (t + 1) * slice);
    for (size_t i = t * slice; i < end; ++i) {
      const std::string_view line = lineOf(lines[i]);
      if (!line.empty() && line[0] != ':') nodes[i] = Document::channelNodeOf(line);
    }
  });
  if (!read) return false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (nodes[i]) {
      doc.addChannelNode(std::move(nodes[i]));
    } else {
      const std::string_view line = lineOf(lines[i]);
      if (!line.empty()) doc.addGroupLine(line);
    }
  }
  return true;
}

// Adds the group and channel lines in order; lineOf(raw) is the line to
// read (trimmed, for a file's lines), an empty one is skipped. The channel
// lines of a large list are read on a few threads, and the nodes then go
// into the document in the order of the lines. When a thread cannot be had
// or runs out of memory, the lines are read again on this one, where a
// failure shows as it always does.
template <class LineOf>
void addLinesThrough(Document& doc, const std::vector<std::string_view>& lines, LineOf lineOf) {
  if (addLinesInParallel(doc, lines, lineOf)) return;
  for (std::string_view raw : lines) {
    const std::string_view line = lineOf(raw);
    if (line.empty()) continue;
    if (line[0] == ':')
      doc.addGroupLine(line);
    else
      doc.addChannelLine(line);
  }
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
  std::string bytes;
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

// A large list is formatted in runs on a few threads, each into a text of
// its own; the texts are then joined in order.
bool formatInParallel(const Document& doc, bool older, std::string& out) {
  const size_t nodes = doc.nodeCount();
  const unsigned threads = threadsFor(nodes);
  if (threads <= 1) return false;
  const std::vector<size_t> runs = splitTopLevel(doc, threads);
  std::vector<std::string> texts(threads);
  const std::string_view end = doc.lineEnd();
  const bool done = runOnThreads(threads, [&](unsigned t) {
    texts[t].reserve((nodes / threads + 1) * 112);
    forEachNodeOfRun(doc, runs, t, [&](const Node& node) { appendNodeLine(texts[t], node, older, end); });
  });
  if (!done) return false;
  size_t size = 0;
  for (const std::string& text : texts) size += text.size();
  out.clear();
  out.reserve(size);
  for (std::string& text : texts) {
    out += text;
    std::string().swap(text);
  }
  return true;
}

}  // namespace

void addListLines(Document& doc, const std::vector<std::string_view>& lines) {
  addLinesThrough(doc, lines, [](std::string_view line) { return line; });
}

std::string formatDocument(Document& doc, bool older) {
  std::string out;
  if (formatInParallel(doc, older, out)) return out;
  out.reserve(doc.nodeCount() * 112);
  const std::string_view end = doc.lineEnd();
  doc.forEach([&](const Node& node) { appendNodeLine(out, node, older, end); });
  return out;
}

Status saveChannelFile(Document& doc, const std::string& path, bool older, FileStamp* written) {
  std::string bytes;
  try {
    bytes = formatDocument(doc, older);
  } catch (const std::bad_alloc&) {
    return Status::fail(
        Message(SENDORA_TRANSLATE_NOOP("Core", "Could not write %1: not enough memory")).arg(path, Message::ArgKind::Path));
  }
  Status s = writeFileAtomic(path, bytes, Links::Follow, written);
  if (s) doc.setModified(false);
  return s;
}

}  // namespace sendora
