// SPDX-License-Identifier: GPL-2.0-or-later
// The window as a German user starts it (LANGUAGE=de, LANG=de_DE.UTF-8):
// the catalogue built at build time is loaded, Qt's own buttons speak
// German, and the core's messages arrive translated.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "catalogue.h"
#include "model/format/message.h"
#include "model/io/textio.h"
#include "model/vdr/vdr_check.h"
#include "ui/translation.h"
#include "ui/searchdialog.h"
#include "ui/vdrcheckdialog.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

QString withoutMnemonic(QString caption) { return caption.remove('&'); }

class GermanWindow : public WindowTest {
 protected:
  void SetUp() override {
    static bool installed = false;
    if (!installed) {
      // Before the application exists, as in a German user's session.
      qputenv("LANGUAGE", "de");
      qputenv("LANG", "de_DE.UTF-8");
      installTranslations(app(), SENDORA_QM_DIR);
      installed = true;
    }
    WindowTest::SetUp();
  }
};

TEST_F(GermanWindow, MenusAndQtsOwnButtonsSpeakGerman) {
  const QList<QAction*> menus = m_win->menuBar()->actions();
  ASSERT_FALSE(menus.isEmpty());
  EXPECT_EQ(withoutMnemonic(menus.front()->text()), "Datei");
  QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(withoutMnemonic(box.button(QDialogButtonBox::Cancel)->text()), "Abbrechen");
  EXPECT_EQ(withoutMnemonic(box.button(QDialogButtonBox::Save)->text()), "Speichern");
}

// Every caption the window and its dialogs show is looked up the way Qt
// looks it up (full class name): none may still read as an English source
// text whose German differs.
TEST_F(GermanWindow, NoCaptionLeftInEnglish) {
  QHash<QString, QString> german;
  for (const sendora::test::CatalogueEntry& e : sendora::test::readCatalogue(sendora::test::committedCatalogue()))
    if (e.finished() && e.translation != e.source) german.insert(e.source, e.translation);
  ASSERT_FALSE(german.isEmpty());

  QStringList english;
  auto check = [&](const QString& text, const QString& where) {
    const QString plain = withoutMnemonic(text);
    if (german.contains(plain)) english << where + ": " + plain;
  };
  auto* search = new SearchDialog(m_prompts, m_win->codec(), m_win.get());
  const std::vector<sendora::VdrProblem> problems = sendora::checkTextForVdr("Bad:1:2\n");
  VdrCheckDialog checkDialog(problems, VdrCheckDialog::Mode::Save, m_win->codec(), m_win.get());
  const QList<QWidget*> tops = {m_win.get(), m_about, m_sort, m_update, search, &checkDialog};
  for (QWidget* top : tops) {
    check(top->windowTitle(), top->objectName());
    for (QWidget* w : top->findChildren<QWidget*>()) {
      check(w->toolTip(), w->objectName() + " (tool tip)");
      check(w->accessibleName(), w->objectName() + " (accessible name)");
    }
    for (QAction* a : top->findChildren<QAction*>()) check(a->text(), a->objectName());
    for (QLabel* l : top->findChildren<QLabel*>()) check(l->text(), l->objectName());
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) check(b->text(), b->objectName());
    for (QGroupBox* g : top->findChildren<QGroupBox*>()) check(g->title(), g->objectName());
    for (QMenu* m : top->findChildren<QMenu*>()) check(m->title(), m->objectName());
    for (QTreeWidget* t : top->findChildren<QTreeWidget*>())
      for (int i = 0; i < t->columnCount(); ++i) check(t->headerItem()->text(i), t->objectName());
    for (QTabWidget* t : top->findChildren<QTabWidget*>())
      for (int i = 0; i < t->count(); ++i) check(t->tabText(i), t->objectName());
  }
  EXPECT_TRUE(english.isEmpty()) << english.join("\n").toStdString();
}

TEST_F(GermanWindow, CoreMessagesArriveInGerman) {
  // What the core says of a file that is not there, as the window shows it.
  std::string bytes;
  const sendora::Status open = sendora::readWholeFile("/nonexistent/channels.conf", bytes);
  ASSERT_FALSE(open);
  EXPECT_EQ(open.message, "Could not open /nonexistent/channels.conf: No such file or directory");
  EXPECT_EQ(translated(open.text),
            QString::fromUtf8("/nonexistent/channels.conf konnte nicht geöffnet werden: Datei oder Verzeichnis nicht gefunden"));

  // A reason of the VDR check nests the field's name in the sentence.
  const std::vector<sendora::VdrProblem> problems = sendora::checkTextForVdr("ZDF:11953:HC34:S19.2E:27500:x:120:0:0:28006\n");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(translated(problems[0].reason),
            QString::fromUtf8("VDR weist diese Zeile zurück: das Feld Video-PID ('x') ist keine Zahl; "
                              "VDR verwendet dann keinen Sender dieser Liste"));
}

}  // namespace
}  // namespace sendora::ui::test
