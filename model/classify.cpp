/*
 * Sorts the nodes of a channel list into group, television, radio and data, and supplies the image
 * and the texts shown for polarisation, delivery system and encryption. The kind follows from the
 * video and audio PIDs alone, and the tests overlap, so functions that pick one kind must ask in
 * the order group, television, radio, data. Everything is computed from the record on each call
 * and nothing is stored.
 */
#include "model/classify.h"

#include <set>

#include "model/channel_line.h"

namespace snd {

bool IsGroupNode(const sndChannels& rec) { return rec.IsGroup; }

bool IsTV(const sndChannels& rec) { return !rec.IsGroup && rec.VPID != "0"; }

// Only the first entry decides, and the tests before it make sure there is one.
bool HasAudio(const sndChannels& rec) {
  return rec.APIDs && !rec.APIDs->empty() && rec.APIDs->front() != "0";
}

// std::string compares bytes as unsigned char, shorter text first.
bool IsRadio(const sndChannels& rec) { return !rec.IsGroup && rec.VPID.compare("1") <= 0 && HasAudio(rec); }

// What remains is a channel with the video PID "0" and no audio.
bool IsData(const sndChannels& rec) { return !rec.IsGroup && !IsTV(rec) && !IsRadio(rec); }

// The whole field is compared as text, so "A0" alone counts as free, but "A0,1702" as encrypted.
bool IsEncrypted(const sndChannels& rec) {
  return !rec.CAID.empty() && rec.CAID != "0" && rec.CAID != "A0";
}

bool HasDolby(const sndChannels& rec) { return rec.DPIDs && !rec.DPIDs->empty(); }

bool HasMultiAudio(const sndChannels& rec) { return rec.APIDs && rec.APIDs->size() >= 2; }

std::string ChannelTypeName(const sndChannels& rec) {
  if (IsGroupNode(rec)) return "Group";
  // A video PID of "1" with audio passes both IsTV and IsRadio; asking for television first
  // settles it. NodeImageOf has to keep the same order, or image and type name would disagree.
  if (IsTV(rec)) return "Television";
  if (IsRadio(rec)) return "Radio";
  return "Data";
}

int NodeImageOf(const sndChannels& rec) {
  if (IsGroupNode(rec)) return kImageGroup;
  if (IsTV(rec)) return IsEncrypted(rec) ? kImageTVEncrypted : kImageTVFree;
  if (IsRadio(rec)) return IsEncrypted(rec) ? kImageRadioEncrypted : kImageRadioFree;
  return kImageData;
}

std::string PolarisationName(std::string_view polarisation) {
  if (polarisation.empty()) return "";
  switch (polarisation[0]) {
    case 'H': case 'h': return "Horizontal";
    case 'V': case 'v': return "Vertical";
    case 'L': case 'l': return "Left Circular";
    case 'R': case 'r': return "Right Circular";
    default: return "";
  }
}

// An empty source gives no value at all, while a letter not listed gives "unknown". The cases are
// upper case, which fits a source upper-cased on reading.
std::optional<std::string> DeliverySystemName(const sndChannels& rec) {
  if (rec.Source.empty()) return std::nullopt;
  switch (rec.Source[0]) {
    case 'S': return rec.System == "1" ? "DVB-S2" : "DVB-S";
    case 'C': return "DVB-C";
    case 'T': return "DVB-T";
    case 'P': return "IPTV";
    case 'A': return "ATSC";
    default: return "unknown";
  }
}

namespace {

// A CA id piece as a hexadecimal number of at most 32 bits.
bool ReadHex32(std::string_view piece, uint32_t& value) {
  if (piece.empty()) return false;
  uint64_t v = 0;
  for (char c : piece) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else return false;
    v = (v << 4) | uint64_t(d);
    // Checked after each digit, so v cannot overflow 64 bits, and leading zeros do no harm. On
    // failure value is left unset.
    if (v > 0xFFFFFFFFu) return false;
  }
  value = uint32_t(v);
  return true;
}

char FoldCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Names that differ only in case count as equal, so a set keeps the one inserted first. When one
// name is the beginning of the other, the shorter sorts first.
struct CaseInsensitiveLess {
  bool operator()(const std::string& a, const std::string& b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
      auto x = static_cast<unsigned char>(FoldCase(a[i]));
      auto y = static_cast<unsigned char>(FoldCase(b[i]));
      if (x != y) return x < y;
    }
    return a.size() < b.size();
  }
};

const char* VendorName(uint32_t high) {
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

// "1702,1833,1843" gives "BetaCrypt, NagraVision": the set drops the repeated name and sorts the
// rest, so the order of the ids in the field is lost.
std::string CASystemNames(const sndChannels& rec) {
  if (rec.CAID == "0") return "";
  std::set<std::string, CaseInsensitiveLess> names;
  for (const std::string& piece : SplitFields(rec.CAID, ',')) {
    uint32_t v;
    // v has a value only when ReadHex32 succeeded, so that call must stay first. Pieces that are
    // no hex number, such as the blank for an empty piece, are skipped.
    if (!ReadHex32(piece, v) || v == 0 || v >= 0x80000000u) continue;
    // The ranges are tested from small to large, and 0xA0 has to come before the range up to 0xFF
    // that contains it. Above that, v / 256 removes the low byte: 0x1702 becomes 0x17. An id
    // without a known vendor adds nothing.
    if (v <= 0x0F)
      names.insert("DVB" + piece);
    else if (v == 0xA0)
      names.insert("TV-analog");
    else if (v <= 0xFF)
      names.insert("User defined");
    else if (const char* vendor = VendorName(v / 256))
      names.insert(vendor);
  }
  std::string out;
  for (const std::string& n : names) {
    out += n;
    out += ", ";
  }
  return DropLast(out, 2);
}

}  // namespace snd
