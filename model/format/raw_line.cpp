// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/format/raw_line.h"

namespace sendora {

// Cuts a channel line at its colons in one pass and answers questions about its fields by
// comparing their text. The fields are views into the caller's text, so that text must outlive the
// RawLine. The overloads taking plain text build a temporary RawLine for each call, so build one
// and reuse it when asking several questions.
RawLine::RawLine(std::string_view line) {
  for (size_t start = 0;;) {
    const size_t colon = line.find(':', start);
    const size_t end = colon == std::string_view::npos ? line.size() : colon;
    if (m_count < m_fields.size()) m_fields[m_count] = line.substr(start, end - start);
    ++m_count;
    if (colon == std::string_view::npos) break;
    if (m_count >= m_fields.size()) {
      // Only the count of the remaining fields matters.
      for (size_t at = colon + 1; (at = line.find(':', at)) != std::string_view::npos; ++at) ++m_count;
      // The text after the last colon is a field too: thirteen fields followed by ":a:b" count 14
      // in the loop and 15 here.
      ++m_count;
      break;
    }
    start = colon + 1;
  }
}

std::string_view RawLine::splitField(LineField which) const {
  const size_t i = index(which);
  if (i >= m_count) return {};
  // Followed by a colon unless it is the line's last field.
  if (m_fields[i].empty() && i + 1 < m_count) return " ";
  return m_fields[i];
}

std::string_view rawLineField(std::string_view line, int n) {
  // Checked before the cast because field() indexes the array unchecked.
  if (n < 1 || size_t(n) > kLineFieldCount) return {};
  return RawLine(line).field(LineField(n));
}

// A line too short to have this field counts as TV too.
bool lineIsTv(const RawLine& line) { return line.field(LineField::Vpid) != "0"; }
bool lineIsTv(std::string_view line) { return lineIsTv(RawLine(line)); }

bool lineIsRadio(const RawLine& line) {
  return line.field(LineField::Vpid) == "0" && line.field(LineField::Apid) != "0";
}
bool lineIsRadio(std::string_view line) { return lineIsRadio(RawLine(line)); }

LineKind lineKind(const RawLine& line) {
  if (lineIsTv(line)) return LineKind::Tv;
  if (lineIsRadio(line)) return LineKind::Radio;
  return LineKind::Data;
}
LineKind lineKind(std::string_view line) { return lineKind(RawLine(line)); }

bool lineIsEncrypted(const RawLine& line) { return line.field(LineField::Caid) != "0"; }
bool lineIsEncrypted(std::string_view line) { return lineIsEncrypted(RawLine(line)); }

}  // namespace sendora
