// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/format/params.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/format/message.h"

namespace sendora {

namespace {

// Item texts follow the spellings of the DVB standards; a value VDR 2.6's
// DVB devices have no meaning for stays selectable, marked untuned.
constexpr bool kNotTuned = false;

// Reads and writes the parameter field of a channel, letters with numbers such as "C34M2", guided
// by a table that ties each letter to its record field, its choices and the source kinds it is
// written for. Reading runs through scanAsVdr, which stops where VDR's reader would; the unread
// rest becomes a tail that writing puts back behind the letters VDR knows. Writing has a current
// form in alphabetical order and an older form with fewer letters in an order of its own. Sources
// that start with none of S, C, T and A bypass the letters and keep the field whole.
constexpr ParamChoice kAlpha[] = {
    {"0", "0", kNotTuned}, {"1", "1", kNotTuned}, {"2", "2", kNotTuned}, {"4", "4", kNotTuned}};
constexpr ParamChoice kBandwidth[] = {{"1712", "1.712 MHz"}, {"5", "5 MHz"},  {"6", "6 MHz"},
                                      {"7", "7 MHz"},        {"8", "8 MHz"},  {"10", "10 MHz"},
                                      {"999", "auto", kNotTuned}};
// A value is the fraction's two numbers run together: "910" is 9/10. The untuned ones can be
// chosen, but tunedByVdr passes over them, so reading "C13" stops at that letter with a bad value.
constexpr ParamChoice kCodeRate[] = {
    {"0", "none"},  {"12", "1/2"}, {"13", "1/3", kNotTuned}, {"14", "1/4", kNotTuned}, {"23", "2/3"},
    {"25", "2/5", kNotTuned},      {"34", "3/4"},            {"35", "3/5"},            {"45", "4/5"},
    {"56", "5/6"},  {"67", "6/7"}, {"78", "7/8"},            {"89", "8/9"},            {"910", "9/10"},
    {"999", "auto"}};
// The value is the denominator alone when the numerator is 1; for 19/128 and 19/256 the 19 is
// written in front.
constexpr ParamChoice kGuard[] = {{"4", "1/4"},      {"8", "1/8"},       {"16", "1/16"},
                                  {"32", "1/32"},    {"128", "1/128"},   {"19128", "19/128"},
                                  {"19256", "19/256"}, {"999", "auto"}};
constexpr ParamChoice kInversion[] = {{"0", "off"}, {"1", "on"}, {"999", "auto"}};
constexpr ParamChoice kModulation[] = {
    {"0", "none", kNotTuned},     {"4", "QAM4", kNotTuned},    {"16", "QAM16"},
    {"32", "QAM32"},              {"64", "QAM64"},             {"128", "QAM128"},
    {"256", "QAM256"},            {"512", "QAM512", kNotTuned}, {"1024", "QAM1024", kNotTuned},
    {"1", "BPSK", kNotTuned},     {"2", "QPSK"},               {"3", "OQPSK", kNotTuned},
    {"5", "8PSK"},                {"6", "16APSK"},             {"7", "32APSK"},
    {"8", "OFDM", kNotTuned},     {"9", "COFDM", kNotTuned},   {"10", "VSB8"},
    {"11", "VSB16"},              {"12", "DQPSK"},             {"998", "QAMAUTO", kNotTuned},
    {"999", "auto"}};
constexpr ParamChoice kPilot[] = {{"0", "off"}, {"1", "on"}, {"999", "auto"}};
constexpr ParamChoice kRollOff[] = {{"0", "unknown"}, {"20", "0.20"}, {"25", "0.25"}, {"35", "0.35"}};
// Only a suggestion for the box: the letter is of the Number kind, so reading does not consult
// this list and takes other stream ids too.
constexpr ParamChoice kStreamId[] = {{"0", "0"}};
constexpr ParamChoice kSystemSat[] = {{"0", "DVB-S"}, {"1", "DVB-S2"}};
constexpr ParamChoice kSystemTerr[] = {{"0", "DVB-T"}, {"1", "DVB-T2"}};
constexpr ParamChoice kTransmission[] = {{"1", "1K"},   {"2", "2K"},   {"4", "4K"},    {"8", "8K"},
                                         {"16", "16K"}, {"32", "32K"}, {"999", "auto"}};
constexpr ParamChoice kSisoMiso[] = {{"0", "SISO"}, {"1", "MISO"}};
constexpr ParamChoice kHierarchy[] = {{"0", "off"}, {"1", "on"}, {"2", "2"}, {"4", "4"}, {"999", "auto"}};
// The values must stay in lower case, because polarisationIndex lowers its text before it searches
// here. The index it returns is the position in this list, so a new order changes its results.
constexpr ParamChoice kPolarisation[] = {
    {"h", "Horizontal"}, {"v", "Vertical"}, {"l", "Left Circular"}, {"r", "Right Circular"}, {"p", "IPTV"}};

constexpr ParamChoiceSet kAlphaSets[] = {{"", kAlpha}};
constexpr ParamChoiceSet kBandwidthSets[] = {{"", kBandwidth}};
constexpr ParamChoiceSet kCodeRateSets[] = {{"", kCodeRate}};
constexpr ParamChoiceSet kGuardSets[] = {{"", kGuard}};
constexpr ParamChoiceSet kInversionSets[] = {{"", kInversion}};
constexpr ParamChoiceSet kModulationSets[] = {{"", kModulation}};
constexpr ParamChoiceSet kPilotSets[] = {{"", kPilot}};
constexpr ParamChoiceSet kRollOffSets[] = {{"", kRollOff}};
constexpr ParamChoiceSet kStreamIdSets[] = {{"", kStreamId}};
// The set for "T" must stand before the one with empty kinds: choicesFor takes the first set that
// fits, and empty kinds fit every source.
constexpr ParamChoiceSet kSystemSets[] = {{"T", kSystemTerr}, {"", kSystemSat}};
constexpr ParamChoiceSet kTransmissionSets[] = {{"", kTransmission}};
constexpr ParamChoiceSet kSisoMisoSets[] = {{"", kSisoMiso}};
constexpr ParamChoiceSet kHierarchySets[] = {{"", kHierarchy}};

// In the order of the Expert page's boxes. Letters the current form writes
// in alphabetical order, as VDR writes them; the older form has its own order.
constexpr ParamLetter kLetters[] = {
    {'C', Field::CodeRateHp, "CodeRateHP", SENDORA_TRANSLATE_NOOP("Core", "Code Rate High"), "cbCodeRH", "CST", "CST", 2, kCodeRateSets,
     VdrValues::Table},
    {'D', Field::CodeRateLp, "CodeRateLP", SENDORA_TRANSLATE_NOOP("Core", "Code Rate Low"), "cbCodeRL", "T", "T", 3, kCodeRateSets,
     VdrValues::Table},
    {'A', Field::Alpha, "Alpha", SENDORA_TRANSLATE_NOOP("Core", "Alpha"), "cbAlpha", "T", "", 0, kAlphaSets, VdrValues::Unknown},
    {'G', Field::Guard, "Guard", SENDORA_TRANSLATE_NOOP("Core", "Guard Interval"), "cbGuard", "T", "T", 7, kGuardSets, VdrValues::Table},
    {'M', Field::Modulation, "Modulation", SENDORA_TRANSLATE_NOOP("Core", "Modulation"), "cbMod", "ACST", "CT", 4, kModulationSets,
     VdrValues::Table},
    {'P', Field::Priority, "StreamId", SENDORA_TRANSLATE_NOOP("Core", "Stream ID"), "cbStreamId", "ST", "", 0, kStreamIdSets,
     VdrValues::Number, 255},
    {'Y', Field::Hierarchy, "Hierarchy", SENDORA_TRANSLATE_NOOP("Core", "Hierarchy"), "cbHierarchy", "T", "T", 8, kHierarchySets,
     VdrValues::Table},
    {'B', Field::Bandwidth, "Bandwidth", SENDORA_TRANSLATE_NOOP("Core", "Bandwidth"), "cbBandwidth", "T", "T", 5, kBandwidthSets,
     VdrValues::Table},
    {'I', Field::Inversion, "Inversion", SENDORA_TRANSLATE_NOOP("Core", "Inversion"), "cbInversion", "ACST", "CST", 1, kInversionSets,
     VdrValues::Table},
    {'O', Field::RollOff, "RollOff", SENDORA_TRANSLATE_NOOP("Core", "Roll-off"), "cbRolloff", "S", "", 0, kRollOffSets, VdrValues::Table},
    {'T', Field::Transmission, "Transmission", SENDORA_TRANSLATE_NOOP("Core", "Transmission"), "cbTransmission", "T", "T", 6,
     kTransmissionSets, VdrValues::Table},
    {'S', Field::System, "System", SENDORA_TRANSLATE_NOOP("Core", "System"), "cbSystem", "ST", "", 0, kSystemSets, VdrValues::Table},
    {'N', Field::Pilot, "Pilot", SENDORA_TRANSLATE_NOOP("Core", "Pilot"), "cbPilot", "S", "", 0, kPilotSets, VdrValues::Table},
    {'Q', Field::T2SystemId, "T2SystemId", SENDORA_TRANSLATE_NOOP("Core", "T2 System ID"), "cbT2SystemId", "T", "", 0, {},
     VdrValues::Number, 65535},
    {'X', Field::Siso, "SisoMiso", SENDORA_TRANSLATE_NOOP("Core", "SISO/MISO"), "cbSisoMiso", "T", "", 0, kSisoMisoSets,
     VdrValues::Number},
};

// ASCII only and independent of the locale, so bytes of other encodings pass through unchanged.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char upperAsciiChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// The "p" of IPTV is not among them; writeParametersOld, which lets it through, tests for it
// separately.
bool isPolarisationChar(char c) {
  switch (c) {
    case 'H': case 'V': case 'L': case 'R': case 'h': case 'v': case 'l': case 'r': return true;
    default: return false;
  }
}

// The six characters strtol skips in the C locale, spelled out so that the program's locale has no
// say.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// strtol on the text from pos, as VDR's ParseParameter calls it: blanks,
// a sign, decimal digits. False when it reads no digits or the number is
// outside long's range (errno set); value is then the long cut to int.
bool readLong(std::string_view s, size_t pos, size_t& end, int32_t& value) {
  size_t i = pos;
  while (i < s.size() && isBlank(s[i])) ++i;
  bool neg = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
  const size_t start = i;
  // The largest magnitude a 64-bit long holds: a negative number may be one larger than a positive
  // one.
  const uint64_t limit = neg ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
  uint64_t acc = 0;
  bool range = false;
  for (; i < s.size() && isDigit(s[i]); ++i) {
    const uint64_t d = uint64_t(s[i] - '0');
    // Tested before the multiplication, so acc never wraps. After an overflow the loop still runs
    // over the remaining digits, as strtol does, so that end lies behind the whole number.
    if (acc > (limit - d) / 10) range = true;
    if (!range) acc = acc * 10 + d;
  }
  // Set on failure too: the scan uses it to mark how far the reader got through blanks and a sign
  // before it gave up. The value is left untouched in that case.
  end = i;
  if (i == start || range) return false;
  // Negated as an unsigned number, because the magnitude of the smallest long has no positive
  // signed counterpart.
  const uint64_t bits = neg ? uint64_t(0) - acc : acc;
  // Keeps the low 32 bits, so a number that fits a long but not an int changes: 4294967308 becomes
  // 12, and 2147483648 becomes negative.
  value = static_cast<int32_t>(static_cast<uint32_t>(bits));
  return true;
}

// Whether VDR takes the value for the letter (it holds it then).
bool vdrTakes(const ParamLetter& letter, int32_t value) {
  // The value is the one already cut to 32 bits, so a large number that turned negative is refused
  // here even for a Number letter.
  return letter.vdrValues == VdrValues::Number ? value >= 0 : tunedByVdr(letter, value);
}

// Reads the field as VDR's parameter reader does, calling onValue(letter,
// value, text) for every value taken (letter: the table's; text: the number
// as written).
template <class OnValue>
VdrParamReading scanAsVdr(std::string_view field, const ParamTable& table, OnValue&& onValue) {
  VdrParamReading r;
  size_t i = 0;
  while (i < field.size()) {
    const char up = upperAsciiChar(field[i]);
    // Moved along at every letter, so that each early return leaves the tail starting at the
    // letter that stopped the reader, not at its number: for "C34Zx" the tail is "Zx".
    r.tail = i;
    r.stopEnd = i + 1;
    // These four take no number and must be caught before the table is asked, which would end the
    // scan at them as unknown letters. A later one replaces an earlier one.
    if (up == 'H' || up == 'V' || up == 'L' || up == 'R') {
      r.polarisation = up;
      ++i;
      continue;
    }
    const ParamLetter* l = table.of(up);
    if (!l || l->vdrValues == VdrValues::Unknown) {
      r.stop = VdrParamStop::UnknownLetter;
      return r;
    }
    size_t end = i + 1;
    int32_t value = 0;
    if (!readLong(field, i + 1, end, value)) {
      r.stop = VdrParamStop::NoValue;
      r.stopEnd = std::max(end, i + 1);
      return r;
    }
    if (!vdrTakes(*l, value)) {
      r.stop = VdrParamStop::BadValue;
      r.stopEnd = end;
      r.badLetter = up;
      // What held() later reports for the refused letter: the negative number itself for a Number
      // letter, -1 for a letter with a table of values.
      r.badValue = l->vdrValues == VdrValues::Number ? value : -1;
      return r;
    }
    // A letter may come more than once; the last value taken stands. The index is in range because
    // the table finds letters from A to Z only.
    r.values[size_t(up - 'A')] = value;
    onValue(*l, value, field.substr(i + 1, end - i - 1));
    i = end;
  }
  // Everything was read, so the tail is empty and the stop reason keeps its initial value.
  r.tail = r.stopEnd = field.size();
  return r;
}

// kinds is a set of source first characters. An empty set contains nothing, which is how a letter
// is kept out of the older form.
bool carries(std::string_view kinds, char kind) { return kinds.find(kind) != std::string_view::npos; }

}  // namespace

// Builds three ways into the same letters: by letter, in alphabetical order and in the older
// order. The table holds the span and pointers into it, not copies, so the letters must outlive
// the table and must not move. Positions are stored in an int8_t, with -1 for a letter that is
// absent, which limits a table to 128 letters.
ParamTable::ParamTable(std::span<const ParamLetter> letters) : m_letters(letters) {
  m_byLetter.fill(-1);
  for (size_t i = 0; i < letters.size(); ++i) {
    const char c = letters[i].letter;
    if (c >= 'A' && c <= 'Z') m_byLetter[size_t(c - 'A')] = int8_t(i);
    m_current.push_back(&letters[i]);
    // Position 0 means the older form does not have the letter. The built-in table gives the order
    // I, C, D, M, B, T, G, Y.
    if (letters[i].olderPosition > 0) m_older.push_back(&letters[i]);
  }
  std::sort(m_current.begin(), m_current.end(),
            [](const ParamLetter* a, const ParamLetter* b) { return a->letter < b->letter; });
  std::sort(m_older.begin(), m_older.end(),
            [](const ParamLetter* a, const ParamLetter* b) { return a->olderPosition < b->olderPosition; });
}

// Takes either case. The result points into the table's letters and is null for a character that
// is no letter or has no entry.
const ParamLetter* ParamTable::of(char letter) const {
  const char up = upperAsciiChar(letter);
  if (up < 'A' || up > 'Z') return nullptr;
  const int8_t i = m_byLetter[size_t(up - 'A')];
  return i < 0 ? nullptr : &m_letters[size_t(i)];
}

const ParamTable& paramTable() {
  // Built on the first call, and by the language's rules just once even when several threads
  // arrive together.
  static const ParamTable kTable(kLetters);
  return kTable;
}

std::span<const ParamLetter> paramLetters() { return paramTable().letters(); }

const ParamLetter* paramLetterOf(char letter) { return paramTable().of(letter); }

std::span<const ParamChoice> choicesFor(const ParamLetter& letter, std::string_view source) {
  // Without a source the kind is zero, which fits no named set, so only a set with empty kinds can
  // be chosen. For the System letter, "T" gives DVB-T and DVB-T2, while "S19.2E" gives DVB-S and
  // DVB-S2.
  const char kind = source.empty() ? '\0' : source[0];
  for (const ParamChoiceSet& set : letter.choiceSets)
    if (set.kinds.empty() || (kind && carries(set.kinds, kind))) return set.choices;
  return {};
}

// Searches every set of the letter whatever the source is, because the reader does not look at the
// source either.
bool tunedByVdr(const ParamLetter& letter, int64_t value) {
  switch (letter.vdrValues) {
    case VdrValues::Unknown: return false;
    case VdrValues::Number: return value >= 0;
    case VdrValues::Table: break;
  }
  for (const ParamChoiceSet& set : letter.choiceSets) {
    for (const ParamChoice& c : set.choices) {
      if (!c.tuned) continue;
      int64_t v = 0;
      // Compares numbers, not texts, so a field's "012" matches the choice "12". The digits are
      // not checked: a tuned choice must hold decimal digits and nothing else.
      for (char d : c.value) v = v * 10 + (d - '0');
      if (v == value) return true;
    }
  }
  return false;
}

std::span<const ParamChoice> polarisationChoices() { return kPolarisation; }

// Compares the text exactly, so "012" is not found although tunedByVdr would accept its number.
// The result is -1 when nothing fits.
int choiceIndex(std::span<const ParamChoice> choices, std::string_view value) {
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].value == value) return int(i);
  return -1;
}

