// SPDX-License-Identifier: GPL-2.0-or-later
// One line of channels.conf, read and written. Only this pair of functions
// (parseChannelLine / formatChannelLine) knows the order of the fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/format/channel_record.h"
#include "model/format/params.h"

namespace sendora {

// Splits at sep; an empty inner piece becomes one blank, the last piece is
// taken as it is (possibly empty).
std::vector<std::string> splitFields(std::string_view text, char sep);
std::string dropLast(std::string_view text, size_t n);

// Every line VDR reads as a channel (model/format/vdr_line.h decides) becomes the
// channel VDR reads: a "#" at the start is part of the name, a line of 10 to
// 12 fields gets 0 for the NID, TID and RID it lacks, one of 9 fields is
// read in VDR's oldest format (CA field as the SID, the teletext field as the
// CA id). A line VDR refuses becomes a record of nothing but the line, kept
// as read (vdr_check.h's vdrRefusalOf says why VDR refuses it).
// The parameter field is read with table.
ChannelRecord parseChannelLine(std::string_view line, const ParamTable& table = paramTable());
// The same into a record as it was default-constructed.
void parseChannelLineInto(std::string_view line, ChannelRecord& rec, const ParamTable& table = paramTable());
// The fields of a line the reader keeps as it is (a line VDR refuses), each
// where a channel line has it; missing ones empty.
ChannelRecord parseChannelFields(std::string_view line);
ChannelRecord newGroupRecord(std::string_view groupText);

// The name field with "|" already turned into ":".
std::string displayNameOf(std::string_view nameField);
std::string shortNameOf(std::string_view nameField);
std::string providerOf(std::string_view nameField);

std::string groupTextOf(std::string_view groupLine);
std::string nodeTextOfChannelLine(std::string_view line);

// The form a channel line is written in: the current one (Save), or that of
// the "VDR < 1.7" export, whose parameter field is written as VDR before 1.7
// reads it.
enum class LineForm { Current, BeforeVdr17 };

// Writes the 13-field line, and the fields after the 13th as read. The short
// name is written in its file form ("," as ".", ":" as "|"); the record is
// left as it is, so a list reads back as the record it was written from.
std::string formatChannelLine(const ChannelRecord& rec, LineForm form = LineForm::Current);
std::string formatGroupLine(std::string_view groupText);
// The same, appended to out.
void appendChannelLine(std::string& out, const ChannelRecord& rec, LineForm form = LineForm::Current);
void appendGroupLine(std::string& out, std::string_view groupText);

// True for a record read from a line VDR refuses that nobody changed.
bool isPristineShortLine(const ChannelRecord& rec);

int32_t groupNumberMark(std::string_view groupText);
// VDR's transponder number: the frequency in MHz (one above 20000 divided by
// 1000 until it is not), plus 100000 for H, 200000 for V, 300000 for L and
// 400000 for R; a frequency that is no number as it is.
std::string transponderNumber(std::string_view polarisation, std::string_view frequency);
// "SOURCE-NID-TID-SID-RID" with the fields as the record has them; with NID
// and TID 0, VDR's transponder number (polarisation on satellites only) in
// place of the TID.
std::string channelId(const ChannelRecord& rec);
// channelId(rec) appended to out.
void appendChannelId(std::string& out, const ChannelRecord& rec);
std::string audioLanguages(const ChannelRecord& rec);
std::string pidPart(std::string_view entry);
std::string languagePart(std::string_view entry);

}  // namespace sendora
