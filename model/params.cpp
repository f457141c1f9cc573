/*
 * Splits the parameter field of a VDR channel line into members of a record, writes it back in two
 * forms, and serves the value tables for choice lists. ParseParameters needs rec.Source set
 * beforehand, because its first character decides whether the field is split by letter or kept
 * whole. Format, behind both writing functions, decides by the same character. Reading and writing
 * have separate letter tables, so a letter such as N can be read and still have no place in the
 * older form.
 */
#include "model/params.h"

#include <array>

namespace snd {

namespace {

// In the letter tables the value is the digits that follow the letter, and the text is their
// label. ChoiceIndex returns positions, so moving an entry changes the indexes callers get.
constexpr ParamChoice kAlpha[] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"4", "4"}};
constexpr ParamChoice kBandwidth[] = {
    {"5", "5 MHz"}, {"6", "6 MHz"}, {"7", "7 MHz"}, {"8", "8 MHz"}, {"999", "auto"}};
constexpr ParamChoice kCodeRate[] = {
    {"0", "none"}, {"12", "1/2"}, {"13", "1/3"}, {"14", "1/4"},  {"23", "2/3"},
    {"25", "2/5"}, {"34", "3/4"}, {"35", "3/5"}, {"45", "4/5"},  {"56", "5/6"},
    {"67", "6/7"}, {"78", "7/8"}, {"89", "8/9"}, {"910", "9/10"}, {"999", "auto"}};
constexpr ParamChoice kGuard[] = {{"4", "1/4"}, {"8", "1/8"}, {"16", "1/16"}, {"32", "1/32"}, {"999", "auto"}};
constexpr ParamChoice kInversion[] = {{"0", "off"}, {"1", "on"}, {"999", "auto"}};
// The order is not numeric, so an index says nothing about the value: "16" is at index 2, "6" at
// index 13.
constexpr ParamChoice kModulation[] = {
    {"0", "none"},      {"4", "QAM4"},    {"16", "QAM16"},   {"32", "QAM32"},    {"64", "QAM64"},
    {"128", "QAM128"},  {"256", "QAM256"}, {"512", "QAM512"}, {"1024", "QAM1024"}, {"1", "BPSK"},
    {"2", "QPSK"},      {"3", "OQPSK"},   {"5", "8PSK"},     {"6", "16APSK"},   {"7", "32APSK"},
    {"8", "OFDM"},      {"9", "COFDM"},   {"10", "VSB8"},    {"11", "VSB16"},   {"998", "QAMAUTO"},
    {"999", "auto"}};
constexpr ParamChoice kRollOff[] = {{"0", "unknown"}, {"20", "0.20"}, {"25", "0.25"}, {"35", "0.35"}};
constexpr ParamChoice kPriority[] = {{"0", "high"}, {"1", "low"}};
constexpr ParamChoice kSystem[] = {{"0", "DVB-S"}, {"1", "DVB-S2"}};
constexpr ParamChoice kTransmission[] = {{"2", "2K"}, {"4", "4K"}, {"8", "8K"}, {"999", "auto"}};
constexpr ParamChoice kHierarchy[] = {{"0", "off"}, {"1", "on"}, {"999", "auto"}};
constexpr ParamChoice kPolarisation[] = {
    {"h", "Horizontal"}, {"v", "Vertical"}, {"l", "Left Circular"}, {"r", "Right Circular"}, {"p", "IPTV"}};

// Ties a letter to the member that holds its value, reached as rec.*t.field. N, Q and X have no
// row, so ParamTableOf gives nullptr for them.
const ParamTable kTables[] = {
    {'A', &sndChannels::Alpha, kAlpha},
    {'B', &sndChannels::Bandwidth, kBandwidth},
    {'C', &sndChannels::CodeRateHP, kCodeRate},
    {'D', &sndChannels::CodeRateLP, kCodeRate},
    {'G', &sndChannels::Guard, kGuard},
    {'I', &sndChannels::Inversion, kInversion},
    {'M', &sndChannels::Modulation, kModulation},
    {'O', &sndChannels::RollOff, kRollOff},
    {'P', &sndChannels::Priority, kPriority},
    {'S', &sndChannels::System, kSystem},
    {'T', &sndChannels::Transmission, kTransmission},
    {'Y', &sndChannels::Hierarchy, kHierarchy},
};

