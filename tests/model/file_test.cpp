// SPDX-License-Identifier: GPL-2.0-or-later
// Whole files: any bytes load, saving writes CR LF lines, and a save either
// replaces the file completely or leaves it alone.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/document.h"
#include "model/textio.h"
#include "model/undo.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::shape;
using test::TempDir;
using test::writeFile;

// The hash of a file's bytes is the same however they are cut into the
// pieces a save writes, across the blocks it is taken in, and tells apart
// bytes that differ in one place or in their length.
TEST(ContentHashTest, SameBytesSameHashHoweverCut) {
  std::string bytes;
  for (size_t i = 0; bytes.size() < 300000; ++i) bytes += "line " + std::to_string(i * 7919 % 100003) + "\n";
  const size_t whole = hashBytes(bytes);
  for (size_t piece : {size_t(1000), size_t(65536), size_t(65537), size_t(100000), bytes.size()}) {
    ContentHash hash;
    for (size_t at = 0; at < bytes.size(); at += piece) hash.add(std::string_view(bytes).substr(at, piece));
    EXPECT_EQ(hash.value(), whole) << piece;
  }
  std::string changed = bytes;
  changed[200000] ^= 1;
  EXPECT_NE(hashBytes(changed), whole);
  EXPECT_NE(hashBytes(std::string_view(bytes).substr(0, 65536)), hashBytes(std::string_view(bytes).substr(0, 65537)));
  EXPECT_NE(hashBytes(std::string_view(bytes).substr(0, 65536)), hashBytes(std::string_view(bytes).substr(0, 131072)));
}

const std::string kLine = "A;P:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0";
const std::string kLine2 = "B:410:M64:C:6900:101:102:104:0:28106:0:0:0";

TEST(SplitLines, EveryKindOfLineEnd) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(splitLines("a\nb\r\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(splitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(splitLines("a\r\rb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(splitLines("\n"), (Lines{""}));
  EXPECT_TRUE(splitLines("").empty());
  EXPECT_EQ(splitLines(" a \n"), (Lines{" a "}));  // not trimmed
}

// A list read in pieces is cut where a line begins: wherever the search
// starts, the lines on both sides of the cut are the lines of the whole
// (the cut splits no CR LF and no line).
TEST(SplitLines, CutWhereALineBegins) {
  for (std::string_view bytes : {"a\r\nbc\rd\n\r\n\r\re\n", "\r\n\r\n", "x", "\r", "\n\n", "ab\r\r\n\n", ""}) {
    const std::vector<std::string_view> whole = splitLines(bytes);
    for (size_t from = 0; from <= bytes.size(); ++from) {
      SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(bytes)) << " from " << from);
      const size_t cut = lineStartFrom(bytes, from);
      ASSERT_GE(cut, from);
      ASSERT_LE(cut, bytes.size());
      std::vector<std::string_view> joined = splitLines(bytes.substr(0, cut));
      for (std::string_view line : splitLines(bytes.substr(cut))) joined.push_back(line);
      EXPECT_EQ(joined, whole);
    }
  }
}

