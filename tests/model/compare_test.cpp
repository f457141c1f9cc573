// SPDX-License-Identifier: GPL-2.0-or-later
// Two lists compared by channel ID: each kind of difference, duplicates,
// moves, and a real list against itself after known edits.
#include "model/merge/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/io/textio.h"

namespace sendora {
namespace {

// Only the name and the SID vary, so ch("A", 1) has the ID S19.2E-1-1101-1 and a new name leaves
// the ID alone. The line brings its own newline, so calls can be joined directly.
std::string ch(const std::string& name, int sid) {
  return name + ":11836:h:S19.2E:27500:101:102:0:0:" + std::to_string(sid) + ":1:1101:0\n";
}

// Each difference as "kind beforeLine afterLine id|text fields".
std::vector<std::string> differences(const std::string& before, const std::string& after) {
  Document a;
  Document b;
  loadChannelText(a, before);
  loadChannelText(b, after);
  std::vector<std::string> out;
  for (const ListDifference& d : compareLists(a, b)) {
    std::string s = std::string(listChangeName(d.change)) + " " + std::to_string(d.beforeLine) + " " +
                    std::to_string(d.afterLine) + " ";
    // A group is named by its text, taken from the new list if it is there. A removed group has no
    // after node, so its before node is used.
    if (d.change == ListChange::GroupAdded || d.change == ListChange::GroupRemoved)
      s += (d.after ? d.after : d.before)->text;
    else
      s += d.id;
    // The space goes in front of each field name, so an entry without fields ends right after its
    // ID or text.
    for (std::string_view f : d.fields) s.append(" ").append(f);
    out.push_back(s);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(CompareLists, EachKindOfDifference) {
  // Line numbers count from 1 and include the group lines: News is 1, A 2, B 3, Sport 4, C 5 and D
  // 6.
  const std::string base = ":News\n" + ch("A", 1) + ch("B", 2) + ":Sport\n" + ch("C", 3) + ch("D", 4);
  struct Case {
    const char* what;
    std::string after;
    Lines expected;
  };
  const Case cases[] = {
      {"equal, blank lines and all", "\n" + base + "\n", {}},
      {"added", base + ch("E", 5), {"added 0 7 S19.2E-1-1101-5"}},
      {"removed", ":News\n" + ch("A", 1) + ":Sport\n" + ch("C", 3) + ch("D", 4), {"removed 3 0 S19.2E-1-1101-2"}},
      {"changed", ":News\n" + ch("A", 1) + "B;Prov:11836:h:S19.2E:27500:101:103=deu:0:0:2:1:1101:0\n:Sport\n" +
                      ch("C", 3) + ch("D", 4),
       {"changed 3 3 S19.2E-1-1101-2 Provider APIDs"}},
      {"a new SID is another channel", ":News\n" + ch("A", 1) + ch("B", 9) + ":Sport\n" + ch("C", 3) + ch("D", 4),
       {"added 0 3 S19.2E-1-1101-9", "removed 3 0 S19.2E-1-1101-2"}},
      {"one channel moved is one move", ":News\n" + ch("B", 2) + ":Sport\n" + ch("C", 3) + ch("D", 4) + ch("A", 1),
       {"moved 2 6 S19.2E-1-1101-1"}},
      {"a moved group moves its channels", ":Sport\n" + ch("C", 3) + ch("D", 4) + ":News\n" + ch("A", 1) + ch("B", 2),
       {"moved 5 2 S19.2E-1-1101-3", "moved 6 3 S19.2E-1-1101-4"}},
      {"groups added and removed", ":News\n" + ch("A", 1) + ch("B", 2) + ":Weather\n:Sports\n" + ch("C", 3) + ch("D", 4),
       {"group-added 0 4 Weather", "group-added 0 5 Sports", "group-removed 4 0 Sport"}},
  };
  for (const Case& c : cases) EXPECT_EQ(differences(base, c.after), c.expected) << c.what;
}

// Of several channels with one ID the n-th matches the n-th; lines VDR
// refuses are no channels.
TEST(CompareLists, DuplicatesAndRefusedLines) {
  // A pairs with A and A2 with A3, which gives a change of name. A4 has no partner left and counts
  // as added.
  EXPECT_EQ(differences(ch("A", 1) + ch("A2", 1), ch("A", 1) + ch("A3", 1) + ch("A4", 1)),
            (Lines{"changed 2 2 S19.2E-1-1101-1 Name", "added 0 3 S19.2E-1-1101-1"}));
  EXPECT_EQ(differences(ch("A", 1) + "garbage\n", "rubbish\n" + ch("A", 1)), Lines{});
}

// A real list and the same list after known edits: exactly those edits.
TEST(CompareLists, ARealListAfterKnownEdits) {
  const std::string path = SENDORA_CORPUS_DIR "/vdr-sample-sat.conf";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << "no corpus list";
  std::string bytes;
  ASSERT_TRUE(readWholeFile(path, bytes));
  Document doc;
  ASSERT_TRUE(loadChannelText(doc, bytes));
  std::vector<Node*> channels;
  doc.forEach([&](Node& n) {
    // Groups and lines kept only as verbatim text have no channel ID to compare, so the edits
    // below pick from real channels.
    if (!n.isGroup() && !n.rec.onlyVerbatim()) channels.push_back(&n);
  });
  // The edits use indexes up to 10, so a shorter list has to stop the test here.
  ASSERT_GE(channels.size(), 20u);
  // VDR writes no RID of 0.
  const auto id = [](const Node* n) {
    const std::string full = channelId(n->rec);
    // With a RID of 0 the full ID ends in "-0". Cutting these two characters gives the form the
    // comparison reports.
    return n->rec.rid() == "0" ? full.substr(0, full.size() - 2) : full;
  };
  // The IDs are copied as strings before any edit, because channels[7] must not be used once its
  // node has been removed.
  const std::string renamed = id(channels[3]);
  const std::string gone = id(channels[7]);
  const std::string moved = id(channels[10]);
  doc.setField(channels[3], Field::Name, "Renamed");
  doc.remove(channels[7]);
  doc.move(channels[10], nullptr, 0);
  doc.newGroup("Fresh", nullptr);
  // The edited tree is written out and read again, so that both sides of the comparison are lists
  // as loaded. The original comes from the untouched bytes, not from doc.
  Document edited;
  loadChannelText(edited, formatDocument(doc));
  Document original;
  loadChannelText(original, bytes);

  std::vector<std::string> got;
  // Only the new group has no ID here, and as an added group it has an after node to take the text
  // from.
  for (const ListDifference& d : compareLists(original, edited))
    got.push_back(std::string(listChangeName(d.change)) + " " + (d.id.empty() ? d.after->text : d.id));
  EXPECT_EQ(got, (Lines{"moved " + moved, "changed " + renamed, "group-added Fresh", "removed " + gone}));
}

}  // namespace
}  // namespace sendora
