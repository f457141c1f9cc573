// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "cli/commands.h"
#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/merge/sorted_import.h"
#include "model/io/textio.h"
#include "model/merge/update_merge.h"

namespace sendora::cli {
namespace {

// Runs the sort and update commands on real channel lists and works out the expected result
// independently, from the raw lines or from a fresh load of the input. Sort is checked for losing
// no channel and for order within each provider group. Update is checked by balancing channels
// before and after against its log and its printed counts. The error tests make sure that a
// refused or failed command leaves neither a new list nor a log. Standard output and error hold
// the last run only, so they must be checked before the next one.
const std::string kCorpus = SENDORA_CORPUS_DIR;

// Raises ASCII letters only, whatever the locale, and leaves the bytes of accented letters as they
// are. Upper case matters for the order: "_" comes after "Z" but before "a", so folding to lower
// case would sort some names differently.
std::string fold(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// Keeps the ":" that ends the field, because whole lines are sorted and the colon takes part in
// the comparison. "A B:" comes before "A:", as a space is less than a colon; without the colon,
// "A" would come first.
std::string nameField(const ChannelRecord& rec) {
  std::string line = formatChannelLine(rec);
  return line.substr(0, line.find(':') + 1);
}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

class SortUpdateCli : public CliFixture {
 protected:
  void SetUp() override {
    CliFixture::SetUp();
    if (!std::filesystem::exists(kCorpus)) GTEST_SKIP() << "the real lists are not at hand (" << kCorpus << ")";
  }
  int Run(const Args& args) { return run(args); }
};

TEST_F(SortUpdateCli, SortsARealScan) {
  const std::string in = kCorpus + "/wscan-astra.conf";
  const std::string out = path("sorted.conf");
  ASSERT_EQ(Run({"sort", in, out, "--tv", "--radio", "--by-type", "--by-provider", "--separators", "--sort"}), 0)
      << m_err.str();

  // What should come out: every TV and radio line of the scan, by ID.
  std::string bytes;
  ASSERT_TRUE(readWholeFile(in, bytes));
  // A multiset, so that an ID occurring twice in the scan must also occur twice in the sorted
  // list.
  std::multiset<std::string> wanted;
  size_t lines = 0, radio = 0;
  for (std::string_view raw : splitLines(bytes)) {
    std::string_view line = trimLine(raw);
    if (line.empty() || line.front() == ':') continue;
    ++lines;
    // The comparison adds 1 for a radio line and 0 for any other; the total is needed for the
    // message of the TV-only run below.
    radio += lineKind(line) == LineKind::Radio;
    if (lineKind(line) == LineKind::Data) continue;
    wanted.insert(lineChannelId(line));
  }
  ASSERT_GT(wanted.size(), 1000u);
  EXPECT_EQ(m_out.str(), "");  // nothing left out
  // With the defaults (TV only) the radio channels stay out, and it says so.
  ASSERT_GT(radio, 0u);
  // Writes to a different file and keeps the status at 0: leaving channels out is reported, not
  // treated as a failure.
  ASSERT_EQ(Run({"sort", in, path("tv.conf")}), 0) << m_err.str();
  EXPECT_EQ(m_out.str(), std::to_string(radio) + " of the " + std::to_string(lines) +
                             " channel lines were left out: " + std::to_string(radio) + " radio channels (no --radio)\n");
  ASSERT_EQ(Run({"sort", in, out, "--tv", "--radio", "--by-type", "--by-provider", "--separators", "--sort"}), 0);

  Document doc;
  ASSERT_TRUE(loadChannelFile(doc, out));
  std::multiset<std::string> got;
  std::vector<std::string> separators;
  doc.forEach([&](const Node& n) {
    if (n.isGroup()) {
      // rfind with position 0 looks at the start of the string only, so this is a test for the
      // prefix.
      if (n.text.rfind(" ---- ", 0) == 0) separators.push_back(n.text);
      return;
    }
    got.insert(channelId(n.rec));
    // Guards the use of the parent below. A fatal assertion in a lambda leaves just this one
    // visit; the walk goes on with the next node.
    ASSERT_NE(n.parent, nullptr) << n.text;
    // Each channel sits in the group of its provider, in sorted order.
    EXPECT_EQ(n.parent->text, n.rec.provider().empty() ? "NONE" : n.rec.provider()) << n.text;
    // Lines are sorted whole; the name field up to its ":" decides unless equal.
    if (const Node* prev = doc.prev(&n); prev && !prev->isGroup() && prev->parent == n.parent) {
      // Reached only when the previous node is a channel of the same group, since the order starts
      // afresh in each group. Equal name fields are allowed, as the rest of the line then decides.
      EXPECT_LE(fold(nameField(prev->rec)), fold(nameField(n.rec))) << n.text;
    }
  });
  // Equal multisets mean that no channel was lost, invented or doubled on the way into the groups.
  EXPECT_EQ(got, wanted);
  EXPECT_EQ(separators, (std::vector<std::string>{" ---- Television ----", " ---- Radio ----"}));
}

TEST_F(SortUpdateCli, UpdatesARealListFromARealScan) {
  const std::string in = kCorpus + "/vdr-sample-sat.conf";
  const std::string other = kCorpus + "/wscan-astra.conf";
  const std::string out = path("updated.conf");
  const std::string log = path("update.txt");
  ASSERT_EQ(Run({"update", in, other, out, "--log", log}), 0) << m_err.str();

  Document before, after;
  ASSERT_TRUE(loadChannelFile(before, in));
  ASSERT_TRUE(loadChannelFile(after, out));

  std::string scan;
  ASSERT_TRUE(readWholeFile(other, scan));
  // IDs are folded here and again at the lookup, so a difference in letter case alone does not
  // count as a channel missing from the scan.
  std::set<std::string> scanIDs;
  for (std::string_view line : splitLines(scan))
    if (!line.empty() && line.front() != ':') scanIDs.insert(fold(lineChannelId(line)));

  // Old channels that stayed were all matched; the log accounts for every change.
  std::vector<std::string> lines;
  std::istringstream logText(readFile(log));
  for (std::string l; std::getline(logText, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Updating from " + other);
  EXPECT_EQ(lines[1], "");
  size_t added = 0, deleted = 0;
  for (const std::string& l : lines) {
    // Counts the log lines by their first word. The balance below holds only if the log has
    // exactly one line for each channel added or deleted.
    added += l.rfind("Added ", 0) == 0;
    deleted += l.rfind("Deleting ", 0) == 0;
  }
  EXPECT_GT(added, 0u);
  EXPECT_GT(deleted, 0u);
  EXPECT_EQ(after.countNodes().channels, before.countNodes().channels - deleted + added);
  after.forEach([&](const Node& n) {
    if (!n.isGroup()) {
      EXPECT_TRUE(scanIDs.count(fold(channelId(n.rec)))) << n.text;
    }
  });

  // The user's groups all stay, in their order.
  std::vector<std::string> groupsBefore, groupsAfter;
  before.forEach([&](const Node& n) {
    if (n.isGroup()) groupsBefore.push_back(n.text);
  });
  after.forEach([&](const Node& n) {
    // Added channels go into a group named "Updated", which the input does not have, so it is left
    // out of the comparison.
    if (n.isGroup() && n.text != "Updated") groupsAfter.push_back(n.text);
  });
  EXPECT_EQ(groupsAfter, groupsBefore);
}

TEST_F(SortUpdateCli, UpdateFromAScanOfOneSatelliteKeepsTheOthers) {
  // Five positions, updated from an Astra 19.2E scan and from a 30W scan.
  const std::string in = kCorpus + "/m7x0-multisat.conf";
  Document before;
  ASSERT_TRUE(loadChannelFile(before, in));
  // Channels of the scanned satellite are the only ones the update may delete; the number of all
  // the others must come out unchanged.
  size_t astra = 0;
  before.forEach([&](const Node& n) { astra += !n.isGroup() && n.rec.source() == "S19.2E"; });
  const size_t all = before.countNodes().channels;
  ASSERT_LT(astra, all);

  ASSERT_EQ(Run({"update", in, kCorpus + "/wscan-astra.conf", path("astra.conf")}), 0) << m_err.str();
  Document after;
  ASSERT_TRUE(loadChannelFile(after, path("astra.conf")));
  size_t others = 0, added = 0;
  after.forEach([&](const Node& n) {
    if (n.isGroup()) return;
    others += n.rec.source() != "S19.2E";
    added += n.parent && n.parent->text == "Updated";
  });
  EXPECT_EQ(others, all - astra);
  std::ostringstream counts;
  // Derives the printed counts from the output file: what is not in "Updated" was kept, and what
  // is missing from the old total was deleted. With 132 channels before, 110 after and 8 of them
  // added, 102 were kept and 30 deleted.
  const size_t kept = after.countNodes().channels - added;
  counts << added << " channels added, " << all - kept << " deleted, " << kept << " kept\n";
  EXPECT_EQ(m_out.str(), counts.str());

  ASSERT_EQ(Run({"update", in, kCorpus + "/hispasat-30w.conf", path("west.conf"), "--tv", "--radio", "--other", "--pay"}), 0) << m_err.str();
  Document west;
  ASSERT_TRUE(loadChannelFile(west, path("west.conf")));
  // The list has 132 channels, so 368 are expected. Nothing is deleted, although the scan covers a
  // single position.
  EXPECT_EQ(west.countNodes().channels, all + 236);
  EXPECT_EQ(m_out.str(), "236 channels added, 0 deleted, " + std::to_string(all) + " kept\n");
}

TEST_F(SortUpdateCli, UpdateFromItselfKeepsTheList) {
  const std::string in = kCorpus + "/m7x0-multisat.conf";
  // All four kinds are switched on, so that every channel of the list can be found again in the
  // scan.
  ASSERT_EQ(Run({"update", in, in, path("same.conf"), "--tv", "--radio", "--other", "--pay", "--log",
                 path("log.txt")}),
            0)
      << m_err.str();
  Document plain;
  ASSERT_TRUE(loadChannelFile(plain, in));
  // Compared with a plain load and save, not with the input bytes, so only changes made by the
  // update itself would show.
  EXPECT_EQ(readFile(path("same.conf")), formatDocument(plain));
  EXPECT_EQ(readFile(path("log.txt")), "Updating from " + in + "\n\nno updates found\n");
}

// A scan line VDR refuses is never added (VDR would number no channel of
// OUT at all) and is no sign of its source in the scan: one such line for
// Hotbird once took every Hotbird channel of the list with it.
TEST_F(SortUpdateCli, UpdateLeavesOutScanLinesVdrRefuses) {
  const std::string in = kCorpus + "/m7x0-multisat.conf";
  Document before;
  ASSERT_TRUE(loadChannelFile(before, in));
  const size_t all = before.countNodes().channels;
  // Both lines name S13.0E, a source of which the list has ten channels. Taken as a sign that the
  // scan covers it, either line would get those ten deleted.
  write("scan.conf",
        ":Hotbird\n"
        "Exp:1e3:H:S13.0E:27500:101:102:0:0:7:1:1:0\n"
        "Sid zero:11034:V:S13.0E:27500:101:102:0:0:0:1:1:0\n");
  // Refused scan lines do not make the update fail. They are counted on stdout and explained in
  // the log, with line numbers that include the group line, hence 2 and 3.
  ASSERT_EQ(Run({"update", in, path("scan.conf"), path("out.conf"), "--log", path("log.txt")}), 0) << m_err.str();
  EXPECT_EQ(m_out.str(), "0 channels added, 0 deleted, " + std::to_string(all) +
                             " kept; 2 lines of the other list left out: VDR refuses them\n");
  EXPECT_EQ(readFile(path("out.conf")), formatDocument(before));
  EXPECT_EQ(
      readFile(path("log.txt")),
      "Updating from " + path("scan.conf") +
          "\n\n"
          "Left out line 2 (Exp): VDR refuses this line: the frequency field '1e3' is not a number; VDR will then "
          "use no channel of this list\n"
          "Left out line 3 (Sid zero): VDR refuses this line: the SID is 0, which gives no valid channel ID; VDR "
          "will then use no channel of this list\n"
          "no updates found\n");
}

TEST_F(SortUpdateCli, Errors) {
  const std::string in = kCorpus + "/vdr-sample-sat.conf";
  const std::string out = path("out.conf");
  struct Case {
    Args args;
    int status;
    std::string message;  // part of stderr
  };
  // Status 2 stands for a wrong command line, 1 for a file that cannot be read or written.
  // /dev/full opens normally and fails on writing, which covers an error that shows up only after
  // the open.
  const Case cases[] = {
      {{"sort", in}, 2, "usage"},
      {{"sort", in, out, "--by-provider", "--by-frequency"}, 2, "--by-frequency"},
      {{"sort", in, out, "--by-name"}, 2, "--by-name"},
      {{"sort", path("missing.conf"), out}, 1, "Could not open"},
      {{"update", in, out}, 2, "usage"},
      {{"update", in, in, out, "--log"}, 2, "--log"},
      {{"update", in, in, out, "--delete"}, 2, "--delete"},
      {{"update", in, path("missing.conf"), out}, 1, "missing.conf"},
      {{"update", in, in, out, "--log", path("no/such/dir/log.txt")}, 1, "Failed to write log to"},
      // OUT cannot be written: the log is not written either.
      {{"update", in, in, path("no/such/dir/out.conf"), "--log", path("log.txt")},
       1,
       "Could not write " + path("no/such/dir/out.conf") + ": No such file or directory"},
      {{"update", in, in, "/dev/full", "--log", path("log.txt")}, 1, "/dev/full: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 2 ? c.args.back() : ""));
    EXPECT_EQ(Run(c.args), c.status);
    EXPECT_NE(m_err.str().find(c.message), std::string::npos) << m_err.str();
    // Checked after every case, so the list and the log come as a pair: a log that cannot be
    // written leaves no list, and a list that cannot be written leaves no log.
    EXPECT_FALSE(exists(out));
    EXPECT_FALSE(exists(path("log.txt")));
  }
}

// A log named like one of the lists would replace that list with the log:
// refused before anything is written, however the name is spelled.
TEST_F(SortUpdateCli, TheLogIsNeverOneOfTheLists) {
  // Kept in memory, because the files in the test folder are the ones a wrongly accepted log would
  // overwrite.
  const std::string list = readFile(kCorpus + "/m7x0-multisat.conf");
  const std::string scan = readFile(kCorpus + "/vdr-sample-sat.conf");
  write("in.conf", list);
  write("scan.conf", scan);
  std::filesystem::create_symlink(path("scan.conf"), path("link.conf"));
  const std::string in = path("in.conf"), other = path("scan.conf"), out = path("out.conf");
  // Pairs of log and output. They cover the plain name, a detour through "./", a symlink to the
  // scan, and an output that does not exist yet, where there is no file to compare with. The last
  // three update the input in place, with the input as its own output.
  const std::pair<std::string, std::string> cases[] = {
      {in, out}, {other, out}, {m_dir.string() + "/./in.conf", out}, {path("link.conf"), out}, {out, out},
      {in, in},  {other, in},  {path("link.conf"), in},
  };
  for (const auto& [log, target] : cases) {
    SCOPED_TRACE(log + " writing " + target);
    EXPECT_EQ(Run({"update", in, other, target, "--log", log}), 2);
    EXPECT_NE(m_err.str().find("--log"), std::string::npos) << m_err.str();
    EXPECT_EQ(readFile(in), list);
    EXPECT_EQ(readFile(other), scan);
    EXPECT_FALSE(exists(out));
  }
}

}  // namespace
}  // namespace sendora::cli
