// The benchmark program replaces the global operator new/delete with a
// counting one, so any benchmark can report how much memory an operation
// needs.
#pragma once

#include <cstddef>

namespace sendora::bench {

size_t liveBytes();       // bytes allocated with new and not yet deleted
size_t peakBytes();       // the most live bytes since the last reset
void resetPeakBytes();    // peak := live

}  // namespace sendora::bench