// A list nobody changed is written back as read: every line with the line
// end of the first line (LF where it has none, and where CR alone ends it:
// VDR splits at LF only), blank and padded lines where they stood, and no
// line end after the last line when the file had none.
TEST(LoadText, UnchangedLinesAreWrittenAsRead) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string written;
  };
  const std::string padded = "\r\n  \t\n  " + kLine + " \t\n\n\t:G\n\n" + kLine2 + "\x01\n   ";
  const Case cases[] = {
      {"LF", kLine + "\n:G\n" + kLine2 + "\n", kLine + "\n:G\n" + kLine2 + "\n"},
      {"CR LF", kLine + "\r\n:G\r\n" + kLine2 + "\r\n", kLine + "\r\n:G\r\n" + kLine2 + "\r\n"},
      {"CR LF first, then LF", kLine + "\r\n:G\n" + kLine2 + "\n", kLine + "\r\n:G\r\n" + kLine2 + "\r\n"},
      {"LF first, then CR LF", kLine + "\n:G\r\n" + kLine2 + "\r\n", kLine + "\n:G\n" + kLine2 + "\n"},
      {"CR only", kLine + "\r:G\r" + kLine2 + "\r", kLine + "\n:G\n" + kLine2 + "\n"},
      {"no final line end", kLine + "\r\n:G\r\n" + kLine2, kLine + "\r\n:G\r\n" + kLine2},
      {"blank and padded lines", padded,
       "\r\n  \t\r\n  " + kLine + " \t\r\n\r\n\t:G\r\n\r\n" + kLine2 + "\x01\r\n   "},
      {"NUL bytes at the ends", std::string("\0", 1) + kLine + "\n:G\n" + kLine2 + std::string("\0\0", 2),
       std::string("\0", 1) + kLine + "\n:G\n" + kLine2 + std::string("\0\0", 2)},
      {"a group mark with a blank", ":@2 \n" + kLine + "\n", ":@2 \n" + kLine + "\n"},
      {"blank lines only", " \n\n\t", " \n\n\t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The lines as read are the document's own: the text read from may go.
    Document doc;
    std::string read = c.bytes;
    loadChannelText(doc, read);
    std::fill(read.begin(), read.end(), 'x');
    std::string listed = c.bytes;
    Document fromLines;
    addListLines(fromLines, splitLines(listed));
    std::fill(listed.begin(), listed.end(), 'x');
    EXPECT_EQ(formatDocument(doc, false), c.written);
    // Lines given one by one are read as a file of those lines, each ended by LF.
    std::string joined;
    for (std::string_view line : splitLines(c.bytes)) (joined += line) += '\n';
    Document expected;
    loadChannelText(expected, joined);
    EXPECT_EQ(formatDocument(fromLines, false), formatDocument(expected, false));
  }

  // The older form writes every channel anew; groups and blank lines stay.
  Document doc;
  loadChannelText(doc, padded);
  EXPECT_EQ(shape(doc), "A G[B]");
  EXPECT_EQ(formatDocument(doc, true), "\r\n  \t\r\nA;P:11836:hC34:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0\r\n\r\n\t:G\r\n\r\n" +
                                           kLine2 + "\r\n   ");

  // A list with no line end and a new one get LF; a second file opened into
  // the list keeps the list's line end, and the line without an end before
  // it gets one; closing the list forgets it all.
  Document one;
  loadChannelText(one, kLine);
  EXPECT_EQ(formatDocument(one, false), kLine);
  Document crlf;
  loadChannelText(crlf, kLine + "\r\n \r\n" + kLine2);
  loadChannelText(crlf, kLine2 + "\n");
  EXPECT_EQ(formatDocument(crlf, false), kLine + "\r\n \r\n" + kLine2 + "\r\n" + kLine2 + "\r\n");
  crlf.clear();
  crlf.newGroup("G", nullptr);
  EXPECT_EQ(formatDocument(crlf, false), ":G\n");
}

// Only a line someone changed is written anew; a change taken back, or one
// that leaves the line reading the same, gives the line back as read. The
// line without an end gets one once another line follows it.
TEST(LoadText, OnlyChangedLinesAreWrittenAnew) {
  const std::string bytes = ":@2 \n  " + kLine + "\n\n" + kLine2;
  Document doc;
  UndoHistory& history = doc.enableUndo();
  loadChannelText(doc, bytes);
  ASSERT_EQ(shape(doc), "@2[A,B]");
  Node* group = doc.topLevel()[0].get();
  Node* a = group->children()[0].get();
  Node* b = group->children()[1].get();

  history.beginStep("edit");
  doc.setField(a, Field::Sid, "28107");
  history.endStep();
  EXPECT_EQ(formatDocument(doc, false),
            ":@2 \nA;P:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28107:1:1101:0\n\n" + kLine2);
  history.undo();
  EXPECT_EQ(formatDocument(doc, false), bytes);

  history.beginStep("rename");
  doc.setText(group, "@2 News");
  history.endStep();
  EXPECT_EQ(formatDocument(doc, false), ":@2 News\n  " + kLine + "\n\n" + kLine2);
  history.undo();

  history.beginStep("move");
  doc.move(b, group, 0);
  history.endStep();
  EXPECT_EQ(formatDocument(doc, false), ":@2 \n\n" + kLine2 + "\n  " + kLine + "\n");
  history.undo();
  EXPECT_EQ(formatDocument(doc, false), bytes);

  // A second file appended, blank lines after its end: undone, the list is
  // the first file again, without a line end after its last line.
  history.beginStep("append");
  loadChannelText(doc, kLine + "\n \n\t");
  history.endStep();
  EXPECT_EQ(formatDocument(doc, false), bytes + "\n" + kLine + "\n \n\t");
  history.undo();
  EXPECT_EQ(formatDocument(doc, false), bytes);
  history.redo();
  EXPECT_EQ(formatDocument(doc, false), bytes + "\n" + kLine + "\n \n\t");

  // Blank lines alone appended are a step too.
  history.beginStep("append blanks");
  loadChannelText(doc, " \n");
  history.endStep();
  const std::string blanks = formatDocument(doc, false);
  EXPECT_EQ(blanks, bytes + "\n" + kLine + "\n \n\t\n \n");
  history.undo();
  history.redo();
  EXPECT_EQ(formatDocument(doc, false), blanks);
}

