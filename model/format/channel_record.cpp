// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/format/channel_record.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace sendora {

namespace {

// Packs the texts of a channel record into little memory and gives the text helpers used around
// it. A record holds either a short kept line within its own eight bytes or a pointer to one heap
// block it owns. Setters share one path: fields() hands out views of the stored texts, one entry
// is replaced, and assign() encodes the whole set afresh before it frees the old block. Views
// taken before a change must not be used after it.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Reads a whole text as a number and leaves out untouched on failure. Hex takes no sign: "-0x10"
// goes the decimal way and fails at the "x".
bool toInt32(std::string_view text, int32_t& out) {
  std::string_view hex;
  if (!text.empty() && text[0] == '$') {
    hex = text.substr(1);
  } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    hex = text.substr(2);
  }
  // A non-null pointer means a prefix was seen, even with nothing after it, so a lone "$" is
  // refused here and not tried as decimal.
  if (hex.data() != nullptr) {
    if (hex.empty() || hex.size() > 8) return false;
    uint32_t v = 0;
    for (char c : hex) {
      int d = hexDigit(c);
      if (d < 0) return false;
      v = (v << 4) | uint32_t(d);
    }
    // Eight hex digits fill all 32 bits, so "$FFFFFFFF" comes out as -1.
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
  // The negative side reaches one further: "-2147483648" is accepted, "2147483648" is not.
  const int64_t limit = negative ? -int64_t(std::numeric_limits<int32_t>::min())
                                 : int64_t(std::numeric_limits<int32_t>::max());
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
    // Checked after each digit, so v stays far below the 64-bit range however long the text is.
    if (v > limit) return false;
  }
  out = static_cast<int32_t>(negative ? -v : v);
  return true;
}

// Cuts blanks and control characters at both ends. Bytes count as unsigned, so UTF-8 bytes above
// 127 stay.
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


// Walks from the first entry, so the cost grows with i. The caller must keep i below the number of
// entries, as nothing is checked here.
std::string_view PidEntries::operator[](size_t i) const {
  Iterator it = begin();
  while (i-- > 0) ++it;
  return *it;
}

// Builds one allocation: header, table of end offsets, then the texts without separators. The
// caller owns the result, which is null when there is nothing to store.
ChannelRecord::Block* ChannelRecord::makeBlock(const Fields& fields) {
  const std::string_view apids = fields.apids ? fields.apids.joined() : std::string_view();
  const std::string_view dpids = fields.dpids ? fields.dpids.joined() : std::string_view();
  size_t total = apids.size() + dpids.size();
  for (std::string_view text : fields.text) total += text.size();
  const std::string_view verbatim = fields.text[size_t(Field::Verbatim)];
  const size_t others = total - verbatim.size() - apids.size() - dpids.size();  // besides the kept line
  // A list that is present but empty still counts, so it stays distinct from an absent one.
  const bool any = others > 0 || fields.apids || fields.dpids;
  if (!any && verbatim.empty()) return nullptr;
  // The header and the wide offsets hold 32 bits, so a larger total could not be described.
  if (total > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();

  uint8_t flags = 0;
  if (!any)
    flags = kOnlyVerbatim;
  else if (total > std::numeric_limits<uint16_t>::max())
    flags = kWide;
  if (fields.apids) flags |= kApidsPresent;
  if (fields.dpids) flags |= kDpidsPresent;
  // A block with only the kept line needs no table, because textSize already gives its length.
  const size_t endBytes = (flags & kOnlyVerbatim) ? 0 : (flags & kWide) ? 4 * kSlots : 2 * kSlots;
  auto* raw = static_cast<unsigned char*>(::operator new(Block::kHeader + endBytes + total));
  Block header{};
  header.textSize = uint32_t(total);
  header.apidsCount = fields.apids ? uint32_t(fields.apids.size()) : 0;
  header.dpidsCount = fields.dpids ? uint32_t(fields.dpids.size()) : 0;
  header.flags = flags;
  std::memcpy(raw, &header, Block::kHeader);
  char* const texts = reinterpret_cast<char*>(raw + Block::kHeader + endBytes);
  char* out = texts;
  if (flags & kOnlyVerbatim) {
    if (!verbatim.empty()) std::memcpy(out, verbatim.data(), verbatim.size());
    return reinterpret_cast<Block*>(raw);
  }
  unsigned char* ends = raw + Block::kHeader;
  // Stores where each text ends, counted from the first text: "ab", "" and "c" give 2, 2 and 3. A
  // text starts at the end before it, so slots must be filled in ascending order without gaps.
  auto put = [&](size_t slot, std::string_view text) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());  // an empty view may have no data
    out += text.size();
    if (flags & kWide) {
      const auto end = uint32_t(out - texts);
      std::memcpy(ends + 4 * slot, &end, 4);
    } else {
      const auto end = uint16_t(out - texts);
      std::memcpy(ends + 2 * slot, &end, 2);
    }
  };
  for (size_t i = 0; i < kFieldCount; ++i) put(i, fields.text[i]);
  put(kApidsSlot, apids);
  put(kDpidsSlot, dpids);
  return reinterpret_cast<Block*>(raw);
}

