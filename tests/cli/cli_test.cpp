// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli convert and table: results, exit codes and messages, and that
// a failing command leaves the output file alone.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "cli/commands.h"
#include "model/version.h"

namespace sendora::cli {
namespace {

namespace fs = std::filesystem;

// The tests below rely on what this list holds: convert changes nothing in it, and table shows
// seven nodes.
const std::string kMixed = std::string(SENDORA_FIXTURES_DIR) + "/mixed.conf";

struct Result {
  int status;
  std::string out, err;
};

// Runs a command inside the test process; args begin with the command's name, not the program's.
Result runCli(const Args& args) {
  std::ostringstream out, err;
  const int status = dispatch(args, out, err);
  return {status, out.str(), err.str()};
}

// A file that cannot be opened gives an empty text, so comparing with "precious\n" also proves
// that the file is still there.
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

class CliTest : public CliFixture {};

// Expects text with LF alone: a line that already ends in CR LF would get a second CR.
std::string withCrLf(const std::string& text) {
  std::string s;
  for (char c : text) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return s;
}

TEST_F(CliTest, ConvertWritesBothForms) {
  const std::string out = path("out.conf");
  Result r = runCli({"convert", kMixed, out});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Nothing of this list needs changing, its LF line ends included; CR LF stays CR LF.
  EXPECT_EQ(readFile(out), readFile(kMixed));
  const std::string crlf = path("crlf.conf");
  std::ofstream(crlf, std::ios::binary) << withCrLf(readFile(kMixed));
  r = runCli({"convert", crlf, out});
  // Comparing every byte shows that the line ends of the input are kept and that the earlier
  // contents of out are fully replaced.
  EXPECT_EQ(readFile(out), withCrLf(readFile(kMixed)));

  r = runCli({"convert", "--old", kMixed, out});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string older = readFile(out);
  EXPECT_NE(older.find("Before Group;Prov:11836:hC34:S19.2E:"), std::string::npos) << older;
  EXPECT_NE(older.find(":12544:vC23:S19.2E:"), std::string::npos);
  EXPECT_NE(older.find("T2:538000:B8T32G16:T:"), std::string::npos);
  // The line ends on both sides make this a whole line: what cannot be read as a channel is
  // carried into the older form unchanged.
  EXPECT_NE(older.find("\ngarbage line\n"), std::string::npos);
  EXPECT_NE(older.find(":IPTV|S1P0|UDP|239.0.2.60|8208:P:"), std::string::npos);
}

// convert of a list nobody edits gives the file back byte for byte: the
// real lists and the fixtures, in whatever shape their lines are.
TEST_F(CliTest, ConvertGivesEveryListBackByteForByte) {
  std::vector<fs::path> lists;
  std::error_code ec;
  for (const char* dir : {SENDORA_CORPUS_DIR, SENDORA_FIXTURES_DIR})
    for (const auto& entry : fs::recursive_directory_iterator(dir, ec))
      // The fuzzers' finds mix line ends: written with one, they are not the file.
      if (entry.path().extension() == ".conf" && entry.path().filename().string().rfind("fuzz-", 0) != 0)
        lists.push_back(entry.path());
  // Blank lines, padding, a group mark with a blank, CR LF and no end
  // after the last line.
  const std::string odd = path("odd.conf");
  std::ofstream(odd, std::ios::binary) << ":@2 \r\n\r\n  A:11836:h:S19.2E:27500:101:102:0:0:1:1:1:0 \r\n \r\n"
                                          "B:11836:hC23E35M8:S19.2E:27500:101:102:0:0:2:1:1:0";
  lists.push_back(odd);
  const std::string out = path("out.conf");
  for (const fs::path& list : lists) {
    SCOPED_TRACE(list.string());
    const Result r = runCli({"convert", list.string(), out});
    // A few fixtures hold lines VDR refuses: convert says so and still writes.
    if (r.status != 0) {
      EXPECT_NE(r.err, "");
    }
    EXPECT_TRUE(readFile(out) == readFile(list.string()));
  }
}

TEST_F(CliTest, ExitCodesAndMessages) {
  struct Case {
    Args args;
    int status;
  };
  // Wrong arguments give status 2 with the message on the error stream alone, so a script reading
  // the output sees nothing.
  const Case usage[] = {
      {{}, 2},
      {{"frobnicate"}, 2},
      {{"convert"}, 2},
      {{"convert", kMixed}, 2},
      {{"convert", kMixed, "a", "b"}, 2},
      {{"convert", kMixed, path("x.conf"), "--older"}, 2},
      {{"table"}, 2},
      {{"table", kMixed, kMixed}, 2},
      {{"table", "-x", kMixed}, 2},
  };
  for (const Case& c : usage) {
    const Result r = runCli(c.args);
    EXPECT_EQ(r.status, c.status) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_NE(r.err, "");
    EXPECT_EQ(r.out, "");
  }
  // The case with the unknown option "--older" names this file; it must be refused before anything
  // is written.
  EXPECT_FALSE(fs::exists(path("x.conf")));

  // Help that was asked for goes to the output with status 0, unlike the usage message after a
  // mistake.
  const Result help = runCli({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("convert IN OUT [--old]"), std::string::npos);
  EXPECT_NE(help.out.find("table IN"), std::string::npos);
  const Result version = runCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("sendora-cli ") + kVersion + "\n");

  const std::string missing = path("missing.conf");
  // The input is the second argument in each case, for convert and table alike, which is why the
  // loop can take args[1] for the expected message.
  const struct {
    Args args;
    const char* reason;
  } unreadable[] = {
      {{"convert", missing, path("out.conf")}, "No such file or directory"},
      {{"table", missing}, "No such file or directory"},
      {{"table", m_dir.string()}, "Is a directory"},
      {{"convert", "/dev/zero", path("out.conf")}, "not a regular file"},
  };
  for (const auto& c : unreadable) {
    const Result r = runCli(c.args);
    EXPECT_EQ(r.status, 1);
    // The whole text is compared, so nothing may be added to the one line.
    EXPECT_EQ(r.err, "Could not open " + c.args[1] + ": " + c.reason + "\n");
    EXPECT_EQ(r.out, "");
  }
  EXPECT_FALSE(fs::exists(path("out.conf")));
}

TEST_F(CliTest, AFailingConvertLeavesTheOutputAlone) {
  const std::string out = path("out.conf");
  // The unnamed stream closes at the end of the statement, so the text is in the file before the
  // command runs.
  std::ofstream(out) << "precious\n";
  // The input cannot be read.
  Result r = runCli({"convert", path("missing.conf"), out});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(readFile(out), "precious\n");

  // The output cannot be written: below a file, a folder in the way, a
  // symlink loop (left as it is).
  const std::string loop = path("loop.conf");
  // A relative target is resolved from the link's own folder, so this link points to itself and
  // can never be followed to a file.
  fs::create_symlink("loop.conf", loop);
  // The first target needs out.conf to be a folder, but it is a regular file; the second is an
  // existing folder.
  for (const std::string& target : {out + "/x.conf", m_dir.string(), loop}) {
    r = runCli({"convert", kMixed, target});
    EXPECT_EQ(r.status, 1) << target;
    EXPECT_NE(r.err.find(target), std::string::npos) << r.err;
  }
  EXPECT_EQ(readFile(out), "precious\n");
  // is_symlink looks at the link itself, so it shows that the failed write did not put a regular
  // file in its place.
  EXPECT_TRUE(fs::is_symlink(loop));
  // The two entries are out.conf and loop.conf; a temporary file left behind by a failed write
  // would make three.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()), 2);
}

// Splits at real tabs only. A tab inside a name arrives as a backslash and a "t" and stays within
// its cell, which the tests of escaped names need.
std::vector<std::vector<std::string>> tableRows(const std::string& table) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    size_t start = 0;
    // start moves behind each tab found, so empty cells are kept: "a", tab, tab, "b" gives "a", ""
    // and "b". The part after the last tab is added below the loop, even when it is empty.
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

// The parameter columns hold what VDR reads; OtherParams the tail VDR
// ignores; a satellite without S reads as DVB-S, system 0.
TEST_F(CliTest, TableShowsTheParametersAsVdrReadsThem) {
  const std::string list = path("tail.conf");
  std::ofstream(list) << "Sat:11836:hC23E35M8:S19.2E:27500:101:102:0:0:5:1:2:0\n";
  const Result r = runCli({"table", list});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto rows = tableRows(r.out);
  ASSERT_EQ(rows.size(), 2u);
  std::map<std::string, std::string> cells;
  for (size_t i = 0; i < rows[0].size(); ++i) cells[rows[0][i]] = rows[1][i];
  EXPECT_EQ(cells["CodeRateHP"], "23");
  EXPECT_EQ(cells["Modulation"], "");  // M8 comes after the stop
  EXPECT_EQ(cells["OtherParams"], "E35M8");
  EXPECT_EQ(cells["System"], "0");
  EXPECT_EQ(cells["Delivery"], "DVB-S");
}

TEST_F(CliTest, TableShowsEveryNode) {
  const Result r = runCli({"table", kMixed});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.out.back(), '\n');
  EXPECT_EQ(r.out.find('\r'), std::string::npos);
  const auto rows = tableRows(r.out);
  ASSERT_EQ(rows.size(), 8u);  // header and seven nodes

