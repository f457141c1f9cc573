// SPDX-License-Identifier: GPL-2.0-or-later
// Saving over files other programs use: a channels.conf rewritten by a
// running VDR, the backup of the first save, and the update log.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <thread>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "settings/settings.h"
#include "model/io/channel_file.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using FileGuard = WindowTest;

const char* const kVdrText =
    "channels.conf was changed by another program since it was opened, probably by a running VDR";

void touch(MainWindow& win) {
  Node* first = documentOf(win).first();
  first->rec.setName(std::string(first->rec.name()) + " X");
  documentOf(win).recordChanged(first);
  documentOf(win).setModified(true);
}

struct timespec modifiedTime(const QString& path) {
  struct stat st {};
  EXPECT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
  return st.st_mtim;
}

void setModifiedTime(const QString& path, const struct timespec& when) {
  const struct timespec times[2] = {when, when};
  ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Another program rewrites the opened file in two ways that each must be
// seen: a new size, and new bytes of the same size at the same time. Cancel
// keeps its version; Overwrite saves, and the next save asks no more. Only
// a new time (a bare touch) is no change: the save asks nothing.
TEST_F(FileGuard, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
  const std::string original = readFile(fixturePath("ui_small.conf"));
  std::string sameSize = original;
  sameSize[sameSize.find("Loose")] = 'l';
  struct Case {
    const char* what;
    std::function<void(const QString&)> change;
    bool saveAsNamed;
    bool changed = true;
  };
  const Case cases[] = {
      {"appended", [&](const QString& f) { writeFile(f, original + "VDR:1:M64:C:6900:101:102:0:0:9:1:1:0\n"); }, false},
      {"only touched",
       [&](const QString& f) {
         struct timespec t = modifiedTime(f);
         t.tv_sec -= 60;
         setModifiedTime(f, t);
       },
       false, false},
      {"same size and time",
       [&](const QString& f) {
         const struct timespec t = modifiedTime(f);
         writeFile(f, sameSize);
         setModifiedTime(f, t);
       },
       true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir().mkpath(scratch(QString::number(i))));
    const QString list = scratch(QString::number(i) + "/channels.conf");
    writeFile(list, original);
    ASSERT_TRUE(m_win->closeList());
    open(list);
    ASSERT_FALSE(document().empty());
    touch(*m_win);
    c.change(list);
    const std::string theirs = readFile(list);

    auto save = [&] {
      if (c.saveAsNamed) {
        m_prompts.saveAnswers.push_back(list);
        m_win->saveAs();
      } else {
        m_win->save();
      }
    };
    m_prompts.asked.clear();
    if (!c.changed) {
      save();
      EXPECT_TRUE(m_prompts.of("choice").empty());
      EXPECT_EQ(readFile(list), formatDocument(document()));
      EXPECT_EQ(readFile(list + ".bak"), theirs);
      continue;
    }
    m_prompts.choiceAnswers.push_back(1);  // Cancel
    save();
    ASSERT_EQ(m_prompts.of("choice").size(), 1u);
    EXPECT_EQ(m_prompts.of("choice")[0].text, kVdrText);
    EXPECT_EQ(m_prompts.of("choice")[0].filter, "&Overwrite|&Cancel");
    EXPECT_EQ(readFile(list), theirs);
    EXPECT_TRUE(document().modified());
    EXPECT_FALSE(QFile::exists(list + ".bak"));

    m_prompts.choiceAnswers.push_back(0);  // Overwrite
    save();
    EXPECT_EQ(m_prompts.of("choice").size(), 2u);
    EXPECT_EQ(readFile(list), formatDocument(document()));
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(readFile(list + ".bak"), theirs);  // the other program's version is kept

    // The file is as this program saved it: no question.
    touch(*m_win);
    save();
    EXPECT_EQ(m_prompts.of("choice").size(), 2u);
    EXPECT_EQ(readFile(list), formatDocument(document()));
  }
}

TEST_F(FileGuard, TheFirstSaveOverAFileKeepsItAsBak) {
  const QString list = copyFixture("ui_small.conf", "channels.conf");
  const std::string original = readFile(list);
  ASSERT_TRUE(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));  // 0640
  open(list);
  for (int save = 0; save < 2; ++save) {
    touch(*m_win);
    m_win->save();
    EXPECT_EQ(readFile(list), formatDocument(document()));
    EXPECT_EQ(readFile(list + ".bak"), original) << save;  // the second save keeps the first backup
  }
  // Readable by those who could read the file, no more.
  EXPECT_EQ(QFile::permissions(list + ".bak"), QFile::permissions(list));
  EXPECT_EQ(QFile::permissions(list + ".bak") & (QFile::ReadOther | QFile::ReadGroup), QFile::ReadGroup);
  // Save as over another existing file backs that one up; a new file has nothing to keep.
  const QString other = copyFixture("ui_update.conf", "other.conf");
  m_prompts.saveAnswers = {other, scratch("new.conf")};
  m_win->saveAs();
  m_win->saveAs();
  EXPECT_EQ(readFile(other + ".bak"), readFile(fixturePath("ui_update.conf")));
  EXPECT_FALSE(QFile::exists(scratch("new.conf.bak")));
  for (const char* kind : {"choice", "okCancel", "error", "information"}) EXPECT_TRUE(m_prompts.of(kind).empty()) << kind;
}