TEST(LoadText, OddBytesAreKept) {
  // A NUL inside a name, Latin-1 and UTF-8 bytes, a megabyte name.
  const std::string nul("N\0X", 3);
  const std::string big(3 * 1024 * 1024, 'x');
  const std::string text = nul + ":1:M64:C:6900:101:102:0:0:1:1:1:0\n"
                           "M\xd6" "D \xc3\xa4:1:M64:C:6900:101:102:0:0:2:1:1:0\n" +
                           big + ":1:M64:C:6900:101:102:0:0:3:1:1:0\n:" + big + "\n";
  Document doc;
  loadChannelText(doc, text);
  ASSERT_EQ(doc.nodeCount(), 4u);
  // VDR ends a line at a NUL and refuses "N": the line is kept as read.
  EXPECT_TRUE(doc.topLevel()[0]->rec.onlyVerbatim());
  EXPECT_EQ(doc.topLevel()[0]->text, nul + ":1:M64:C:6900:101:102:0:0:1:1:1:0");
  EXPECT_EQ(doc.topLevel()[1]->text, "M\xd6" "D \xc3\xa4");
  EXPECT_EQ(doc.topLevel()[2]->rec.name().size(), big.size());
  EXPECT_EQ(doc.topLevel()[3]->text, big);

  EXPECT_EQ(formatDocument(doc, false), text);
}

TEST(LoadText, BinaryGarbageLoadsAndSettles) {
  std::string bytes;
  unsigned x = 12345;
  for (int i = 0; i < 200000; ++i) {
    x = x * 1103515245u + 12345u;
    bytes += static_cast<char>((x >> 16) & 0xff);
  }
  // Sprinkle separators so that some lines have many fields.
  for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] = ':';
  Document doc;
  loadChannelText(doc, bytes);
  EXPECT_GT(doc.nodeCount(), 0u);
  const std::string first = formatDocument(doc, false);
  Document second;
  loadChannelText(second, first);
  const std::string again = formatDocument(second, false);
  Document third;
  loadChannelText(third, again);
  EXPECT_EQ(formatDocument(third, false), again);
}

// Runs work() in a child process that is the user uid with primary group
// gid and the given supplementary groups (the caller must be root); returns
// what work() returned, or "" when the child could not become that user.
std::string asOtherUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups,
                        const std::function<std::string()>& work) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "";
  const pid_t child = fork();
  if (child < 0) return "";
  if (child == 0) {
    close(pipeFds[0]);
    if (setgroups(groups.size(), groups.data()) != 0 || setgid(gid) != 0 || setuid(uid) != 0) _exit(2);
    const std::string report = work();
    (void)!write(pipeFds[1], report.data(), report.size());
    _exit(0);
  }
  close(pipeFds[1]);
  std::string report;
  char buf[512];
  for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) report.append(buf, size_t(n));
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
  return report;
}

// Ids that nobody on the machine has.
constexpr uid_t kOwner = 4190001, kSaver = 4190003;
constexpr gid_t kGroup = 4190002, kSaverGroup = 4190004;

