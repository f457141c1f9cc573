// SPDX-License-Identifier: GPL-2.0-or-later
// A large list is read, written and checked on several threads: each pass
// must give what the same pass gives line by line, or on one thread.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/io/textio.h"
#include "model/vdr/vdr_check.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

// 40,000 lines (enough for four threads): groups every 37 lines (some with
// an "@n" mark), kept lines, and channels the reader changes on the way in
// ("|" in names, a lower-case source, blank PID entries, unknown letters,
// eleven fields). Channels 9,971, 19,941 and 29,911 repeat the ID of the
// first one, so that duplicates lie in other threads' slices of the list.
std::string largeList() {
  std::string text;
  for (size_t i = 0; i < 40000; ++i) {
    const std::string n = std::to_string(i);
    if (i % 37 == 0) {
      text += (i % 74 == 0) ? ":@" + n + " Group " + n : ":Group " + n;
    } else if (i % 101 == 0) {
      text += i % 202 == 0 ? "# kept " + n : "x";
    } else {
      const std::string sid = i % 9970 == 1 ? "1" : n;
      switch (i % 5) {
        case 0: text += "Chan " + n + ",C" + n + ";Prov:11836:HC34M2S0:S19.2E:27500:101:102=deu,103:104:0:" + sid + ":1:1101:0"; break;
        case 1: text += "A|B " + n + ";P|Q:11836:vC23M5O35P0S1:s19.2e:27500:0:,,102;106:0:1702:" + sid + ":1:1102:0"; break;
        case 2: text += "Kabel " + n + ":330000:C0M256Z7:C:6900:201+202:203=eng:0:0:" + sid + ":61441:1001:0"; break;
        case 3: text += "Terr " + n + ":618000:B8C23D12G4M16T8Y0:T:27500:301:302:0:0:" + sid + ":8468"; break;
        default: text += "Radio " + n + ":12188:hC34:S19.2E:27500:0:401=deu@3:0:0:" + sid + ":1:1103:0:extra:" + n;
      }
    }
    text += '\n';
  }
  return text;
}

// 30,000 lines: channels before any group, then a group far larger than
// the pieces a large list is read and written in.
std::string oneLargeGroup() {
  std::string text;
  for (size_t i = 0; i < 30000; ++i) {
    const std::string n = std::to_string(i);
    text += i == 700 ? ":One group" : "Chan " + n + ";Prov:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:" + n + ":1:1101:0";
    text += '\n';
  }
  return text;
}

// The large list with CR LF line ends, a blank line after every 50th and
// blanks after some: the pieces it is read in are cut inside CR LF too.
std::string withCrLfAndBlankLines(const std::string& list) {
  std::string text;
  size_t n = 0;
  for (std::string_view line : splitLines(list)) {
    text.append(line).append(n % 7 == 0 ? " \t\r\n" : "\r\n");
    if (++n % 50 == 0) text += "  \r\n";
  }
  return text;
}

// Every node is the line it was read from; written unchanged, the list is
// the file as read, and in the older form only its channels are new.
TEST(LargeList, ReadAndWrittenAsLineByLine) {
  for (const std::string& text : {largeList(), oneLargeGroup(), withCrLfAndBlankLines(largeList())}) {
    SCOPED_TRACE(text.substr(0, 40));
    Document doc;
    ASSERT_TRUE(loadChannelText(doc, text));
    const std::string end = text.find('\r') == std::string::npos ? "\n" : "\r\n";
    std::vector<const Node*> nodes;
    doc.forEach([&](const Node& n) { nodes.push_back(&n); });
    std::string older;
    const Node* group = nullptr;
    size_t i = 0;
    for (std::string_view raw : splitLines(text)) {
      const std::string_view line = trimLine(raw);
      if (line.empty()) {
        older.append(raw).append(end);
        continue;
      }
      ASSERT_LT(i, nodes.size());
      SCOPED_TRACE(line);
      const Node* node = nodes[i++];
      if (line[0] == ':') {
        ASSERT_TRUE(node->isGroup());
        EXPECT_EQ(node->text, groupTextOf(line));
        EXPECT_EQ(node->parent, nullptr);
        group = node;
        older.append(raw);
      } else {
        const ChannelRecord rec = parseChannelLine(line);
        ChannelRecord got = node->rec;
        got.number = 0;
        ASSERT_EQ(got, rec);
        ASSERT_EQ(node->parent, group);
        older += rec.onlyVerbatim() ? std::string(raw) : formatChannelLine(rec, LineForm::BeforeVdr17);
      }
      older += end;
    }
    ASSERT_EQ(i, nodes.size());
    // Whole texts of megabytes: compared without printing them.
    EXPECT_TRUE(formatDocument(doc) == text);
    EXPECT_TRUE(formatDocument(doc, LineForm::BeforeVdr17) == older);
  }
}

