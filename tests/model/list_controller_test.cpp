// SPDX-License-Identifier: GPL-2.0-or-later
// The open list's file workflow: a change another program makes to the
// list's file, the questions before a save, the backup, and the home a
// save gives the list.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/list/list_controller.h"
#include "tests/model/helpers.h"

namespace sendora {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;
using Change = ListController::Change;

const std::string kList = ":G\nA;P:11494:H:S19.2E:22000:101:102:0:0:1:1:1:0\n";
// Of another size: a write within the file system's tick keeps the time.
const std::string kOther = ":G\nBB;P:11494:H:S19.2E:22000:101:102:0:0:2:1:1:0\n";

// A list opened from path through its home, as Open does.
void openFrom(ListController& list, Document& doc, const std::string& path) {
  auto home = std::make_unique<FileHome>(path);
  FileBytes bytes;
  ListStamp stamp;
  ASSERT_TRUE(home->read(bytes, stamp));
  ASSERT_TRUE(loadChannelText(doc, bytes));
  list.opened(std::move(home), stamp);
}

// Moves the file's time without changing a byte.
void touch(const std::string& path) {
  struct utimbuf times {1000000000, 1000000000};
  ASSERT_EQ(::utime(path.c_str(), &times), 0);
}

TEST(ListController, TellsAChangeAnotherProgramMadeToTheHome) {
  TempDir dir;
  const std::string path = dir / "channels.conf";
  writeFile(path, kList);
  Document doc;
  ListController list(doc);
  EXPECT_EQ(list.lookAtHome(), Change::None);  // no home yet
  openFrom(list, doc, path);
  EXPECT_EQ(list.lookAtHome(), Change::None);
  // Only touched: the same list, known by its new time from now on.
  touch(path);
  EXPECT_EQ(list.lookAtHome(), Change::None);
  EXPECT_EQ(list.stamp().modified.tv_sec, 1000000000);
  writeFile(path, kOther);
  EXPECT_EQ(list.lookAtHome(), Change::Changed);
  // Kept: no change while these bytes are there, a change again with others.
  list.keepChange();
  EXPECT_EQ(list.lookAtHome(), Change::Unsure);
  writeFile(path, kList + kOther);
  EXPECT_EQ(list.lookAtHome(), Change::Changed);
  std::filesystem::remove(path);
  EXPECT_EQ(list.lookAtHome(), Change::Gone);
  list.keepChange();
  EXPECT_EQ(list.lookAtHome(), Change::Unsure);
  list.closed();
  EXPECT_EQ(list.home(), nullptr);
  EXPECT_EQ(list.lookAtHome(), Change::None);
}

TEST(ListController, AsksBeforeASaveOverAnotherProgramsChangeAndBacksUpOnce) {
  TempDir dir;
  const std::string path = dir / "channels.conf";
  writeFile(path, kList);
  Document doc;
  ListController list(doc);
  openFrom(list, doc, path);

  ListController::SaveCheck check = list.checkSave(path, true);
  EXPECT_FALSE(check.askOverwrite);
  EXPECT_TRUE(check.backup);
  ASSERT_TRUE(list.writeBackup(check));
  list.backupDone(check);
  EXPECT_EQ(readFile(path + ".bak"), kList);
  EXPECT_FALSE(list.checkSave(path, true).backup);  // once a run
  EXPECT_FALSE(list.checkSave(dir / "new.conf", true).backup);  // nothing there to keep

  // Another program wrote the file: asked, and its version is kept anew.
  writeFile(path, kOther);
  check = list.checkSave(path, true);
  EXPECT_TRUE(check.askOverwrite);
  EXPECT_TRUE(check.backup);
  EXPECT_FALSE(list.checkSave(path, false).backup);
  list.agreeOverwrite();
  EXPECT_FALSE(list.checkSave(path, true).askOverwrite);
  list.forgetAgreement();
  EXPECT_TRUE(list.checkSave(path, true).askOverwrite);
  // The same file by another path is the home too.
  EXPECT_TRUE(list.checkSave(dir / "./channels.conf", true).askOverwrite);

  // Saved, the list belongs to the file as this program wrote it.
  doc.setModified(true);
  const std::string other = dir / "other.conf";
  ASSERT_TRUE(list.saveTo(other));
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(list.path(), other);
  EXPECT_EQ(list.lookAtHome(), Change::None);
  EXPECT_FALSE(list.checkSave(other, true).askOverwrite);
  EXPECT_TRUE(list.home()->holds(list.stamp()));
  writeFile(other, kOther);
  EXPECT_FALSE(list.home()->holds(list.stamp()));
}

TEST(ListController, KeepsTheRecentFilesNewestFirst) {
  Document doc;
  ListController list(doc);
  list.setRecent({"/a", "", "/b", "/a", "/c"});
  EXPECT_EQ(list.recent(), (std::vector<std::string>{"/a", "/b", "/c"}));
  list.rememberRecent("/c");
  EXPECT_EQ(list.recent(), (std::vector<std::string>{"/c", "/a", "/b"}));
  list.forgetRecent("/a");
  EXPECT_EQ(list.recent(), (std::vector<std::string>{"/c", "/b"}));
  for (int i = 0; i < 12; ++i) list.rememberRecent("/" + std::to_string(i));
  ASSERT_EQ(list.recent().size(), ListController::kMaxRecent);
  EXPECT_EQ(list.recent().front(), "/11");
  EXPECT_EQ(list.recent().back(), "/2");
}

// A home that is no file, as a running VDR is: the list it holds in memory,
// and a meddler that changes it behind the editor's back.
class MemoryHome : public ListHome {
 public:
  std::string list;
  int writes = 0;
  bool meddle = false;  // another program writes right after each write
  ListStamp asReadSeen;

