// SPDX-License-Identifier: GPL-2.0-or-later
// Looks at every line of a large list spread over several threads, each
// with the answer of its single-threaded counterpart in a fraction of its
// time: the look Open takes at a file before it reads it
// (countChannelLines, model/channel_file.h), and the encoding of the list's
// ASCII lines (asciiLinesTakeUtf8, model/utf8.h).
#pragma once

#include <string_view>

#include "model/channel_file.h"

namespace sendora {

// The same decision as countChannelLines(bytes).mostlyNotChannels(), and
// the same counts whenever it is true. With threads 0 the machine's cores
// choose how many (a few); a small file is looked at on the calling thread.
ChannelLineCounts countChannelLinesInParallel(std::string_view bytes, unsigned threads = 0);

// asciiLinesTakeUtf8(doc); threads as above. Only reads doc.
bool asciiLinesTakeUtf8InParallel(const Document& doc, unsigned threads = 0);

}  // namespace sendora
