#include "model/channel_file.h"

#include <new>

#include "model/channel_line.h"
#include "model/channel_record.h"
#include "model/vdr_check.h"

namespace sendora {

namespace {

void addLines(Document& doc, const std::vector<std::string_view>& lines) {
  for (std::string_view raw : lines) {
    std::string_view line = trimLine(raw);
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
      addLines(doc, lines);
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

std::string formatDocument(Document& doc, bool older) {
  std::string out;
  out.reserve(doc.nodeCount() * 112);
  const std::string_view end = doc.lineEnd();
  doc.forEach([&](Node& node) {
    if (node.rec.isGroup)
      appendGroupLine(out, node.text);
    else
      appendChannelLine(out, node.rec, older);
    out += end;
  });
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