int polarisationIndex(std::string_view polarisation) {
  // The whole text is lowered and compared, so "H" gives 0, while an empty text or "hv" gives -1.
  std::string lower(polarisation);
  for (char& c : lower) c = lowerAscii(c);
  return choiceIndex(kPolarisation, lower);
}

std::optional<int32_t> VdrParamReading::held(char letter) const {
  const char up = upperAsciiChar(letter);
  if (up < 'A' || up > 'Z') return std::nullopt;
  // The refused value hides an earlier good one: after "C12C77" values holds 12 for C, but this
  // returns -1.
  if (stop == VdrParamStop::BadValue && badLetter == up) return badValue;
  return values[size_t(up - 'A')];
}

// Compares what VDR would hold, not how it was written: "C12M5" and "M5C12" are the same, and the
// tails play no part.
bool VdrParamReading::sameAs(const VdrParamReading& other) const {
  if (polarisation != other.polarisation) return false;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (held(c) != other.held(c)) return false;
  return true;
}

// Letters come in alphabetical order and the polarisation last: "HC34M2" gives "C34 M2 pol H".
std::string VdrParamReading::describe() const {
  std::string out;
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::optional<int32_t> v = held(c);
    if (!v) continue;
    if (!out.empty()) out += ' ';
    out += c;
    out += std::to_string(*v);
  }
  if (polarisation) {
    if (!out.empty()) out += ' ';
    out += "pol ";
    out += polarisation;
  }
  return out;
}

