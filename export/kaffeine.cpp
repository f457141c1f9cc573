#include "export/kaffeine.h"

#include "export/pid.h"
#include "model/channel_line.h"

namespace sendora {

namespace {

constexpr size_t kMaxAudioItems = 20;

struct BuiltIn {
  const char* position;
  const char* name;
};

constexpr BuiltIn kBuiltInSatellites[] = {
    {"19.2E", "Astra"},     {"13.0E", "Hotbird"},   {"103w", "AMC1"},       {"85w", "AMC2"},
    {"87w", "AMC3"},        {"101w", "AMC4"},       {"79w", "AMC5"},        {"72w", "AMC6"},
    {"83w", "AMC9"},        {"105.5E", "AsiaSat3S"}, {"28.2E", "Astra"},    {"28.5E", "Eurobird1"},
    {"123w", "Galaxy10R"},  {"91w", "Galaxy11"},    {"95w", "Galaxy3C"},    {"30.0W", "Hispasat"},
    {"97w", "IA5"},         {"93w", "IA6"},         {"129w", "IA7"},        {"89w", "IA8"},
    {"156E", "OptusC1"},    {"43.0W", "PAS"},       {"5.0E", "Sirius"},     {"8.0W", "Telecom2"},
    {"15.0W", "Telstar12"}, {"1.0W", "Thor"},       {"42.0E", "Turksat"},
};

// An audio item: the PID, and in brackets up to three characters of the
// language when the entry names one.
std::string audioItem(std::string_view entry) {
  std::string item(pidNumberText(entry));
  size_t eq = entry.find('=');
  if (eq == std::string_view::npos) return item;
  std::string_view language = entry.substr(eq + 1);
  language = language.substr(0, language.find('@')).substr(0, 3);
  if (language.empty()) return item;
  item += '(';
  item += language;
  item += ')';
  return item;
}

void appendField(std::string& line, std::string_view value) {
  line += value;
  line += '|';
}

char firstUpper(std::string_view text) {
  if (text.empty()) return '\0';
  char c = text[0];
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

void appendTuning(std::string& line, const ChannelRecord& rec, bool satellite) {
  if (satellite) {
    if (char p = firstUpper(rec.polarisation())) line += p;
    line += '|';
    if (rec.polarisation().size() > 2)
      line.append(rec.polarisation(), 2, 2);
    else
      line += ' ';
    line += "|-1|-1|-1|-1|-1|-1|-1|";
    return;
  }
  line += "||";
  for (std::string_view v : {rec.codeRateHp(), rec.inversion(), rec.modulation(), rec.codeRateLp(), rec.bandwidth(),
                              rec.transmission(), rec.guard()})
    appendField(line, v);
}

}  // namespace

SatelliteNames::SatelliteNames() {
  for (const BuiltIn& b : kBuiltInSatellites) add(b.position, b.name);
}

const std::string* SatelliteNames::find(std::string_view position) const {
  auto it = m_index.find(upperAscii(position));
  return it == m_index.end() ? nullptr : &m_entries[it->second].name;
}

void SatelliteNames::add(std::string position, std::string name) {
  m_index.try_emplace(upperAscii(position), m_entries.size());
  m_entries.push_back({std::move(position), std::move(name)});
}

std::string UniqueNames::take(const std::string& name) {
  if (m_used.insert(name).second) return name;
  // Every suffix below k was found taken before and names are never given
  // back, so the search goes on where the last one for this name stopped.
  size_t& k = m_nextSuffix[name];
  if (k == 0) k = 1;
  for (;; ++k) {
    std::string candidate = name + " - (" + std::to_string(k) + ")";
    if (m_used.insert(candidate).second) {
      ++k;
      return candidate;
    }
  }
}

std::string kaffeineAudioList(const ChannelRecord& rec) {
  std::string list;
  size_t items = 0;
  if (rec.apids()) {
    for (std::string_view entry : *rec.apids()) {
      if (items == kMaxAudioItems) return list;
      list += audioItem(entry);
      list += ',';
      ++items;
    }
  }
  if (rec.dpids()) {
    for (std::string_view entry : *rec.dpids()) {
      if (items == kMaxAudioItems) return list;
      list += pidNumberText(entry);
      list += "(ac3),";
      ++items;
    }
  }
  return list;
}

std::string kaffeineSatellite(std::string_view position, SatelliteNames& names, const TextQuestion& ask) {
  std::string name;
  if (const std::string* known = names.find(position)) {
    name = *known;
  } else {
    const Message title =
        Message(SENDORA_TRANSLATE_NOOP("Core", "no satellite name found on position %1")).arg(position, Message::ArgKind::ListText);
    const Message prompt =
        Message(SENDORA_TRANSLATE_NOOP("Core", "name for sat on %1")).arg(position, Message::ArgKind::ListText);
    std::optional<std::string> answer;
    if (ask) answer = ask(title, prompt, "");
    name = answer.value_or("");
    names.add(std::string(position), name.empty() ? "?" : name);
  }
  std::string designation = "S";
  if (!name.empty() && name != "?") {
    designation += name;
    designation += '-';
  }
  designation += position;
  return designation;
}

std::string kaffeineText(const Document& doc, SatelliteNames& names, const TextQuestion& ask) {
  const size_t count = doc.nodeCount();
  std::string out;
  out.reserve(kKaffeineHeader.size() + 1 + count * 128);
  out += kKaffeineHeader;
  out += '\n';
  UniqueNames unique;
  unique.reserve(count);
  size_t number = 0;
  std::string line;
  doc.forEach([&](const Node& node) {
    ++number;
    const ChannelRecord& rec = node.rec;
    // A line kept as read is no channel (VDR cannot read it either).
    if (rec.isGroup || isPristineShortLine(rec)) return;
    line.clear();
    line += rec.vpid() != "0" ? "TV" : "Rad";
    if (rec.caid() != "0") line += 'C';
    line += '|';
    appendField(line, unique.take(std::string(rec.name())));
    if (rec.vpid() != "0") {
      line += pidNumberText(rec.vpid());
      line += "(2)|";
    } else {
      line += "0|";
    }
    appendField(line, kaffeineAudioList(rec));
    appendField(line, pidNumberText(rec.tpid()));
    appendField(line, rec.sid());
    appendField(line, rec.tid());
    const char kind = firstUpper(rec.source());
    if (kind == 'C') {
      line += "Cable|";
    } else if (kind == 'T') {
      line += "Terrestrial|";
    } else if (kind == 'S') {
      appendField(line, kaffeineSatellite(std::string_view(rec.source()).substr(1), names, ask));
    }
    appendField(line, rec.frequency());
    appendField(line, rec.symbolRate());
    appendTuning(line, rec, kind == 'S');
    line += std::to_string(number);
    line += "|||\n";
    out += line;
  });
  return out;
}

Status exportKaffeine(const Document& doc, const std::string& fileName, SatelliteNames& names,
                      const TextQuestion& ask) {
  // The file is prepared first, so that nobody is asked about satellites
  // for a file that cannot be written anyway.
  AtomicFile file;
  if (Status s = file.open(fileName); !s) return s;
  if (Status s = file.write(kaffeineText(doc, names, ask)); !s) return s;
  return file.commit();
}

}  // namespace sendora
