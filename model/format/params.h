// SPDX-License-Identifier: GPL-2.0-or-later
// The transmission parameter field (third field of a channel line).
//
// Every parameter letter is described once, in one table of ParamLetter:
// the record field it fills, the sources that carry it in the current and
// the older form, the values the Expert page offers with their captions,
// and how VDR 2.6's DVB devices read its values. The reader, both writers,
// the field edits, the Expert page's boxes, the VDR check and the CLI table
// all work from that table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/format/channel_record.h"

namespace sendora {

struct ParamChoice {
  std::string_view value;
  std::string_view text;
  bool tuned = true;  // VDR 2.6's DVB devices tune this value
};

// The values a box offers on channels of some kinds of source.
struct ParamChoiceSet {
  std::string_view kinds;  // first characters of the sources; empty: every kind
  std::span<const ParamChoice> choices;
};

// How VDR 2.6's DVB devices read a letter's value.
enum class VdrValues {
  Unknown,  // VDR does not know the letter: its parameter reader stops there
  Table,    // exactly the values whose choice is marked tuned
  Number,   // any number from 0
};

struct ParamLetter {
  char letter;                          // upper case; read in either case
  Field field;      // the record field it fills
  std::string_view column;              // its name in tables ("CodeRateHP")
  std::string_view caption;             // the Expert page's caption ("Code Rate High"), translatable
  std::string_view boxName;             // object name of the Expert page's box ("cbCodeRH")
  std::string_view currentKinds;        // sources (first character) that carry it in the current form
  std::string_view olderKinds;          // ... in the older form ("VDR < 1.7")
  int olderPosition;                    // its place in the older form (1 first); 0 when not written there
  std::span<const ParamChoiceSet> choiceSets;  // the first whose kinds hold the source's kind applies
  VdrValues vdrValues;
  int32_t typedMax = 0;                 // the box also takes any number from 0 to this typed in; 0: choices only
};

// A table of letters with its lookups: by letter, and in the two orders
// the writers put them in. Made once and never changed; the letters it is
// made of must outlive it.
class ParamTable {
 public:
  explicit ParamTable(std::span<const ParamLetter> letters);
  std::span<const ParamLetter> letters() const { return m_letters; }
  // The letter's descriptor (either case), or none.
  const ParamLetter* of(char letter) const;
  const std::vector<const ParamLetter*>& current() const { return m_current; }  // alphabetical
  const std::vector<const ParamLetter*>& older() const { return m_older; }      // by olderPosition

 private:
  std::span<const ParamLetter> m_letters;
  std::array<int8_t, 26> m_byLetter{};
  std::vector<const ParamLetter*> m_current;
  std::vector<const ParamLetter*> m_older;
};

// The table of the letters VDR 2.6 knows, which every function that takes
// a table uses unless given another one (a test's own).
const ParamTable& paramTable();
// Its letters, in the order of the Expert page's boxes.
std::span<const ParamLetter> paramLetters();
// Its descriptor of the letter (either case), or none.
const ParamLetter* paramLetterOf(char letter);
// The choices a box offers for a channel of this source.
std::span<const ParamChoice> choicesFor(const ParamLetter& letter, std::string_view source);
// Whether VDR 2.6's DVB devices tune the value (digits as written in a line).
bool tunedByVdr(const ParamLetter& letter, int64_t value);

std::span<const ParamChoice> polarisationChoices();
// Index of value in the table, or -1.
int choiceIndex(std::span<const ParamChoice> choices, std::string_view value);
int polarisationIndex(std::string_view polarisation);

// How VDR 2.6's parameter reader (cDvbTransponderParameters::Parse, run by
// its DVB devices on every tune) reads a parameter field: letters in either
// case from left to right, each known letter taking a number as strtol reads
// it (blanks and a sign allowed, the long cut to int), H, V, L and R taking
// none. It stops at the first character that is no letter it knows, at a
// known letter without a number, and at a number outside the letter's
// values; from there on it reads nothing (the field's tail).
enum class VdrParamStop : uint8_t {
  None,           // the whole field was read
  UnknownLetter,  // a character VDR knows no parameter for ("E", "A", a blank, a digit)
  NoValue,        // a known letter without a number VDR takes ("Gx4", "M" at the end, out of long's range)
  BadValue,       // a number outside the letter's values ("M8"): VDR then holds a value it cannot tune
};

struct VdrParamReading {
  // By letter - 'A': the value VDR read before the stop (the last of a repeated letter).
  std::array<std::optional<int32_t>, 26> values{};
  char polarisation = 0;  // the last H, V, L or R before the stop (upper case); 0: none
  VdrParamStop stop = VdrParamStop::None;
  size_t tail = 0;     // where the stop is: the rest of the field from here on is not read
  size_t stopEnd = 0;  // the end of the piece the reader stopped at (the letter and the number it refused)
  // At a BadValue stop: the value VDR then holds for the letter (-1 for a
  // letter with a table of values, the number itself for one without).
  char badLetter = 0;  // upper case
  int32_t badValue = 0;

