// SPDX-License-Identifier: GPL-2.0-or-later
// The window as a desktop program is expected to behave: mnemonics in every
// dialog and message box, the keyboard's way from the tree to the fields,
// what assistive technology hears of the Info page, the File and Help menus.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <set>

#include "model/vdr_check.h"
#include "ui/channeltreeview.h"
#include "ui/searchdialog.h"
#include "ui/updatepreviewdialog.h"
#include "ui/vdrcheckdialog.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

using Conventions = WindowTest;

QString spoken(QObject* object, QAccessible::Text what = QAccessible::Name) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
  return a ? a->text(what) : QString();
}

// Every button and every caption of a field has its own mnemonic (a note
// beside a check box has the box's).
void expectMnemonics(QWidget& dialog) {
  std::set<QChar> seen;
  auto check = [&](const QString& text, const QString& name) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    EXPECT_FALSE(mnemonic.isEmpty()) << (dialog.objectName() + ": " + name + " \"" + text + "\"").toStdString();
    if (mnemonic.isEmpty()) return;
    const QChar letter = QKeySequence(mnemonic[0].key()).toString().at(0).toLower();
    EXPECT_TRUE(seen.insert(letter).second) << (dialog.objectName() + ": " + text + " repeats " + letter).toStdString();
  };
  for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
    if (!b->text().isEmpty()) check(b->text(), b->objectName());
  for (QLabel* l : dialog.findChildren<QLabel*>())
    if (l->buddy() && !qobject_cast<QAbstractButton*>(l->buddy())) check(l->text(), l->objectName());
}

TEST_F(Conventions, EveryDialogHasMnemonics) {
  SearchDialog search(m_prompts, m_win->codec(), m_win.get());
  search.setObjectName("search");
  expectMnemonics(search);
  expectMnemonics(*m_update);
  expectMnemonics(*m_sort);
  expectMnemonics(*m_about);
  Document doc;
  TextCodec codec;
  for (auto mode : {VdrCheckDialog::Mode::Save, VdrCheckDialog::Mode::Check}) {
    VdrCheckDialog check({}, mode, codec);
    expectMnemonics(check);
  }
  UpdatePlan plan;
  UpdatePreviewDialog preview(plan, codec, {});
  expectMnemonics(preview);
}

// The desktop's message boxes, as the program shows them: Save / Discard /
// Cancel and OK / Cancel with mnemonics, in the box that is really shown.
TEST_F(Conventions, MessageBoxButtonsHaveMnemonics) {
  WidgetPrompts prompts;
  QStringList texts;
  auto answerWith = [&](QMessageBox::StandardButton which) {
    QTimer::singleShot(0, [&texts, which] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      for (QAbstractButton* b : box->buttons()) texts << b->text();
      box->button(which)->click();
    });
  };
  answerWith(QMessageBox::Discard);
  EXPECT_EQ(prompts.saveDiscardCancel(m_win.get(), "Confirm", "Save the changes?"), CloseChoice::Discard);
  answerWith(QMessageBox::Ok);
  EXPECT_TRUE(prompts.okCancel(m_win.get(), "Open", "Open it anyway?"));
  answerWith(QMessageBox::Ok);
  prompts.information(m_win.get(), "Search", "Nothing found");
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, QStringList({"&Cancel", "&Cancel", "&Discard", "&OK", "&OK", "&Save"}));

  // The question for a line of text (the Kaffeine export's satellite names).
  QTimer::singleShot(0, [&texts] {
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    texts.clear();
    for (QAbstractButton* b : box->findChildren<QAbstractButton*>()) texts << b->text();
    box->setTextValue("Astra");
    box->accept();
  });
  QString answer = "S19.2E";
  EXPECT_TRUE(prompts.textQuestion(m_win.get(), "Satellite", "Name:", answer));
  EXPECT_EQ(answer, "Astra");
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, QStringList({"&Cancel", "&OK"}));
}

// Tab leads from the tree to the first field of the page shown; the pages
// change with their mnemonics.
TEST_F(Conventions, TabGoesFromTheTreeToTheFirstField) {
  open(copyFixture("ui_small.conf", "a.conf"));
  m_win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_win.get()));
  auto* tree = m_win->treeView();
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "edName");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), tree);

  QTest::keyClick(tree, Qt::Key_P, Qt::AltModifier);
  EXPECT_EQ(m_win->pages()->currentIndex(), 1);
  tree->setFocus();
  QTest::keyClick(tree, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "edNameExp");
  QTest::keyClick(tree, Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(m_win->pages()->currentIndex(), 0);
}

// The Info page's values, not only their captions, reach a screen reader.
TEST_F(Conventions, InfoPageValuesReachAssistiveTechnology) {
  open(copyFixture("ui_small.conf", "a.conf"));
  m_win->selectNode(named("Nachrichten HD"));
  ASSERT_NE(m_win->selectedNode(), nullptr);
  auto* language = find<QLabel>("lbEdLanguage");
  ASSERT_FALSE(language->text().isEmpty());
  EXPECT_EQ(spoken(language), "Language: " + language->text());
  EXPECT_EQ(spoken(language, QAccessible::Description), language->text());
  auto* encryption = find<QLabel>("lbEdEncryption");
  m_win->selectNode(named("Pay News"));
  ASSERT_FALSE(encryption->text().isEmpty());
  EXPECT_EQ(spoken(encryption), "Encryption: " + encryption->text());
  EXPECT_EQ(spoken(find<QLabel>("lbEdTimers")), "Timers: no timers.conf");
  // The fields keep their captions as names and their text as value.
  auto* number = find<QLineEdit>("edNumber");
  EXPECT_EQ(spoken(number), "Number");
  EXPECT_EQ(spoken(number, QAccessible::Value), number->text());
}

