// SPDX-License-Identifier: GPL-2.0-or-later
#include "export/kaffeine.h"

#include <algorithm>
#include <charconv>

#include "export/pid.h"
#include "model/format/channel_line.h"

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

void appendTuning(std::string& line, const ChannelRecord::Fields& fields, bool satellite) {
  if (satellite) {
    const std::string_view polarisation = fields[Field::Polarisation];
    if (char p = firstUpper(polarisation)) line += p;
    line += '|';
    if (polarisation.size() > 2)
      line.append(polarisation.substr(2, 2));
    else
      line += ' ';
    line += "|-1|-1|-1|-1|-1|-1|-1|";
    return;
  }
  line += "||";
  for (Field f : {Field::CodeRateHp, Field::Inversion, Field::Modulation, Field::CodeRateLp, Field::Bandwidth,
                  Field::Transmission, Field::Guard})
    appendField(line, fields[f]);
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

void UniqueNames::reserve(size_t names) { m_taken.reserve(names); }

std::string_view UniqueNames::take(std::string_view name) {
  const auto [taken, fresh] = m_taken.try_emplace(name, 0);
  if (fresh) return name;
  // Every suffix below k was found taken before and names are never given
  // back, so the search goes on where the last one for this name stopped.
  char digits[16];
  for (uint32_t k = std::max<uint32_t>(taken->second, 1);; ++k) {
    const char* const end = std::to_chars(digits, digits + sizeof digits, k).ptr;
    m_candidate.assign(name).append(" - (").append(digits, size_t(end - digits)).append(")");
    if (m_taken.find(m_candidate) == m_taken.end()) {
      taken->second = k + 1;
      const std::string& made = m_made.emplace_back(m_candidate);
      m_taken.emplace(made, 0);
      return made;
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

namespace {

// What a channel's line takes from the channels before it: its name made
// unique, its satellite's designation, its place in the list.
struct KaffeineEntry {
  const Node* node;
  std::string_view name;
  const std::string* designation;  // none off satellite
  size_t number;
};

void appendKaffeineLine(std::string& line, const KaffeineEntry& entry) {
  const ChannelRecord::Fields fields = entry.node->rec.fields();
  const std::string_view vpid = fields[Field::Vpid];
  line += vpid != "0" ? "TV" : "Rad";
  if (fields[Field::Caid] != "0") line += 'C';
  line += '|';
  appendField(line, entry.name);
  if (vpid != "0") {
    line += pidNumberText(vpid);
    line += "(2)|";
  } else {
    line += "0|";
  }
  appendField(line, kaffeineAudioList(entry.node->rec));
  appendField(line, pidNumberText(fields[Field::Tpid]));
  appendField(line, fields[Field::Sid]);
  appendField(line, fields[Field::Tid]);
  const char kind = firstUpper(fields[Field::Source]);
  if (kind == 'C')
    line += "Cable|";
  else if (kind == 'T')
    line += "Terrestrial|";
  else if (kind == 'S')
    appendField(line, *entry.designation);
  appendField(line, fields[Field::Frequency]);
  appendField(line, fields[Field::SymbolRate]);
  appendTuning(line, fields, kind == 'S');
  line += std::to_string(entry.number);
  line += "|||\n";
}

}  // namespace

namespace {

// The file's text given to put(piece) in order, a piece at a time. First,
// in list order, what depends on the channels before: the unique names and
// the satellites' designations (asking about each unknown position once,
// in the order the positions come). Then the lines, the pieces of a large
// list made on a few threads while put takes the ones before. False when
// put did (it stops the rest).
template <class Put>
bool kaffeineInPieces(const Document& doc, SatelliteNames& names, const TextQuestion& ask, Put put) {
  const size_t count = doc.nodeCount();
  std::vector<KaffeineEntry> entries;
  entries.reserve(count);
  UniqueNames unique;
  unique.reserve(count);
  std::unordered_map<std::string_view, std::string> designations;  // by source
  // Channels one after the other mostly share their source.
  std::string_view lastSource;
  const std::string* lastDesignation = nullptr;
  size_t number = 0;
  doc.forEach([&](const Node& node) {
    ++number;
    const ChannelRecord& rec = node.rec;
    // A line kept as read is no channel (VDR cannot read it either).
    if (rec.isGroup || isPristineShortLine(rec)) return;
    const std::string_view source = rec.source();
    const std::string* designation = nullptr;
    if (firstUpper(source) == 'S') {
      if (!lastDesignation || source != lastSource) {
        auto known = designations.find(source);
        if (known == designations.end())
          known = designations.emplace(source, kaffeineSatellite(source.substr(1), names, ask)).first;
        lastSource = source;
        lastDesignation = &known->second;
      }
      designation = lastDesignation;
    }
    entries.push_back({&node, unique.take(rec.name()), designation, number});
  });

  std::string head(kKaffeineHeader);
  head += '\n';
  if (!put(std::string_view(head))) return false;
  return putItemsInPieces(
      entries.size(), [&](size_t i, std::string& text) { appendKaffeineLine(text, entries[i]); }, put);
}

}  // namespace

std::string kaffeineText(const Document& doc, SatelliteNames& names, const TextQuestion& ask) {
  std::string out;
  kaffeineInPieces(doc, names, ask, [&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

Status exportKaffeine(const Document& doc, const std::string& fileName, SatelliteNames& names,
                      const TextQuestion& ask) {
  // The file is prepared first, so that nobody is asked about satellites
  // for a file that cannot be written anyway. Its text goes to it a piece
  // at a time.
  AtomicFile file;
  if (Status s = file.open(fileName); !s) return s;
  if (Status s = appendPieces(file, [&](auto put) { kaffeineInPieces(doc, names, ask, put); }); !s) return s;
  return file.commit();
}

}  // namespace sendora
