#include "export/dvb2000.h"

#include <unordered_map>
#include <vector>

#include "export/pid.h"
#include "model/channel_line.h"
#include "model/classify.h"

namespace snd {

namespace {

constexpr uint16_t kNullPid = 0x1FFF;

class Record {
 public:
  Record() { bytes_.fill(0); }
  void Put8(size_t at, uint8_t v) { bytes_[at] = v; }
  void Put16(size_t at, uint16_t v) {
    bytes_[at] = uint8_t(v >> 8);
    bytes_[at + 1] = uint8_t(v & 0xFF);
  }
  void PutTag() {
    bytes_[0] = 'D';
    bytes_[1] = 'V';
    bytes_[2] = 'S';
    bytes_[3] = 'O';
  }
  void PutName(const sndChannels& rec) {
    const auto field = DVB2000NameField(rec.Name, rec.ShortName);
    for (size_t i = 0; i < field.size(); ++i) bytes_[32 + i] = field[i];
  }
  void AppendTo(std::string& out) const { out.append(reinterpret_cast<const char*>(bytes_.data()), bytes_.size()); }

 private:
  std::array<uint8_t, kDVB2000RecordSize> bytes_;
};

// Satellite numbers 0 to 4 by the order in which sources are first met,
// compared without regard to letter case; the fifth source and all later
// ones share 4.
class SatelliteNumbers {
 public:
  uint8_t Of(const std::string& source) {
    auto [it, added] = numbers_.try_emplace(UpperAscii(source), next_);
    if (added && next_ < 4) ++next_;
    return it->second;
  }

 private:
  std::unordered_map<std::string, uint8_t> numbers_;
  uint8_t next_ = 0;
};

uint16_t PidNumber(std::string_view text, uint16_t fallback) {
  return DVB2000Number(PidNumberText(text), fallback);
}

uint16_t FirstPid(const std::optional<PidList>& list) {
  if (!list || list->empty()) return 0;
  return PidNumber(PidPart(list->front()), 0);
}

void FillChannel(Record& r, const sndChannels& rec, SatelliteNumbers& satellites) {
  r.Put16(4, DVB2000Number(rec.SID, 0));
  r.Put16(8, DVB2000Number(rec.Frequency, 0));
  r.Put16(10, DVB2000Number(rec.SymbolRate, 0));
  r.Put8(12, DVB2000CodeRate(rec.CodeRateHP));
  r.Put8(14, UpperAscii(rec.Polarisation) == "V" ? 1 : 0);
  uint8_t satellite = satellites.Of(rec.Source);
  if (rec.Inversion == "1") satellite += 8;
  if (rec.Inversion == "999") satellite += 9;
  r.Put8(15, satellite);
  r.Put16(16, PidNumber(rec.VPID, kNullPid));
  r.Put16(18, FirstPid(rec.APIDs));
  r.Put16(20, PidNumber(rec.PCR, 0));
  r.Put16(22, HasDolby(rec) ? FirstPid(rec.DPIDs) : 0);
  r.Put8(27, IsTV(rec) ? 1 : IsRadio(rec) ? 2 : 0);
  r.Put16(28, PidNumber(rec.TPID, kNullPid));
  r.Put16(30, DVB2000Number(rec.TID, 0));
  r.Put8(56, IsEncrypted(rec) ? 0x80 : 0);
  r.Put16(62, DVB2000Number(rec.NID, 0));
}

}  // namespace

std::array<uint8_t, kDVB2000NameSize> DVB2000NameField(std::string_view name, std::string_view shortName) {
  std::string work(name.substr(0, kDVB2000NameSize));
  if (!shortName.empty()) {
    for (const std::string& piece : SplitFields(shortName, ' ')) {
      if (piece.empty()) continue;  // an empty word occurs nowhere
      size_t at = work.find(piece);
      if (at == std::string::npos) continue;
      work.insert(at + piece.size(), 1, '\x87');
      work.insert(at, 1, '\x86');
    }
  }
  std::array<uint8_t, kDVB2000NameSize> field{};
  for (size_t i = 0; i < work.size() && i < field.size(); ++i) field[i] = uint8_t(work[i]);
  return field;
}

uint8_t DVB2000CodeRate(std::string_view codeRateHP) {
  if (codeRateHP == "12") return 2;
  if (codeRateHP == "23") return 3;
  if (codeRateHP == "34") return 4;
  if (codeRateHP == "56") return 6;
  if (codeRateHP == "78") return 7;
  return 0;
}

uint16_t DVB2000Number(std::string_view text, uint16_t fallback) {
  int32_t v = 0;
  if (text.empty() || text == "0" || !ToInt32(text, v)) return fallback;
  return uint16_t(uint32_t(v) & 0xFFFF);
}

uint16_t DVB2000OrbitalPosition(std::string_view source) {
  if (source.size() < 2 || source[0] != 'S') return 0;
  std::string digits;
  for (char c : source.substr(1, source.size() - 2))
    if (c != '.') digits += c;
  int32_t v = 0;
  if (!ToInt32(digits, v)) return 0;
  return uint16_t(uint32_t(v) & 0xFFFF);
}

std::string DVB2000Bytes(const Document& doc) {
  std::vector<const Node*> nodes;
  nodes.reserve(doc.NodeCount());
  doc.ForEach([&](const Node& n) { nodes.push_back(&n); });

  // The channel at or after each group, found in one backward pass.
  std::vector<const Node*> channelAfter(nodes.size(), nullptr);
  const Node* next = nullptr;
  for (size_t i = nodes.size(); i-- > 0;) {
    if (!IsGroupNode(nodes[i]->Rec)) next = nodes[i];
    channelAfter[i] = next;
  }

  std::string out;
  out.reserve(nodes.size() * kDVB2000RecordSize);
  SatelliteNumbers satellites;
  for (size_t i = 0; i < nodes.size(); ++i) {
    const sndChannels& rec = nodes[i]->Rec;
    Record r;
    r.PutTag();
    r.PutName(rec);
    if (IsGroupNode(rec)) {
      if (channelAfter[i]) r.Put16(20, DVB2000OrbitalPosition(channelAfter[i]->Rec.Source));
    } else {
      FillChannel(r, rec, satellites);
    }
    r.AppendTo(out);
  }
  return out;
}

Status ExportDVB2000(const Document& doc, const std::string& fileName) {
  return WriteFileAtomic(fileName, DVB2000Bytes(doc));
}

}  // namespace snd
