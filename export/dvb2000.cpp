// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/dvb2000.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "export/pid.h"
#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/io/textio.h"

namespace sendora {

namespace {

constexpr uint16_t kNullPid = 0x1FFF;

class Record {
 public:
  Record() { m_bytes.fill(0); }
  void put8(size_t at, uint8_t v) { m_bytes[at] = v; }
  void put16(size_t at, uint16_t v) {
    m_bytes[at] = uint8_t(v >> 8);
    m_bytes[at + 1] = uint8_t(v & 0xFF);
  }
  void putTag() {
    m_bytes[0] = 'D';
    m_bytes[1] = 'V';
    m_bytes[2] = 'S';
    m_bytes[3] = 'O';
  }
  void putName(const ChannelRecord& rec) {
    const auto field = dvb2000NameField(rec.name(), rec.shortName());
    for (size_t i = 0; i < field.size(); ++i) m_bytes[32 + i] = field[i];
  }
  void appendTo(std::string& out) const { out.append(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size()); }

 private:
  std::array<uint8_t, kDVB2000RecordSize> m_bytes;
};

// Satellite numbers 0 to 4 by the order in which sources are first met,
// compared without regard to letter case; the fifth source and all later
// ones share 4.
class SatelliteNumbers {
 public:
  uint8_t of(std::string_view source) {
    auto [it, added] = m_numbers.try_emplace(upperAscii(source), m_next);
    if (added && m_next < 4) ++m_next;
    return it->second;
  }

 private:
  std::unordered_map<std::string, uint8_t> m_numbers;
  uint8_t m_next = 0;
};

uint16_t pidNumber(std::string_view text, uint16_t fallback) {
  return dvb2000Number(pidNumberText(text), fallback);
}

uint16_t firstPid(const PidEntries& list) {
  if (!list || list->empty()) return 0;
  return pidNumber(pidPart(list->front()), 0);
}

void fillChannel(Record& r, const ChannelRecord& rec, uint8_t satellite) {
  r.put16(4, dvb2000Number(rec.sid(), 0));
  r.put16(8, dvb2000Number(rec.frequency(), 0));
  r.put16(10, dvb2000Number(rec.symbolRate(), 0));
  r.put8(12, dvb2000CodeRate(rec.codeRateHp()));
  r.put8(14, upperAscii(rec.polarisation()) == "V" ? 1 : 0);
  if (rec.inversion() == "1") satellite += 8;
  if (rec.inversion() == "999") satellite += 9;
  r.put8(15, satellite);
  r.put16(16, pidNumber(rec.vpid(), kNullPid));
  r.put16(18, firstPid(rec.apids()));
  r.put16(20, pidNumber(rec.pcr(), 0));
  r.put16(22, hasDolby(rec) ? firstPid(rec.dpids()) : 0);
  r.put8(27, isTv(rec) ? 1 : isRadio(rec) ? 2 : 0);
  r.put16(28, pidNumber(rec.tpid(), kNullPid));
  r.put16(30, dvb2000Number(rec.tid(), 0));
  r.put8(56, isEncrypted(rec) ? 0x80 : 0);
  r.put16(62, dvb2000Number(rec.nid(), 0));
}

}  // namespace

std::array<uint8_t, kDVB2000NameSize> dvb2000NameField(std::string_view name, std::string_view shortName) {
  std::string work(name.substr(0, kDVB2000NameSize));
  if (!shortName.empty()) {
    for (const std::string& piece : splitFields(shortName, ' ')) {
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

uint8_t dvb2000CodeRate(std::string_view codeRateHP) {
  if (codeRateHP == "12") return 2;
  if (codeRateHP == "23") return 3;
  if (codeRateHP == "34") return 4;
  if (codeRateHP == "56") return 6;
  if (codeRateHP == "78") return 7;
  return 0;
}

uint16_t dvb2000Number(std::string_view text, uint16_t fallback) {
  int32_t v = 0;
  if (text.empty() || text == "0" || !toInt32(text, v)) return fallback;
  return uint16_t(uint32_t(v) & 0xFFFF);
}

uint16_t dvb2000OrbitalPosition(std::string_view source) {
  if (source.size() < 2 || source[0] != 'S') return 0;
  std::string digits;
  for (char c : source.substr(1, source.size() - 2))
    if (c != '.') digits += c;
  int32_t v = 0;
  if (!toInt32(digits, v)) return 0;
  return uint16_t(uint32_t(v) & 0xFFFF);
}

namespace {

// A node the file has a record for, with what its record takes from the
// nodes before and after it: a channel's satellite number, and a group's
// first channel from there on.
struct Dvb2000Entry {
  const Node* node;
  const Node* channelAfter = nullptr;  // groups only
  uint8_t satellite = 0;               // channels only
};

void appendRecord(std::string& out, const Dvb2000Entry& entry) {
  const ChannelRecord& rec = entry.node->rec;
  Record r;
  r.putTag();
  r.putName(rec);
  if (isGroupNode(rec)) {
    if (entry.channelAfter) r.put16(20, dvb2000OrbitalPosition(entry.channelAfter->rec.source()));
  } else {
    fillChannel(r, rec, entry.satellite);
  }
  r.appendTo(out);
}

// Gives the file's bytes to put(piece) in order, a piece at a time: first,
// in list order, the records to write and the satellite numbers; then the
// records, the pieces of a large list made on a few threads while put takes
// the ones before. False when put did (it stops the rest).
template <class Put>
bool dvb2000InPieces(const Document& doc, Put put) {
  std::vector<Dvb2000Entry> entries;
  entries.reserve(doc.nodeCount());
  SatelliteNumbers satellites;
  // Channels one after the other mostly share their source.
  std::string_view lastSource;
  uint8_t lastNumber = 0;
  bool numbered = false;
  doc.forEach([&](const Node& n) {
    // A line kept as read is no channel (VDR cannot read it either): no record.
    if (isPristineShortLine(n.rec)) return;
    Dvb2000Entry entry{&n};
    if (!isGroupNode(n.rec)) {
      if (!numbered || n.rec.source() != lastSource) {
        lastSource = n.rec.source();
        lastNumber = satellites.of(lastSource);
        numbered = true;
      }
      entry.satellite = lastNumber;
    }
    entries.push_back(entry);
  });
  // The channel at or after each group, found in one backward pass.
  const Node* next = nullptr;
  for (size_t i = entries.size(); i-- > 0;) {
    if (!isGroupNode(entries[i].node->rec)) next = entries[i].node;
    entries[i].channelAfter = next;
  }

  return putItemsInPieces(
      entries.size(), [&](size_t i, std::string& text) { appendRecord(text, entries[i]); }, put);
}

}  // namespace

std::string dvb2000Bytes(const Document& doc) {
  std::string out;
  out.reserve(doc.nodeCount() * kDVB2000RecordSize);
  dvb2000InPieces(doc, [&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

Status exportDvb2000(const Document& doc, const std::string& fileName) {
  AtomicFile file;
  if (Status s = file.open(fileName); !s) return s;
  if (Status s = appendPieces(file, [&](auto put) { dvb2000InPieces(doc, put); }); !s) return s;
  return file.commit();
}

}  // namespace sendora
