// SPDX-License-Identifier: GPL-2.0-or-later
// The look Open takes at a file before it reads it: how many of its lines
// VDR cannot read (countChannelLines). And every line of a large list
// looked at spread over several threads, each with the answer of its
// single-threaded counterpart in a fraction of its time: that look, and
// the encoding of the list's ASCII lines (asciiLinesTakeUtf8, model/document/utf8.h).
#pragma once

#include <string_view>

#include "model/io/channel_file.h"

namespace sendora {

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

// The same decision as countChannelLines(bytes).mostlyNotChannels(), and
// the same counts whenever it is true. With threads 0 the machine's cores
// choose how many (a few); a small file is looked at on the calling thread.
ChannelLineCounts countChannelLinesInParallel(std::string_view bytes, unsigned threads = 0);

// asciiLinesTakeUtf8(doc); threads as above. Only reads doc.
bool asciiLinesTakeUtf8InParallel(const Document& doc, unsigned threads = 0);

}  // namespace sendora