  const std::vector<std::string> header = {
      "Depth", "IsGroup", "Number", "Name", "ShortName", "Provider", "Source", "Frequency", "Polarisation",
      "SymbolRate", "VPID", "PCR", "APIDs", "DPIDs", "TPID", "CAID", "SID", "NID", "TID", "RID",
      "CodeRateHP", "CodeRateLP", "Alpha", "Guard", "Modulation", "StreamId", "Hierarchy", "Bandwidth", "Inversion",
      "RollOff", "Transmission", "System", "Pilot", "T2SystemId", "SisoMiso", "OtherParams", "IPTVParams",
      "MoreFields", "Text", "Image", "Type", "ChannelID", "CASystems", "Delivery", "Languages"};
  ASSERT_EQ(rows[0], header);
  for (const auto& row : rows) ASSERT_EQ(row.size(), header.size());
  std::map<std::string, size_t> col;
  for (size_t i = 0; i < header.size(); ++i) col[header[i]] = i;
  auto cell = [&](size_t row, const char* name) { return rows[row][col.at(name)]; };

  // A channel before the first group, encrypted TV.
  EXPECT_EQ(cell(1, "Depth"), "0");
  EXPECT_EQ(cell(1, "Number"), "1");
  EXPECT_EQ(cell(1, "Provider"), "Prov");
  EXPECT_EQ(cell(1, "APIDs"), "102=deu,103=eng");
  EXPECT_EQ(cell(1, "DPIDs"), "106=deu");
  EXPECT_EQ(cell(1, "CodeRateHP"), "34");
  EXPECT_EQ(cell(1, "System"), "0");
  EXPECT_EQ(cell(1, "Image"), "2");
  EXPECT_EQ(cell(1, "Type"), "Television");
  EXPECT_EQ(cell(1, "ChannelID"), "S19.2E-1-1101-28106-0");
  EXPECT_EQ(cell(1, "CASystems"), "BetaCrypt, Viaccess");
  EXPECT_EQ(cell(1, "Delivery"), "DVB-S");
  EXPECT_EQ(cell(1, "Languages"), "deu, eng");