VdrParamReading readParametersAsVdr(std::string_view field, const ParamTable& table) {
  return scanAsVdr(field, table, [](const ParamLetter&, int32_t, std::string_view) {});
}

std::string paramValue(std::string_view field, char letter) {
  const char up = upperAsciiChar(letter);
  if (up < 'A' || up > 'Z') return {};
  // Looks at the values taken, not at held(), so a refused value is never returned: "C12C77" gives
  // "12" for C. The number is written afresh, so "C034" gives "34".
  const std::optional<int32_t> v = readParametersAsVdr(field).values[size_t(up - 'A')];
  return v ? std::to_string(*v) : std::string();
}

std::string_view systemAsVdr(std::string_view source, std::string_view system) {
  // Lets a satellite channel without an S compare equal to one with S0. The result views a literal
  // or the caller's own text, so it lives no longer than that text.
  if (system.empty() && !source.empty() && upperAsciiChar(source[0]) == 'S') return "0";
  return system;
}

// An empty source gives false although it has no letters either; writeWithoutLetters therefore
// tests for it first. The comparison wants upper case, which is how sources are stored on reading.
bool keepsWholeParameterField(std::string_view source) {
  if (source.empty()) return false;
  char c = source[0];
  return c != 'S' && c != 'C' && c != 'T' && c != 'A';
}

