// The German catalogue against the texts the sources have today: lupdate
// over the sources must find nothing new, nothing unfinished and nothing
// the sources dropped.
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "catalogue.h"

namespace snd::test {
namespace {

QSet<QString> Keys(const std::vector<CatalogueEntry>& entries) {
  QSet<QString> keys;
  for (const CatalogueEntry& e : entries) keys.insert(e.context + " / " + e.source);
  return keys;
}

bool Has(const std::vector<CatalogueEntry>& entries, const QString& context, const QString& source) {
  for (const CatalogueEntry& e : entries)
    if ((context.isEmpty() || e.context == context) && e.source == source) return true;
  return false;
}

class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    refreshed_ = dir_.filePath("sendora_de.ts");
    ASSERT_TRUE(QFile::copy(CommittedCatalogue(), refreshed_));
  }
  QTemporaryDir dir_;
  QString refreshed_;
};

TEST_F(Catalogue, GermanForEverySourceText) {
  ASSERT_TRUE(RefreshCatalogue(refreshed_));
  const std::vector<CatalogueEntry> fresh = ReadCatalogue(refreshed_);
  // lupdate saw both kinds of text: the window's tr() and the core's marks.
  ASSERT_TRUE(Has(fresh, "", "File"));
  ASSERT_TRUE(Has(fresh, "Core", "Could not open %1: %2"));
  ASSERT_TRUE(Has(fresh, "Core", "VDR refuses this line: %1; VDR will then use no channel of this list"));

  const QStringList missing = Untranslated(fresh);
  EXPECT_TRUE(missing.isEmpty()) << "without German (run tools/update-translations.sh and translate):\n"
                                 << missing.join("\n").toStdString();
  const QSet<QString> committed = Keys(ReadCatalogue(CommittedCatalogue()));
  const QSet<QString> now = Keys(fresh);
  EXPECT_EQ(committed - now, QSet<QString>()) << "texts the sources no longer have: run tools/update-translations.sh";
  EXPECT_EQ(now - committed, QSet<QString>()) << "new texts: run tools/update-translations.sh";
}

// The check itself: a new text of the window and a new message of the core,
// in a source file lupdate reads besides the program's, show up as missing.
TEST_F(Catalogue, ANewTextWithoutGermanIsReported) {
  const QString probe = dir_.filePath("probe.cpp");
  QFile file(probe);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("#include \"model/message.h\"\n"
             "class Probe : public QObject { Q_OBJECT\n"
             "  void f() { setWindowTitle(tr(\"A caption nobody translated\")); }\n"
             "};\n"
             "const char* g() { return SENDORA_TRANSLATE_NOOP(\"Core\", \"A message nobody translated\"); }\n");
  file.close();
  ASSERT_TRUE(RefreshCatalogue(refreshed_, {probe}));
  QStringList missing = Untranslated(ReadCatalogue(refreshed_));
  missing.sort();
  EXPECT_EQ(missing, QStringList({"Core / A message nobody translated", "Probe / A caption nobody translated"}));
}

}  // namespace
}  // namespace snd::test
