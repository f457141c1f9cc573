// SPDX-License-Identifier: GPL-2.0-or-later
// PID texts as VDR writes them carry marks after the number: a stream type
// ("5101=27"), a language and an audio type ("102=deu@3", "1203@3"), or the
// subtitle PIDs after the teletext PID ("5104;5105=deu"). The exports write
// the PID number alone.
#pragma once

#include <string_view>

namespace sendora {

// The text before the first "=", "@" or ";" (the whole text when it has none).
inline std::string_view pidNumberText(std::string_view text) {
  return text.substr(0, text.find_first_of("=@;"));
}

}  // namespace sendora
