// Whole files: any bytes load, saving writes CR LF lines, and a save either
// replaces the file completely or leaves it alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/channel_file.h"
#include "model/channel_line.h"
#include "model/document.h"
#include "model/textio.h"
#include "tests/model/helpers.h"

namespace snd {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::Shape;
using test::TempDir;
using test::WriteFile;

const std::string kLine = "A;P:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0";
const std::string kLine2 = "B:410:M64:C:6900:101:102:104:0:28106:0:0:0";

TEST(SplitLines, EveryKindOfLineEnd) {
  using Lines = std::vector<std::string_view>;
  EXPECT_EQ(SplitLines("a\nb\r\nc\rd"), (Lines{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("a\n\nb\n"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("a\r\rb"), (Lines{"a", "", "b"}));
  EXPECT_EQ(SplitLines("\n"), (Lines{""}));
  EXPECT_TRUE(SplitLines("").empty());
  EXPECT_EQ(SplitLines(" a \n"), (Lines{" a "}));  // not trimmed
}

// A list is written with the line end of its first line, in both forms; LF
// where it has none, and where CR alone ends it (VDR splits at LF only).
TEST(LoadText, LineEndsBlanksAndTrimming) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* end;
  };
  const Case cases[] = {
      {"LF", kLine + "\n:G\n" + kLine2 + "\n", "\n"},
      {"CR LF", kLine + "\r\n:G\r\n" + kLine2 + "\r\n", "\r\n"},
      {"CR LF first, then LF", kLine + "\r\n:G\n" + kLine2 + "\n", "\r\n"},
      {"LF first, then CR LF", kLine + "\n:G\r\n" + kLine2 + "\r\n", "\n"},
      {"CR only", kLine + "\r:G\r" + kLine2 + "\r", "\n"},
      {"no final line end", kLine + "\r\n:G\r\n" + kLine2, "\r\n"},
      {"blank and padded lines", "\r\n  \t\n  " + kLine + " \t\n\n\t:G\n\n" + kLine2 + "\x01\n   ", "\r\n"},
      {"NUL bytes at the ends", std::string("\0", 1) + kLine + "\n:G\n" + kLine2 + std::string("\0\0", 2), "\n"},
  };
  for (const Case& c : cases) {
    Document doc;
    LoadChannelText(doc, c.bytes);
    EXPECT_EQ(Shape(doc), "A G[B]") << c.what;
    const std::string end = c.end;
    EXPECT_EQ(FormatDocument(doc, false), kLine + end + ":G" + end + kLine2 + end) << c.what;
    EXPECT_EQ(FormatDocument(doc, true),
              "A;P:11836:hC34:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0" + end + ":G" + end + kLine2 + end)
        << c.what;
  }

  // A list with no line end and a new one get LF; a second file opened into
  // the list keeps the list's line end; closing the list forgets it.
  Document doc;
  LoadChannelText(doc, kLine);
  EXPECT_EQ(FormatDocument(doc, false), kLine + "\n");
  Document crlf;
  LoadChannelText(crlf, kLine + "\r\n");
  LoadChannelText(crlf, kLine2 + "\n");
  EXPECT_EQ(FormatDocument(crlf, false), kLine + "\r\n" + kLine2 + "\r\n");
  crlf.Clear();
  crlf.NewGroup("G", nullptr);
  EXPECT_EQ(FormatDocument(crlf, false), ":G\n");
}

TEST(LoadText, OddBytesAreKept) {
  // A NUL inside a name, Latin-1 and UTF-8 bytes, a megabyte name.
  const std::string nul("N\0X", 3);
  const std::string big(3 * 1024 * 1024, 'x');
  const std::string text = nul + ":1:M64:C:6900:101:102:0:0:1:1:1:0\n"
                           "M\xd6" "D \xc3\xa4:1:M64:C:6900:101:102:0:0:2:1:1:0\n" +
                           big + ":1:M64:C:6900:101:102:0:0:3:1:1:0\n:" + big + "\n";
  Document doc;
  LoadChannelText(doc, text);
  ASSERT_EQ(doc.NodeCount(), 4u);
  EXPECT_EQ(doc.TopLevel()[0]->Rec.Name, nul);
  EXPECT_EQ(doc.TopLevel()[1]->Text, "M\xd6" "D \xc3\xa4");
  EXPECT_EQ(doc.TopLevel()[2]->Rec.Name.size(), big.size());
  EXPECT_EQ(doc.TopLevel()[3]->Text, big);

  EXPECT_EQ(FormatDocument(doc, false), text);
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
  LoadChannelText(doc, bytes);
  EXPECT_GT(doc.NodeCount(), 0u);
  const std::string first = FormatDocument(doc, false);
  Document second;
  LoadChannelText(second, first);
  const std::string again = FormatDocument(second, false);
  Document third;
  LoadChannelText(third, again);
  EXPECT_EQ(FormatDocument(third, false), again);
}

TEST(LoadFile, ReadsAFileAndReportsWhatCannotBeRead) {
  TempDir dir;
  const std::string path = dir / "channels.conf";
  WriteFile(path, kLine + "\n:G\n" + kLine2);
  Document doc;
  ASSERT_TRUE(LoadChannelFile(doc, path));
  EXPECT_EQ(Shape(doc), "A G[B]");

  // Nothing changes when the file cannot be read.
  doc.SetModified(true);
  std::vector<std::string> bad = {dir / "missing.conf", dir.path().string(), dir / "no/such/dir.conf"};
  if (geteuid() == 0) {
    bad.push_back("/proc/self/mem");  // opens, but reading it fails
  } else {
    const std::string locked = dir / "locked.conf";
    WriteFile(locked, kLine);
    chmod(locked.c_str(), 0);
    bad.push_back(locked);
  }
  for (const std::string& p : bad) {
    const Status st = LoadChannelFile(doc, p);
    EXPECT_FALSE(st.ok) << p;
    EXPECT_EQ(st.message, "Could not open " + p);
    EXPECT_EQ(Shape(doc), "A G[B]");
    EXPECT_TRUE(doc.Modified());
  }
}

TEST(SaveFile, BothFormsAndTheModifiedFlag) {
  TempDir dir;
  Document doc;
  LoadChannelText(doc, "S:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0\n:G|1\n");
  doc.SetText(doc.TopLevel()[1].get(), "Group: one");
  doc.SetModified(true);

  const std::string path = dir / "out.conf";
  ASSERT_TRUE(SaveChannelFile(doc, path, false));
  EXPECT_EQ(ReadFile(path), "S:11836:hS0:S19.2E:27500:101:102:0:0:1:1:1:0\n:Group| one\n");
  EXPECT_FALSE(doc.Modified());

  // The older form clears the flag as well.
  doc.SetModified(true);
  ASSERT_TRUE(SaveChannelFile(doc, path, true));
  EXPECT_EQ(ReadFile(path), "S:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0\n:Group| one\n");
  EXPECT_FALSE(doc.Modified());

  Document empty;
  ASSERT_TRUE(SaveChannelFile(empty, path, false));
  EXPECT_EQ(ReadFile(path), "");
}

TEST(SaveFile, FollowsSymlinksAndKeepsPermissions) {
  TempDir dir;
  const std::string real = dir / "real.conf";
  const std::string link = dir / "channels.conf";
  WriteFile(real, "old\n");
  ASSERT_EQ(chmod(real.c_str(), 0640), 0);
  fs::create_symlink("real.conf", link);

  Document doc;
  LoadChannelText(doc, kLine);
  ASSERT_TRUE(SaveChannelFile(doc, link, false));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real), kLine + "\n");
  struct stat st {};
  ASSERT_EQ(stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // A new file gets the usual permissions, not those of a temporary file.
  const std::string fresh = dir / "fresh.conf";
  const mode_t mask = umask(022);
  ASSERT_TRUE(SaveChannelFile(doc, fresh, false));
  umask(mask);
  ASSERT_EQ(stat(fresh.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  // Only the two files and the link are left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
}

TEST(SaveFile, AFailedSaveChangesNothing) {
  TempDir dir;
  Document doc;
  LoadChannelText(doc, kLine);
  doc.SetModified(true);

  const std::string plain = dir / "plain.conf";
  WriteFile(plain, "keep me\n");
  fs::create_directory(dir / "folder.conf");
  std::vector<std::string> targets = {
      dir / "plain.conf/out.conf",  // below a file, not a folder
      dir / "folder.conf",          // a folder in the way
      dir / "missing/out.conf",
  };
  if (geteuid() != 0) {  // root writes into read-only folders
    fs::create_directory(dir / "ro");
    WriteFile(dir / "ro/channels.conf", "keep me too\n");
    chmod((dir / "ro").c_str(), 0555);
    targets.push_back(dir / "ro/channels.conf");
  }
  for (const std::string& target : targets) {
    const Status st = SaveChannelFile(doc, target, false);
    EXPECT_FALSE(st.ok) << target;
    EXPECT_NE(st.message.find(target), std::string::npos) << st.message;
    EXPECT_TRUE(doc.Modified()) << target;
  }
  EXPECT_EQ(ReadFile(plain), "keep me\n");
  EXPECT_TRUE(fs::is_directory(dir / "folder.conf"));
  EXPECT_TRUE(fs::is_empty(dir / "folder.conf"));
  if (geteuid() != 0) {
    EXPECT_EQ(ReadFile(dir / "ro/channels.conf"), "keep me too\n");
  }
  // No temporary file is left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()),
            geteuid() != 0 ? 3 : 2);
}

}  // namespace
}  // namespace snd