// Returns a view into field. IPTV gives the whole field, satellite the first polarisation letter
// wherever it stands ("C34H" gives "H") or nothing, and other sources just the first character.
std::string_view polarisationOf(std::string_view field, std::string_view source) {
  if (field.empty()) return {};
  if (source == "P" || source == "p") return field;
  if (!source.empty() && upperAsciiChar(source[0]) == 'S') {
    const size_t p = field.find_first_of("HVLRhvlr");
    return p == std::string_view::npos ? std::string_view() : field.substr(p, 1);
  }
  return field.substr(0, 1);
}

// Fills rec with views instead of copies: into field where a number is already in plain decimal,
// into other for the tail and for numbers that had to be rewritten. Both texts must stay alive and
// unchanged for as long as rec is used. Source must be set beforehand, since it decides how the
// field is read.
void parseParameters(std::string_view field, ChannelRecord::Fields& rec, std::string& other, const ParamTable& table) {
  const std::string_view source = rec[Field::Source];
  rec[Field::Polarisation] = polarisationOf(field, source);
  if (keepsWholeParameterField(source)) {
    rec[Field::IptvParams] = field;
    return;
  }
  // Emptied first, so that a letter missing from this field does not keep the value rec held
  // before.
  for (const ParamLetter& l : table.letters()) rec[l.field] = {};
  // The last value VDR reads for each field; plain: its text is the value's
  // decimal, which the field then views.
  struct Read {
    int32_t value = 0;
    std::string_view text;
    bool set = false;
    bool plain = false;
  };
  std::array<Read, kFieldCount> read{};
  const VdrParamReading r = scanAsVdr(
      field, table,
      [&](const ParamLetter& l, int32_t value, std::string_view text) {
        // The quick test for the usual case: up to nine digits without a leading zero fit an
        // int32_t and are already its decimal text, so no string is built.
        bool plain = !text.empty() && text.size() <= 9 && (text.size() == 1 || text[0] != '0') &&
                     std::all_of(text.begin(), text.end(), isDigit);
        // Catches what the quick test leaves open, such as a ten-digit number. "034" and "+34"
        // fail here too and are rewritten as "34".
        if (!plain) plain = text == std::to_string(value);
        // Overwrites an earlier value of the same field, so only the last one is counted and
        // stored below.
        read[size_t(l.field)] = {value, text, true, plain};
      });
  // Counts the bytes the rewritten numbers need, so that one reservation covers them and the tail.
  size_t extra = 0;
  for (const Read& x : read)
    if (x.set && !x.plain) extra += std::to_string(x.value).size();
  const std::string_view tail = field.substr(r.tail);
  other.clear();
  other.reserve(tail.size() + extra);
  other += tail;
  for (const Read& x : read)
    if (x.set && !x.plain) other += std::to_string(x.value);
  // other holds all it will hold: the fields may view it now.
  const std::string_view kept(other);
  // For "C034M5Zq" other is "Zq34": the tail views its first two bytes, the code rate the "34"
  // behind them, and the modulation views the "5" in field itself.
  rec[Field::OtherParams] = kept.substr(0, tail.size());
  size_t at = tail.size();
  // Must visit the fields in the order in which the numbers were appended above, because at only
  // counts lengths.
  for (size_t f = 0; f < kFieldCount; ++f) {
    const Read& x = read[f];
    if (!x.set) continue;
    if (x.plain) {
      rec[Field(f)] = x.text;
    } else {
      const size_t n = std::to_string(x.value).size();
      rec[Field(f)] = kept.substr(at, n);
      at += n;
    }
  }
}

