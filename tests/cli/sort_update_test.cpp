#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/update_merge.h"

namespace snd::cli {
namespace {

const std::string kCorpus = SENDORA_CORPUS_DIR;

std::string Fold(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

std::string NameField(const sndChannels& rec) {
  std::string line = FormatChannelLine(rec, false);
  return line.substr(0, line.find(':') + 1);
}

bool Exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class SortUpdateCli : public ::testing::Test {
 protected:
  void SetUp() override {
    char t[] = "/tmp/sndcliXXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    dir_ = t;
    if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "the real lists are not at hand (" << kCorpus << ")";
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }

  int Run(const Args& args) {
    out_.str("");
    err_.str("");
    return Main(args, out_, err_);
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream f(Path(name), std::ios::binary);
    f << bytes;
  }

  std::string dir_;
  std::ostringstream out_, err_;
};

TEST_F(SortUpdateCli, SortsARealScan) {
  const std::string in = kCorpus + "/wscan-astra.conf";
  const std::string out = Path("sorted.conf");
  ASSERT_EQ(Run({"sort", in, out, "--tv", "--radio", "--by-type", "--by-provider", "--separators", "--sort"}), 0)
      << err_.str();

  // What should come out: every TV and radio line of the scan, by ID.
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(in, bytes));
  std::multiset<std::string> wanted;
  for (std::string_view raw : SplitLines(bytes)) {
    std::string_view line = TrimLine(raw);
    if (line.empty() || line.front() == ':' || LineKind(line) == kLineData) continue;
    wanted.insert(LineChannelID(line));
  }
  ASSERT_GT(wanted.size(), 1000u);

  Document doc;
  ASSERT_TRUE(LoadChannelFile(doc, out));
  std::multiset<std::string> got;
  std::vector<std::string> separators;
  doc.ForEach([&](const Node& n) {
    if (n.IsGroup()) {
      if (n.Text.rfind(" ---- ", 0) == 0) separators.push_back(n.Text);
      return;
    }
    got.insert(ChannelID(n.Rec));
    ASSERT_NE(n.Parent, nullptr) << n.Text;
    // Each channel sits in the group of its provider, in sorted order.
    EXPECT_EQ(n.Parent->Text, n.Rec.Provider.empty() ? "NONE" : n.Rec.Provider) << n.Text;
    // Lines are sorted whole; the name field up to its ":" decides unless equal.
    if (const Node* prev = doc.Prev(&n); prev && !prev->IsGroup() && prev->Parent == n.Parent) {
      EXPECT_LE(Fold(NameField(prev->Rec)), Fold(NameField(n.Rec))) << n.Text;
    }
  });
  EXPECT_EQ(got, wanted);
  EXPECT_EQ(separators, (std::vector<std::string>{" ---- Television ----", " ---- Radio ----"}));
}

TEST_F(SortUpdateCli, UpdatesARealListFromARealScan) {
  const std::string in = kCorpus + "/vdr-sample-sat.conf";
  const std::string other = kCorpus + "/wscan-astra.conf";
  const std::string out = Path("updated.conf");
  const std::string log = Path("update.txt");
  ASSERT_EQ(Run({"update", in, other, out, "--log", log}), 0) << err_.str();

  Document before, after;
  ASSERT_TRUE(LoadChannelFile(before, in));
  ASSERT_TRUE(LoadChannelFile(after, out));

  std::string scan;
  ASSERT_TRUE(ReadWholeFile(other, scan));
  std::set<std::string> scanIDs;
  for (std::string_view line : SplitLines(scan))
    if (!line.empty() && line.front() != ':') scanIDs.insert(Fold(LineChannelID(line)));

  // Old channels that stayed were all matched; the log accounts for every change.
  std::vector<std::string> lines;
  std::istringstream logText(ReadFile(log));
  for (std::string l; std::getline(logText, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Updating from " + other);
  EXPECT_EQ(lines[1], "");
  size_t added = 0, deleted = 0;
  for (const std::string& l : lines) {
    added += l.rfind("Added ", 0) == 0;
    deleted += l.rfind("Deleting ", 0) == 0;
  }
  EXPECT_GT(added, 0u);
  EXPECT_GT(deleted, 0u);
  EXPECT_EQ(after.CountNodes().channels, before.CountNodes().channels - deleted + added);
  after.ForEach([&](const Node& n) {
    if (!n.IsGroup()) {
      EXPECT_TRUE(scanIDs.count(Fold(ChannelID(n.Rec)))) << n.Text;
    }
  });

  // The user's groups all stay, in their order.
  std::vector<std::string> groupsBefore, groupsAfter;
  before.ForEach([&](const Node& n) {
    if (n.IsGroup()) groupsBefore.push_back(n.Text);
  });
  after.ForEach([&](const Node& n) {
    if (n.IsGroup() && n.Text != "Updated") groupsAfter.push_back(n.Text);
  });
  EXPECT_EQ(groupsAfter, groupsBefore);
}

TEST_F(SortUpdateCli, UpdateFromAScanOfOneSatelliteKeepsTheOthers) {
  // Five positions, updated from an Astra 19.2E scan and from a 30W scan.
  const std::string in = kCorpus + "/m7x0-multisat.conf";
  Document before;
  ASSERT_TRUE(LoadChannelFile(before, in));
  size_t astra = 0;
  before.ForEach([&](const Node& n) { astra += !n.IsGroup() && n.Rec.Source == "S19.2E"; });
  const size_t all = before.CountNodes().channels;
  ASSERT_LT(astra, all);

  ASSERT_EQ(Run({"update", in, kCorpus + "/wscan-astra.conf", Path("astra.conf")}), 0) << err_.str();
  Document after;
  ASSERT_TRUE(LoadChannelFile(after, Path("astra.conf")));
  size_t others = 0, added = 0;
  after.ForEach([&](const Node& n) {
    if (n.IsGroup()) return;
    others += n.Rec.Source != "S19.2E";
    added += n.Parent && n.Parent->Text == "Updated";
  });
  EXPECT_EQ(others, all - astra);
  std::ostringstream counts;
  const size_t kept = after.CountNodes().channels - added;
  counts << added << " channels added, " << all - kept << " deleted, " << kept << " kept\n";
  EXPECT_EQ(out_.str(), counts.str());

  ASSERT_EQ(Run({"update", in, kCorpus + "/hispasat-30w.conf", Path("west.conf"), "--tv", "--radio", "--other", "--pay"}), 0) << err_.str();
  Document west;
  ASSERT_TRUE(LoadChannelFile(west, Path("west.conf")));
  EXPECT_EQ(west.CountNodes().channels, all + 236);
  EXPECT_EQ(out_.str(), "236 channels added, 0 deleted, " + std::to_string(all) + " kept\n");
}

TEST_F(SortUpdateCli, UpdateFromItselfKeepsTheList) {
  const std::string in = kCorpus + "/m7x0-multisat.conf";
  ASSERT_EQ(Run({"update", in, in, Path("same.conf"), "--tv", "--radio", "--other", "--pay", "--log",
                 Path("log.txt")}),
            0)
      << err_.str();
  Document plain;
  ASSERT_TRUE(LoadChannelFile(plain, in));
  EXPECT_EQ(ReadFile(Path("same.conf")), FormatDocument(plain, false));
  EXPECT_EQ(ReadFile(Path("log.txt")), "Updating from " + in + "\n\nno updates found\n");
}

TEST_F(SortUpdateCli, Errors) {
  const std::string in = kCorpus + "/vdr-sample-sat.conf";
  Write("bad.conf", ":Group\nA:11836:H:S19.2E:27500:101:102:0:0:1:1:1:0\nB:11836:H:S19.2E:27500\n");
  const std::string out = Path("out.conf");
  struct Case {
    Args args;
    int status;
    std::string message;  // part of stderr
  };
  const Case cases[] = {
      {{"sort", in}, 2, "usage"},
      {{"sort", in, out, "--by-provider", "--by-frequency"}, 2, "--by-frequency"},
      {{"sort", in, out, "--by-name"}, 2, "--by-name"},
      {{"sort", Path("missing.conf"), out}, 1, "Could not open"},
      {{"update", in, out}, 2, "usage"},
      {{"update", in, in, out, "--log"}, 2, "--log"},
      {{"update", in, in, out, "--delete"}, 2, "--delete"},
      {{"update", in, Path("missing.conf"), out}, 1, "missing.conf"},
      {{"update", in, Path("bad.conf"), out}, 1, "bad.conf: line 3"},
      {{"update", in, in, out, "--log", Path("no/such/dir/log.txt")}, 1, "Failed to write log to"},
      // OUT cannot be written: the log is not written either.
      {{"update", in, in, Path("no/such/dir/out.conf"), "--log", Path("log.txt")}, 1,
       "Could not write " + Path("no/such/dir/out.conf") + ": No such file or directory"},
      {{"update", in, in, "/dev/full", "--log", Path("log.txt")}, 1, "/dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 2 ? c.args.back() : ""));
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_NE(err_.str().find(c.message), std::string::npos) << err_.str();
    EXPECT_FALSE(Exists(out));
    EXPECT_FALSE(Exists(Path("log.txt")));
  }
}

}  // namespace
}  // namespace snd::cli
