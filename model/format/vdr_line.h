// SPDX-License-Identifier: GPL-2.0-or-later
// How VDR 2.6's channel parser reads one line of channels.conf: whether it
// takes the line as a channel, a group separator, an empty line, or refuses
// it, and the numbers it takes from it. The reader (channel_line.h) decides
// with this scan which lines are channels, and the VDR check (vdr_check.h)
// which lines VDR refuses: one rule for both.
//
// The scan follows VDR's cConfig::Load and cChannel::Parse: a NUL byte ends
// the line, trailing blanks go, and the fields are read with glibc's sscanf
// and VDR's format
// "%m[^:]:%d :%m[^:]:%m[^:] :%d :%m[^:]:%m[^:]:%m[^:]:%m[^:]:%d :%d :%d :%d ".
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sendora {

// The C library's pieces VDR's parser reads with, as this program needs them.
namespace vdrscan {

// isspace in the C locale: space, \t, \n, \v, \f, \r.
bool isSpace(char c);
bool isDigit(char c);
// A byte's value as a digit up to base 16; 16 for no digit.
unsigned digitValue(char c);
// The hexadecimal text VDR writes for an id ("%X").
std::string hexText(int32_t value);

// strtol: blanks, a sign, digits of the base ("0x" allowed for base 16);
// saturates at the range of long and reports where it stopped. The caller
// truncates to int the way an int assignment does (asInt).
struct StrtolResult {
  int64_t value = 0;
  size_t end = 0;  // index after the number; 0 digits: end is the start
  bool digits = false;
  bool range = false;
};
// base: 10 or 16.
StrtolResult strtol(std::string_view s, size_t pos, int base);
int32_t asInt(int64_t v);

// The reading of glibc's sscanf with VDR's channel format. Fields are
// numbered from 1 in the order of the line (model/format/raw_line.h, LineField).
struct Scanned {
  int fields = 0;                            // conversions that succeeded
  std::array<std::string_view, 14> text{};  // the string conversions
  std::array<int32_t, 14> num{};            // the number conversions
  bool junkAfterNumber = false;             // a number was read but no ':' followed
};
// Fills out, which starts as a default Scanned.
void scanChannel(std::string_view s, Scanned& out);

// cSource::FromString: 0 (no source) for what VDR does not know.
int32_t sourceCode(std::string_view s);
// cChannel::Transponder: the frequency in MHz (a frequency above 20000 is
// divided by 1000 until it is not), plus 100000 per polarisation on
// satellites (H 1, V 2, L 3, R 4: the first of them in the parameter field).
int32_t transponder(int32_t frequency, int32_t source, std::string_view params);

}  // namespace vdrscan

// VDR's verdict on one line, and the numbers of a channel as VDR takes them.
struct VdrLineScan {
  enum class What : uint8_t { Empty, Group, Channel, Refused };
  // Why VDR refuses a line that is no group line.
  enum class Refusal : uint8_t {
    None,
    FieldUnread,  // VDR's scan stopped before field `field`: missing, empty or no number
    NotANumber,   // field `field` (video PID, teletext PID) holds no number where VDR needs one
    OldFormatSidZero,  // read in VDR's oldest format (CA field as the SID), which gives SID 0
    SidZero,           // the SID is 0: no valid channel ID
    NoId,              // NID, TID and the transponder are all 0: no valid channel ID
  };
  What what = What::Empty;
  Refusal refusal = Refusal::None;
  int field = 0;         // the field of FieldUnread and NotANumber (1-based)
  std::string_view line;  // the line as VDR parses it: cut at a NUL, trailing blanks gone
  vdrscan::Scanned scanned;
  // Fewer than 10 conversions (9 fields, or a 10th field that is no
  // number): VDR reads its oldest format, the CA field as the SID and the
  // teletext field, in decimal, as the only CA id; NID, TID and RID are 0.
  bool oldFormat = false;
  // VDR's values: the source code, the SID, NID, TID and RID (0 where its
  // scan did not reach; the old format's SID), the CA id of the old format,
  // and the TID of the channel ID (the transponder when NID and TID are 0).
  int32_t source = 0, sid = 0, nid = 0, tid = 0, rid = 0;
  int32_t oldFormatCaid = 0;
  int32_t idTid = 0;
};
VdrLineScan scanLineAsVdr(std::string_view line);

}  // namespace sendora
