// What the commands must never do to the user's files: write the update log
// over a list or through a planted link, or take a file changed while it was
// read for a list.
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
std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

class CliSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    char t[] = "/tmp/sndsafeXXXXXX";
    ASSERT_NE(mkdtemp(t), nullptr);
    m_dir = t;
    write("in.conf", kList);
    write("scan.conf", kScan);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  int Run(const Args& args) {
    m_out.str("");
    m_err.str("");
    return dispatch(args, m_out, m_err);
  }
  std::string path(const std::string& name) const { return m_dir + "/" + name; }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream f(path(name), std::ios::binary);
    f << bytes;
  }

  std::string m_dir;
  std::ostringstream m_out, m_err;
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
