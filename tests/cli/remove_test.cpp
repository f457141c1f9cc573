#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/channel_file.h"
#include "model/classify.h"
#include "model/document.h"
#include "model/textio.h"

namespace snd {
namespace {

namespace fs = std::filesystem;

const std::string kMultisat = std::string(SENDORA_CORPUS_DIR) + "/m7x0-multisat.conf";
const std::string kSample = std::string(SENDORA_CORPUS_DIR) + "/cable-atmarks.conf";  // all four kinds

class RemoveCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("sendora-remove-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    out_path_ = (dir_ / "out.conf").string();
    if (!fs::exists(kSample)) GTEST_SKIP() << "the real lists are not at hand (" << SENDORA_CORPUS_DIR << ")";
  }
  void TearDown() override { fs::remove_all(dir_); }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "remove");
    out_.str("");
    err_.str("");
    return cli::Main(args, out_, err_);
  }

  fs::path dir_;
  std::string out_path_;
  std::ostringstream out_;
  std::ostringstream err_;
};

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::string_view l : SplitLines(bytes)) lines.emplace_back(l);
  return lines;
}

// What a plain open and save of the file gives, line by line.
std::vector<std::string> SavedLines(const std::string& path) {
  Document doc;
  EXPECT_TRUE(LoadChannelFile(doc, path));
  return Lines(FormatDocument(doc, false));
}

// Every line of part occurs in whole, in the same order.
bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
  size_t i = 0;
  for (const std::string& line : whole) {
    if (i < part.size() && part[i] == line) ++i;
  }
  return i == part.size();
}

TEST_F(RemoveCommand, SourceOfARealList) {
  ASSERT_EQ(Run({kMultisat, out_path_, "--source", "S13.0E"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "Removed 10 channels; left: 122 Channels / 10 Groups\n");
  Document doc;
  ASSERT_TRUE(LoadChannelFile(doc, out_path_));
  size_t channels = 0;
  bool ntsc = false;
  bool lastEmptyGroup = false;
  doc.ForEach([&](const Node& n) {
    if (n.IsGroup()) {
      ntsc |= n.Text == "NTSC";  // held only S13.0E channels
      lastEmptyGroup = n.Text == "@1000 New channels" && !n.HasChildren();
      return;
    }
    ++channels;
    EXPECT_NE(n.Rec.Source, "S13.0E") << n.Text;
  });
  EXPECT_EQ(channels, 122u);
  EXPECT_FALSE(ntsc);
  EXPECT_TRUE(lastEmptyGroup);  // empty before: not removed
  // Everything else is kept exactly as a save writes it.
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(out_path_, bytes));
  EXPECT_TRUE(IsSubsequence(Lines(bytes), SavedLines(kMultisat)));
  EXPECT_EQ(bytes.find('\r'), std::string::npos);  // the list's own LF line ends
}

TEST_F(RemoveCommand, SourceTakesTheListsSpelling) {
  ASSERT_EQ(Run({kMultisat, out_path_, "--source", "s13.0e"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "Removed 10 channels; left: 122 Channels / 10 Groups\n");
}

TEST_F(RemoveCommand, UnknownSourceRemovesNothingAndSaysSo) {
  ASSERT_EQ(Run({kMultisat, out_path_, "--source", "S42.0E"}), 0);
  EXPECT_NE(err_.str().find("S42.0E"), std::string::npos);
  EXPECT_EQ(out_.str(), "Removed 0 channels; left: 132 Channels / 11 Groups\n");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(out_path_, bytes));
  EXPECT_EQ(Lines(bytes), SavedLines(kMultisat));
}

TEST_F(RemoveCommand, KindsOfARealList) {
  struct Row {
    const char* kind;
    bool (*is)(const sndChannels&);
  } rows[] = {{"tv", IsTV}, {"radio", IsRadio}, {"data", IsData}, {"encrypted", IsEncrypted}};
  for (const Row& r : rows) {
    ASSERT_EQ(Run({kSample, out_path_, "--kind", r.kind}), 0) << r.kind << err_.str();
    Document before;
    ASSERT_TRUE(LoadChannelFile(before, kSample));
    size_t matching = 0;
    before.ForEach([&](const Node& n) { matching += !n.IsGroup() && r.is(n.Rec); });
    Document after;
    ASSERT_TRUE(LoadChannelFile(after, out_path_));
    size_t left = 0;
    after.ForEach([&](const Node& n) {
      if (n.IsGroup()) return;
      ++left;
      EXPECT_FALSE(r.is(n.Rec)) << r.kind << ": " << n.Text;
    });
    EXPECT_GT(matching, 0u) << r.kind;
    EXPECT_EQ(left, before.CountNodes().channels - matching) << r.kind;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(out_path_, bytes));
    EXPECT_TRUE(IsSubsequence(Lines(bytes), SavedLines(kSample))) << r.kind;
  }
}

TEST_F(RemoveCommand, UsageErrorsWriteNothing) {
  const std::vector<std::vector<std::string>> bad = {
      {kSample, out_path_},
      {kSample, "--kind", "tv"},
      {kSample, out_path_, "--kind"},
      {kSample, out_path_, "--kind", "video"},
      {kSample, out_path_, "--kind", "tv", "--source", "S19.2E"},
      {kSample, out_path_, "--source", ""},
      {kSample, out_path_, "--kind", "tv", "--old"},
      {kSample, out_path_, "extra", "--kind", "tv"},
  };
  for (const auto& args : bad) {
    EXPECT_EQ(Run(args), 2) << args.size();
    EXPECT_NE(err_.str().find("Usage: sendora-cli remove"), std::string::npos);
    EXPECT_FALSE(fs::exists(out_path_));
  }
}

TEST_F(RemoveCommand, FileProblems) {
  const std::string missing = (dir_ / "missing.conf").string();
  EXPECT_EQ(Run({missing, out_path_, "--kind", "tv"}), 1);
  EXPECT_EQ(err_.str(), "Could not open " + missing + ": No such file or directory\n");
  EXPECT_FALSE(fs::exists(out_path_));

  const std::string unwritable = (dir_ / "no-such-folder" / "out.conf").string();
  EXPECT_EQ(Run({kSample, unwritable, "--kind", "tv"}), 1);
  EXPECT_NE(err_.str().find("out.conf"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(RemoveCommand, ListedInTheHelp) {
  std::ostringstream out, err;
  EXPECT_EQ(cli::Main({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("sendora-cli remove IN OUT (--kind tv|radio|data|encrypted | --source SRC)"),
            std::string::npos);
}

}  // namespace
}  // namespace snd