void parseParameters(std::string_view field, ChannelRecord& rec, const ParamTable& table) {
  // The fields view the record's block (and field may too): assign copies
  // them before it lets the block go.
  ChannelRecord::Fields fields = rec.fields();
  std::string other(fields[Field::OtherParams]);
  parseParameters(field, fields, other, table);
  // other must still be alive here, since the tail and the rewritten numbers point into it until
  // the record has its own copy.
  rec.assign(fields);
}

namespace {

// A record without a source has no parameter field; one that keeps its
// field whole (IPTV, plugin sources) writes it as read. True when that
// was all.
template <class Out>
bool writeWithoutLetters(Out& out, const ChannelRecord::Fields& rec) {
  const std::string_view source = rec[Field::Source];
  // Counts as done with nothing written, which also lets the callers read the first character of
  // the source without a test.
  if (source.empty()) return true;
  if (!keepsWholeParameterField(source)) return false;
  out += rec[Field::IptvParams];
  return true;
}

// The polarisation, the letters VDR knows in the table's order, the tail
// as read (so VDR stops where it stopped before and reads no more), and
// last the letters VDR does not know (it would stop at them).
template <class Out>
void writeParameters(Out& out, const ChannelRecord::Fields& rec, const ParamTable& table) {
  if (writeWithoutLetters(out, rec)) return;
  const char kind = rec[Field::Source][0];
  const std::string_view polarisation = rec[Field::Polarisation];
  // Only the first character is written, in the case it is stored in, and only for satellite. On
  // other DVB sources the field may hold any first character, which is no polarisation.
  if (kind == 'S' && !polarisation.empty() && isPolarisationChar(polarisation[0])) out += polarisation[0];
  // Run twice over the same alphabetical list, once on each side of the tail.
  const auto letters = [&](bool knownToVdr) {
    for (const ParamLetter* l : table.current()) {
      const std::string_view value = rec[l->field];
      if ((l->vdrValues != VdrValues::Unknown) != knownToVdr) continue;
      // A value the source kind has no use for is left out, such as a guard interval on a
      // satellite source.
      if (value.empty() || !carries(l->currentKinds, kind)) continue;
      out += l->letter;
      out += value;
    }
  };
  letters(true);
  // A tail that starts with a digit would lengthen the number before it
  // ("I1" and "12C34" read as I112): a blank, where VDR stops as it did at
  // the digit, keeps them apart.
  const std::string_view tail = rec[Field::OtherParams];
  if (!tail.empty() && isDigit(tail[0]) && out.size() > 0 && isDigit(out[out.size() - 1])) out += ' ';
  out += tail;
  letters(false);
}

template <class Out>
void writeParametersOld(Out& out, const ChannelRecord::Fields& rec, const ParamTable& table) {
  if (writeWithoutLetters(out, rec)) return;
  // out may already hold the fields before this one, so the length at the start is what tells
  // whether anything was added. With source "A" and modulation 10 no older letter applies, and the
  // current form writes "M10".
  const size_t start = out.size();
  const char kind = rec[Field::Source][0];
  const std::string_view polarisation = rec[Field::Polarisation];
  // The older form knows the polarisation in lower case only.
  if (kind == 'S' && !polarisation.empty() && (isPolarisationChar(polarisation[0]) || polarisation[0] == 'p'))
    out += lowerAscii(polarisation[0]);
  // The tail and letters without an older position are not written: a satellite channel with H,
  // C34, M2 and S1 becomes "hC34".
  for (const ParamLetter* l : table.older()) {
    const std::string_view value = rec[l->field];
    if (value.empty() || !carries(l->olderKinds, kind)) continue;
    out += l->letter;
    out += value;
  }
  // An empty field makes VDR refuse the line: a channel the older form has
  // no letters for keeps its current-form field.
  if (out.size() == start) writeParameters(out, rec, table);
}

}  // namespace

