// SPDX-License-Identifier: GPL-2.0-or-later
// sendora-cli diff: its lines for each kind of difference and its exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "cli/commands.h"

namespace sendora {
namespace {

namespace fs = std::filesystem;

// Runs the diff command on small lists written to disk and checks its tab-separated lines, its
// messages and its exit status. The helper here builds a channel line in which just the name and
// the SID vary, so the SID alone tells one ID from another: 1 gives S19.2E-1-1101-1. Output
// buffers hold the last run only, which lets a test run the command several times.
std::string ch(const std::string& name, int sid) {
  return name + ":11836:h:S19.2E:27500:101:102:0:0:" + std::to_string(sid) + ":1:1101:0\n";
}

class DiffCommand : public cli::CliFixture {
 protected:
  std::string file(const std::string& name, const std::string& bytes) { return write(name, bytes); }
  // Hides the fixture's run, so the call below must stay qualified or it would call itself without
  // end.
  int run(std::vector<std::string> args) {
    args.insert(args.begin(), "diff");
    return cli::CliFixture::run(args);
  }
};

TEST_F(DiffCommand, OneLinePerDifference) {
  const std::string old = file("old.conf", ":News\n" + ch("A", 1) + ch("B", 2) + ":Sport\n" + ch("C", 3) + ch("D\tX", 4));
  const std::string now = file("new.conf", ":News\n" + ch("B", 2) + "C;Prov:11836:h:S19.2E:27500:101:102:0:0:3:1:1101:0\n" +
                                               ":Weather\n" + ch("A", 1) + ch("E", 5));
  EXPECT_EQ(run({old, now}), 3) << m_err.str();
  EXPECT_EQ(m_out.str(),
            "changed\t5\t3\tS19.2E-1-1101-3\tProvider\n"
            "group-added\t4\tWeather\n"
            "moved\t2\t5\tS19.2E-1-1101-1\tNews\tWeather\n"
            "added\t6\tS19.2E-1-1101-5\tE\n"
            "group-removed\t4\tSport\n"
            "removed\t6\tS19.2E-1-1101-4\tD\\tX\n");
  EXPECT_EQ(m_err.str(), "");

  EXPECT_EQ(run({old, old}), 0);
  EXPECT_EQ(m_out.str(), "");
}

TEST_F(DiffCommand, ExitStatuses) {
  const std::string list = file("a.conf", ch("A", 1));
  EXPECT_EQ(run({list}), 2);
  EXPECT_EQ(m_err.str(), "Usage: sendora-cli diff OLD NEW\n");
  EXPECT_EQ(run({list, list, list}), 2);
  EXPECT_EQ(run({"--bogus", list, list}), 2);
  EXPECT_EQ(run({list, (m_dir / "missing.conf").string()}), 1);
  EXPECT_NE(m_err.str().find("missing.conf"), std::string::npos) << m_err.str();
  EXPECT_EQ(m_out.str(), "");
}

}  // namespace
}  // namespace sendora