// A file is read in pieces of its bytes, each beginning where a line
// begins: lines longer than a piece (one of 200 KB that is kept as read,
// one channel with a long name), lone CRs for line ends, and no end after
// the last line read as the same lines read one by one.
TEST(LargeList, ReadInPiecesOfBytesAsLineByLine) {
  const std::string list = largeList();
  std::string crOnly = list;
  for (char& c : crOnly)
    if (c == '\n') c = '\r';
  const size_t middle = list.find('\n', list.size() / 2) + 1;
  std::string longLines = list.substr(0, middle) + std::string(200000, 'x') + "\n" + std::string(150000, 'N') +
                          ";P:11836:HC34M2S0:S19.2E:27500:101:102:104:0:9:1:1101:0\r\n" + list.substr(middle);
  longLines.pop_back();  // no end after the last line
  for (const std::string& text : {crOnly, longLines}) {
    SCOPED_TRACE(text.substr(0, 40));
    Document doc;
    ASSERT_TRUE(loadChannelText(doc, text));
    Document oneByOne;
    addListLines(oneByOne, splitLines(text));
    oneByOne.renumber();
    ASSERT_EQ(doc.nodeCount(), oneByOne.nodeCount());
    EXPECT_EQ(doc.topLevel().size(), oneByOne.topLevel().size());
    std::string lineByLine = formatDocument(oneByOne);
    if (text.back() != '\r') lineByLine.pop_back();  // the file's last line has no end
    EXPECT_TRUE(formatDocument(doc) == lineByLine);
  }
}

// A large list goes to the file a piece at a time: the file holds the
// whole text, and the stamp of the save is that of the file read back, so
// the window can tell later whether another program changed it.
TEST(LargeList, SavedInPieces) {
  Document doc;
  ASSERT_TRUE(loadChannelText(doc, largeList()));
  test::TempDir dir;
  const std::string path = dir / "large.conf";
  doc.setModified(true);
  FileStamp written;
  ASSERT_TRUE(saveChannelFile(doc, path, LineForm::Current, &written));
  EXPECT_FALSE(doc.modified());
  std::string bytes;
  FileStamp read;
  ASSERT_TRUE(readWholeFile(path, bytes, &read));
  EXPECT_EQ(bytes, formatDocument(doc));
  EXPECT_TRUE(written.sameContent(read));

  doc.setModified(true);
  const Status full = saveChannelFile(doc, "/dev/full");
  EXPECT_EQ(full.message, "Could not write /dev/full: No space left on device");
  EXPECT_TRUE(doc.modified());
}

TEST(LargeList, CheckedAsOnOneThread) {
  Document doc;
  ASSERT_TRUE(loadChannelText(doc, largeList()));
  const std::vector<VdrProblem> many = checkForVdr(doc);
  const std::vector<VdrProblem> one = checkForVdr(doc, 1);
  ASSERT_EQ(many.size(), one.size());
  size_t duplicates = 0;
  for (size_t i = 0; i < one.size(); ++i) {
    EXPECT_EQ(many[i].node, one[i].node);
    EXPECT_EQ(many[i].line, one[i].line);
    EXPECT_EQ(many[i].kind, one[i].kind);
    EXPECT_EQ(many[i].reason.english(), one[i].reason.english());
    duplicates += one[i].kind == VdrProblemKind::Deleted;
  }
  EXPECT_GE(duplicates, 3u);  // the repeated IDs were seen across the threads' slices
}

}  // namespace
}  // namespace sendora
