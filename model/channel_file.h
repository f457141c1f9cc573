// SPDX-License-Identifier: GPL-2.0-or-later
// channels.conf as a whole file: loading into a Document and saving it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "model/textio.h"

namespace sendora {

// The sorted import takes over reading: it gets every line of the file,
// untrimmed, and builds the tree itself.
using SortedImport = std::function<void(Document&, const std::vector<std::string_view>& lines)>;

// How many non-empty lines of a file VDR cannot read as a channel or group
// line. A tzap list or a picture renamed to .conf consists of such lines.
struct ChannelLineCounts {
  size_t lines = 0;       // non-empty lines
  size_t notChannel = 0;  // of them, lines VDR cannot read (exact when most are)
  // Most lines are no channel lines: the file is no channel list.
  bool mostlyNotChannels() const { return notChannel * 2 > lines; }
};
// Stops looking once more than half of the lines are known to be channel or
// group lines (the answer cannot change any more).
ChannelLineCounts countChannelLines(std::string_view bytes);

// Appends the file's lines to doc (a load never removes nodes) and
// renumbers. Leaves the modified flag alone. When the file cannot be read
// (ReadWholeFile's messages) or the list does not fit in memory, doc is
// unchanged. With stamp, it describes the file as it was read.
Status loadChannelFile(Document& doc, const std::string& path, const SortedImport* sorted = nullptr,
                       FileStamp* stamp = nullptr);
// The same from bytes already in memory; false (and doc unchanged) when the
// list does not fit in memory.
bool loadChannelText(Document& doc, std::string_view bytes, const SortedImport* sorted = nullptr);
// The same, and the document keeps bytes for its lines as read, where the
// other form keeps a copy.
bool loadChannelText(Document& doc, FileBytes&& bytes, const SortedImport* sorted = nullptr);
// Adds lines as they are, in order: group lines (":...") and channel lines
// (empty ones are skipped); the channel lines of a large list are read on a
// few threads.
void addListLines(Document& doc, const std::vector<std::string_view>& lines);

// The line a node is written as (without its line end): the line as it
// was read (Node::asRead) while the node still reads as that line, else
// the node formatted anew. With older, every channel is formatted anew in
// the older form, but for a line kept as it was read.
void appendWrittenLine(std::string& out, const Node& node, bool older);
// How many blank lines the file had before the node's line.
size_t blankLinesBefore(const Node& node);

// The file's bytes: one line per node in absolute order (appendWrittenLine),
// after the blank lines read before it, each ended by the list's line end
// (Document::lineEnd), then the blank lines read after the last node. The
// file's last line has no line end when the file read had none there and
// that line is still the last one.
std::string formatDocument(const Document& doc, bool older);
// The same text written into file (open, not yet written), a piece at a
// time as it is made, and finished; the caller commits the file. Throws
// std::bad_alloc as formatDocument does.
Status writeDocument(AtomicFile& file, const Document& doc, bool older);
// Writes atomically (WriteFileAtomic); only on success is the modified flag
// cleared. With written, it describes the file written.
Status saveChannelFile(Document& doc, const std::string& path, bool older, FileStamp* written = nullptr);

}  // namespace sendora
