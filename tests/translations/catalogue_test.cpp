// SPDX-License-Identifier: GPL-2.0-or-later
// The German catalogue against the texts the sources have today: lupdate
// over the sources must find nothing new, nothing unfinished and nothing
// the sources dropped.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "catalogue.h"

namespace sendora::test {
namespace {

QSet<QString> keys(const std::vector<CatalogueEntry>& entries) {
  QSet<QString> keys;
  for (const CatalogueEntry& e : entries) keys.insert(e.context + " / " + e.source);
  return keys;
}

bool has(const std::vector<CatalogueEntry>& entries, const QString& context, const QString& source) {
  for (const CatalogueEntry& e : entries)
    if ((context.isEmpty() || e.context == context) && e.source == source) return true;
  return false;
}

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_refreshed = m_dir.filePath("sendora_de.ts");
    ASSERT_TRUE(QFile::copy(committedCatalogue(), m_refreshed));
  }
  QTemporaryDir m_dir;
  QString m_refreshed;
};

TEST_F(Catalogue, GermanForEverySourceText) {
  ASSERT_TRUE(refreshCatalogue(m_refreshed));
  const std::vector<CatalogueEntry> fresh = readCatalogue(m_refreshed);
  // lupdate saw both kinds of text: the window's tr() and the core's marks.
  ASSERT_TRUE(has(fresh, "", "File"));
  ASSERT_TRUE(has(fresh, "Core", "Could not open %1: %2"));
  ASSERT_TRUE(has(fresh, "Core", "VDR refuses this line: %1; VDR will then use no channel of this list"));

  const QStringList missing = untranslated(fresh);
  EXPECT_TRUE(missing.isEmpty()) << "without German (run tools/update-translations.sh and translate):\n"
                                 << missing.join("\n").toStdString();
  const QSet<QString> committed = keys(readCatalogue(committedCatalogue()));
  const QSet<QString> now = keys(fresh);
  EXPECT_EQ(committed - now, QSet<QString>()) << "texts the sources no longer have: run tools/update-translations.sh";
  EXPECT_EQ(now - committed, QSet<QString>()) << "new texts: run tools/update-translations.sh";
}

// The check itself: a new text of the window and a new message of the core,
// in a source file lupdate reads besides the program's, show up as missing.
TEST_F(Catalogue, ANewTextWithoutGermanIsReported) {
  const QString probe = m_dir.filePath("probe.cpp");
  QFile file(probe);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#include \"model/format/message.h\"\n"
             "class Probe : public QObject { Q_OBJECT\n"
             "  void f() { setWindowTitle(tr(\"A caption nobody translated\")); }\n"
             "};\n"
             "const char* g() { return SENDORA_TRANSLATE_NOOP(\"Core\", \"A message nobody translated\"); }\n");
  file.close();
  ASSERT_TRUE(refreshCatalogue(m_refreshed, {probe}));
  QStringList missing = untranslated(readCatalogue(m_refreshed));
  missing.sort();
  EXPECT_EQ(missing, QStringList({"Core / A message nobody translated", "Probe / A caption nobody translated"}));
}

}  // namespace
}  // namespace sendora::test
