// The benchmark program replaces the global operator new/delete with a
// counting one, so any benchmark can report how much memory an operation
// needs.
#pragma once

#include <cstddef>

namespace snd::bench {

size_t LiveBytes();       // bytes allocated with new and not yet deleted
size_t PeakBytes();       // the most live bytes since the last reset
void ResetPeakBytes();    // peak := live

}  // namespace snd::bench
