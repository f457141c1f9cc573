// SPDX-License-Identifier: GPL-2.0-or-later
// The satellite positions the detail pages offer: a source code ("S19.2E")
// paired with the satellites found there, plus cable and terrestrial.
#pragma once

#include <span>
#include <string_view>

namespace sendora {

struct Position {
  std::string_view code;
  std::string_view name;
};

// 154 entries, east positions first, then west, then "C" and "T".
std::span<const Position> positions();
// Index of source in the list, ignoring letter case, or -1.
int positionIndex(std::string_view source);

}  // namespace sendora
