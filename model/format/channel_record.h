// SPDX-License-Identifier: GPL-2.0-or-later
// The record behind every node of a channel list, and the small text helpers
// the whole core shares. All texts hold the file's bytes unchanged.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sendora {

using PidList = std::vector<std::string>;

// The text fields of a record, in the order of the record.
//
// Parameter letters A C D G M P Y B I O T S (model/format/params.h describes each)
// fill Alpha to System; N (pilot), Q (T2 system id) and X (SISO/MISO) were
// added by VDR 2. They hold the values VDR's parameter reader takes, up to
// the place where it stops (model/format/params.h, readParametersAsVdr); a letter
// VDR reads no value for is empty (VDR's default: a satellite field without
// S is DVB-S and says so by an empty System). OtherParams is the tail: the
// parameter field from the place where VDR's reader stops, as read, which
// VDR ignores; it is written back unchanged after the letters VDR knows, so
// VDR stops there again. IptvParams is the whole parameter field
// of a source that is not DVB (IPTV "P", plugin sources such as "I" or "V"),
// written back as read. MoreFields are the fields after the 13th, as read,
// with the ":" before them. Verbatim holds the text of a line VDR refuses
// (model/format/vdr_line.h): it is written back exactly as read for as long as
// every other field is still empty (see isPristineShortLine).
enum class Field : uint8_t {
  Name,  // for a group: the group text
  ShortName,
  Provider,
  Source,  // upper-cased on reading: "S19.2E", "C", "T", "P", ...
  Frequency,
  Polarisation,  // satellite: the first H, V, L or R of the parameter field; else its first character
  SymbolRate,
  Vpid,
  Pcr,
  Tpid,
  Caid,
  Sid,
  Nid,
  Tid,
  Rid,
  Alpha,
  CodeRateHp,
  CodeRateLp,
  Guard,
  Modulation,
  Priority,  // letter P: priority on DVB-T, stream id on DVB-S2/T2
  Hierarchy,
  Bandwidth,
  Inversion,
  RollOff,
  Transmission,
  System,
  Pilot,
  T2SystemId,
  Siso,
  OtherParams,
  IptvParams,
  MoreFields,
  Verbatim,
};
inline constexpr size_t kFieldCount = size_t(Field::Verbatim) + 1;

// A record tells a short text kept in place from a heap address by the
// lowest bit of the address's first byte in memory.
static_assert(std::endian::native == std::endian::little);

// The two PID lists of the audio field: before and after its ";".
enum class PidKind : uint8_t { Audio, Dolby };

// The entries of one PID list ("101=deu@3", "102=eng"), a view into the
// record that gave it (valid until that record changes).
class PidEntries {
 public:
  class Iterator {
   public:
    // The names std::iterator_traits looks for.
    // NOLINTBEGIN(readability-identifier-naming)
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string_view*;
    using reference = std::string_view;
    // NOLINTEND(readability-identifier-naming)

    Iterator() = default;
    Iterator(std::string_view rest, size_t left) : m_rest(rest), m_left(left) { settle(); }
    std::string_view operator*() const { return m_entry; }
    Iterator& operator++() {
      --m_left;
      m_rest = m_next;
      settle();
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_left == b.m_left; }

   private:
    void settle() {
      if (m_left == 0) return;
      const size_t comma = m_rest.find(',');
      m_entry = m_rest.substr(0, comma);
      m_next = comma == std::string_view::npos ? std::string_view() : m_rest.substr(comma + 1);
    }
    std::string_view m_rest;
    std::string_view m_entry;
    std::string_view m_next;
    size_t m_left = 0;
  };

  // No list at all (a group record has none).
  PidEntries() = default;
  // joined: the entries with a "," between them; count: how many (an empty
  // text is one empty entry or none).
  PidEntries(std::string_view joined, size_t count) : m_joined(joined), m_count(count), m_present(true) {}

  // Whether there is a list; * and -> give the list itself, so that code
  // reads as with an optional list.
  explicit operator bool() const { return m_present; }
  PidEntries operator*() const { return *this; }
  const PidEntries* operator->() const { return this; }

  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  Iterator begin() const { return {m_joined, m_count}; }
  Iterator end() const { return {{}, 0}; }
  std::string_view front() const { return *begin(); }
  std::string_view operator[](size_t i) const;
  std::string_view joined() const { return m_joined; }
  PidList toList() const { return PidList(begin(), end()); }

