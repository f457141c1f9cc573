// SPDX-License-Identifier: GPL-2.0-or-later
// Every real list round-trips: a save of the list as read gives the file
// back, and a line written anew reads as the line it was read from.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/vdr/line_count.h"
#include "model/format/params.h"
#include "model/format/channel_record.h"
#include "model/io/textio.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpusLists() {
  std::vector<fs::path> lists;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(SENDORA_CORPUS_DIR, ec))
    if (entry.path().extension() == ".conf") lists.push_back(entry.path());
  std::sort(lists.begin(), lists.end());
  return lists;
}

// What of a record a save keeps: everything read, less the letters that do
// not belong to its kind of source, the polarisation off satellite, and a
// PCR that only repeats the VPID.
ChannelRecord kept(ChannelRecord r) {
  if (r.apids() && (r.pcr() == r.vpid() || r.pcr().empty())) r.setPcr("0");
  if (r.source().empty() || r.source()[0] != 'S') {
    if (!keepsWholeParameterField(r.source())) r.setPolarisation({});
  }
  const char kind = r.source().empty() ? '\0' : r.source()[0];
  for (const ParamLetter& l : paramLetters())
    if (!kind || l.currentKinds.find(kind) == std::string_view::npos) r.setField(l.field, {});
  return r;
}

// Unchanged, every list is written back byte for byte; an edit of one
// field changes that line alone; and every channel formatted anew (as an
// edit writes it) reads back as it was read.
TEST(Corpus, EveryListRoundTrips) {
  const auto lists = corpusLists();
  if (lists.empty()) GTEST_SKIP() << "no lists in " << SENDORA_CORPUS_DIR;
  for (const fs::path& path : lists) {
    SCOPED_TRACE(path.filename().string());
    std::string original;
    ASSERT_TRUE(readWholeFile(path.string(), original));

    Document doc;
    ASSERT_TRUE(loadChannelFile(doc, path.string()));
    EXPECT_TRUE(formatDocument(doc) == original);

    Node* edited = nullptr;
    doc.forEach([&](Node& n) {
      if (!edited && !n.isGroup() && !n.rec.onlyVerbatim()) edited = &n;
    });
    // A list VDR refuses line by line (a tzap list) has no channel to edit.
    if (!edited) continue;
    doc.setField(edited, Field::Sid, std::string(edited->rec.sid()) + "9");
    const std::vector<std::string_view> before = splitLines(original);
    const std::string changed = formatDocument(doc);
    const std::vector<std::string_view> after = splitLines(changed);
    ASSERT_EQ(after.size(), before.size());
    size_t differ = 0;
    for (size_t i = 0; i < before.size(); ++i) differ += before[i] != after[i];
    EXPECT_EQ(differ, 1u);

    doc.forEach([&](const Node& n) {
      if (n.isGroup() || n.rec.onlyVerbatim() || &n == edited) return;
      const std::string now = formatChannelLine(n.rec);
      ChannelRecord was = n.rec;
      was.number = 0;
      EXPECT_EQ(kept(was), kept(parseChannelLine(now))) << now;
      EXPECT_EQ(splitFields(now, ':').size(), 13u) << now;
    });
  }
}

// The older form settles after one save as well.
TEST(Corpus, OlderFormRoundTrips) {
  const auto lists = corpusLists();
  if (lists.empty()) GTEST_SKIP() << "no lists in " << SENDORA_CORPUS_DIR;
  for (const fs::path& path : lists) {
    SCOPED_TRACE(path.filename().string());
    Document doc;
    ASSERT_TRUE(loadChannelFile(doc, path.string()));
    const std::string older = formatDocument(doc, LineForm::BeforeVdr17);
    Document again;
    loadChannelText(again, older);
    EXPECT_EQ(formatDocument(again, LineForm::BeforeVdr17), older);
    EXPECT_EQ(again.nodeCount(), doc.nodeCount());
    // Every satellite channel keeps its polarisation, in lower case first,
    // and no channel gets an empty parameter field.
    doc.forEach([](const Node& n) {
      if (n.isGroup() || !n.rec.verbatim().empty()) return;
      const std::string line = formatChannelLine(n.rec, LineForm::BeforeVdr17);
      const std::string params = splitFields(line, ':')[2];
      if (!n.rec.source().empty() && n.rec.source()[0] == 'S' && !n.rec.polarisation().empty()) {
        EXPECT_EQ(params[0], n.rec.polarisation()[0] | 0x20) << line;
      }
      EXPECT_NE(params, " ") << line;
    });
  }
}

// Every real list reads as a channel list; the tzap list in foreign/ does not.
TEST(Corpus, OnlyTheForeignFileIsNoChannelList) {
  const std::vector<fs::path> lists = corpusLists();
  if (lists.empty()) GTEST_SKIP() << "no lists in " << SENDORA_CORPUS_DIR;
  for (const fs::path& path : lists) {
    SCOPED_TRACE(path.string());
    std::string bytes;
    ASSERT_TRUE(readWholeFile(path.string(), bytes));
    const bool foreign = path.parent_path().filename() == "foreign";
    EXPECT_EQ(countChannelLines(bytes).mostlyNotChannels(), foreign);
  }
}

}  // namespace
}  // namespace sendora
