// SPDX-License-Identifier: GPL-2.0-or-later
// The record's storage: every way a record can hold its texts reads back
// what was put in, copies and moves keep it, and equal texts make equal
// records however they were made.
#include <gtest/gtest.h>

#include <string>

#include "model/format/channel_line.h"
#include "model/format/channel_record.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

// A text of its own for every field, n bytes long.
std::string textFor(size_t field, size_t n) {
  std::string text(n, char('a' + field % 26));
  if (n > 0) text[0] = char('A' + field % 26);
  return text;
}

void expectFields(const ChannelRecord& rec, size_t n) {
  for (size_t i = 0; i < kFieldCount; ++i) EXPECT_EQ(rec.field(Field(i)), textFor(i, n)) << "field " << i;
}

TEST(ChannelRecordStore, EveryFieldReadsBackWhateverItsSize) {
  // 0: nothing at all; 1..7: short texts; 300: one over a byte's reach;
  // 3000: all texts together over 64 KiB (four-byte ends).
  for (size_t n : {size_t(0), size_t(1), size_t(7), size_t(300), size_t(3000)}) {
    SCOPED_TRACE(n);
    ChannelRecord::Fields fields;
    std::vector<std::string> texts;
    texts.reserve(kFieldCount);
    for (size_t i = 0; i < kFieldCount; ++i) fields.text[i] = texts.emplace_back(textFor(i, n));
    const ChannelRecord made(fields);
    expectFields(made, n);

    ChannelRecord set;
    for (size_t i = 0; i < kFieldCount; ++i) set.setField(Field(i), textFor(i, n));
    expectFields(set, n);
    EXPECT_EQ(set, made);

    ChannelRecord copy = made;
    expectFields(copy, n);
    ChannelRecord moved = std::move(copy);
    expectFields(moved, n);
    EXPECT_EQ(moved, made);
    copy = moved;  // assigned after the move
    EXPECT_EQ(copy, made);
  }
}

TEST(ChannelRecordStore, AKeptLineAloneShortOrLong) {
  for (const std::string& line : {std::string("ab"), std::string("1234567"), std::string("12345678"), std::string(70000, 'x')}) {
    SCOPED_TRACE(line.size());
    const ChannelRecord rec = parseChannelLine(line);
    EXPECT_TRUE(rec.onlyVerbatim());
    EXPECT_TRUE(isPristineShortLine(rec));
    EXPECT_EQ(rec.verbatim(), line);
    EXPECT_EQ(rec.name(), "");
    EXPECT_FALSE(rec.apids());
    EXPECT_EQ(formatChannelLine(rec), line);
    ChannelRecord other = rec;
    EXPECT_EQ(other, rec);
    other.setName("x");  // no longer a kept line alone
    EXPECT_FALSE(other.onlyVerbatim());
    EXPECT_EQ(other.verbatim(), line);
    EXPECT_NE(other, rec);
    other.setName({});
    EXPECT_EQ(other, rec);
  }
}

TEST(ChannelRecordStore, EmptiedRecordEqualsANewOne) {
  ChannelRecord rec = parseChannelLine("Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101:102=deu,103=mis;106=deu:104:0:28106:1:1101:0");
  for (size_t i = 0; i < kFieldCount; ++i) rec.setField(Field(i), {});
  EXPECT_NE(rec, ChannelRecord());  // the PID lists are still there, if empty of entries
  rec.setApids(std::nullopt);
  rec.setDpids(std::nullopt);
  EXPECT_EQ(rec, ChannelRecord());
}

TEST(ChannelRecordStore, AFieldSetFromItsOwnRecord) {
  ChannelRecord rec = parseChannelLine("Das Erste,ARD;ARD:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0");
  rec.setProvider(rec.name());  // a view into the block being replaced
  rec.setName(rec.name().substr(4));
  EXPECT_EQ(rec.provider(), "Das Erste");
  EXPECT_EQ(rec.name(), "Erste");
  EXPECT_EQ(rec.shortName(), "ARD");
  rec.setApids(rec.dpids());
  EXPECT_EQ(rec.apids(), PidList{});
}

TEST(ChannelRecordStore, PidListsNoneEmptyOneBlankAndSplit) {
  ChannelRecord rec;
  EXPECT_FALSE(rec.apids());
  rec.setApids(PidList{});
  ASSERT_TRUE(rec.apids());
  EXPECT_TRUE(rec.apids()->empty());
  rec.setApids(PidList{""});
  EXPECT_EQ(rec.apids(), PidList{""});
  rec.setApids(PidList{"101=deu", "", "102"});
  EXPECT_EQ(rec.apids(), (PidList{"101=deu", "", "102"}));
  EXPECT_EQ(rec.apids()->size(), 3u);
  EXPECT_EQ((*rec.apids())[2], "102");
  rec.setApids(PidList{"101,102"});  // a comma makes two entries, as a save and load would
  EXPECT_EQ(rec.apids(), (PidList{"101", "102"}));
  // As read: an empty entry before a comma is one blank, the last one stays empty.
  const ChannelRecord read = parseChannelLine("X:330:M64:C:6900:101:,102,;:0:0:1:1:1:0");
  EXPECT_EQ(read.apids(), (PidList{" ", "102", ""}));
  EXPECT_EQ(read.dpids(), PidList{""});
}

}  // namespace
}  // namespace sendora