// Used for reading. ParamValue searches the whole field for each letter, so the order of the rows
// does not matter.
struct Letter {
  char letter;
  std::string sndChannels::*field;
};

// Every letter the reader knows, VDR 2's N, Q and X included.
constexpr Letter kReadLetters[] = {
    {'A', &sndChannels::Alpha},      {'C', &sndChannels::CodeRateHP},   {'D', &sndChannels::CodeRateLP},
    {'G', &sndChannels::Guard},      {'M', &sndChannels::Modulation},   {'P', &sndChannels::Priority},
    {'Y', &sndChannels::Hierarchy},  {'B', &sndChannels::Bandwidth},    {'I', &sndChannels::Inversion},
    {'O', &sndChannels::RollOff},    {'T', &sndChannels::Transmission}, {'S', &sndChannels::System},
    {'N', &sndChannels::Pilot},      {'Q', &sndChannels::T2SystemID},   {'X', &sndChannels::SISO},
};

// A letter of the written form and the source kinds (first character of
// the source) it belongs to.
struct WrittenLetter {
  char letter;
  std::string sndChannels::*field;
  std::string_view kinds;
};

// Current form: alphabetical, as VDR writes it.
constexpr WrittenLetter kCurrentForm[] = {
    {'A', &sndChannels::Alpha, "T"},         {'B', &sndChannels::Bandwidth, "T"},
    {'C', &sndChannels::CodeRateHP, "CST"},  {'D', &sndChannels::CodeRateLP, "T"},
    {'G', &sndChannels::Guard, "T"},         {'I', &sndChannels::Inversion, "ACST"},
    {'M', &sndChannels::Modulation, "ACST"}, {'N', &sndChannels::Pilot, "S"},
    {'O', &sndChannels::RollOff, "S"},       {'P', &sndChannels::Priority, "ST"},
    {'Q', &sndChannels::T2SystemID, "T"},    {'S', &sndChannels::System, "ST"},
    {'T', &sndChannels::Transmission, "T"},  {'X', &sndChannels::SISO, "T"},
    {'Y', &sndChannels::Hierarchy, "T"},
};

// Older form (VDR before 1.7).
constexpr WrittenLetter kOlderForm[] = {
    {'I', &sndChannels::Inversion, "CST"}, {'C', &sndChannels::CodeRateHP, "CST"},
    {'D', &sndChannels::CodeRateLP, "T"},  {'M', &sndChannels::Modulation, "CT"},
    {'B', &sndChannels::Bandwidth, "T"},   {'T', &sndChannels::Transmission, "T"},
    {'G', &sndChannels::Guard, "T"},       {'Y', &sndChannels::Hierarchy, "T"},
};

// Writes the polarisation first, then the letters in table order. Source "S19.2E" with
// Polarisation "H", CodeRateHP "23", Modulation "5", RollOff "35" and System "1" gives
// "HC23M5O35S1" in the current form. The older form gives "C23": it lacks O and S, keeps M for C
// and T sources, and accepts a lower-case polarisation only.
template <size_t N>
std::string Format(const sndChannels& rec, const WrittenLetter (&letters)[N], bool lowerPolarisation) {
  if (rec.Source.empty()) return {};
  if (KeepsWholeParameterField(rec.Source)) return rec.IPTVParams;
  const char kind = rec.Source[0];
  std::string out;
  // VDR reads the current form's letters in either case, so a leading "p"
  // or "P" there is the stream id letter P, not a polarisation: it is left
  // out rather than read back as something else.
  const bool streamLetter = lowerPolarisation && !rec.Polarisation.empty() &&
                            (rec.Polarisation[0] == 'p' || rec.Polarisation[0] == 'P');
  if (kind == 'S' && !streamLetter && IsPolarisationLetter(rec.Polarisation, lowerPolarisation))
    out += rec.Polarisation;
  for (const WrittenLetter& l : letters) {
    const std::string& value = rec.*l.field;
    // A letter without digits would be read back as empty, so an empty value drops its letter too.
    if (value.empty() || l.kinds.find(kind) == std::string_view::npos) continue;
    out += l.letter;
    out += value;
  }
  return out;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

}  // namespace

