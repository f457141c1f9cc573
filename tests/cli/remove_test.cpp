// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "model/io/textio.h"

namespace sendora {
namespace {

namespace fs = std::filesystem;

// Runs the remove command on real channel lists and loads what it wrote to check which channels
// are gone. The multi-satellite list is checked against fixed counts, the other one against a
// count taken from a fresh load with the classify predicates. Remaining lines are compared with a
// plain load and save of the input rather than its raw bytes, so that changes made by saving alone
// do not matter. Calls that fail must leave no output file behind.
const std::string kMultisat = std::string(SENDORA_CORPUS_DIR) + "/m7x0-multisat.conf";
const std::string kSample = std::string(SENDORA_CORPUS_DIR) + "/cable-atmarks.conf";  // all four kinds

class RemoveCommand : public cli::CliFixture {
 protected:
  void SetUp() override {
    cli::CliFixture::SetUp();
    m_outPath = path("out.conf");
    // A skip raised in SetUp keeps the test body from running at all, the help test included.
    if (!fs::exists(kSample)) GTEST_SKIP() << "the real lists are not at hand (" << SENDORA_CORPUS_DIR << ")";
  }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "remove");
    return run(args);
  }

  std::string m_outPath;
};

// Copies each view into a string of its own, because savedLines passes a temporary that is gone
// once the call ends.
std::vector<std::string> lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::string_view l : splitLines(bytes)) lines.emplace_back(l);
  return lines;
}

// What a plain open and save of the file gives, line by line.
std::vector<std::string> savedLines(const std::string& path) {
  Document doc;
  // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
  // value. A failed load still fails the test.
  EXPECT_TRUE(loadChannelFile(doc, path));
  return lines(formatDocument(doc));
}

// Every line of part occurs in whole, in the same order.
bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  // Index of the next line of part still to be found. With part {a, c} and whole {a, b, c} it goes
  // 1, 1, 2 and the result is true. Lines missing from part pass unnoticed, so callers check the
  // number of channels separately; a changed, added or reordered line fails.
  size_t i = 0;
  for (const std::string& line : whole) {
    if (i < part.size() && part[i] == line) ++i;
  }
  return i == part.size();
}

TEST_F(RemoveCommand, SourceOfARealList) {
  ASSERT_EQ(Run({kMultisat, m_outPath, "--source", "S13.0E"}), 0) << m_err.str();
  // The list starts with 132 channels in 11 groups. Ten channels go, and so does the one group
  // that this empties.
  EXPECT_EQ(m_out.str(), "Removed 10 channels; left: 122 Channels / 10 Groups\n");
  Document doc;
  ASSERT_TRUE(loadChannelFile(doc, m_outPath));
  size_t channels = 0;
  bool ntsc = false;
  bool lastEmptyGroup = false;
  doc.forEach([&](const Node& n) {
    if (n.isGroup()) {
      ntsc |= n.text == "NTSC";  // held only S13.0E channels
      // Overwritten at every group, so after the walk it tells about the last group of the file
      // only.
      lastEmptyGroup = n.text == "@1000 New channels" && !n.hasChildren();
      return;
    }
    ++channels;
    EXPECT_NE(n.rec.source(), "S13.0E") << n.text;
  });
  EXPECT_EQ(channels, 122u);
  EXPECT_FALSE(ntsc);
  EXPECT_TRUE(lastEmptyGroup);  // empty before: not removed
  // Everything else is kept exactly as a save writes it.
  std::string bytes;
  ASSERT_TRUE(readWholeFile(m_outPath, bytes));
  EXPECT_TRUE(isSubsequence(lines(bytes), savedLines(kMultisat)));
  EXPECT_EQ(bytes.find('\r'), std::string::npos);  // the list's own LF line ends
}

TEST_F(RemoveCommand, SourceTakesTheListsSpelling) {
  ASSERT_EQ(Run({kMultisat, m_outPath, "--source", "s13.0e"}), 0) << m_err.str();
  EXPECT_EQ(m_out.str(), "Removed 10 channels; left: 122 Channels / 10 Groups\n");
}

