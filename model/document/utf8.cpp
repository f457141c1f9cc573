// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/utf8.h"

#include <string>

#include "model/document/document.h"

namespace sendora {

// Walks the bytes one sequence at a time: the lead byte gives the number of continuation bytes and
// the top bits of the code point. C0, C1 and anything from F5 up fail as leads, as does a stray
// continuation byte. Empty input is valid.
bool isValidUtf8(std::string_view bytes) {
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
    // A sequence cut off by the end of the input fails here, which also keeps the reads of p[i]
    // below in bounds.
    if (end - p <= extra) return false;
    for (int i = 1; i <= extra; ++i) {
      if ((p[i] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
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


Charset charsetOf(std::string_view bytes) {
  bool ascii = true;
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  // Empty text ends here too, so an unset field never changes the result for its line.
  if (ascii) return Charset::Ascii;
  return isValidUtf8(bytes) ? Charset::Utf8 : Charset::Latin1;
}

namespace {

// Latin1 wins over Utf8, which wins over Ascii.
void joinCharset(Charset& line, Charset text) {
  if (text == Charset::Latin1 || (text == Charset::Utf8 && line == Charset::Ascii)) line = text;
}

}  // namespace

Charset charsetOf(const ChannelRecord& r) {
  Charset line = Charset::Ascii;
  for (std::string_view text :
       {r.name(), r.shortName(), r.provider(), r.source(), r.frequency(), r.polarisation(), r.symbolRate(), r.vpid(),
        r.pcr(), r.tpid(), r.caid(), r.sid(), r.nid(), r.tid(), r.rid(), r.alpha(), r.codeRateHp(), r.codeRateLp(),
        r.guard(), r.modulation(), r.priority(), r.hierarchy(), r.bandwidth(), r.inversion(), r.rollOff(),
        r.transmission(), r.system(), r.pilot(), r.t2SystemId(), r.siso(), r.iptvParams(), r.verbatim()}) {
    joinCharset(line, charsetOf(text));
    // Nothing outranks Latin1, so the remaining fields need no look.
    if (line == Charset::Latin1) return line;
  }
  for (const PidEntries& list : {r.apids(), r.dpids()})
    if (list) joinCharset(line, charsetOf(list->joined()));
  return line;
}

Charset charsetOf(const Node& node) {
  Charset line = charsetOf(node.text);
  if (line != Charset::Latin1) joinCharset(line, charsetOf(node.rec));
  return line;
}

bool asciiLinesTakeUtf8(const Document& doc) {
  size_t utf8 = 0, latin1 = 0;
  doc.forEach([&](const Node& n) {
    switch (charsetOf(n)) {
      case Charset::Utf8: ++utf8; break;
      case Charset::Latin1: ++latin1; break;
      case Charset::Ascii: break;
    }
  });
  // ASCII lines count for neither side, and a tie goes to UTF-8; a list with only ASCII lines
  // gives 0 <= 0, hence true.
  return latin1 <= utf8;
}

}  // namespace sendora
