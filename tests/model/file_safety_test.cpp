// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a file another program changes meanwhile, a save's own leftovers,
// and files of the program's own that replace whatever is under their name.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "model/io/textio.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Runs change() over and over on a thread of its own for as long as it lives.
class Meddler {
 public:
  explicit Meddler(std::function<void(unsigned)> change)
      : m_thread([this, change = std::move(change)] {
          for (unsigned i = 0; !m_stop; ++i) {
            change(i);
            ++m_rounds;
          }
        }) {
    while (m_rounds == 0) std::this_thread::yield();
  }
  ~Meddler() {
    m_stop = true;
    m_thread.join();
  }

 private:
  std::atomic<bool> m_stop{false};
  std::atomic<unsigned> m_rounds{0};
  std::thread m_thread;
};

// Bytes read while another program changes the file are not taken for its
// content. Each way of changing it runs on a second thread while the file is
// read again and again; a read that does see no change has read one
// version whole.
TEST(ReadWholeFile, AFileChangedWhileItIsReadIsRefused) {
  TempDir dir;
  const std::string path = dir / "channels.conf";
  const std::string one(std::string(4 << 20, 'a') + "\n");
  const std::string two(std::string(4 << 20, 'b') + "\n");
  writeFile(dir / "one", one);
  writeFile(dir / "two", two);
  struct Case {
    const char* what;
    std::function<void(unsigned)> change;
  };
  const Case cases[] = {
      {"grows",
       [&](unsigned) {
         const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::write(fd, "x", 1), 1);
         ::close(fd);
       }},
      // The same size, only the modification time moves.
      {"touched",
       [&](unsigned i) {
         const struct timespec when[2] = {{1000000 + time_t(i), 0}, {1000000 + time_t(i), 0}};
         ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, 0), 0);
       }},
      // Another file put under the name (as a save does), the two by turns.
      {"replaced",
       [&](unsigned i) {
         const std::string temp = dir / "temp";
         ASSERT_EQ(::link((dir / (i % 2 ? "one" : "two")).c_str(), temp.c_str()), 0);
         ASSERT_EQ(::rename(temp.c_str(), path.c_str()), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(path, one);
    bool refused = false;
    {
      Meddler meddler(c.change);
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!refused && std::chrono::steady_clock::now() < until) {
        std::string bytes;
        const Status st = readWholeFile(path, bytes);
        if (st) {
          EXPECT_TRUE(bytes.starts_with(one) || bytes == two);
          continue;
        }
        EXPECT_EQ(st.message, "Could not read " + path + ": changed while reading");
        refused = true;
      }
    }
    EXPECT_TRUE(refused);
  }
  // Left alone, the same file reads as it is.
  writeFile(path, one);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(path, bytes));
  EXPECT_EQ(bytes, one);
}

