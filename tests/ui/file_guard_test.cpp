// Saving over files other programs use: a channels.conf rewritten by a
// running VDR, the backup of the first save, and the update log in a shared
// temporary folder.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>

#include "app/settings.h"
#include "model/channel_file.h"
#include "ui_test_support.h"

namespace snd::ui::test {
namespace {

using FileGuard = WindowTest;

const char* const kVdrText =
    "channels.conf was changed by another program since it was opened, probably by a running VDR";

void touch(TfrmMain& win) {
  Node* first = win.document().First();
  first->Rec.Name += " X";
  win.document().RecordChanged(first);
  win.document().SetModified(true);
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

// Another program rewrites the opened file in three ways that each must be
// seen: a new size, only a new time, and new bytes of the same size at the
// same time. Cancel keeps its version; Overwrite saves, and the next save
// asks no more.
TEST_F(FileGuard, SaveAsksBeforeOverwritingAFileChangedOnDisk) {
  const std::string original = ReadFile(Fixture("ui_small.conf"));
  std::string sameSize = original;
  sameSize[sameSize.find("Loose")] = 'l';
  struct Case {
    const char* what;
    std::function<void(const QString&)> change;
    bool saveAs;
  };
  const Case cases[] = {
      {"appended", [&](const QString& f) { WriteFile(f, original + "VDR:1:M64:C:6900:101:102:0:0:9:1:1:0\n"); }, false},
      {"only touched",
       [&](const QString& f) {
         struct timespec t = modifiedTime(f);
         t.tv_sec -= 60;
         setModifiedTime(f, t);
       },
       false},
      {"same size and time",
       [&](const QString& f) {
         const struct timespec t = modifiedTime(f);
         WriteFile(f, sameSize);
         setModifiedTime(f, t);
       },
       true},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QDir().mkpath(scratch(QString::number(i))));
    const QString list = scratch(QString::number(i) + "/channels.conf");
    WriteFile(list, original);
    ASSERT_TRUE(win->tbCloseClick());
    open(list);
    ASSERT_FALSE(win->document().Empty());
    touch(*win);
    c.change(list);
    const std::string theirs = ReadFile(list);

    auto save = [&] {
      if (c.saveAs) {
        prompts.saveAnswers.push_back(list);
        win->miSaveAsClick();
      } else {
        win->miSaveClick();
      }
    };
    prompts.asked.clear();
    prompts.choiceAnswers.push_back(1);  // Cancel
    save();
    ASSERT_EQ(prompts.of("choice").size(), 1u);
    EXPECT_EQ(prompts.of("choice")[0].text, kVdrText);
    EXPECT_EQ(prompts.of("choice")[0].filter, "Overwrite|Cancel");
    EXPECT_EQ(ReadFile(list), theirs);
    EXPECT_TRUE(win->document().Modified());
    EXPECT_FALSE(QFile::exists(list + ".bak"));

    prompts.choiceAnswers.push_back(0);  // Overwrite
    save();
    EXPECT_EQ(prompts.of("choice").size(), 2u);
    EXPECT_EQ(ReadFile(list), FormatDocument(win->document(), false));
    EXPECT_FALSE(win->document().Modified());
    EXPECT_EQ(ReadFile(list + ".bak"), theirs);  // the other program's version is kept

    // The file is as this program saved it: no question.
    touch(*win);
    save();
    EXPECT_EQ(prompts.of("choice").size(), 2u);
    EXPECT_EQ(ReadFile(list), FormatDocument(win->document(), false));
  }
}

TEST_F(FileGuard, TheFirstSaveOverAFileKeepsItAsBak) {
  const QString list = copyFixture("ui_small.conf", "channels.conf");
  const std::string original = ReadFile(list);
  ASSERT_TRUE(QFile::setPermissions(list, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));  // 0640
  open(list);
  for (int save = 0; save < 2; ++save) {
    touch(*win);
    win->miSaveClick();
    EXPECT_EQ(ReadFile(list), FormatDocument(win->document(), false));
    EXPECT_EQ(ReadFile(list + ".bak"), original) << save;  // the second save keeps the first backup
  }
  // Readable by those who could read the file, no more.
  EXPECT_EQ(QFile::permissions(list + ".bak"), QFile::permissions(list));
  EXPECT_EQ(QFile::permissions(list + ".bak") & (QFile::ReadOther | QFile::ReadGroup), QFile::ReadGroup);
  // Save as over another existing file backs that one up; a new file has nothing to keep.
  const QString other = copyFixture("ui_update.conf", "other.conf");
  prompts.saveAnswers = {other, scratch("new.conf")};
  win->miSaveAsClick();
  win->miSaveAsClick();
  EXPECT_EQ(ReadFile(other + ".bak"), ReadFile(Fixture("ui_update.conf")));
  EXPECT_FALSE(QFile::exists(scratch("new.conf.bak")));
  for (const char* kind : {"choice", "okCancel", "error", "information"}) EXPECT_TRUE(prompts.of(kind).empty()) << kind;
}

TEST_F(FileGuard, BackupsCanBeTurnedOff) {
  auto* backup = find<QAction>("miBackup");
  ASSERT_NE(backup, nullptr);
  EXPECT_TRUE(backup->isChecked());  // on by default
  backup->trigger();
  EXPECT_FALSE(app::backupsEnabled(QFile::encodeName(settingsFile()).toStdString()));

  const QString list = copyFixture("ui_small.conf", "channels.conf");
  open(list);
  touch(*win);
  win->miSaveClick();
  EXPECT_EQ(ReadFile(list), FormatDocument(win->document(), false));
  EXPECT_FALSE(QFile::exists(list + ".bak"));
  // Opening wrote the folders into the settings; the choice stayed.
  EXPECT_NE(ReadFile(settingsFile()).find("Backup=off\n"), std::string::npos);
  TfrmMain next(prompts);
  EXPECT_FALSE(next.findChild<QAction*>("miBackup")->isChecked());
}

TEST_F(FileGuard, ABackupThatCannotBeWrittenIsReportedAndAsked) {
  const QString list = copyFixture("ui_small.conf", "channels.conf");
  const std::string original = ReadFile(list);
  ASSERT_TRUE(QDir().mkpath(list + ".bak"));  // a folder in the way
  open(list);
  touch(*win);
  prompts.okCancelAnswers = {false, true};
  win->miSaveClick();
  ASSERT_EQ(prompts.of("okCancel").size(), 1u);
  EXPECT_EQ(prompts.of("okCancel")[0].text, "The backup " + list + ".bak could not be written:\nCould not write " +
                                                list + ".bak: Is a directory\n\nSave without a backup?");
  EXPECT_EQ(ReadFile(list), original);
  EXPECT_TRUE(win->document().Modified());

  win->miSaveClick();
  EXPECT_EQ(prompts.of("okCancel").size(), 2u);
  EXPECT_EQ(ReadFile(list), FormatDocument(win->document(), false));
  EXPECT_FALSE(win->document().Modified());
}

// "Update from ..." writes its log to the fixed name in the temporary
// folder, where anybody may have planted a link to one of the user's files.
TEST_F(FileGuard, UpdateNeverWritesItsLogThroughAPlantedLink) {
  const QByteArray oldTemp = qgetenv("TEMP");
  qputenv("TEMP", QFile::encodeName(dir_.path()));
  const QString victim = scratch("victim.txt");
  WriteFile(victim, "precious\n");
  const QString log = scratch("sndout.txt");
  ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(log).constData()), 0);

