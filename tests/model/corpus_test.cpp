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
#include "model/record.h"
#include "model/textio.h"
#include "tests/model/helpers.h"

namespace snd {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusLists() {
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
sndChannels Kept(sndChannels r) {
  if (r.APIDs && (r.PCR == r.VPID || r.PCR.empty())) r.PCR = "0";
  if (r.Source.empty() || r.Source[0] != 'S') {
    if (!KeepsWholeParameterField(r.Source)) r.Polarisation.clear();
  }
  const char kind = r.Source.empty() ? '\0' : r.Source[0];
  for (const ParamLetter& l : paramLetters())
    if (!kind || l.currentKinds.find(kind) == std::string_view::npos) (r.*l.field).clear();
  return r;
}

TEST(Corpus, EveryListRoundTrips) {
  const auto lists = CorpusLists();
  if (lists.empty()) GTEST_SKIP() << "no lists in " << SENDORA_CORPUS_DIR;
  for (const fs::path& path : lists) {
    SCOPED_TRACE(path.filename().string());
    std::string original;
    ASSERT_TRUE(ReadWholeFile(path.string(), original));

    Document doc;
    ASSERT_TRUE(LoadChannelFile(doc, path.string()));
    const std::string first = FormatDocument(doc, false);
    Document again;
    LoadChannelText(again, first);
    EXPECT_EQ(FormatDocument(again, false), first);

    // Line by line against the original's non-blank lines.
    std::vector<std::string_view> before;
    for (std::string_view line : SplitLines(original))
      if (!TrimLine(line).empty()) before.push_back(TrimLine(line));
    std::vector<std::string_view> after = SplitLines(first);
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
      const sndChannels a = ParseChannelLine(was);
      const sndChannels b = ParseChannelLine(now);
      EXPECT_EQ(Kept(a), Kept(b)) << was << "\n" << now;
      EXPECT_EQ(SplitFields(now, ':').size(), 13u) << now;
    }
  }
}

// The older form settles after one save as well.
TEST(Corpus, OlderFormRoundTrips) {
  const auto lists = CorpusLists();
  if (lists.empty()) GTEST_SKIP() << "no lists in " << SENDORA_CORPUS_DIR;
  for (const fs::path& path : lists) {
    SCOPED_TRACE(path.filename().string());
    Document doc;
    ASSERT_TRUE(LoadChannelFile(doc, path.string()));
    const std::string older = FormatDocument(doc, true);
    Document again;
    LoadChannelText(again, older);
    EXPECT_EQ(FormatDocument(again, true), older);
    EXPECT_EQ(again.NodeCount(), doc.NodeCount());
    // Every satellite channel keeps its polarisation, in lower case first,
    // and no channel gets an empty parameter field.
    doc.ForEach([](const Node& n) {
      if (n.IsGroup() || !n.Rec.Verbatim.empty()) return;
      const std::string line = FormatChannelLine(n.Rec, true);
      const std::string params = SplitFields(line, ':')[2];
      if (!n.Rec.Source.empty() && n.Rec.Source[0] == 'S' && !n.Rec.Polarisation.empty()) {
        EXPECT_EQ(params[0], n.Rec.Polarisation[0] | 0x20) << line;
      }
      EXPECT_NE(params, " ") << line;
    });
  }
}

// Every real list reads as a channel list; the tzap list in foreign/ does not.
TEST(Corpus, OnlyTheForeignFileIsNoChannelList) {
  const std::vector<fs::path> lists = CorpusLists();
  if (lists.empty()) GTEST_SKIP() << "no lists in " << SENDORA_CORPUS_DIR;
  for (const fs::path& path : lists) {
    SCOPED_TRACE(path.string());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path.string(), bytes));
    const bool foreign = path.parent_path().filename() == "foreign";
    EXPECT_EQ(countChannelLines(bytes).mostlyNotChannels(), foreign);
  }
}

}  // namespace
}  // namespace snd