void setAge(const std::string& path, time_t seconds) {
  const time_t then = ::time(nullptr) - seconds;
  const struct timespec when[2] = {{then, 0}, {then, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), when, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

// A save killed before its rename leaves ".NAME.XXXXXX" behind; the next
// save beside the same target removes its own such files once they are an
// hour old, and nothing else.
TEST(AtomicFile, ASaveRemovesItsOwnOldLeftovers) {
  TempDir dir;
  const std::string target = dir / "channels.conf";
  writeFile(target, "old\n");
  writeFile(dir / "victim", "precious\n");
  const char* const old = ".channels.conf.aZ09xY";
  struct Planted {
    const char* name;
    bool gone;
  };
  const Planted planted[] = {
      {".channels.conf.Ab3dE9", false},   // the pattern, fresh: a save may be writing it
      {".channels.conf.abc", false},      // not six letters
      {".channels.conf.abcdefg", false},  // seven
      {".channels.conf.ab-d_f", false},   // not mkstemp's letters
      {"channels.conf.Ab3dE9", false},    // no dot before
      {".other.conf.Ab3dE9", false},      // another target's
      {".channels.conf.bak", false},
  };
  writeFile(dir / old, "half a list");
  setAge(dir / old, 2 * 60 * 60);
  for (const Planted& p : planted) {
    writeFile(dir / p.name, "x");
    if (std::string(p.name) != ".channels.conf.Ab3dE9") setAge(dir / p.name, 2 * 60 * 60);
  }
  setAge(dir / ".channels.conf.Ab3dE9", 50 * 60);
  // Of the pattern and old, but no regular file.
  ASSERT_EQ(::symlink((dir / "victim").c_str(), (dir / ".channels.conf.LINK00").c_str()), 0);
  setAge(dir / ".channels.conf.LINK00", 2 * 60 * 60);
  ASSERT_EQ(::mkdir((dir / ".channels.conf.DIR000").c_str(), 0700), 0);
  setAge(dir / ".channels.conf.DIR000", 2 * 60 * 60);
  ASSERT_EQ(::mkfifo((dir / ".channels.conf.FIFO00").c_str(), 0600), 0);
  setAge(dir / ".channels.conf.FIFO00", 2 * 60 * 60);
  // Of the pattern and old, but another user's (only root can plant one).
  const bool root = ::geteuid() == 0;
  if (root) {
    writeFile(dir / ".channels.conf.THEIRS", "x");
    ASSERT_EQ(::chown((dir / ".channels.conf.THEIRS").c_str(), 65534, 65534), 0);
    setAge(dir / ".channels.conf.THEIRS", 2 * 60 * 60);
  }

  std::set<std::string> before = names(dir.path());
  ASSERT_TRUE(writeFileAtomic(target, "new\n"));
  EXPECT_EQ(readFile(target), "new\n");
  EXPECT_EQ(readFile(dir / "victim"), "precious\n");
  before.erase(old);
  EXPECT_EQ(names(dir.path()), before);
  // A replaced file's own leftovers too.
  writeFile(dir / ".sndout.txt.Q1w2E3", "x");
  setAge(dir / ".sndout.txt.Q1w2E3", 2 * 60 * 60);
  ASSERT_TRUE(writeFileAtomic(dir / "sndout.txt", "log\n", Links::Replace));
  EXPECT_FALSE(fs::exists(dir / ".sndout.txt.Q1w2E3"));
}

// A file of the program's own (Links::Replace) is a new file of this user
// with the usual rights whatever was planted under its name: a file of
// another user keeps neither its owner nor its rights, a link is replaced
// and its file left alone.
TEST(AtomicFile, ReplaceTakesNothingOverFromWhatIsThere) {
  TempDir dir;
  const std::string path = dir / "sndout.txt";
  const mode_t mask = ::umask(022);
  writeFile(dir / "victim", "precious\n");
  ASSERT_EQ(::symlink((dir / "victim").c_str(), path.c_str()), 0);
  ASSERT_TRUE(writeFileAtomic(path, "log\n", Links::Replace));
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(readFile(dir / "victim"), "precious\n");

  fs::remove(path);
  writeFile(path, "theirs\n");
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  }
  ASSERT_TRUE(writeFileAtomic(path, "log\n", Links::Replace));
  ::umask(mask);
  ASSERT_EQ(::lstat(path.c_str(), &st), 0);
  EXPECT_EQ(readFile(path), "log\n");
  EXPECT_EQ(st.st_uid, ::geteuid());
  EXPECT_EQ(st.st_gid, ::getegid());
  EXPECT_EQ(st.st_mode & 07777, 0644u);

  // A device cannot be replaced: the user's own way to one is written into,
  // another user's link to one is replaced like any planted link.
  fs::remove(path);
  ASSERT_EQ(::symlink("/dev/null", path.c_str()), 0);
  ASSERT_TRUE(writeFileAtomic(path, "log\n", Links::Replace));
  EXPECT_TRUE(fs::is_symlink(path));
  if (::geteuid() == 0) {
    ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0);
    ASSERT_TRUE(writeFileAtomic(path, "log\n", Links::Replace));
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(readFile(path), "log\n");
  }
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
}  // namespace sendora
