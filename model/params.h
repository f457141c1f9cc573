// The transmission parameter field (third field of a channel line) and the
// value tables of its letters, shared by parser, writer and the choice boxes.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "model/record.h"

namespace snd {

struct ParamChoice {
  std::string_view value;
  std::string_view text;
};

struct ParamTable {
  char letter;
  std::string sndChannels::*field;
  std::span<const ParamChoice> choices;  // empty for letters without a table
};

// The tables in the order A B C D G I M O P S T Y (Alpha has item texts only:
// its value is the text).
std::span<const ParamTable> ParamTables();
const ParamTable* ParamTableOf(char letter);
std::span<const ParamChoice> PolarisationChoices();
// Index of value in the table, or -1.
int ChoiceIndex(std::span<const ParamChoice> choices, std::string_view value);
int PolarisationIndex(std::string_view polarisation);

std::string ParamValue(std::string_view field, char letter);
void ParseParameters(std::string_view field, sndChannels& rec);
std::string FormatParameters(const sndChannels& rec);
std::string FormatParametersOld(const sndChannels& rec);
bool IsPolarisationLetter(std::string_view polarisation, bool lowerFirst);
// Sources whose parameter field is kept whole (IPTV and plugin sources).
bool KeepsWholeParameterField(std::string_view source);

}  // namespace snd