// An export over the opened file is guarded like a save: a change behind
// our back is asked about and the first one keeps a backup; the next Save
// does not take the export for another program's change.
TEST_F(FileGuard, AnExportOverTheOpenedFileIsGuardedLikeASave) {
  const QString list = copyFixture("ui_small.conf", "channels.conf");
  const std::string original = readFile(list);
  open(list);
  const std::string theirs = original + "VDR:1:M64:C:6900:101:102:0:0:9:1:1:0\n";
  writeFile(list, theirs);
  m_prompts.saveAnswers = {list, list};
  m_prompts.choiceAnswers.push_back(1);  // Cancel
  find<QAction>("miExpVdr")->trigger();
  ASSERT_EQ(m_prompts.of("choice").size(), 1u);
  EXPECT_EQ(m_prompts.of("choice")[0].text, kVdrText);
  EXPECT_EQ(readFile(list), theirs);
  m_prompts.choiceAnswers.push_back(0);  // Overwrite
  find<QAction>("miExpVdr")->trigger();
  EXPECT_EQ(readFile(list), formatDocument(document(), LineForm::BeforeVdr17));
  EXPECT_EQ(readFile(list + ".bak"), theirs);
  touch(*m_win);
  m_win->save();
  EXPECT_EQ(m_prompts.of("choice").size(), 2u);
  EXPECT_EQ(readFile(list), formatDocument(document()));
}

TEST_F(FileGuard, BackupsCanBeTurnedOff) {
  auto* backup = find<QAction>("miBackup");
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(backup->isChecked());  // on by default
  backup->trigger();
  EXPECT_FALSE(settings::backupsEnabled(QFile::encodeName(settingsFile()).toStdString()));

  const QString list = copyFixture("ui_small.conf", "channels.conf");
  open(list);
  touch(*m_win);
  m_win->save();
  EXPECT_EQ(readFile(list), formatDocument(document()));
  EXPECT_FALSE(QFile::exists(list + ".bak"));
  // Opening wrote the folders into the settings; the choice stayed.
  EXPECT_NE(readFile(settingsFile()).find("Backup=off\n"), std::string::npos);
  MainWindow next(m_prompts);
  EXPECT_FALSE(next.findChild<QAction*>("miBackup")->isChecked());
}

TEST_F(FileGuard, ABackupThatCannotBeWrittenIsReportedAndAsked) {
  const QString list = copyFixture("ui_small.conf", "channels.conf");
  const std::string original = readFile(list);
  ASSERT_TRUE(QDir().mkpath(list + ".bak"));  // a folder in the way
  open(list);
  touch(*m_win);
  m_prompts.okCancelAnswers = {false, true};
  m_win->save();
  ASSERT_EQ(m_prompts.of("okCancel").size(), 1u);
  EXPECT_EQ(m_prompts.of("okCancel")[0].text, "The backup " + list + ".bak could not be written:\nCould not write " +
                                                list + ".bak: Is a directory\n\nSave without a backup?");
  EXPECT_EQ(readFile(list), original);
  EXPECT_TRUE(document().modified());

  m_win->save();
  EXPECT_EQ(m_prompts.of("okCancel").size(), 2u);
  EXPECT_EQ(readFile(list), formatDocument(document()));
  EXPECT_FALSE(document().modified());
}

