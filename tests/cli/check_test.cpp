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

namespace snd::cli {
namespace {

namespace fs = std::filesystem;

struct CheckRun {
  int code;
  std::string out;
  std::string err;
};
CheckRun Check(const Args& args) {
  std::ostringstream out, err;
  Args argv = {"check"};
  argv.insert(argv.end(), args.begin(), args.end());
  int code = Main(argv, out, err);
  return {code, out.str(), err.str()};
}

fs::path WriteTemp(const std::string& name, const std::string& bytes) {
  fs::path p = fs::temp_directory_path() / ("sendora_check_" + std::to_string(::getpid()) + "_" + name);
  std::ofstream(p, std::ios::binary) << bytes;
  return p;
}

TEST(CheckCommandTest, ExitStatusAndMessages) {
  const fs::path good = WriteTemp("good.conf", ":Sat\r\nA;P:11836:HC34M2S0:S19.2E:27500:101:102:104:0:28106:1:1101:0\r\n");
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
    CheckRun r = Check(c.args);
    EXPECT_EQ(r.code, c.code) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
  fs::remove(good);
}

TEST(CheckCommandTest, OneTabSeparatedLinePerProblem) {
  CheckRun r = Check({std::string(SENDORA_FIXTURES_DIR) + "/vdr_bad_lines.conf"});
  EXPECT_EQ(r.code, 3);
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
  EXPECT_EQ(count, 19);
  EXPECT_TRUE(sawDuplicate) << r.out;
  EXPECT_EQ(r.out.substr(0, 2), "1\t");
}

TEST(CheckCommandTest, TheProgramItselfExitsThree) {
  std::string cmd = std::string("\"") + SENDORA_CLI_PATH + "\" check \"" + SENDORA_FIXTURES_DIR +
                    "/vdr_bad_lines.conf\" > /dev/null";
  int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
}

}  // namespace
}  // namespace snd::cli
