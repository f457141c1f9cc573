// SPDX-License-Identifier: GPL-2.0-or-later
// Which character set a list's bytes are shown in. The core never decodes;
// the GUI shows each line in its own encoding: a line whose bytes are valid
// UTF-8 as UTF-8, any other line as Latin-1. Lists written by one program
// and extended by another hold lines of both.
#pragma once

#include <string_view>

namespace sendora {

class Document;
struct Node;
class ChannelRecord;

bool isValidUtf8(std::string_view bytes);

enum class Charset {
  Ascii,   // nothing beyond ASCII: reads the same either way
  Utf8,    // valid UTF-8 with characters beyond ASCII
  Latin1,  // not valid UTF-8: shown as Latin-1
};
Charset charsetOf(std::string_view bytes);
// Of a whole line: Latin1 when any of its texts is not valid UTF-8, else
// Utf8 when any holds more than ASCII, else Ascii. The fields of a line are
// split at ASCII characters, so the line is valid UTF-8 exactly when each of
// them is.
Charset charsetOf(const ChannelRecord& rec);
Charset charsetOf(const Node& node);  // its text and its record
// The encoding new text goes into a line of ASCII only: Latin-1 when more of
// the list's other lines are Latin-1 than UTF-8, else UTF-8.
bool asciiLinesTakeUtf8(const Document& doc);

}  // namespace sendora