// "Update from ..." writes its log into the user's own state folder, made
// for the user alone; whatever is found under the log's name (a link to one
// of the user's files, a file someone else owns) is replaced, never written
// into or through.
TEST_F(FileGuard, UpdateWritesItsLogAsANewFileInTheStateFolder) {
  const QString folder = scratch("state/sendora");
  const QString log = folder + "/sndout.txt";
  const QString victim = scratch("victim.txt");
  auto update = [&] {
    m_prompts.openAnswers.push_back(scratch("scan.conf"));
    m_prompts.dialogScripts.push_back([](QDialog& d) {
      d.findChild<QPushButton*>("btnOK")->click();
      return d.result();
    });
    m_win->updateList();
  };
  copyFixture("ui_update.conf", "scan.conf");
  open(copyFixture("ui_small.conf", "a.conf"));
  update();
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(::stat(QFile::encodeName(scratch("state")).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  ASSERT_EQ(m_prompts.of("information").size(), 1u);
  const QString info = m_prompts.of("information")[0].text;
  EXPECT_TRUE(info.endsWith("\nLog saved to " + log)) << info.toStdString();
  EXPECT_EQ(readFile(log).rfind("Updating from ", 0), 0u);

  // A link planted under the log's name, and a file of another user there.
  writeFile(victim, "precious\n");
  ASSERT_TRUE(QFile::remove(log));
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(log).constData()), 0);
  update();
  EXPECT_EQ(readFile(victim), "precious\n");
  EXPECT_FALSE(QFileInfo(log).isSymLink());
  EXPECT_EQ(readFile(log).rfind("Updating from ", 0), 0u);
  if (::geteuid() == 0) {
    ASSERT_TRUE(QFile::remove(log));
    writeFile(log, "theirs\n");
    ASSERT_EQ(::chown(QFile::encodeName(log).constData(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), 0666), 0);
    update();
    ASSERT_EQ(::lstat(QFile::encodeName(log).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(st.st_gid, ::getegid());
    EXPECT_EQ(st.st_mode & 0002, 0u);  // not the planted file's rights either
    EXPECT_EQ(readFile(log).rfind("Updating from ", 0), 0u);
  }

  // A log that cannot be written: the message says why.
  writeFile(scratch("plain"), "");
  qputenv("XDG_STATE_HOME", QFile::encodeName(scratch("plain")));
  update();
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_EQ(m_prompts.of("error")[0].text, "Failed to write log to " + scratch("plain") +
                                               "/sendora/\nCould not write " + scratch("plain") +
                                               "/sendora: Not a directory");
}

// NAME.bak is a new file too: a file planted under its name by someone else
// or a link planted there changes nothing, and it has the list's rights.
TEST_F(FileGuard, APlantedBakChangesNothing) {
  const QString victim = scratch("victim.txt");
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "link" : "file");
    if (!link && ::geteuid() != 0) continue;  // only root can plant a file of another user
    const QString list = copyFixture("ui_small.conf", link ? "link.conf" : "file.conf");
    const QString bak = list + ".bak";
    const std::string original = readFile(list);
    ASSERT_EQ(::chmod(QFile::encodeName(list).constData(), 0600), 0);
    writeFile(victim, "precious\n");
    if (link) {
      ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(bak).constData()), 0);
    } else {
      writeFile(bak, "theirs\n");
      ASSERT_EQ(::chown(QFile::encodeName(bak).constData(), 65534, 65534), 0);
      ASSERT_EQ(::chmod(QFile::encodeName(bak).constData(), 0666), 0);
    }
    open(list);
    touch(*m_win);
    m_win->save();
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(bak).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(readFile(bak), original);
    EXPECT_EQ(readFile(victim), "precious\n");
  }
}

// A list that another program rewrites while Open reads it is not shown:
// Open says so and the window keeps what it had.
TEST_F(FileGuard, OpenRefusesAListChangedWhileItIsRead) {
  const QString list = scratch("big.conf");
  const std::string line = "Das Erste;ARD:11836:HC34M2S0:S19.2E:27500:101:102=deu:104:0:28106:1:1101:0\n";
  std::string big;
  while (big.size() < (8u << 20)) big += line;
  writeFile(list, big);
  const std::string path = QFile::encodeName(list).toStdString();
  std::atomic<bool> stop{false};
  std::atomic<unsigned> rounds{0};
  std::thread meddler([&] {
    for (time_t i = 0; !stop; ++i) {
      const struct timespec when[2] = {{1000000 + i, 0}, {1000000 + i, 0}};
      utimensat(AT_FDCWD, path.c_str(), when, 0);
      ++rounds;
    }
  });
  while (rounds == 0) std::this_thread::yield();
  for (int i = 0; i < 20 && m_prompts.of("error").empty(); ++i) open(list);
  stop = true;
  meddler.join();
  ASSERT_FALSE(m_prompts.of("error").empty());
  EXPECT_EQ(m_prompts.of("error")[0].text, "Could not read " + list + ": changed while reading");
}

}  // namespace
}  // namespace sendora::ui::test