  friend bool operator==(const PidEntries& a, const PidEntries& b) {
    return a.m_present == b.m_present && a.m_count == b.m_count && a.m_joined == b.m_joined;
  }
  friend bool operator==(const PidEntries& a, const PidList& b) {
    return a.m_present && a.m_count == b.size() && std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const PidEntries& a, const std::optional<PidList>& b) { return b ? a == *b : !a.m_present; }
  friend bool operator==(const PidEntries& a, std::nullopt_t) { return !a.m_present; }

 private:
  std::string_view m_joined;
  size_t m_count = 0;
  bool m_present = false;
};

// The record of a group or channel. Its texts live in one block of its own:
// a small header, where every text ends, then the texts one after the
// other, so a channel read from a file costs one allocation, and a record
// with nothing in it, or nothing but a kept line of up to seven bytes, none.
// A text read from a record (a std::string_view) stays valid until that
// record changes.
class ChannelRecord {
 public:
  int32_t number = 0;  // assigned by Renumber; 0 for groups
  bool isGroup = false;

  // Every text of a record at once, as views: what the reader fills and a
  // record is made from (one allocation), and what the writer reads (one
  // pass over the block).
  struct Fields {
    std::string_view text[kFieldCount];
    PidEntries apids;
    PidEntries dpids;

    std::string_view& operator[](Field f) { return text[size_t(f)]; }
    std::string_view operator[](Field f) const { return text[size_t(f)]; }
  };

  ChannelRecord() = default;
  explicit ChannelRecord(const Fields& fields) { encode(fields, m_store); }
  ChannelRecord(const ChannelRecord& other);
  ChannelRecord(ChannelRecord&& other) noexcept
      : number(other.number), isGroup(other.isGroup) {
    std::memcpy(m_store, other.m_store, sizeof m_store);
    std::memset(other.m_store, 0, sizeof m_store);
  }
  ChannelRecord& operator=(const ChannelRecord& other);
  ChannelRecord& operator=(ChannelRecord&& other) noexcept;
  ~ChannelRecord() { ::operator delete(block()); }

  std::string_view field(Field f) const {
    if (const Block* b = block()) return b->text(size_t(f));
    return f == Field::Verbatim ? inlineText() : std::string_view();
  }
  void setField(Field f, std::string_view value);
  Fields fields() const;
  void assign(const Fields& fields);

  std::string_view name() const { return field(Field::Name); }
  std::string_view shortName() const { return field(Field::ShortName); }
  std::string_view provider() const { return field(Field::Provider); }
  std::string_view source() const { return field(Field::Source); }
  std::string_view frequency() const { return field(Field::Frequency); }
  std::string_view polarisation() const { return field(Field::Polarisation); }
  std::string_view symbolRate() const { return field(Field::SymbolRate); }
  std::string_view vpid() const { return field(Field::Vpid); }
  std::string_view pcr() const { return field(Field::Pcr); }
  std::string_view tpid() const { return field(Field::Tpid); }
  std::string_view caid() const { return field(Field::Caid); }
  std::string_view sid() const { return field(Field::Sid); }
  std::string_view nid() const { return field(Field::Nid); }
  std::string_view tid() const { return field(Field::Tid); }
  std::string_view rid() const { return field(Field::Rid); }
  std::string_view alpha() const { return field(Field::Alpha); }
  std::string_view codeRateHp() const { return field(Field::CodeRateHp); }
  std::string_view codeRateLp() const { return field(Field::CodeRateLp); }
  std::string_view guard() const { return field(Field::Guard); }
  std::string_view modulation() const { return field(Field::Modulation); }
  std::string_view priority() const { return field(Field::Priority); }
  std::string_view hierarchy() const { return field(Field::Hierarchy); }
  std::string_view bandwidth() const { return field(Field::Bandwidth); }
  std::string_view inversion() const { return field(Field::Inversion); }
  std::string_view rollOff() const { return field(Field::RollOff); }
  std::string_view transmission() const { return field(Field::Transmission); }
  std::string_view system() const { return field(Field::System); }
  std::string_view pilot() const { return field(Field::Pilot); }
  std::string_view t2SystemId() const { return field(Field::T2SystemId); }
  std::string_view siso() const { return field(Field::Siso); }
  std::string_view otherParams() const { return field(Field::OtherParams); }
  std::string_view iptvParams() const { return field(Field::IptvParams); }
  std::string_view moreFields() const { return field(Field::MoreFields); }
  std::string_view verbatim() const { return field(Field::Verbatim); }