TEST_F(RemoveCommand, UnknownSourceRemovesNothingAndSaysSo) {
  // A source that matches nothing is a warning on stderr, not an error: the status is 0 and the
  // output is still written.
  ASSERT_EQ(Run({kMultisat, m_outPath, "--source", "S42.0E"}), 0);
  EXPECT_NE(m_err.str().find("S42.0E"), std::string::npos);
  EXPECT_EQ(m_out.str(), "Removed 0 channels; left: 132 Channels / 11 Groups\n");
  std::string bytes;
  ASSERT_TRUE(readWholeFile(m_outPath, bytes));
  EXPECT_EQ(lines(bytes), savedLines(kMultisat));
}

TEST_F(RemoveCommand, KindsOfARealList) {
  struct Row {
    const char* kind;
    // The predicate for the kind, used both to count the matches in the input and to prove that
    // none is left in the output.
    bool (*is)(const ChannelRecord&);
  } rows[] = {{"tv", isTv}, {"radio", isRadio}, {"data", isData}, {"encrypted", isEncrypted}};
  for (const Row& r : rows) {
    ASSERT_EQ(Run({kSample, m_outPath, "--kind", r.kind}), 0) << r.kind << m_err.str();
    Document before;
    ASSERT_TRUE(loadChannelFile(before, kSample));
    size_t matching = 0;
    before.forEach([&](const Node& n) { matching += !n.isGroup() && r.is(n.rec); });
    Document after;
    ASSERT_TRUE(loadChannelFile(after, m_outPath));
    size_t left = 0;
    after.forEach([&](const Node& n) {
      if (n.isGroup()) return;
      ++left;
      EXPECT_FALSE(r.is(n.rec)) << r.kind << ": " << n.text;
    });
    // Without a match in the input, the checks on the output would pass even if remove did
    // nothing.
    EXPECT_GT(matching, 0u) << r.kind;
    EXPECT_EQ(left, before.countNodes().channels - matching) << r.kind;
    std::string bytes;
    ASSERT_TRUE(readWholeFile(m_outPath, bytes));
    EXPECT_TRUE(isSubsequence(lines(bytes), savedLines(kSample))) << r.kind;
  }
}

TEST_F(RemoveCommand, UsageErrorsWriteNothing) {
  // In order: no selector, no output name, --kind without a value, an unknown kind, both selectors
  // at once, an empty source, an unknown option and a third file name.
  const std::vector<std::vector<std::string>> bad = {
      {kSample, m_outPath},
      {kSample, "--kind", "tv"},
      {kSample, m_outPath, "--kind"},
      {kSample, m_outPath, "--kind", "video"},
      {kSample, m_outPath, "--kind", "tv", "--source", "S19.2E"},
      {kSample, m_outPath, "--source", ""},
      {kSample, m_outPath, "--kind", "tv", "--old"},
      {kSample, m_outPath, "extra", "--kind", "tv"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(Run(args), 2) << args.size();
    EXPECT_NE(m_err.str().find("Usage: sendora-cli remove"), std::string::npos);
    // The rows share one output path, so a file written by any of them would also fail the rows
    // after it.
    EXPECT_FALSE(fs::exists(m_outPath));
  }
}

TEST_F(RemoveCommand, FileProblems) {
  const std::string missing = (m_dir / "missing.conf").string();
  EXPECT_EQ(Run({missing, m_outPath, "--kind", "tv"}), 1);
  EXPECT_EQ(m_err.str(), "Could not open " + missing + ": No such file or directory\n");
  EXPECT_FALSE(fs::exists(m_outPath));

  // The parent folder does not exist either, and the command must report that rather than create
  // it.
  const std::string unwritable = (m_dir / "no-such-folder" / "out.conf").string();
  EXPECT_EQ(Run({kSample, unwritable, "--kind", "tv"}), 1);
  EXPECT_NE(m_err.str().find("out.conf"), std::string::npos) << m_err.str();
  EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(RemoveCommand, ListedInTheHelp) {
  // Calls dispatch directly with its own streams, as --help stands in the place of a command name
  // and Run would put "remove" before it.
  std::ostringstream out, err;
  EXPECT_EQ(cli::dispatch({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("sendora-cli remove IN OUT (--kind tv|radio|data|encrypted | --source SRC)"),
            std::string::npos);
}

}  // namespace
}  // namespace sendora
