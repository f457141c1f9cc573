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
// renumbers. Leaves the modified flag alone. "Could not open " + path
// when the file cannot be read; doc is then unchanged.
Status LoadChannelFile(Document& doc, const std::string& path, const SortedImport* sorted = nullptr);
// The same from bytes already in memory.
void LoadChannelText(Document& doc, std::string_view bytes);

// The file's bytes: one line per node in absolute order, each ended by the
// list's line end (Document::lineEnd).
std::string FormatDocument(Document& doc, bool older);
// Writes atomically; only on success is the modified flag cleared.
Status SaveChannelFile(Document& doc, const std::string& path, bool older);

}  // namespace snd