  open(copyFixture("ui_small.conf", "a.conf"));
  prompts.openAnswers.push_back(copyFixture("ui_update.conf", "scan.conf"));
  prompts.dialogScripts.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  win->miUpdateClick();

  EXPECT_EQ(ReadFile(victim), "precious\n");
  EXPECT_FALSE(QFileInfo(log).isSymLink());
  EXPECT_EQ(ReadFile(log).rfind("Updating from ", 0), 0u);
  ASSERT_EQ(prompts.of("information").size(), 1u);
  const QString info = prompts.of("information")[0].text;
  EXPECT_TRUE(info.endsWith("\nLog saved to " + log)) << info.toStdString();

  // A log that cannot be written: the message says why.
  qputenv("TEMP", QFile::encodeName(scratch("gone")));
  prompts.openAnswers.push_back(scratch("scan.conf"));
  prompts.dialogScripts.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  win->miUpdateClick();
  qputenv("TEMP", oldTemp);
  ASSERT_EQ(prompts.of("error").size(), 1u);
  EXPECT_EQ(prompts.of("error")[0].text, "Failed to write log to " + scratch("gone") + "/\nCould not write " +
                                             scratch("gone") + "/sndout.txt: No such file or directory");
}

}  // namespace
}  // namespace snd::ui::test
