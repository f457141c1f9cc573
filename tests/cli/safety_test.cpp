// SPDX-License-Identifier: GPL-2.0-or-later
// What the commands must never do to the user's files: write the update log
// over a list or through a planted link, drop the channel of a timer without
// a word, or take a file changed while it was read for a list.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "cli/commands.h"

namespace sendora::cli {
namespace {

namespace fs = std::filesystem;

const std::string kList =
    ":Sat\n"
    "Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0\n"
    "ZDF;ZDFvision:11953:HC34M2S0:S19.2E:27500:110:120=deu:130:0:28006:1:1079:0\n"
    ":Kabel\n"
    "Kabel Eins;X:410:M64:C:6900:101:102:104:0:1:2:3:0\n";
// A scan of the satellite that has the first channel only.
const std::string kScan = "Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0\n";
const std::string kTimers =
    "1:S19.2E-1-1101-28106:2027-01-10:2015:2145:50:99:Tatort:\n"
    "1:C-2-3-1:MTWTF--:1800:1830:50:99:Nachrichten:\n"
    "1:S19.2E-1-1079-28006:2027-01-11:2000:2100:50:99:Krimi:\n";

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class CliSafety : public CliFixture {
 protected:
  void SetUp() override {
    CliFixture::SetUp();
    write("in.conf", kList);
    write("scan.conf", kScan);
  }
  int Run(const Args& args) { return run(args); }
};

// A --log that is one of the lists through a symlink whose file is not
// there yet (OUT before the update makes it), or a chain of such links,
// would put the log where the list goes: a usage error, nothing written.
TEST_F(CliSafety, ALogLinkedToAListIsRefusedEvenWhenTheLinkDangles) {
  const std::string in = path("in.conf"), other = path("scan.conf"), out = path("out.conf");
  fs::create_directory(path("sub"));
  fs::create_symlink(out, path("abs.txt"));
  fs::create_symlink("out.conf", path("rel.txt"));
  fs::create_symlink("../out.conf", path("sub/up.txt"));
  fs::create_symlink(path("abs.txt"), path("chain.txt"));
  fs::create_symlink(path("sub"), path("folder"));
  fs::create_symlink("../in.conf", path("sub/in.txt"));
  for (const std::string& log : {path("abs.txt"), path("rel.txt"), path("sub/up.txt"), path("chain.txt"),
                                 path("folder/up.txt"), path("folder/in.txt"), path("sub/../rel.txt")}) {
    SCOPED_TRACE(log);
    fs::remove(out);
    EXPECT_EQ(Run({"update", in, other, out, "--log", log}), 2);
    EXPECT_NE(m_err.str().find("--log " + log + " is "), std::string::npos) << m_err.str();
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(readFile(in), kList);
    EXPECT_EQ(readFile(other), kScan);
  }
  // A link to another file that is not there is no list.
  fs::create_symlink(path("elsewhere.txt"), path("other.txt"));
  EXPECT_EQ(Run({"update", in, other, out, "--log", path("other.txt"), "--keep-old"}), 0) << m_err.str();
  EXPECT_TRUE(fs::exists(out));
}

// The log is a new file of its own: a link found under its name is replaced
// (its file untouched), and so is a file someone else planted there.
TEST_F(CliSafety, TheLogReplacesWhatIsUnderItsName) {
  const std::string in = path("in.conf"), other = path("scan.conf"), out = path("out.conf");
  const std::string log = path("log.txt");
  write("victim.txt", "precious\n");
  fs::create_symlink(path("victim.txt"), log);
  ASSERT_EQ(Run({"update", in, other, out, "--log", log, "--keep-old"}), 0) << m_err.str();
  EXPECT_EQ(readFile(path("victim.txt")), "precious\n");
  EXPECT_FALSE(fs::is_symlink(log));
  EXPECT_EQ(readFile(log).rfind("Updating from " + other, 0), 0u);
  // The user's own link to a device takes the log (a device cannot be replaced).
  fs::remove(log);
  fs::create_symlink("/dev/null", log);
  ASSERT_EQ(Run({"update", in, other, out, "--log", log, "--keep-old"}), 0) << m_err.str();
  EXPECT_TRUE(fs::is_symlink(log));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  fs::remove(log);
  if (::geteuid() != 0) return;  // only root can plant a file of another user
  fs::remove(log);
  write("log.txt", "theirs\n");
  ASSERT_EQ(::chown(log.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(log.c_str(), 0666), 0);
  ASSERT_EQ(Run({"update", in, other, out, "--log", log, "--keep-old"}), 0) << m_err.str();
  struct stat st {};
  ASSERT_EQ(::lstat(log.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_mode & 0002, 0u);
  EXPECT_EQ(readFile(log).rfind("Updating from " + other, 0), 0u);
}

// remove and update read timers.conf as check does and do not take away a
// channel a timer uses: exit 3, the timers on stderr, nothing written;
// --drop-timers does it all the same.
TEST_F(CliSafety, TimersKeepTheirChannels) {
  const std::string in = path("in.conf"), other = path("scan.conf"), out = path("out.conf");
  const std::string beside = path("timers.conf");
  write("timers.conf", kTimers);
  struct Case {
    Args args;
    std::string lost;  // the lines on stderr after the first; empty: the command goes ahead
  };
  const std::vector<Case> cases = {
      {{"remove", in, out, "--source", "C"}, beside + ":2: MTWTF-- 18:00-18:30 Nachrichten on Kabel Eins (C-2-3-1)\n"},
      {{"remove", in, out, "--source", "s19.2e"},
       beside + ":1: 2027-01-10 20:15-21:45 Tatort on Das Erste (S19.2E-1-1101-28106)\n" + beside +
           ":3: 2027-01-11 20:00-21:00 Krimi on ZDF (S19.2E-1-1079-28006)\n"},
      {{"remove", in, out, "--kind", "radio"}, ""},
      {{"update", in, other, out}, beside + ":3: 2027-01-11 20:00-21:00 Krimi on ZDF (S19.2E-1-1079-28006)\n"},
      {{"update", in, other, out, "--keep-old"}, ""},
  };
  for (const Case& c : cases) {
    for (const bool drop : {false, true}) {
      Args args = c.args;
      if (drop) args.push_back("--drop-timers");
      SCOPED_TRACE(testing::PrintToString(args));
      fs::remove(out);
      const int status = Run(args);
      if (c.lost.empty() || drop) {
        EXPECT_EQ(status, 0) << m_err.str();
        EXPECT_TRUE(fs::exists(out));
        continue;
      }
      EXPECT_EQ(status, 3);
      const std::string err = m_err.str();
      const size_t first = err.find('\n');
      ASSERT_NE(first, std::string::npos) << err;
      EXPECT_EQ(err.rfind("sendora-cli " + c.args[0] + ": ", 0), 0u) << err;
      EXPECT_NE(err.find("--drop-timers"), std::string::npos) << err;
      EXPECT_EQ(err.substr(first + 1), c.lost);
      EXPECT_TRUE(m_out.str().empty());
      EXPECT_FALSE(fs::exists(out));
    }
  }
  EXPECT_EQ(readFile(in), kList);
  EXPECT_EQ(readFile(beside), kTimers);

  // --timers names another file; one that cannot be read stops the command.
  fs::rename(beside, path("elsewhere.conf"));
  EXPECT_EQ(Run({"remove", in, out, "--source", "C"}), 0) << m_err.str();
  fs::remove(out);
  EXPECT_EQ(Run({"remove", in, out, "--source", "C", "--timers", path("elsewhere.conf")}), 3);
  EXPECT_FALSE(fs::exists(out));
  for (const char* command : {"remove", "update"}) {
    SCOPED_TRACE(command);
    Args args =
        std::string(command) == "remove" ? Args{"remove", in, out, "--kind", "tv"} : Args{"update", in, other, out};
    args.push_back("--timers");
    args.push_back(path("missing.conf"));
    EXPECT_EQ(Run(args), 1);
    EXPECT_NE(m_err.str().find(path("missing.conf") + ": No such file or directory"), std::string::npos) << m_err.str();
    EXPECT_FALSE(fs::exists(out));
    args.pop_back();
    EXPECT_EQ(Run(args), 2) << m_err.str();  // --timers without its file
  }
}

// A list rewritten in place while convert reads it: an error, no OUT.
TEST_F(CliSafety, AListChangedWhileItIsReadIsRefused) {
  const std::string in = path("big.conf"), out = path("out.conf");
  std::string big;
  while (big.size() < (8u << 20)) big += kList;
  write("big.conf", big);
  std::atomic<bool> stop{false};
  std::atomic<unsigned> rounds{0};
  std::thread meddler([&] {
    for (time_t i = 0; !stop; ++i) {
      const struct timespec when[2] = {{1000000 + i, 0}, {1000000 + i, 0}};
      utimensat(AT_FDCWD, in.c_str(), when, 0);
      ++rounds;
    }
  });
  while (rounds == 0) std::this_thread::yield();
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (status != 1 && std::chrono::steady_clock::now() < until) {
    status = Run({"convert", in, out});
    if (status == 0) fs::remove(out);
  }
  stop = true;
  meddler.join();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(m_err.str(), "Could not read " + in + ": changed while reading\n");
  EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace sendora::cli
