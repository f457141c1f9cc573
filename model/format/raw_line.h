// SPDX-License-Identifier: GPL-2.0-or-later
// The fields of a channel line by their place, found in one pass and left as
// the file has them. The sorted import and the update merge look at a few
// fields of each line of another file and hand the line on unchanged; the
// reader (channel_line.h) is for turning a line into a record.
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

}  // namespace sendora
