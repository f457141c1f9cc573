/*
 * Holds the strict number reader and the byte-wise text helpers the rest of the core builds on,
 * and the code that packs PID lists into one comma-joined text with an entry count. The helpers
 * work on bytes without a locale, so characters outside ASCII pass through unchanged.
 */
#include "model/channel_record.h"

#include <cstring>
#include <limits>

namespace sendora {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// On failure out keeps its old value. A sign is accepted only before decimal digits, so "-0x10"
// fails.
bool toInt32(std::string_view text, int32_t& out) {
  std::string_view hex;
  if (!text.empty() && text[0] == '$') {
    hex = text.substr(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex = text.substr(2);
  }
  // A default view has a null pointer, while the part after a prefix has not, even when it is
  // empty. So "$" alone is refused as hex and not tried as decimal.
  if (hex.data() != nullptr) {
    if (hex.empty() || hex.size() > 8) return false;
    uint32_t v = 0;
    for (char c : hex) {
      int d = hexDigit(c);
      if (d < 0) return false;
      v = (v << 4) | uint32_t(d);
    }
    // The bits are taken over as they are: "$FFFFFFFF" gives -1.
    out = static_cast<int32_t>(v);
    return true;
  }
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  int64_t v = 0;
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                 : int64_t(std::numeric_limits<int32_t>::max());
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Testing after each digit keeps v far below the 64-bit limit however long the text is.
    // "-2147483648" passes, "2147483648" does not.
    if (v > limit) return false;
  }
  out = static_cast<int32_t>(negative ? -v : v);
  return true;
}

// Bytes are compared as unsigned, otherwise those from 128 up could count as negative and be
// trimmed.
std::string_view trimLine(std::string_view text) {
  size_t b = 0;
  size_t e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= 32) --e;
  return text.substr(b, e - b);
}

namespace {

// memchr finds the few characters to replace in a long text quickly.
void replaceIn(char* p, size_t size, char from, char to) {
  char* const end = p + size;
  while (p < end && (p = static_cast<char*>(std::memchr(p, from, size_t(end - p))))) *p++ = to;
}

}  // namespace

void replaceAll(std::string& text, char from, char to) { replaceIn(text.data(), text.size(), from, to); }

void replaceAll(RecordText& text, char from, char to) {
  if (text.find(from) != std::string_view::npos) replaceIn(text.data(), text.size(), from, to);
}

// Walks from the first entry each time and does not check the range, so i must be below the size;
// use the iterator to visit a whole list.
std::string_view PidEntries::operator[](size_t i) const {
  Iterator it = begin();
  while (i-- > 0) ++it;
  return *it;
}

namespace {

template <class List>
size_t joinEntries(const List& list, std::string& joined) {
  // The count, not the length of joined, decides on the comma, so an empty first entry keeps its
  // place. The entries "1,2" and "3" count as three.
  size_t count = 0;
  for (std::string_view entry : list) {
    if (count++) joined += ',';
    joined += entry;
    for (char c : entry) count += c == ',';  // read back as two entries
  }
  return count;
}

}  // namespace

void ChannelRecord::Pids::assign(const std::optional<PidList>& list) {
  if (!list) {
    *this = Pids();
    return;
  }
  std::string text;
  // The count goes along because an empty list and a list with one empty entry both join to an
  // empty text.
  const size_t n = joinEntries(*list, text);
  assign(text, n);
}

void ChannelRecord::Pids::assign(PidEntries list) {
  if (!list) {
    *this = Pids();
    return;
  }
  const std::string text(list->joined());  // it may view this very list
  assign(text, list->size());
}

std::string replaced(std::string_view text, char from, char to) {
  std::string s(text);
  replaceAll(s, from, to);
  return s;
}

std::string upperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace sendora