TEST(LoadFile, ReadsAFileAndReportsWhatCannotBeRead) {
  TempDir dir;
  const std::string path = dir / "channels.conf";
  writeFile(path, kLine + "\n:G\n" + kLine2);
  Document doc;
  ASSERT_TRUE(loadChannelFile(doc, path));
  EXPECT_EQ(shape(doc), "A G[B]");

  // Nothing changes when the file cannot be read, and the message says why.
  // Devices, FIFOs and huge files are refused before a byte is read (a FIFO
  // without a writer would block, /dev/zero never ends).
  const std::string fifo = dir / "fifo.conf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dir / "huge.conf";
  writeFile(huge, "");
  ASSERT_EQ(truncate(huge.c_str(), off_t(kMaxFileSize) + 1), 0);  // sparse: takes no room
  struct Case {
    std::string path;
    std::string message;
  };
  std::vector<Case> bad = {
      {dir / "missing.conf", "Could not open " + dir / "missing.conf" + ": No such file or directory"},
      {dir.path().string(), "Could not open " + dir.path().string() + ": Is a directory"},
      {path + "/x.conf", "Could not open " + path + "/x.conf: Not a directory"},
      {"/dev/zero", "Could not open /dev/zero: not a regular file"},
      {fifo, "Could not open " + fifo + ": not a regular file"},
      {huge, "Could not open " + huge + ": larger than 1 GiB, which no channel list reaches"},
  };
  if (geteuid() == 0) {
    bad.push_back({"/proc/self/mem", "Could not read /proc/self/mem: Input/output error"});  // opens, reading fails
    // Root reads every file: someone else meets the locked one.
    const std::string locked = dir / "locked.conf";
    writeFile(locked, kLine);
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    ASSERT_EQ(chmod(locked.c_str(), 0600), 0);
    EXPECT_EQ(asOtherUser(kSaver, kSaverGroup, {},
                          [&] {
                            Document other;
                            return loadChannelFile(other, locked).message;
                          }),
              "Could not open " + locked + ": Permission denied");
  } else {
    const std::string locked = dir / "locked.conf";
    writeFile(locked, kLine);
    chmod(locked.c_str(), 0);
    bad.push_back({locked, "Could not open " + locked + ": Permission denied"});
  }
  doc.setModified(true);
  for (const Case& c : bad) {
    const Status st = loadChannelFile(doc, c.path);
    EXPECT_FALSE(st.ok) << c.path;
    EXPECT_EQ(st.message, c.message);
    EXPECT_EQ(shape(doc), "A G[B]");
    EXPECT_TRUE(doc.modified());
  }
}

TEST(SaveFile, BothFormsAndTheModifiedFlag) {
  TempDir dir;
  Document doc;
  loadChannelText(doc, "S:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0\n:G|1\n");
  doc.setText(doc.topLevel()[1].get(), "Group: one");
  doc.setModified(true);

  const std::string path = dir / "out.conf";
  ASSERT_TRUE(saveChannelFile(doc, path, false));
  EXPECT_EQ(readFile(path), "S:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0\n:Group| one\n");
  EXPECT_FALSE(doc.modified());

  // The older form clears the flag as well.
  doc.setModified(true);
  ASSERT_TRUE(saveChannelFile(doc, path, true));
  EXPECT_EQ(readFile(path), "S:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0\n:Group| one\n");
  EXPECT_FALSE(doc.modified());

  Document empty;
  ASSERT_TRUE(saveChannelFile(empty, path, false));
  EXPECT_EQ(readFile(path), "");
}