TEST_F(Conventions, CtrlWClosesTheList) {
  open(copyFixture("ui_small.conf", "a.conf"));
  m_win->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_win.get()));
  QTest::keyClick(m_win->treeView(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_TRUE(m_win->document().empty());
  EXPECT_EQ(m_win->windowTitle(), "sendora");
}

// Items that ask for more before they act end in "…"; the others do not.
TEST_F(Conventions, ItemsThatOpenADialogEndInAnEllipsis) {
  const char* const dialogs[] = {"miOpen",  "miAppend", "miSaveAs",   "miExpVdr",   "miDVB",      "miKaffeine",
                                 "miOpenSorted", "miSearch", "miUpdate", "miCheckVdr", "miReportBug"};
  for (const char* name : dialogs) {
    auto* a = find<QAction>(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_TRUE(a->text().endsWith(QChar(0x2026))) << name << ": " << a->text().toStdString();
  }
  for (const char* name : {"miNew", "miSave", "miReload", "miClose", "miQuit", "miUndo", "miCopy", "miAboutQt"}) {
    auto* a = find<QAction>(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_FALSE(a->text().contains(QChar(0x2026)) || a->text().contains("...")) << name;
  }
  // A submenu opens no dialog.
  for (QMenu* menu : m_win->findChildren<QMenu*>())
    EXPECT_FALSE(menu->title().contains(QChar(0x2026)) || menu->title().contains("..."))
        << menu->title().toStdString();
}

TEST_F(Conventions, HelpHasAboutQtAndSaysWhereToReportBugs) {
  auto* help = find<QMenu>("miHelp");
  ASSERT_NE(help, nullptr);
  auto* aboutQt = find<QAction>("miAboutQt");
  ASSERT_NE(aboutQt, nullptr);
  EXPECT_TRUE(help->actions().contains(aboutQt));
  EXPECT_EQ(aboutQt->menuRole(), QAction::AboutQtRole);
  auto* report = find<QAction>("miReportBug");
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(help->actions().contains(report));
  report->trigger();
  ASSERT_EQ(m_prompts.of("information").size(), 1u);
  EXPECT_TRUE(m_prompts.of("information")[0].text.contains(SENDORA_BUG_URL_FOR_TESTS))
      << m_prompts.of("information")[0].text.toStdString();
  EXPECT_TRUE(find<QLabel>("lbUrl")->text().contains(SENDORA_BUG_URL_FOR_TESTS));
  EXPECT_TRUE(find<QLabel>("lbEmail")->text().contains("GPL-2.0-or-later"));
}

// Most lists are called channels.conf: where names clash the folder tells
// them apart; the tool tip is the whole path.
TEST_F(Conventions, OpenRecentShowsTheFolderWhereNamesClash) {
  ASSERT_TRUE(QDir().mkpath(scratch("vdr")));
  ASSERT_TRUE(QDir().mkpath(scratch("backup")));
  const QString a = copyFixture("ui_small.conf", "vdr/channels.conf");
  const QString b = copyFixture("ui_small.conf", "backup/channels.conf");
  const QString c = copyFixture("ui_small.conf", "other.conf");
  for (const QString& list : {a, b, c}) {
    m_win->openFiles({list});
    m_win->closeList();
  }
  QStringList texts, tips;
  for (QAction* item : find<QMenu>("miRecent")->actions())
    if (!item->isSeparator() && item->objectName() != "miClearRecent") {
      texts << item->text();
      tips << item->toolTip();
    }
  EXPECT_EQ(texts, QStringList({"&1 other.conf", "&2 channels.conf (" + scratch("backup") + ")",
                                "&3 channels.conf (" + scratch("vdr") + ")"}));
  EXPECT_EQ(tips, QStringList({c, b, a}));
}

// Save as offers the list's own file; a new list channels.conf in the folder
// of the last save.
TEST_F(Conventions, SaveAsProposesTheListsOwnNameAndFolder) {
  ASSERT_TRUE(QDir().mkpath(scratch("saved")));
  ASSERT_TRUE(QDir().mkpath(scratch("vdr")));
  open(copyFixture("ui_small.conf", "first.conf"));
  m_prompts.saveAnswers = {scratch("saved/copy.conf")};
  m_win->saveAs();
  m_win->closeList();
  const QString own = copyFixture("ui_small.conf", "vdr/mine.conf");
  open(own);
  m_prompts.saveAnswers = {QString()};
  m_win->saveAs();
  ASSERT_EQ(m_prompts.of("save").size(), 2u);
  EXPECT_EQ(m_prompts.of("save")[1].text, own);
  m_win->closeList();
  m_win->newList();
  m_prompts.saveAnswers = {QString()};
  m_win->saveAs();
  EXPECT_EQ(m_prompts.of("save")[2].text, scratch("saved/channels.conf"));
}

}  // namespace
}  // namespace sendora::ui::test
