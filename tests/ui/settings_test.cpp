// SPDX-License-Identifier: GPL-2.0-or-later
// sendora.conf: where it lives, how it is read and written.
#include <QTemporaryDir>

#include "settings/settings.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

TEST(Settings, FileLivesInXdgConfigHome) {
  // The environment belongs to the whole process, so the old value is put back at the end for the
  // tests that follow.
  QByteArray old = qgetenv("XDG_CONFIG_HOME");
  QByteArray home = qgetenv("HOME");
  qputenv("XDG_CONFIG_HOME", "/cfg");
  EXPECT_EQ(settings::settingsFilePath(), "/cfg/sendora/sendora.conf");
  // An empty value counts as none: the path falls back to .config under HOME instead of becoming
  // "/sendora/sendora.conf".
  qputenv("XDG_CONFIG_HOME", "");
  EXPECT_EQ(settings::settingsFilePath(), home.toStdString() + "/.config/sendora/sendora.conf");
  qputenv("XDG_CONFIG_HOME", old);
}

TEST(Settings, ReadsKeysAsTheyCome) {
  QTemporaryDir dir;
  const std::string file = QFile::encodeName(dir.filePath("s.conf")).toStdString();
  struct Case {
    const char* text;
    // Expected results, in the order loadSettings takes them: save before open, though the texts
    // mostly name OpenPath first.
    const char* save;
    const char* open;
  } cases[] = {
      {"OpenPath=/a/\nSavePath=/b/\n", "/b/", "/a/"},
      {"openpath=/a/\r\nSAVEPATH=/b/=c\r\n", "/b/=c", "/a/"},   // any case; value after the first "="
      {"OpenPath=/first/\nOpenPath=/second/\n", "", "/first/"},  // first line wins, missing key empty
      {"=OpenPath=/x/\nnoise\nSavePath=\n", "", ""},             // a line starting with "=" has no key
  };
  for (const Case& c : cases) {
    writeFile(QString::fromStdString(file), c.text);
    // Non-empty at the start, so that a missing key must clear its string: the third case takes
    // save from "old" to "".
    std::string save = "old", open = "old";
    EXPECT_TRUE(settings::loadSettings(file, save, open)) << c.text;
    EXPECT_EQ(save, c.save) << c.text;
    EXPECT_EQ(open, c.open) << c.text;
  }
}

TEST(Settings, FailuresAreSilent) {
  // Unlike a missing key, a file that can't be read leaves both strings as they were.
  std::string save = "keep-save", open = "keep-open";
  EXPECT_FALSE(settings::loadSettings("/nonexistent/dir/sendora.conf", save, open));
  EXPECT_EQ(save, "keep-save");
  EXPECT_EQ(open, "keep-open");
  // Saving creates missing folders, but /proc refuses new ones even to root.
  EXPECT_FALSE(settings::saveSettings("/proc/sendora/sendora.conf", "/a/", "/b/"));
}

TEST(Settings, WriteCreatesFolderAndTwoLines) {
  QTemporaryDir dir;
  const std::string file = QFile::encodeName(dir.filePath("new/sendora/sendora.conf")).toStdString();
  // The save path comes first here but second in the file, and an empty one still gets its line.
  ASSERT_TRUE(settings::saveSettings(file, "", "/lists/"));
  EXPECT_EQ(readFile(QString::fromStdString(file)), "OpenPath=/lists/\nSavePath=\n");
}

}  // namespace
}  // namespace sendora::ui::test
