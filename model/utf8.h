// Which character set a list's bytes are shown in. The core never decodes;
// the GUI shows a list as UTF-8 when all of its texts are valid UTF-8 and
// as Latin-1 otherwise.
#pragma once

#include <string_view>

namespace snd {

class Document;

bool IsValidUtf8(std::string_view bytes);
// True when every node text and every name, short name and provider is valid UTF-8.
bool DocumentIsUtf8(const Document& doc);

}  // namespace snd
