// SPDX-License-Identifier: GPL-2.0-or-later
// The fields of a channel line by their place, found in one pass and left as
// the file has them, and the kind of channel a line is. The sorted import and
// the update merge look at a few fields of each line of another file and hand
// the line on unchanged; the reader (channel_line.h) is for turning a line
// into a record.
//
// Raw fields are numbered from 1 as VDR numbers them and taken by counting
// ":" from the left: two neighbouring ":" give an empty field, a field beyond
// the last ":" is empty.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace sendora {

// The fields of a channel line in file order, numbered from 1 as VDR counts them.
enum class LineField : int {
  Name = 1,    // "name,short name;provider"
  Frequency,
  Parameters,  // polarisation and parameter letters
  Source,
  SymbolRate,
  Vpid,
  Apid,
  Tpid,
  Caid,
  Sid,
  Nid,
  Tid,
  Rid,
};
inline constexpr size_t kLineFieldCount = 13;

class RawLine {
 public:
  explicit RawLine(std::string_view line);

  // The field's text between its colons; empty when the line has fewer fields.
  // The last field known (Rid) ends at the next colon, if any.
  std::string_view field(LineField which) const { return m_fields[index(which)]; }
  // The field as the reader splits it: an empty field followed by another
  // reads as one blank (" "), the line's last field as it stands.
  std::string_view splitField(LineField which) const;
  // How many fields the line has, counting those after the thirteenth.
  size_t fieldCount() const { return m_count; }

 private:
  static size_t index(LineField which) { return size_t(which) - 1; }

  std::array<std::string_view, kLineFieldCount> m_fields{};
  size_t m_count = 0;
};

// Field n (1 to 13, as LineField numbers them) of a raw channel line, empty
// when the line has fewer.
std::string_view rawLineField(std::string_view line, int n);

// The kind of channel a line is, by its PIDs.
enum class LineKind : unsigned char {
  Tv,     // a video PID
  Radio,  // audio, no video
  Data,   // neither
};
inline constexpr std::array<LineKind, 3> kLineKinds = {LineKind::Tv, LineKind::Radio, LineKind::Data};

// One value for each kind of line.
template <class T>
struct ByLineKind {
  std::array<T, kLineKinds.size()> values{};
  T& operator[](LineKind kind) { return values[size_t(kind)]; }
  const T& operator[](LineKind kind) const { return values[size_t(kind)]; }
};

// Video PID field (6) is not exactly "0"; an empty field counts as TV.
bool lineIsTv(std::string_view line);
bool lineIsTv(const RawLine& line);
// Video PID field is "0" and audio field (7) is not exactly "0".
bool lineIsRadio(std::string_view line);
bool lineIsRadio(const RawLine& line);
// Tv, else Radio, else Data.
LineKind lineKind(std::string_view line);
LineKind lineKind(const RawLine& line);
// CA field (9) is not exactly "0": an empty field and "A0" count as encrypted.
bool lineIsEncrypted(std::string_view line);
bool lineIsEncrypted(const RawLine& line);

}  // namespace sendora