  void setName(std::string_view value) { setField(Field::Name, value); }
  void setShortName(std::string_view value) { setField(Field::ShortName, value); }
  void setProvider(std::string_view value) { setField(Field::Provider, value); }
  void setSource(std::string_view value) { setField(Field::Source, value); }
  void setFrequency(std::string_view value) { setField(Field::Frequency, value); }
  void setPolarisation(std::string_view value) { setField(Field::Polarisation, value); }
  void setSymbolRate(std::string_view value) { setField(Field::SymbolRate, value); }
  void setVpid(std::string_view value) { setField(Field::Vpid, value); }
  void setPcr(std::string_view value) { setField(Field::Pcr, value); }
  void setTpid(std::string_view value) { setField(Field::Tpid, value); }
  void setCaid(std::string_view value) { setField(Field::Caid, value); }
  void setSid(std::string_view value) { setField(Field::Sid, value); }
  void setNid(std::string_view value) { setField(Field::Nid, value); }
  void setTid(std::string_view value) { setField(Field::Tid, value); }
  void setRid(std::string_view value) { setField(Field::Rid, value); }
  void setAlpha(std::string_view value) { setField(Field::Alpha, value); }
  void setCodeRateHp(std::string_view value) { setField(Field::CodeRateHp, value); }
  void setCodeRateLp(std::string_view value) { setField(Field::CodeRateLp, value); }
  void setGuard(std::string_view value) { setField(Field::Guard, value); }
  void setModulation(std::string_view value) { setField(Field::Modulation, value); }
  void setPriority(std::string_view value) { setField(Field::Priority, value); }
  void setHierarchy(std::string_view value) { setField(Field::Hierarchy, value); }
  void setBandwidth(std::string_view value) { setField(Field::Bandwidth, value); }
  void setInversion(std::string_view value) { setField(Field::Inversion, value); }
  void setRollOff(std::string_view value) { setField(Field::RollOff, value); }
  void setTransmission(std::string_view value) { setField(Field::Transmission, value); }
  void setSystem(std::string_view value) { setField(Field::System, value); }
  void setPilot(std::string_view value) { setField(Field::Pilot, value); }
  void setT2SystemId(std::string_view value) { setField(Field::T2SystemId, value); }
  void setSiso(std::string_view value) { setField(Field::Siso, value); }
  void setOtherParams(std::string_view value) { setField(Field::OtherParams, value); }
  void setIptvParams(std::string_view value) { setField(Field::IptvParams, value); }
  void setMoreFields(std::string_view value) { setField(Field::MoreFields, value); }
  void setVerbatim(std::string_view value) { setField(Field::Verbatim, value); }

  // The audio PIDs before and after the ";" of the audio field; none for a
  // group record. A list set from entries keeps them as they are; an entry
  // holding a "," reads back as two (the grid refuses commas).
  PidEntries apids() const { return pids(PidKind::Audio); }
  PidEntries dpids() const { return pids(PidKind::Dolby); }
  PidEntries pids(PidKind kind) const {
    const Block* b = block();
    return b ? b->pids(kind) : PidEntries();
  }
  void setPids(PidKind kind, const std::optional<PidList>& list);
  void setPids(PidKind kind, PidEntries list);
  void setApids(const std::optional<PidList>& list) { setPids(PidKind::Audio, list); }
  void setDpids(const std::optional<PidList>& list) { setPids(PidKind::Dolby, list); }
  void setApids(PidEntries list) { setPids(PidKind::Audio, list); }
  void setDpids(PidEntries list) { setPids(PidKind::Dolby, list); }

