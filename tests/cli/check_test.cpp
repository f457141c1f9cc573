// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/commands.h"

namespace sendora::cli {
namespace {

namespace fs = std::filesystem;

// Tests the check command by its exit status and by what it prints on each stream. Most tests call
// check(), which runs dispatch in-process and returns both streams as a CheckRun; the last one
// starts the built program through the shell. The cases expect 0 for a list without problems, 1
// for a file that cannot be opened, 2 for wrong arguments and 3 when problems are found. Problems
// are expected on standard output, messages about files and usage on the error stream.
struct CheckRun {
  int code;
  std::string out;
  std::string err;
};
// Puts the command name in front, since dispatch takes it as the first argument; callers pass only
// what follows "check".
CheckRun check(const Args& args) {
  std::ostringstream out, err;
  Args argv = {"check"};
  argv.insert(argv.end(), args.begin(), args.end());
  int code = dispatch(argv, out, err);
  return {code, out.str(), err.str()};
}

// The process ID in the name keeps test processes running at the same time apart. The stream is a
// temporary, closed at the end of its statement, so the bytes are written before the path is
// returned. The caller removes the file.
fs::path writeTemp(const std::string& name, const std::string& bytes) {
  fs::path p = fs::temp_directory_path() / ("sendora_check_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

TEST(CheckCommandTest, ExitStatusAndMessages) {
  // The CR LF line ends are part of the case: they must not count as a problem.
  const fs::path good = writeTemp("good.conf", ":Sat\r\nA;P:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0\r\n");
  const fs::path missing = fs::temp_directory_path() / "sendora_check_does_not_exist.conf";
  struct Case {
    Args args;
    int code;
    std::string err;
  } cases[] = {
      {{good.string()}, 0, ""},
      {{}, 2, "Usage: sendora-cli check IN"},
      {{good.string(), "extra"}, 2, "Usage"},
      {{"--old"}, 2, "Usage"},
      {{missing.string()}, 1, "Could not open " + missing.string()},
      {{fs::temp_directory_path().string()}, 1, "Could not open "},
  };
  for (const Case& c : cases) {
    CheckRun r = check(c.args);
    EXPECT_EQ(r.code, c.code) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.out, "");
    // Only a part of the message is compared, so the cases need not spell out the system's reason
    // or the full usage text.
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  fs::remove(good);
}

TEST(CheckCommandTest, OneTabSeparatedLinePerProblem) {
  CheckRun r = check({std::string(SENDORA_FIXTURES_DIR) + "/vdr_bad_lines.conf"});
  EXPECT_EQ(r.code, 3);
  // Problems in the list are the result of the command, not an error, so nothing may appear here
  // despite status 3.
  EXPECT_EQ(r.err, "");
  std::istringstream lines(r.out);
  std::string line;
  int count = 0;
  bool sawDuplicate = false;
  while (std::getline(lines, line)) {
    ++count;
    // line number, kind, node text, reason
    size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1), t3 = line.find('\t', t2 + 1);
    ASSERT_NE(t3, std::string::npos) << line;
    EXPECT_EQ(line.find('\t', t3 + 1), std::string::npos) << line;
    EXPECT_GT(std::stoi(line.substr(0, t1)), 0);
    if (line == "15\tdeleted\tAlpha TV copy\tVDR deletes this line after loading: it has the channel ID "
                "S19.2E-1-1101-28106 of line 2")
      sawDuplicate = true;
  }
  // The 9-field line is written as read: VDR reads it in its oldest format,
  // which the check reports as a change.
  EXPECT_EQ(count, 19);
  EXPECT_TRUE(sawDuplicate) << r.out;
  EXPECT_EQ(r.out.substr(0, 2), "1\t");
}

// A timers.conf beside IN is read unless --timers names another; each timer
// VDR would drop is one line of kind "timer".
TEST(CheckCommandTest, TimersBesideTheListOrNamed) {
  const fs::path dir = fs::temp_directory_path() / ("sendora_check_timers_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path list = dir / "channels.conf";
  std::ofstream(list, std::ios::binary) << ":Sat\nA:11836:HC34M2S0:S19.2E:27500:101:102:104:0:12003:1:1089:0\n"
                                           "R:12190:HC34M2S0:S19.2E:27500:101:102:104:0:5006:0:0:3\n";
  const std::string kept = "1:S19.2E-1-1089-12003:2026-12-30:2015:2145:50:99:Kept:\n";
  // Service 12004 is not in the list, so this timer is lost. The tab in its title must come out as
  // a backslash and a t, or it would look like a field separator.
  const std::string lost = "1:S19.2E-1-1089-12004:2026-12-30:2015:2145:50:99:Tages\tschau:\n";
  // R's ID is S19.2E-0-112190-5006-3: without the polarisation VDR finds
  // only a channel of RID 0.
  const std::string ridKept = "1:S19.2E-0-112190-5006:2026-12-30:2015:2145:50:99:R kept:\n";
  // Here the TID lacks the 100000 of the polarisation. The TIDs agree at 12190 only in the last
  // lookup, which takes the timer's RID as 0 but leaves the channel's at 3, so R is not found.
  const std::string ridLost = "1:S19.2E-0-12190-5006-3:2026-12-30:2015:2145:50:99:R lost:\n";
  const fs::path other = dir / "other-timers.conf";
  std::ofstream(other, std::ios::binary) << kept;
  // The leading 2 is the line in timers.conf, not in the list: lost follows kept there.
  const std::string lostLine =
      "2\ttimer\tTages\\tschau\tVDR drops this timer: channel S19.2E-1-1089-12004 is not in the list\n";
  struct Case {
    const char* name;
    std::string beside;  // timers.conf beside the list; none when empty
    Args extra;
    int code;
    std::string out;
    std::string err;
  } cases[] = {
      {"no timers.conf", "", {}, 0, "", ""},
      {"beside, all kept", kept, {}, 0, "", ""},
      {"beside, one lost", kept + lost, {}, 3, lostLine, ""},
      {"a RID on a transponder number",
       ridKept + ridLost,
       {},
       3,
       "2\ttimer\tR lost\tVDR drops this timer: channel S19.2E-0-12190-5006-3 is not in the list\n",
       ""},
      {"named instead of the one beside", kept + lost, {"--timers", other.string()}, 0, "", ""},
      {"named before IN", "", {"--timers", other.string()}, 0, "", ""},
      {"named file missing", "", {"--timers", (dir / "none.conf").string()}, 1, "",
       "Could not open " + (dir / "none.conf").string()},
      {"--timers without a file", "", {"--timers"}, 2, "", "Usage: sendora-cli check IN [--timers FILE]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A timers.conf left by the case before would be read by the cases that expect none. Removing
    // a file that does not exist is no error.
    fs::remove(dir / "timers.conf");
    if (!c.beside.empty()) std::ofstream(dir / "timers.conf", std::ios::binary) << c.beside;
    Args args = {list.string()};
    // This case is picked by its name, so the text here and in the table must change together;
    // otherwise its option would go after IN like the others.
    if (std::string(c.name) == "named before IN") args.insert(args.begin(), c.extra.begin(), c.extra.end());
    else args.insert(args.end(), c.extra.begin(), c.extra.end());
    CheckRun r = check(args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  fs::remove_all(dir);
}

TEST(CheckCommandTest, TheProgramItselfExitsThree) {
  std::string cmd = std::string("\"") + SENDORA_CLI_PATH + "\" check \"" + SENDORA_FIXTURES_DIR +
                    "/vdr_bad_lines.conf\" > /dev/null";
  int status = std::system(cmd.c_str());
  // system() returns a wait status, not the exit code; WEXITSTATUS has a meaning only after a
  // normal exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
}  // namespace sendora::cli
