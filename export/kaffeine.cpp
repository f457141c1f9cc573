#include "export/kaffeine.h"

#include "export/pid.h"
#include "model/channel_line.h"

namespace snd {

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
std::string AudioItem(std::string_view entry) {
  std::string item(PidNumberText(entry));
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

void AppendField(std::string& line, std::string_view value) {
  line += value;
  line += '|';
}

char FirstUpper(std::string_view text) {
  if (text.empty()) return '\0';
  char c = text[0];
  return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

void AppendTuning(std::string& line, const sndChannels& rec, bool satellite) {
  if (satellite) {
    if (char p = FirstUpper(rec.Polarisation)) line += p;
    line += '|';
    if (rec.Polarisation.size() > 2)
      line.append(rec.Polarisation, 2, 2);
    else
      line += ' ';
    line += "|-1|-1|-1|-1|-1|-1|-1|";
    return;
  }
  line += "||";
  for (const std::string* v : {&rec.CodeRateHP, &rec.Inversion, &rec.Modulation, &rec.CodeRateLP, &rec.Bandwidth,
                               &rec.Transmission, &rec.Guard})
    AppendField(line, *v);
}

}  // namespace

SatelliteNames::SatelliteNames() {
  for (const BuiltIn& b : kBuiltInSatellites) Add(b.position, b.name);
}

const std::string* SatelliteNames::Find(std::string_view position) const {
  auto it = index_.find(UpperAscii(position));
  return it == index_.end() ? nullptr : &entries_[it->second].name;
}

void SatelliteNames::Add(std::string position, std::string name) {
  index_.try_emplace(UpperAscii(position), entries_.size());
  entries_.push_back({std::move(position), std::move(name)});
}

std::string UniqueNames::Take(const std::string& name) {
  if (used_.insert(name).second) return name;
  // Every suffix below k was found taken before and names are never given
  // back, so the search goes on where the last one for this name stopped.
  size_t& k = nextSuffix_[name];
  if (k == 0) k = 1;
  for (;; ++k) {
    std::string candidate = name + " - (" + std::to_string(k) + ")";
    if (used_.insert(candidate).second) {
      ++k;
      return candidate;
    }
  }
}

std::string KaffeineAudioList(const sndChannels& rec) {
  std::string list;
  size_t items = 0;
  if (rec.APIDs) {
    for (const std::string& entry : *rec.APIDs) {
      if (items == kMaxAudioItems) return list;
      list += AudioItem(entry);
      list += ',';
      ++items;
    }
  }
  if (rec.DPIDs) {
    for (const std::string& entry : *rec.DPIDs) {
      if (items == kMaxAudioItems) return list;
      list += PidNumberText(entry);
      list += "(ac3),";
      ++items;
    }
  }
  return list;
}

std::string KaffeineSatellite(std::string_view position, SatelliteNames& names, const TextQuestion& ask) {
  std::string name;
  if (const std::string* known = names.Find(position)) {
    name = *known;
  } else {
    const Message title =
        Message(SENDORA_TRANSLATE_NOOP("Core", "no satellite name found on position %1")).arg(position, Message::ArgKind::ListText);
    const Message prompt =
        Message(SENDORA_TRANSLATE_NOOP("Core", "name for sat on %1")).arg(position, Message::ArgKind::ListText);
    std::optional<std::string> answer;
    if (ask) answer = ask(title, prompt, "");
    name = answer.value_or("");
    names.Add(std::string(position), name.empty() ? "?" : name);
  }
  std::string designation = "S";
  if (!name.empty() && name != "?") {
    designation += name;
    designation += '-';
  }
  designation += position;
  return designation;
}

std::string KaffeineText(const Document& doc, SatelliteNames& names, const TextQuestion& ask) {
  const size_t count = doc.NodeCount();
  std::string out;
  out.reserve(kKaffeineHeader.size() + 1 + count * 128);
  out += kKaffeineHeader;
  out += '\n';
  UniqueNames unique;
  unique.Reserve(count);
  size_t number = 0;
  std::string line;
  doc.ForEach([&](const Node& node) {
    ++number;
    const sndChannels& rec = node.Rec;
    if (rec.IsGroup) return;
    line.clear();
    line += rec.VPID != "0" ? "TV" : "Rad";
    if (rec.CAID != "0") line += 'C';
    line += '|';
    AppendField(line, unique.Take(rec.Name));
    if (rec.VPID != "0") {
      line += PidNumberText(rec.VPID);
      line += "(2)|";
    } else {
      line += "0|";
    }
    AppendField(line, KaffeineAudioList(rec));
    AppendField(line, PidNumberText(rec.TPID));
    AppendField(line, rec.SID);
    AppendField(line, rec.TID);
    const char kind = FirstUpper(rec.Source);
    if (kind == 'C') {
      line += "Cable|";
    } else if (kind == 'T') {
      line += "Terrestrial|";
    } else if (kind == 'S') {
      AppendField(line, KaffeineSatellite(std::string_view(rec.Source).substr(1), names, ask));
    }
    AppendField(line, rec.Frequency);
    AppendField(line, rec.SymbolRate);
    AppendTuning(line, rec, kind == 'S');
    line += std::to_string(number);
    line += "|||\n";
    out += line;
  });
  return out;
}

Status ExportKaffeine(const Document& doc, const std::string& fileName, SatelliteNames& names,
                      const TextQuestion& ask) {
  // The file is prepared first, so that nobody is asked about satellites
  // for a file that cannot be written anyway.
  AtomicFile file;
  if (Status s = file.open(fileName); !s) return s;
  if (Status s = file.write(KaffeineText(doc, names, ask)); !s) return s;
  return file.commit();
}

}  // namespace snd
