// SPDX-License-Identifier: GPL-2.0-or-later
// The benchmark program replaces the global operator new/delete with a
// counting one, so any benchmark can report how much memory an operation
// needs.
#pragma once

#include <cstddef>

namespace sendora::bench {

size_t liveBytes();       // bytes allocated with new and not yet deleted
size_t peakBytes();       // the most live bytes since the last reset
void resetPeakBytes();    // peak := live
// Counting on (the default) or off. The counters are shared by all threads:
// a benchmark of work spread over threads times it with counting off (the
// threads would wait for each other at the counters) and counts in a run of
// its own.
void setCounting(bool on);

}  // namespace sendora::bench