std::span<const ParamTable> ParamTables() { return kTables; }

const ParamTable* ParamTableOf(char letter) {
  for (const ParamTable& t : kTables)
    if (t.letter == letter) return &t;
  return nullptr;
}

std::span<const ParamChoice> PolarisationChoices() { return kPolarisation; }

int ChoiceIndex(std::span<const ParamChoice> choices, std::string_view value) {
  for (size_t i = 0; i < choices.size(); ++i)
    if (choices[i].value == value) return int(i);
  return -1;
}

// Folds the whole text, not just its first character: "V" gives 1, while an empty or longer text
// gives -1.
int PolarisationIndex(std::string_view polarisation) {
  std::string lower(polarisation);
  for (char& c : lower) c = LowerAscii(c);
  return ChoiceIndex(kPolarisation, lower);
}

// Takes the digits right after the first occurrence of the letter, case respected. In
// "HC23M5O35S1", 'O' gives "35". An absent letter and one without digits both give an empty
// string.
std::string ParamValue(std::string_view field, char letter) {
  size_t p = field.find(letter);
  if (p == std::string_view::npos) return {};
  size_t b = p + 1;
  size_t e = b;
  while (e < field.size() && field[e] >= '0' && field[e] <= '9') ++e;
  return std::string(field.substr(b, e - b));
}

// Case-sensitive, so it relies on Source being upper-cased already. An empty source counts as one
// whose field is split by letter.
bool KeepsWholeParameterField(std::string_view source) {
  if (source.empty()) return false;
  char c = source[0];
  return c != 'S' && c != 'C' && c != 'T' && c != 'A';
}

// When the field is split, each member in kReadLetters is overwritten, so nothing lingers from an
// earlier parse. When it is kept whole, those members stay as they were.
void ParseParameters(std::string_view field, sndChannels& rec) {
  // The first character is taken unchecked: a terrestrial "B8C23" stores "B". Format leaves that
  // out again, since it writes a polarisation for S sources alone.
  if (field.empty())
    rec.Polarisation.clear();
  else if (rec.Source == "P")
    rec.Polarisation = std::string(field);
  else
    rec.Polarisation = std::string(field.substr(0, 1));
  if (KeepsWholeParameterField(rec.Source)) {
    rec.IPTVParams = std::string(field);
    return;
  }
  for (const Letter& l : kReadLetters) rec.*l.field = ParamValue(field, l.letter);
  // A satellite field without S counts as "0", DVB-S in kSystem, and the current form then writes
  // S0 for it.
  if (!rec.Source.empty() && rec.Source[0] == 'S' && rec.System.empty()) rec.System = "0";
}

std::string FormatParameters(const sndChannels& rec) { return Format(rec, kCurrentForm, true); }

std::string FormatParametersOld(const sndChannels& rec) { return Format(rec, kOlderForm, false); }

// Empty passes, meaning there is nothing to write. Only the first character is tested, unlike in
// PolarisationIndex.
bool IsPolarisationLetter(std::string_view polarisation, bool lowerFirst) {
  if (polarisation.empty()) return true;
  char c = lowerFirst ? LowerAscii(polarisation[0]) : polarisation[0];
  return c == 'h' || c == 'v' || c == 'l' || c == 'r' || c == 'p';
}

}  // namespace snd
