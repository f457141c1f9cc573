#include "model/channel_file.h"

#include <new>

#include "model/channel_line.h"
#include "model/record.h"
#include "model/vdr_check.h"

namespace snd {

namespace {

void AddLines(Document& doc, const std::vector<std::string_view>& lines) {
  for (std::string_view raw : lines) {
    std::string_view line = TrimLine(raw);
    if (line.empty()) continue;
    if (line[0] == ':')
      doc.AddGroupLine(line);
    else
      doc.AddChannelLine(line);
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
  std::vector<std::string_view> lines = SplitLines(bytes);
  size_t nonEmpty = 0;
  for (std::string_view raw : lines) nonEmpty += !TrimLine(raw).empty();
  size_t readable = 0;
  for (std::string_view raw : lines) {
    std::string_view line = TrimLine(raw);
    if (line.empty()) continue;
    if (ReadLineAsVdr(line).what == VdrLineReading::What::Refused)
      ++counts.notChannel;
    else if (++readable * 2 > nonEmpty)
      break;
  }
  counts.lines = nonEmpty;
  return counts;
}

bool LoadChannelText(Document& doc, std::string_view bytes, const SortedImport* sorted) {
  Document::Batch batch(doc);
  if (doc.Empty()) doc.setLineEnd(firstLineEnd(bytes));
  doc.ResetCurrentGroup();
  // A load only appends at the top level, so what it added can be taken
  // back when memory runs out halfway.
  const size_t before = doc.TopLevel().size();
  try {
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (sorted && *sorted)
      (*sorted)(doc, lines);
    else
      AddLines(doc, lines);
  } catch (const std::bad_alloc&) {
    doc.remove(nullptr, before, doc.TopLevel().size() - before);  // allocates nothing without a history
    doc.ResetCurrentGroup();
    doc.Renumber();
    return false;
  }
  doc.Renumber();
  return true;
}

Status LoadChannelFile(Document& doc, const std::string& path, const SortedImport* sorted, FileStamp* stamp) {
  std::string bytes;
  if (Status s = ReadWholeFile(path, bytes, stamp); !s) return s;
  if (!LoadChannelText(doc, bytes, sorted))
    return Status::Fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not open %1: not enough memory for the list"))
                            .arg(path, Message::ArgKind::Path));
  return Status::Ok();
}

std::string FormatDocument(Document& doc, bool older) {
  std::string out;
  out.reserve(doc.NodeCount() * 96);
  doc.ForEach([&](Node& node) {
    if (node.Rec.IsGroup)
      out += FormatGroupLine(node.Text);
    else
      out += FormatChannelLine(node.Rec, older);
    out += doc.lineEnd();
  });
  return out;
}

Status SaveChannelFile(Document& doc, const std::string& path, bool older, FileStamp* written) {
  std::string bytes;
  try {
    bytes = FormatDocument(doc, older);
  } catch (const std::bad_alloc&) {
    return Status::Fail(
        Message(SENDORA_TRANSLATE_NOOP("Core", "Could not write %1: not enough memory")).arg(path, Message::ArgKind::Path));
  }
  Status s = WriteFileAtomic(path, bytes, Links::Follow, written);
  if (s) doc.SetModified(false);
  return s;
}

}  // namespace snd
