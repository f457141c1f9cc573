// SPDX-License-Identifier: GPL-2.0-or-later
// Every real list round-trips: the second save equals the first, and the
// first differs from the original only as the format rules say.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/document.h"
#include "model/params.h"
#include "model/channel_record.h"
#include "model/textio.h"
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

TEST(Corpus, EveryListRoundTrips) {
  const auto lists = corpusLists();
  if (lists.empty()) GTEST_SKIP() << "no lists in " << SENDORA_CORPUS_DIR;
  for (const fs::path& path : lists) {
    SCOPED_TRACE(path.filename().string());
    std::string original;
    ASSERT_TRUE(readWholeFile(path.string(), original));

    Document doc;
    ASSERT_TRUE(loadChannelFile(doc, path.string()));
    const std::string first = formatDocument(doc, false);
    Document again;
    loadChannelText(again, first);
    EXPECT_EQ(formatDocument(again, false), first);

    // Line by line against the original's non-blank lines.
    std::vector<std::string_view> before;
    for (std::string_view line : splitLines(original))
      if (!trimLine(line).empty()) before.push_back(trimLine(line));
    std::vector<std::string_view> after = splitLines(first);
    ASSERT_EQ(after.size(), before.size());
    // Every line ends with the line end of the original's first line.
    const size_t firstEnd = original.find('\n');
    const bool crlf = firstEnd != std::string::npos && firstEnd > 0 && original[firstEnd - 1] == '\r';
    EXPECT_EQ(std::count(first.begin(), first.end(), '\r'), crlf ? static_cast<long>(after.size()) : 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), static_cast<long>(after.size()));

    for (size_t i = 0; i < before.size(); ++i) {
      const std::string_view was = before[i];
      const std::string_view now = after[i];
      if (was == now) continue;
      ASSERT_NE(was[0], ':') << "group line changed: " << was;
      const ChannelRecord a = parseChannelLine(was);
      const ChannelRecord b = parseChannelLine(now);
      EXPECT_EQ(kept(a), kept(b)) << was << "\n" << now;
      EXPECT_EQ(splitFields(now, ':').size(), 13u) << now;
    }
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
    const std::string older = formatDocument(doc, true);
    Document again;
    loadChannelText(again, older);
    EXPECT_EQ(formatDocument(again, true), older);
    EXPECT_EQ(again.nodeCount(), doc.nodeCount());
    // Every satellite channel keeps its polarisation, in lower case first,
    // and no channel gets an empty parameter field.
    doc.forEach([](const Node& n) {
      if (n.isGroup() || !n.rec.verbatim().empty()) return;
      const std::string line = formatChannelLine(n.rec, true);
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
