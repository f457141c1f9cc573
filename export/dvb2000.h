// SPDX-License-Identifier: GPL-2.0-or-later
// The DVB2000 channel file: one 64-byte record per node of the list, groups
// included, in list order; numbers are 16-bit big-endian. No header, no
// trailer, no count.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/document/document.h"
#include "model/format/channel_record.h"
#include "model/io/textio.h"

namespace sendora {

inline constexpr size_t kDVB2000RecordSize = 64;
inline constexpr size_t kDVB2000NameSize = 24;

// The 24-byte name field: Name cut to 24 bytes, every word of ShortName found
// in it wrapped in the emphasis marks 0x86/0x87, cut to 24 bytes again and
// padded with zero bytes.
std::array<uint8_t, kDVB2000NameSize> dvb2000NameField(std::string_view name, std::string_view shortName);

// The code rate code (offset 12) of a CodeRateHP text ("12" 2, "23" 3, "34" 4,
// "56" 6, "78" 7, anything else 0).
uint8_t dvb2000CodeRate(std::string_view codeRateHP);

// A numeric field as a 16-bit value: the low 16 bits of the integer, or
// fallback when the text is empty, exactly "0" or no integer.
uint16_t dvb2000Number(std::string_view text, uint16_t fallback);

// Offset 20 of a group record: the orbital position of a satellite source
// ("S19.2E" 192, "S13E" 13, "S0.8W" 8), 0 for anything else.
uint16_t dvb2000OrbitalPosition(std::string_view source);

// The whole file's bytes.
std::string dvb2000Bytes(const Document& doc);

// Writes the file atomically; the document is not changed. On failure the
// earlier file (if any) is untouched and the message names the file.
Status exportDvb2000(const Document& doc, const std::string& fileName);

}  // namespace sendora
