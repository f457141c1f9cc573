// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/format/vdr_line.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace sendora {

namespace {

// The fields in the order of the line, 1-based as VDR counts them.
enum ScanField { kName = 1, kFreq, kParam, kSource, kSrate, kVpid, kApid, kTpid, kCaid, kSid, kNid, kTid, kRid };

}  // namespace

namespace vdrscan {

// The blanks of isspace in the C locale: space, \t, \n, \v, \f, \r; one
// look-up instead of six comparisons for every byte that is none.
constexpr std::array<bool, 256> kSpaces = [] {
  std::array<bool, 256> spaces{};
  for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) spaces[c] = true;
  return spaces;
}();
bool isSpace(char c) { return kSpaces[static_cast<unsigned char>(c)]; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// Every byte's value as a digit up to base 16; 16 for no digit.
constexpr std::array<uint8_t, 256> kDigitValues = [] {
  std::array<uint8_t, 256> values{};
  values.fill(16);
  for (int c = '0'; c <= '9'; ++c) values[size_t(c)] = uint8_t(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) values[size_t(c)] = uint8_t(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) values[size_t(c)] = uint8_t(c - 'A' + 10);
  return values;
}();
unsigned digitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

std::string hexText(int32_t value) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%X", unsigned(value));
  return buf;
}

StrtolResult strtol(std::string_view s, size_t pos, int base) {
  StrtolResult r;
  r.end = pos;
  size_t i = pos;
  while (i < s.size() && isSpace(s[i])) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  if (base == 16 && i + 2 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
      digitValue(s[i + 2]) < 16)
    i += 2;
  const uint64_t limit = neg ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  // acc * base + d > limit, without a division per digit.
  // Bases 10 and 16 only: constant divisions, no division instruction.
  const uint64_t cutoff = base == 10 ? limit / 10 : limit / 16;
  const uint64_t cutDigit = base == 10 ? limit % 10 : limit % 16;
  uint64_t acc = 0;
  size_t start = i;
  for (; i < s.size(); ++i) {
    const unsigned d = digitValue(s[i]);
    if (d >= unsigned(base)) break;
    if (acc >= cutoff && (acc > cutoff || d > cutDigit)) {
      // Out of range: the value stays at the limit; the digits still count.
      r.range = true;
      acc = limit;
      for (++i; i < s.size() && digitValue(s[i]) < unsigned(base); ++i) {
      }
      break;
    }
    acc = acc * uint64_t(base) + d;
  }
  if (i == start) return r;
  r.digits = true;
  r.end = i;
  r.value = neg ? (acc == (uint64_t(1) << 63) ? std::numeric_limits<int64_t>::min() : -int64_t(acc)) : int64_t(acc);
  return r;
}
int32_t asInt(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

void scanChannel(std::string_view s, Scanned& out) {
  size_t p = 0;
  auto skipSpace = [&] {
    while (p < s.size() && isSpace(s[p])) ++p;
  };
  auto colon = [&] {
    if (p < s.size() && s[p] == ':') {
      ++p;
      return true;
    }
    return false;
  };
  auto isNumber = [](int f) { return f == kFreq || f == kSrate || f >= kSid; };
  for (int f = kName; f <= kRid; ++f) {
    if (f > kName) {
      // A number and the source are followed by a blank directive before ':'.
      const int prev = f - 1;
      if (isNumber(prev) || prev == kSource) skipSpace();
      if (!colon()) {
        out.junkAfterNumber = isNumber(prev) && p < s.size();
        return;
      }
    }
    if (isNumber(f)) {
      StrtolResult r = strtol(s, p, 10);
      if (!r.digits) return;
      out.num[f] = asInt(r.value);
      p = r.end;
    } else {
      const size_t start = p;
      p = std::min(s.find(':', p), s.size());
      if (p == start) return;
      out.text[f] = s.substr(start, p - start);
    }
    out.fields = f;
  }
  return;
}

int32_t sourceCode(std::string_view s) {
  if (s.empty() || s[0] < 'A' || s[0] > 'Z') return 0;
  int32_t code = int32_t(uint32_t(uint8_t(s[0])) << 24);
  if (s[0] != 'S') return code;
  int32_t pos = 0;
  bool dot = false;
  bool neg = false;
  for (size_t i = 1; i < s.size(); ++i) {
    char c = s[i];
    if (isDigit(c)) {
      pos = int32_t(uint32_t(pos) * 10u + uint32_t(c - '0'));
    } else if (c == '.') {
      dot = true;
    } else if (c == 'W' || c == 'E') {
      if (c == 'W') neg = true;
      if (!dot) pos = int32_t(uint32_t(pos) * 10u);
    } else {
      return 0;
    }
  }
  if (neg) pos = -pos;
  return code | (pos & 0xFFFF);
}

int32_t transponder(int32_t frequency, int32_t source, std::string_view params) {
  int32_t tf = frequency;
  while (tf > 20000) tf /= 1000;
  if ((uint32_t(source) & 0xFF000000u) == (uint32_t('S') << 24)) {
    size_t p = params.find_first_of("HVLRhvlr");
    if (p != std::string_view::npos) {
      switch (params[p]) {
        case 'H': case 'h': tf += 100000; break;
        case 'V': case 'v': tf += 200000; break;
        case 'L': case 'l': tf += 300000; break;
        default: tf += 400000; break;
      }
    }
  }
  return tf;
}

}  // namespace vdrscan