  // The group: no audio lists, no delivery system.
  EXPECT_EQ(cell(2, "IsGroup"), "1");
  EXPECT_EQ(cell(2, "Number"), "0");
  EXPECT_EQ(cell(2, "Name"), "@100 Sat:TV");
  EXPECT_EQ(cell(2, "Text"), "@100 Sat:TV");
  EXPECT_EQ(cell(2, "APIDs"), "\\N");
  EXPECT_EQ(cell(2, "DPIDs"), "\\N");
  EXPECT_EQ(cell(2, "Image"), "0");
  EXPECT_EQ(cell(2, "Type"), "Group");
  EXPECT_EQ(cell(2, "Delivery"), "");

  // Tab and backslash are escaped; the mark numbers the group's channels.
  EXPECT_EQ(cell(3, "Depth"), "1");
  EXPECT_EQ(cell(3, "Number"), "100");
  EXPECT_EQ(cell(3, "Name"), "Tab\\tName");
  EXPECT_EQ(cell(3, "Text"), "Tab\\tName");
  EXPECT_EQ(cell(3, "ShortName"), "TN");
  EXPECT_EQ(cell(3, "Provider"), "P\\\\x");
  EXPECT_EQ(cell(3, "Polarisation"), "v");
  EXPECT_EQ(cell(3, "StreamId"), "0");
  EXPECT_EQ(cell(3, "Delivery"), "DVB-S2");
  EXPECT_EQ(cell(3, "Languages"), "deu@3");
  EXPECT_EQ(cell(3, "DPIDs"), "");

  EXPECT_EQ(cell(4, "Type"), "Radio");
  EXPECT_EQ(cell(4, "Image"), "3");
  EXPECT_EQ(cell(4, "Delivery"), "DVB-C");
  EXPECT_EQ(cell(4, "ChannelID"), "C-0-410-28106-0");

  EXPECT_EQ(cell(5, "System"), "1");
  EXPECT_EQ(cell(5, "Transmission"), "32");
  EXPECT_EQ(cell(5, "Delivery"), "DVB-T");

  // A line of too few fields: an empty record, shown as the line.
  EXPECT_EQ(cell(6, "Number"), "103");
  EXPECT_EQ(cell(6, "Name"), "");
  EXPECT_EQ(cell(6, "Text"), "garbage line");
  EXPECT_EQ(cell(6, "APIDs"), "\\N");

