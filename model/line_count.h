// The look Open takes at a file before it reads it, spread over several
// threads: the answer of countChannelLines (model/channel_file.h) in a
// fraction of its time for a large file.
#pragma once

#include <string_view>

#include "model/channel_file.h"

namespace sendora {

// The same decision as countChannelLines(bytes).mostlyNotChannels(), and
// the same counts whenever it is true. With threads 0 the machine's cores
// choose how many (a few); a small file is looked at on the calling thread.
ChannelLineCounts countChannelLinesInParallel(std::string_view bytes, unsigned threads = 0);

}  // namespace sendora
