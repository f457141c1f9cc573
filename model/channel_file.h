// channels.conf as a whole file: loading into a Document and saving it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "model/textio.h"

namespace snd {

// The sorted import takes over reading: it gets every line of the file,
// untrimmed, and builds the tree itself.
using SortedImport = std::function<void(Document&, const std::vector<std::string_view>& lines)>;

// Appends the file's lines to doc (a load never removes nodes) and
// renumbers. Leaves the modified flag alone. When the file cannot be read
// (ReadWholeFile's messages) or the list does not fit in memory, doc is
// unchanged. With stamp, it describes the file as it was read.
Status LoadChannelFile(Document& doc, const std::string& path, const SortedImport* sorted = nullptr,
                       FileStamp* stamp = nullptr);
// The same from bytes already in memory.
void LoadChannelText(Document& doc, std::string_view bytes);

// The file's bytes: one line per node in absolute order, each ended by CR LF.
std::string FormatDocument(Document& doc, bool older);
// Writes atomically (WriteFileAtomic); only on success is the modified flag
// cleared. With written, it describes the file written.
Status SaveChannelFile(Document& doc, const std::string& path, bool older, FileStamp* written = nullptr);

}  // namespace snd