  EXPECT_EQ(cell(7, "IPTVParams"), "IPTV|S1P0|UDP|239.0.2.60|8208");
  EXPECT_EQ(cell(7, "Delivery"), "IPTV");
}

// The program itself, as a user runs it.
TEST_F(CliTest, TheProgram) {
  const std::string cli = SENDORA_CLI_PATH;
  const std::string out = path("out.conf");
  // Turns the wait status into the exit status. A program ended by a signal gives -1, which no
  // expectation here accepts.
  auto shell = [](const std::string& command) {
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  EXPECT_EQ(shell("'" + cli + "' convert '" + kMixed + "' '" + out + "'"), 0);
  EXPECT_EQ(readFile(out), readFile(kMixed));
  EXPECT_EQ(shell("'" + cli + "' convert '" + path("none.conf") + "' '" + out + "' 2>/dev/null"), 1);
  EXPECT_EQ(shell("'" + cli + "' convert 2>/dev/null"), 2);
  EXPECT_EQ(shell("'" + cli + "' --help >/dev/null"), 0);

  FILE* pipe = popen(("'" + cli + "' table '" + kMixed + "'").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string table;
  char buf[4096];
  // The output may come in several pieces; the buffer has no terminating zero, so the count n has
  // to go with it.
  for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) table.append(buf, n);
  // pclose waits for the program to end, so the output is read to its end first: a program with a
  // full pipe would wait for its reader.
  EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
  // The program must write the same bytes as the in-process call, so the other tests hold for it
  // too.
  EXPECT_EQ(table, runCli({"table", kMixed}).out);
}

// Input that would make the program block or grow without bound: each is
// refused with a message (and within seconds: a time limit stops a program
// that waits for a FIFO's writer).
TEST_F(CliTest, TheProgramRefusesWhatIsNoChannelList) {
  const std::string cli = SENDORA_CLI_PATH;
  const std::string fifo = path("fifo.conf");
  // Nobody opens this FIFO for writing, so a plain open for reading would wait forever.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = path("huge.conf");
  std::ofstream(huge).close();
  // The cast comes before the shift because 2 << 30 does not fit a 32-bit int. The result is
  // 2147483648 bytes, or 2 GiB, twice the limit named in the message.
  ASSERT_EQ(truncate(huge.c_str(), off_t(2) << 30), 0);  // sparse: takes no room
  struct Case {
    std::string in;
    std::string message;
  };
  const Case cases[] = {
      {"/dev/zero", "Could not open /dev/zero: not a regular file"},
      {fifo, "Could not open " + fifo + ": not a regular file"},
      {huge, "Could not open " + huge + ": larger than 1 GiB, which no channel list reaches"},
  };
  for (const Case& c : cases) {
    const std::string errFile = path("err.txt");
    const int raw = std::system(("timeout 20 '" + cli + "' check '" + c.in + "' 2>'" + errFile + "'").c_str());
    ASSERT_TRUE(WIFEXITED(raw)) << c.in;
    // timeout ends a program that hangs and returns 124, so a blocked read fails here instead of
    // stopping the test run.
    EXPECT_EQ(WEXITSTATUS(raw), 1) << c.in;
    EXPECT_EQ(readFile(errFile), c.message + "\n");
  }
}

// A list too large for the memory the program may use: a message and exit
// 1 instead of an abort, and OUT is not touched.
TEST_F(CliTest, TheProgramSaysWhenMemoryRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit this test sets";
#else
  const std::string cli = SENDORA_CLI_PATH;
  const std::string big = path("big.conf");
  {
    // The inner block closes the stream, so the list is complete on disk before the program reads
    // it.
    std::ofstream f(big);
    // Lines with a six-digit number take 82 bytes, which makes a file of about 49 MB: well below
    // the limit for the bytes alone, while the nodes built from them need far more.
    for (int i = 0; i < 600000; ++i)
      f << "Channel " << i << ";Prov:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:" << i << ":1:1101:0\n";
  }
  const std::string out = path("out.conf");
  std::ofstream(out) << "precious\n";
  const std::string errFile = path("err.txt");
  // 128 MiB of address space: enough to read the file, not to hold the list.
  const int raw =
      std::system(("ulimit -v 131072; '" + cli + "' convert '" + big + "' '" + out + "' 2>'" + errFile + "'").c_str());
  // ulimit acts on the shell that std::system starts and on its children, so the test process
  // keeps its own memory.
  ASSERT_TRUE(WIFEXITED(raw));
  // An abort would not look like this: it shows as a signal, or as 134 (128 + 6) when the shell
  // reports it.
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(readFile(errFile), "Could not open " + big + ": not enough memory for the list\n");
  EXPECT_EQ(readFile(out), "precious\n");
#endif
}

}  // namespace
}  // namespace sendora::cli
