/*
 * Checks byte strings for well-formed UTF-8. A whole document passes when the text, name, short
 * name and provider of the nodes it visits all pass, and one bad field is enough to fail it.
 */
#include "model/utf8.h"

#include "model/document.h"

namespace snd {

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    unsigned char c = *p;
    if (c < 0x80) {
      ++p;
      continue;
    }
    int extra;
    uint32_t cp;
    // C0 and C1 are refused as lead bytes because they could only begin overlong two-byte forms.
    if (c >= 0xC2 && c <= 0xDF) {
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // Keeps p[i] inside the buffer: E2 82 at the very end leaves 2 bytes with extra 2, so it fails
    // here.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    p += extra + 1;
  }
  return true;
}

bool DocumentIsUtf8(const Document& doc) {
  bool ok = true;
  doc.ForEach([&](const Node& n) {
    // After the first failure the remaining nodes are still visited, but their texts are no longer
    // checked.
    if (ok)
      ok = IsValidUtf8(n.Text) && IsValidUtf8(n.Rec.Name) && IsValidUtf8(n.Rec.ShortName) &&
           IsValidUtf8(n.Rec.Provider);
  });
  return ok;
}

}  // namespace snd
