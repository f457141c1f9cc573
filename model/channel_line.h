// SPDX-License-Identifier: GPL-2.0-or-later
// One line of channels.conf, read and written. Only this pair of functions
// (ParseChannelLine / FormatChannelLine) knows the order of the fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/channel_record.h"

namespace sendora {

// Splits at sep; an empty inner piece becomes one blank, the last piece is
// taken as it is (possibly empty).
std::vector<std::string> splitFields(std::string_view text, char sep);
std::string dropLast(std::string_view text, size_t n);

ChannelRecord parseChannelLine(std::string_view line);
// The same into a record as it was default-constructed.
void parseChannelLineInto(std::string_view line, ChannelRecord& rec);
// The fields of a line the reader keeps as it is (too few fields, a comment,
// fields out of place), each where a channel line has it; missing ones empty.
ChannelRecord parseChannelFields(std::string_view line);
ChannelRecord newGroupRecord(std::string_view groupText);

// The name field with "|" already turned into ":".
std::string displayNameOf(std::string_view nameField);
std::string shortNameOf(std::string_view nameField);
std::string providerOf(std::string_view nameField);

std::string groupTextOf(std::string_view groupLine);
std::string nodeTextOfChannelLine(std::string_view line);

// Writes the 13-field line, and the fields after the 13th as read. The short
// name is written in its file form ("," as ".", ":" as "|"); the record is
// left as it is, so a list reads back as the record it was written from.
std::string formatChannelLine(const ChannelRecord& rec, bool older);
std::string formatGroupLine(std::string_view groupText);
// The same, appended to out.
void appendChannelLine(std::string& out, const ChannelRecord& rec, bool older);
void appendGroupLine(std::string& out, std::string_view groupText);

// True for a record read from a line of too few fields that nobody changed.
bool isPristineShortLine(const ChannelRecord& rec);

int32_t groupNumberMark(std::string_view groupText);
std::string transponderNumber(std::string_view polarisation, std::string_view frequency);
std::string channelId(const ChannelRecord& rec);
// channelId(rec) appended to out.
void appendChannelId(std::string& out, const ChannelRecord& rec);
std::string audioLanguages(const ChannelRecord& rec);
std::string pidPart(std::string_view entry);
std::string languagePart(std::string_view entry);

}  // namespace sendora
