// SPDX-License-Identifier: GPL-2.0-or-later
// Realistic channels.conf content of any size, for benchmarks and stress
// tests: satellite, cable and terrestrial channels, a group line every 50 or
// so channels (some with "@n" number marks).
#pragma once

#include <cstddef>
#include <string>

namespace sendora::bench {

// The bytes of a list with exactly `channels` channel lines (plus group
// lines), LF line ends. The same seed gives the same list.
std::string generateList(size_t channels, unsigned seed);

}  // namespace sendora::bench