  // What VDR holds for the letter (either case) after reading: the value
  // read, the refused one at a BadValue stop, or none (VDR's default).
  std::optional<int32_t> held(char letter) const;
  // Equal when VDR holds the same for every letter and the same polarisation.
  bool sameAs(const VdrParamReading& other) const;
  // "C23 M2 pol H" style text of what VDR holds, for messages and tests.
  std::string describe() const;
};
VdrParamReading readParametersAsVdr(std::string_view field, const ParamTable& table = paramTable());

// The value VDR reads for the letter (either case), as a decimal number, or
// empty when it reads none.
std::string paramValue(std::string_view field, char letter);
// The polarisation the reader takes from a parameter field: on a satellite
// (source "S...", either case) the first H, V, L or R anywhere, as VDR
// numbers the transponder (cChannel::Transponder; its DVB devices tune the
// last one before the stop); on IPTV ("P") the whole field; otherwise its
// first character.
std::string_view polarisationOf(std::string_view field, std::string_view source);
// Fills the record's letter fields with the values VDR reads (as decimals;
// empty where VDR reads none, so a satellite without S has an empty System)
// and OtherParams with the tail, as read.
void parseParameters(std::string_view field, ChannelRecord& rec, const ParamTable& table = paramTable());
// The same into the fields of a record being read (the source already set);
// other holds the text the fields then view beyond the field itself: the
// tail (Field::OtherParams) and values VDR reads written otherwise than as
// a plain decimal ("B08", "B+8", "B 8" are read as 8).
void parseParameters(std::string_view field, ChannelRecord::Fields& rec, std::string& other,
                     const ParamTable& table = paramTable());
std::string formatParameters(const ChannelRecord& rec, const ParamTable& table = paramTable());
std::string formatParametersOld(const ChannelRecord& rec, const ParamTable& table = paramTable());
// The same, appended to out.
void appendParameters(std::string& out, const ChannelRecord& rec, const ParamTable& table = paramTable());
void appendParametersOld(std::string& out, const ChannelRecord& rec, const ParamTable& table = paramTable());
void appendParameters(std::string& out, const ChannelRecord::Fields& rec, const ParamTable& table = paramTable());
void appendParametersOld(std::string& out, const ChannelRecord::Fields& rec, const ParamTable& table = paramTable());
bool isPolarisationLetter(std::string_view polarisation, bool lowerFirst);
// The system letter's value VDR tunes by: the S value, or "0" (DVB-S) on a
// satellite source without S.
std::string_view systemAsVdr(std::string_view source, std::string_view system);
// Sources whose parameter field is kept whole (IPTV and plugin sources).
bool keepsWholeParameterField(std::string_view source);

}  // namespace sendora