namespace {

// VDR's verdict on a channel line (no group line, not blank) into out;
// returns the refusal, None for a channel.
VdrLineScan::Refusal judgeChannel(VdrLineScan& out) {
  using vdrscan::strtol;
  using Refusal = VdrLineScan::Refusal;
  vdrscan::Scanned& sc = out.scanned;
  vdrscan::scanChannel(out.line, sc);
  if (sc.fields < 9) {
    out.field = sc.junkAfterNumber ? sc.fields : sc.fields + 1;
    return Refusal::FieldUnread;
  }
  out.oldFormat = sc.fields == 9;
  if (out.oldFormat) {
    // VDR's oldest format had no teletext field: the CA field is the SID,
    // the teletext field (read in decimal) the CA id.
    out.sid = vdrscan::asInt(strtol(sc.text[kCaid], 0, 10).value);
    const vdrscan::StrtolResult ca = strtol(sc.text[kTpid], 0, 10);
    out.field = kTpid;
    if (!ca.digits) return Refusal::NotANumber;
    out.oldFormatCaid = vdrscan::asInt(ca.value);
  } else {
    out.sid = sc.num[kSid];
    out.nid = sc.num[kNid];
    out.tid = sc.num[kTid];
    out.rid = sc.num[kRid];
  }
  out.source = vdrscan::sourceCode(sc.text[kSource]);

  // The video field "VPID+PCR=TYPE": each part VDR finds must start with a number.
  out.field = kVpid;
  std::string_view video = sc.text[kVpid];
  const size_t eq = video.find('=');
  if (eq != std::string_view::npos) {
    if (!strtol(video, eq + 1, 10).digits) return Refusal::NotANumber;
    video = video.substr(0, eq);
  }
  const size_t plus = video.find('+');
  if (plus != std::string_view::npos) {
    if (!strtol(video, plus + 1, 10).digits) return Refusal::NotANumber;
    video = video.substr(0, plus);
  }
  if (!strtol(video, 0, 10).digits) return Refusal::NotANumber;
  // The teletext PID before the subtitle PIDs after ';'.
  out.field = kTpid;
  const std::string_view teletext = sc.text[kTpid];
  if (!strtol(teletext.substr(0, teletext.find(';')), 0, 10).digits) return Refusal::NotANumber;

  out.idTid = (out.nid || out.tid) ? out.tid : vdrscan::transponder(sc.num[kFreq], out.source, sc.text[kParam]);
  out.field = kSid;
  if (out.sid == 0) return out.oldFormat ? Refusal::OldFormatSidZero : Refusal::SidZero;
  out.field = kNid;
  if (!out.nid && !out.idTid) return Refusal::NoId;
  out.field = 0;
  return Refusal::None;
}

}  // namespace

VdrLineScan scanLineAsVdr(std::string_view line) {
  using vdrscan::isSpace;
  VdrLineScan out;
  // VDR works on C strings: a NUL byte ends the line; then trailing blanks go.
  const size_t nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);
  while (!line.empty() && isSpace(line.back())) line.remove_suffix(1);
  out.line = line;
  // VDR skips a line of nothing but bytes up to the blank (isempty() and
  // skipspace(): control characters too, which isspace() does not take).
  const bool empty = std::all_of(line.begin(), line.end(), [](char c) { return uint8_t(c) <= ' '; });
  if (empty) {
    out.what = VdrLineScan::What::Empty;  // skipped like an empty line
  } else if (line[0] == ':') {
    out.what = VdrLineScan::What::Group;  // a group line is never refused
  } else {
    out.refusal = judgeChannel(out);
    out.what = out.refusal == VdrLineScan::Refusal::None ? VdrLineScan::What::Channel : VdrLineScan::What::Refused;
  }
  return out;
}

}  // namespace sendora