void ChannelRecord::encode(const Fields& fields, unsigned char (&store)[8]) {
  static_assert(size_t(Field::Verbatim) == kFieldCount - 1, "the kept line is the last text");
  std::memset(store, 0, sizeof store);
  const std::string_view verbatim = fields.text[size_t(Field::Verbatim)];
  if (verbatim.size() < sizeof store && !fields.apids && !fields.dpids &&
      std::all_of(std::begin(fields.text), std::end(fields.text) - 1, [](std::string_view t) { return t.empty(); })) {
    if (verbatim.empty()) return;
    // The length is doubled plus one, so 3 characters give 7. The odd value tells inline text from
    // a block pointer, whose lowest byte is even through alignment.
    store[0] = static_cast<unsigned char>(verbatim.size() * 2 + 1);
    std::memcpy(store + 1, verbatim.data(), verbatim.size());
    return;
  }
  Block* b = makeBlock(fields);
  std::memcpy(store, &b, sizeof b);
}

// Copies a block byte for byte, which is enough because it holds offsets and no pointers.
ChannelRecord::ChannelRecord(const ChannelRecord& other) : number(other.number), isGroup(other.isGroup) {
  const Block* from = other.block();
  if (!from) {
    std::memcpy(m_store, other.m_store, sizeof m_store);
    return;
  }
  const size_t n = from->bytes();
  void* raw = ::operator new(n);
  std::memcpy(raw, from, n);
  std::memcpy(m_store, &raw, sizeof raw);
}

ChannelRecord& ChannelRecord::operator=(const ChannelRecord& other) {
  // The copy is made first, so a failed allocation leaves this record as it was.
  if (this != &other) *this = ChannelRecord(other);
  return *this;
}

ChannelRecord& ChannelRecord::operator=(ChannelRecord&& other) noexcept {
  if (this != &other) {
    ::operator delete(block());
    std::memcpy(m_store, other.m_store, sizeof m_store);
    // Without this both records would own the same block and free it twice.
    std::memset(other.m_store, 0, sizeof m_store);
    number = other.number;
    isGroup = other.isGroup;
  }
  return *this;
}

ChannelRecord::Fields ChannelRecord::fields() const {
  Fields p;
  const Block* stored = block();
  if (!stored) {
    p.text[size_t(Field::Verbatim)] = inlineText();
    return p;
  }
  const Block& b = *stored;
  if (b.flags & kOnlyVerbatim) {
    p.text[size_t(Field::Verbatim)] = std::string_view(b.texts(), b.textSize);
    return p;
  }
  const char* texts = b.texts();
  size_t begin = 0;
  for (size_t i = 0; i < kFieldCount; ++i) {
    const size_t end = b.end(i);
    p.text[i] = std::string_view(texts + begin, end - begin);
    begin = end;
  }
  if (b.flags & kApidsPresent) p.apids = PidEntries(b.text(kApidsSlot), b.apidsCount);
  if (b.flags & kDpidsPresent) p.dpids = PidEntries(b.text(kDpidsSlot), b.dpidsCount);
  return p;
}

void ChannelRecord::assign(const Fields& fields) {
  unsigned char fresh[8];
  encode(fields, fresh);  // the fields may be views into the storage it replaces
  ::operator delete(block());
  std::memcpy(m_store, fresh, sizeof m_store);
}

// Encodes the whole record again for one field. The value may be a view into this same record,
// since assign() copies before it frees.
void ChannelRecord::setField(Field f, std::string_view value) {
  Fields p = fields();
  p.text[size_t(f)] = value;
  assign(p);
}

void ChannelRecord::setPids(PidKind kind, PidEntries list) {
  Fields p = fields();
  (kind == PidKind::Dolby ? p.dpids : p.apids) = list;
  assign(p);
}

void ChannelRecord::setPids(PidKind kind, const std::optional<PidList>& list) {
  if (!list) {
    setPids(kind, PidEntries());
    return;
  }
  std::string joined;
  size_t count = 0;
  for (std::string_view entry : *list) {
    if (count++) joined += ',';
    joined += entry;
    // The entries "101" and "102,103" join to "101,102,103", so the count must be 3, not 2.
    count += size_t(std::count(entry.begin(), entry.end(), ','));  // read back as two entries
  }
  setPids(kind, PidEntries(joined, count));
}

bool operator==(const ChannelRecord& a, const ChannelRecord& b) {
  if (a.number != b.number || a.isGroup != b.isGroup) return false;
  // Blocks are made one way for the same texts: equal records have equal bytes.
  const ChannelRecord::Block* x = a.block();
  const ChannelRecord::Block* y = b.block();
  // encode() zeroes the unused inline bytes, so comparing all eight is exact. A text short enough
  // for inline storage never gets a block, so a mixed pair differs.
  if (!x || !y) return std::memcmp(a.m_store, b.m_store, sizeof a.m_store) == 0;
  const size_t n = x->bytes();
  // Sizes are compared first, so memcmp never reads past the shorter block.
  return n == y->bytes() && std::memcmp(x, y, n) == 0;
}

// False for an empty text, a sign or a blank. Size is not checked: "99999999999" passes here but
// fails in toInt32().
bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string replaced(std::string_view text, char from, char to) {
  std::string s(text);
  replaceAll(s, from, to);
  return s;
}

// Changes a to z only, whatever the locale, so UTF-8 bytes stay intact.
std::string upperAscii(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

}  // namespace sendora