TEST(SaveFile, FollowsSymlinksAndKeepsPermissions) {
  TempDir dir;
  const std::string real = dir / "real.conf";
  const std::string link = dir / "channels.conf";
  writeFile(real, "old\n");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  fs::create_symlink("real.conf", link);

  Document doc;
  loadChannelText(doc, kLine + "\n");
  ASSERT_TRUE(saveChannelFile(doc, link, false));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real), kLine + "\n");
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file gets the usual permissions, not those of a temporary file.
  const std::string fresh = dir / "fresh.conf";
  const mode_t mask = umask(022);
  ASSERT_TRUE(saveChannelFile(doc, fresh, false));
  umask(mask);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // Only the two files and the link are left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(SaveFile, AFailedSaveChangesNothingAndSaysWhy) {
  TempDir dir;
  Document doc;
  loadChannelText(doc, kLine);
  doc.setModified(true);

  const std::string plain = dir / "plain.conf";
  writeFile(plain, "keep me\n");
  fs::create_directory(dir / "folder.conf");
  // A link to itself, and two links to each other.
  fs::create_symlink("loop.conf", dir / "loop.conf");
  fs::create_symlink("ping.conf", dir / "pong.conf");
  fs::create_symlink("pong.conf", dir / "ping.conf");
  struct Case {
    std::string target;
    const char* reason;
  };
  std::vector<Case> targets = {
      {dir / "plain.conf/out.conf", "Not a directory"},  // below a file, not a folder
      {dir / "folder.conf", "Is a directory"},
      {dir / "missing/out.conf", "No such file or directory"},
      {dir / "loop.conf", "Too many levels of symbolic links"},
      {dir / "ping.conf", "Too many levels of symbolic links"},
      {"/dev/full", "No space left on device"},
  };
  if (geteuid() != 0) {  // root writes into read-only folders
    fs::create_directory(dir / "ro");
    writeFile(dir / "ro/channels.conf", "keep me too\n");
    chmod((dir / "ro").c_str(), 0555);
    targets.push_back({dir / "ro/channels.conf", "Permission denied"});
  }
  for (const Case& c : targets) {
    const Status st = saveChannelFile(doc, c.target, false);
    EXPECT_FALSE(st.ok) << c.target;
    EXPECT_EQ(st.message, "Could not write " + c.target + ": " + c.reason);
    EXPECT_TRUE(doc.modified()) << c.target;
  }
  EXPECT_EQ(readFile(plain), "keep me\n");
  EXPECT_TRUE(fs::is_directory(dir / "folder.conf"));
  EXPECT_TRUE(fs::is_empty(dir / "folder.conf"));
  for (const char* link : {"loop.conf", "ping.conf", "pong.conf"}) EXPECT_TRUE(fs::is_symlink(dir / link)) << link;
  if (geteuid() != 0) {
    EXPECT_EQ(readFile(dir / "ro/channels.conf"), "keep me too\n");
  }
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
            geteuid() != 0 ? 6 : 5);
}

TEST(SaveFile, ADeviceIsWrittenIntoNeverReplaced) {
  Document doc;
  loadChannelText(doc, kLine);
  doc.setModified(true);
  ASSERT_TRUE(saveChannelFile(doc, "/dev/null", false));
  EXPECT_FALSE(doc.modified());
  struct stat st {};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// The save of a file in a shared folder by someone who may not give files
// away: the group is kept when the owner cannot be, and the save says so
// when neither can be kept.
TEST(SaveFile, KeepsTheGroupWhenTheOwnerCannotBeKept) {
  if (geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  // The file's owner and group, and the saving user with a primary group of their own.
  struct Case {
    const char* what;
    mode_t mode;
    bool inGroup;  // the saving user belongs to the file's group
    bool saved;
    gid_t group;   // the group afterwards
    bool notice;
  };
  const Case cases[] = {
      {"member of the group", 0660, true, true, kGroup, false},
      {"writes through the other bits", 0666, false, true, kSaverGroup, true},
      {"may not write the file", 0664, false, false, kGroup, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0777), 0);
    const std::string file = dir / "channels.conf";
    writeFile(file, "old\n");
    ASSERT_EQ(chown(file.c_str(), kOwner, kGroup), 0);
    ASSERT_EQ(chmod(file.c_str(), c.mode), 0);

    const std::string report =
        asOtherUser(kSaver, kSaverGroup, c.inGroup ? std::vector<gid_t>{kGroup} : std::vector<gid_t>{}, [&] {
          const Status st = writeFileAtomic(file, "new\n");
          return (st.ok ? "ok:" : "failed:") + st.message + st.notice.english();
        });
    ASSERT_NE(report, "") << "the child could not become the user";

    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_gid, c.group);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    if (c.saved) {
      EXPECT_EQ(report.rfind("ok:", 0), 0u) << report;
      EXPECT_EQ(readFile(file), "new\n");
      EXPECT_EQ(st.st_uid, kSaver);
    } else {
      EXPECT_EQ(report, "failed:Could not write " + file + ": Permission denied");
      EXPECT_EQ(readFile(file), "old\n");
      EXPECT_EQ(st.st_uid, kOwner);
    }
    if (c.notice) {
      EXPECT_EQ(report, "ok:The owner (4190001) and the group (4190002) of " + file +
                            " could not be kept: Operation not permitted. It now belongs to 4190003:4190004.");
    } else if (c.saved) {
      EXPECT_EQ(report, "ok:");
    }
  }
}

}  // namespace
}  // namespace sendora