  const std::string& where() const override { return m_where; }
  Status read(FileBytes& bytes, ListStamp& stamp) override {
    bytes.resize(list.size());
    std::copy(list.begin(), list.end(), bytes.data());
    stamp = stampOf(list);
    return Status::success();
  }
  Look look(const ListStamp& stamp) override { return sameBytes(stamp, stampOf(list)) ? Look::Unchanged : Look::MayDiffer; }
  Status write(Document& doc, const ListStamp& asRead, ListStamp& written) override {
    asReadSeen = asRead;
    list = formatDocument(doc);
    ++writes;
    written = stampOf(list);
    if (meddle) list += kOther;
    doc.setModified(false);
    return Status::success();
  }
  bool holds(const ListStamp& written) override { return sameBytes(written, stampOf(list)); }

 private:
  static ListStamp stampOf(const std::string& bytes) {
    ListStamp stamp;
    stamp.known = true;
    stamp.size = bytes.size();
    stamp.hash = std::hash<std::string>()(bytes);
    return stamp;
  }
  std::string m_where = "vdr://localhost";
};

TEST(ListController, AHomeThatIsNoFileIsReadWatchedAndWrittenTheSameWay) {
  Document doc;
  ListController list(doc);
  EXPECT_FALSE(list.saveToHome());  // no home yet
  auto owned = std::make_unique<MemoryHome>();
  MemoryHome& home = *owned;
  home.list = kList;
  FileBytes bytes;
  ListStamp stamp;
  ASSERT_TRUE(home.read(bytes, stamp));
  ASSERT_TRUE(loadChannelText(doc, bytes));
  list.opened(std::move(owned), stamp);
  EXPECT_EQ(list.lookAtHome(), Change::None);
  home.list = kOther;
  EXPECT_EQ(list.lookAtHome(), Change::Changed);
  home.list = kList;

  // Written from the list as read; the home then holds what was written.
  doc.setModified(true);
  ASSERT_TRUE(list.saveToHome());
  EXPECT_TRUE(sameBytes(home.asReadSeen, stamp));
  EXPECT_FALSE(doc.modified());
  EXPECT_EQ(list.lookAtHome(), Change::None);
  // Changed right after the write: the save says so, and the change shows.
  home.meddle = true;
  const Status meddled = list.saveToHome();
  EXPECT_FALSE(meddled);
  EXPECT_NE(meddled.message.find("vdr://localhost"), std::string::npos) << meddled.message;
  EXPECT_EQ(list.lookAtHome(), Change::Changed);
}

}  // namespace
}  // namespace sendora
