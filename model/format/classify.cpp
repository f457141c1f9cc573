// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/format/classify.h"

#include <set>

#include "model/format/channel_line.h"

namespace sendora {

// Sorts a record into group, television, radio, data or refused line, and turns single fields into
// words for the user. The tests build on one another: data is whatever neither the TV test nor the
// radio test takes, and the type name and the icon both ask for group, TV and radio in that order,
// so a change to one test moves records between the others. The CA system names come from
// splitting the CA field and looking up the high part of each number. Nothing here changes a
// record or keeps state.
bool isGroupNode(const ChannelRecord& rec) { return rec.isGroup; }

// A line VDR refuses (a record of nothing but the line) is no channel of
// any kind: neither TV nor radio nor data (its icon is the data icon).
bool isTv(const ChannelRecord& rec) { return !rec.isGroup && !rec.onlyVerbatim() && rec.vpid() != "0"; }

// Only the first entry decides: a list that starts with "0" has no audio, whatever follows. An
// empty list must be ruled out first, since its front() is an empty text, which differs from "0"
// and would count as audio.
bool hasAudio(const ChannelRecord& rec) {
  return rec.apids() && !rec.apids()->empty() && rec.apids()->front() != "0";
}

// std::string compares bytes as unsigned char, shorter text first.
bool isRadio(const ChannelRecord& rec) { return !rec.isGroup && rec.vpid().compare("1") <= 0 && hasAudio(rec); }

bool isData(const ChannelRecord& rec) { return !rec.isGroup && !rec.onlyVerbatim() && !isTv(rec) && !isRadio(rec); }

// The field is compared as one text, so a list such as "0,1702" counts as encrypted. "A0" alone
// does not; caSystemNames lists that number as analog TV.
bool isEncrypted(const ChannelRecord& rec) {
  return !rec.caid().empty() && rec.caid() != "0" && rec.caid() != "A0";
}

bool hasDolby(const ChannelRecord& rec) { return rec.dpids() && !rec.dpids()->empty(); }

bool hasMultiAudio(const ChannelRecord& rec) { return rec.apids() && rec.apids()->size() >= 2; }

std::string channelTypeName(const ChannelRecord& rec) {
  if (isGroupNode(rec)) return "Group";
  // TV has to be asked before radio: a channel with audio and an empty video PID passes both
  // tests, and the first one wins.
  if (isTv(rec)) return "Television";
  if (isRadio(rec)) return "Radio";
  return "Data";
}

int nodeImageOf(const ChannelRecord& rec) {
  if (isGroupNode(rec)) return kImageGroup;
  // Without this step a refused line would fall through to the data icon, because the TV and radio
  // tests both turn it down.
  if (rec.onlyVerbatim()) return kImageRefused;
  if (isTv(rec)) return isEncrypted(rec) ? kImageTVEncrypted : kImageTVFree;
  if (isRadio(rec)) return isEncrypted(rec) ? kImageRadioEncrypted : kImageRadioFree;
  return kImageData;
}

std::string polarisationName(std::string_view polarisation) {
  if (polarisation.empty()) return "";
  switch (polarisation[0]) {
    case 'H': case 'h': return "Horizontal";
    case 'V': case 'v': return "Vertical";
    case 'L': case 'l': return "Left Circular";
    case 'R': case 'r': return "Right Circular";
    default: return "";
  }
}

// No source gives no value at all, while a source of another kind gives "unknown". On satellite
// only the exact text "1" means DVB-S2.
std::optional<std::string> deliverySystemName(const ChannelRecord& rec) {
  if (rec.source().empty()) return std::nullopt;
  switch (rec.source()[0]) {
    case 'S': return rec.system() == "1" ? "DVB-S2" : "DVB-S";
    case 'C': return "DVB-C";
    case 'T': return "DVB-T";
    case 'P': return "IPTV";
    case 'A': return "ATSC";
    default: return "unknown";
  }
}

namespace {

// A CA id piece as a hexadecimal number of at most 32 bits.
bool readHex32(std::string_view piece, uint32_t& value) {
  if (piece.empty()) return false;
  uint64_t v = 0;
  for (char c : piece) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = (v << 4) | uint64_t(d);
    // Checked after each digit, so v stays within 32 bits and the next shift cannot overflow.
    // Leading zeros do no harm.
    if (v > 0xFFFFFFFFu) return false;
  }
  value = uint32_t(v);
  return true;
}

char foldCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// As the order of a set this also decides what is a duplicate: names that differ only in ASCII
// case are kept once.
struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      auto x = static_cast<unsigned char>(foldCase(a[i]));
      auto y = static_cast<unsigned char>(foldCase(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

const char* vendorName(uint32_t high) {
  switch (high) {
    case 0x01: return "Seca/Mediagard";
    case 0x05: return "Viaccess";
    case 0x06: return "Irdeto";
    case 0x09: return "NDS/Videoguard";
    case 0x0B: return "Conax";
    case 0x0D: return "CryptoWorks";
    case 0x0E: return "PowerVu";
    case 0x12: return "NagraVision";
    case 0x17: return "BetaCrypt";
    case 0x18: return "NagraVision";
    case 0x4A: return "SkyCrypt";
    default: return nullptr;
  }
}

}  // namespace

std::string caSystemNames(const ChannelRecord& rec) {
  if (rec.caid() == "0") return "";
  std::set<std::string, CaseInsensitiveLess> names;
  for (const std::string& piece : splitFields(rec.caid(), ',')) {
    uint32_t v;
    // Pieces that are no hex number, zero or above 31 bits are passed over without ending the
    // list. "1702" reads as 0x1702, and divided by 256 gives 0x17, BetaCrypt; "1801,1802" gives
    // NagraVision once.
    if (!readHex32(piece, v) || v == 0 || v >= 0x80000000u) continue;
    if (v <= 0x0F)
      names.insert("DVB" + piece);
    else if (v == 0xA0)
      names.insert("TV-analog");
    else if (v <= 0xFF)
      names.insert("User defined");
    else if (const char* vendor = vendorName(v / 256))
      names.insert(vendor);
  }
  std::string out;
  for (const std::string& n : names) {
    out += n;
    out += ", ";
  }
  return dropLast(out, 2);
}

}  // namespace sendora
