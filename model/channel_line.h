// One line of channels.conf, read and written. Only this pair of functions
// (ParseChannelLine / FormatChannelLine) knows the order of the fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/record.h"

namespace snd {

// Splits at sep; an empty inner piece becomes one blank, the last piece is
// taken as it is (possibly empty).
std::vector<std::string> SplitFields(std::string_view text, char sep);
std::string DropLast(std::string_view text, size_t n);

sndChannels ParseChannelLine(std::string_view line);
sndChannels NewGroupRecord(std::string_view groupText);

// The name field with "|" already turned into ":".
std::string DisplayNameOf(std::string_view nameField);
std::string ShortNameOf(std::string_view nameField);
std::string ProviderOf(std::string_view nameField);

std::string GroupTextOf(std::string_view groupLine);
std::string NodeTextOfChannelLine(std::string_view line);

// Writes the 13-field line, and the fields after the 13th as read. Converts rec.ShortName to its written form
// ("," as ".", ":" as "|") as the file format demands.
std::string FormatChannelLine(sndChannels& rec, bool older);
std::string FormatChannelLine(const sndChannels& rec, bool older);
std::string FormatGroupLine(std::string_view groupText);

// True for a record read from a line of too few fields that nobody changed.
bool IsPristineShortLine(const sndChannels& rec);

int32_t GroupNumberMark(std::string_view groupText);
std::string TransponderNumber(std::string_view polarisation, std::string_view frequency);
std::string ChannelID(const sndChannels& rec);
std::string AudioLanguages(const sndChannels& rec);
std::string PidPart(std::string_view entry);
std::string LanguagePart(std::string_view entry);

}  // namespace snd