void appendParameters(std::string& out, const ChannelRecord::Fields& rec, const ParamTable& table) {
  writeParameters(out, rec, table);
}
void appendParametersOld(std::string& out, const ChannelRecord::Fields& rec, const ParamTable& table) {
  writeParametersOld(out, rec, table);
}

void appendParameters(std::string& out, const ChannelRecord& rec, const ParamTable& table) {
  // The views point into rec, so out must not be a text that rec's fields depend on; rec itself is
  // not changed.
  appendParameters(out, rec.fields(), table);
}
void appendParametersOld(std::string& out, const ChannelRecord& rec, const ParamTable& table) {
  appendParametersOld(out, rec.fields(), table);
}

std::string formatParameters(const ChannelRecord& rec, const ParamTable& table) {
  std::string out;
  appendParameters(out, rec, table);
  return out;
}

std::string formatParametersOld(const ChannelRecord& rec, const ParamTable& table) {
  std::string out;
  appendParametersOld(out, rec, table);
  return out;
}

// An empty polarisation passes, and only the first character counts. Without lowerFirst a capital
// "H" fails, because the comparison is with lower case; "p" passes here, unlike in
// isPolarisationChar.
bool isPolarisationLetter(std::string_view polarisation, bool lowerFirst) {
  if (polarisation.empty()) return true;
  char c = lowerFirst ? lowerAscii(polarisation[0]) : polarisation[0];
  return c == 'h' || c == 'v' || c == 'l' || c == 'r' || c == 'p';
}

}  // namespace sendora