  // Nothing but a kept line: no other text and no PID list.
  bool onlyVerbatim() const {
    const Block* b = block();
    return b ? (b->flags & kOnlyVerbatim) != 0 : (m_store[0] & 1) != 0;
  }

  friend bool operator==(const ChannelRecord& a, const ChannelRecord& b);

 private:
  static constexpr size_t kSlots = kFieldCount + 2;  // the texts, then both PID lists
  static constexpr size_t kApidsSlot = kFieldCount;
  static constexpr size_t kDpidsSlot = kFieldCount + 1;
  static constexpr uint8_t kApidsPresent = 1;
  static constexpr uint8_t kDpidsPresent = 2;
  static constexpr uint8_t kWide = 4;          // ends of four bytes (texts of over 64 KiB together)
  static constexpr uint8_t kOnlyVerbatim = 8;  // no lengths: the text is the kept line

  struct Block {
    uint32_t textSize;
    uint32_t apidsCount;
    uint32_t dpidsCount;
    uint8_t flags;
    uint8_t unused[3];
    // Then where each of the kSlots texts ends (two bytes each, or four
    // with kWide), then the texts one after the other.

    static constexpr size_t kHeader = 16;
    size_t endBytes() const { return (flags & kOnlyVerbatim) ? 0 : (flags & kWide) ? 4 * kSlots : 2 * kSlots; }
    size_t bytes() const { return kHeader + endBytes() + textSize; }
    const unsigned char* raw() const { return reinterpret_cast<const unsigned char*>(this); }
    const char* texts() const { return reinterpret_cast<const char*>(raw() + kHeader + endBytes()); }
    size_t end(size_t slot) const {
      if (flags & kWide) {
        uint32_t n;
        std::memcpy(&n, raw() + kHeader + 4 * slot, 4);
        return n;
      }
      uint16_t n;
      std::memcpy(&n, raw() + kHeader + 2 * slot, 2);
      return n;
    }
    std::string_view text(size_t slot) const {
      if (flags & kOnlyVerbatim)
        return slot == size_t(Field::Verbatim) ? std::string_view(texts(), textSize) : std::string_view();
      const size_t begin = slot ? end(slot - 1) : 0;
      return {texts() + begin, end(slot) - begin};
    }
    PidEntries pids(PidKind kind) const {
      const bool dolby = kind == PidKind::Dolby;
      if (!(flags & (dolby ? kDpidsPresent : kApidsPresent))) return {};
      return {text(dolby ? kDpidsSlot : kApidsSlot), dolby ? dpidsCount : apidsCount};
    }
  };

  // The storage of the fields: none when they hold nothing, the text in
  // place for nothing but a short kept line, else a new block.
  static void encode(const Fields& fields, unsigned char (&store)[8]);
  static Block* makeBlock(const Fields& fields);
  // The block a store holds: null for none and for a line kept in place.
  static Block* blockIn(const unsigned char (&store)[8]) {
    if (store[0] & 1) return nullptr;
    Block* b;
    std::memcpy(&b, store, sizeof b);
    return b;
  }
  const Block* block() const { return blockIn(m_store); }
  Block* block() { return blockIn(m_store); }
  std::string_view inlineText() const {
    if (!(m_store[0] & 1)) return {};
    return {reinterpret_cast<const char*>(m_store + 1), size_t(m_store[0] >> 1)};
  }

  // A block's address (even: blocks are aligned), or for a record of
  // nothing but a kept line of up to seven bytes, its length times two plus
  // one and the line's bytes. All zero: nothing at all.
  alignas(8) unsigned char m_store[8] = {};
};

// "Converts to an integer": an optional sign and decimal digits that fit a
// signed 32-bit integer, or "$", "0x", "0X" and 1 to 8 hex digits (a 32-bit
// pattern). No blanks, nothing else.
bool toInt32(std::string_view text, int32_t& out);
// One decimal digit or more, and nothing else.
bool allDigits(std::string_view text);

// Characters with codes 0 to 32 removed from both ends.
std::string_view trimLine(std::string_view text);

void replaceAll(std::string& text, char from, char to);
std::string replaced(std::string_view text, char from, char to);
std::string upperAscii(std::string_view text);

}  // namespace sendora
