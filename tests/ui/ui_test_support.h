// SPDX-License-Identifier: GPL-2.0-or-later
// Shared by the GUI tests: a QApplication on the offscreen platform, a
// Prompts that answers from a script and records what was asked, and a
// main window with its dialogs over a scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/prompts.h"
#include "ui/aboutdialog.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreeview.h"
#include "ui/comparepanel.h"
#include "ui/detailpages.h"
#include "ui/searchdialog.h"
#include "ui/treecontextmenu.h"
#include "ui/twinview.h"
#include "ui/mainwindow.h"
#include "ui/sortedopendialog.h"
#include "ui/updatedialog.h"
#include "ui/updatepreviewdialog.h"

namespace sendora::ui::test {

QApplication& app();

// Renames node as typing in place in the tree does: through the tree's model.
inline bool renameInPlace(QAbstractItemView& tree, sendora::Node* node, const QString& text) {
  return tree.model()->setData(ChannelTreeModel::indexOfNode(tree.model(), node), text, Qt::EditRole);
}

std::string readFile(const QString& path);
void writeFile(const QString& path, const std::string& bytes);
QString fixturePath(const char* name);

// What a test looks at in a main window, found as the window's own parts:
// by object name, or the one child of its kind.
sendora::Document& documentOf(const MainWindow& win);
// The text of the status bar's panel (0: Modified, 1: Counts, 2: File,
// 3: Selection); empty for another number.
QString statusTextOf(const MainWindow& win, int panel);

struct Asked {
  QString kind;  // "open", "save", "information", "error", "okCancel", "choice", "close", "text", "dialog"
  QString caption;
  QString text;  // the message, or the proposed file / start folder
  QString filter;
};

// Every question takes the next answer of its kind; a question without a
// scripted answer fails the test and is cancelled, except the update's
// preview (frmUpdatePreview), which then accepts everything ticked.
class ScriptedPrompts : public Prompts {
 public:
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<bool> okCancelAnswers;
  std::deque<CloseChoice> closeAnswers;  // Save, Discard or Cancel
  std::deque<QString> textAnswers;  // a null QString cancels
  std::deque<int> choiceAnswers;    // the index of the button
  std::deque<std::function<int(QDialog&)>> dialogScripts;
  std::vector<Asked> asked;

  QString openFileName(QWidget*, const QString& title, const QString& start, const QString& filter) override;
  QString saveFileName(QWidget*, const QString& title, const QString& proposed, const QString& filter) override;
  void information(QWidget*, const QString& caption, const QString& text) override;
  void error(QWidget*, const QString& caption, const QString& text) override;
  bool okCancel(QWidget*, const QString& caption, const QString& text) override;
  CloseChoice saveDiscardCancel(QWidget*, const QString& caption, const QString& text) override;
  // Recorded as kind "choice" with the buttons, "|"-separated, as filter.
  int choice(QWidget*, const QString& caption, const QString& text, const QStringList& buttons) override;
  bool textQuestion(QWidget*, const QString& caption, const QString& label, QString& text) override;
  int runDialog(QDialog& dialog) override;

  // The asked entries of one kind.
  std::vector<Asked> of(const QString& kind) const;
};

// A fresh main window per test; XDG_CONFIG_HOME points into the scratch folder.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies a fixture into the scratch folder under name and returns its path.
  QString copyFixture(const char* fixture, const QString& name);
  // Opens path through the open command.
  void open(const QString& path);
  // "Update from ..." with scan and the options dialog's defaults; preview
  // answers the preview dialog.
  void updateFrom(const QString& scan, std::function<int(UpdatePreviewDialog&)> preview);
  QString settingsFile() const;
  QString scratch(const QString& name) const { return m_dir.filePath(name); }
  // The first node of the open list whose text is text; none when no node has it.
  Node* named(const std::string& text) const;
  template <class W>
  W* find(const char* name) const {
    return m_win->findChild<W*>(name);
  }
  // The window's parts.
  ChannelTreeView* treeView() const { return find<ChannelTreeView>("tvMain"); }
  ChannelTreeView* mainTree() const { return treeView(); }
  ChannelTreeModel* treeModel() const { return qobject_cast<ChannelTreeModel*>(treeView()->model()); }
  Document& document() const { return documentOf(*m_win); }
  TwinView* twinView() const { return find<TwinView>("tsTwinview"); }
  QTreeView* twinTree() const { return find<QTreeView>("tvTwin"); }
  QTabWidget* pages() const { return find<QTabWidget>("pcMain"); }
  // "Remove ..." of "Extras" and its "Source" submenu.
  QMenu* removeMenu() const { return find<QMenu>("miRemove"); }
  QMenu* removeSourceMenu() const { return find<QMenu>("miRemSource"); }
  DetailPages* detailPages() const { return m_win->findChild<DetailPages*>(); }
  TreeContextMenu* popupMenu() const { return m_win->findChild<TreeContextMenu*>(); }
  SearchDialog* searchDialog() const { return m_win->findChild<SearchDialog*>(); }
  // None before the first comparison.
  ComparePanel* comparePanel() const { return m_win->findChild<ComparePanel*>(); }
  QString statusText(int panel) const { return statusTextOf(*m_win, panel); }

  QTemporaryDir m_dir;
  ScriptedPrompts m_prompts;
  std::unique_ptr<MainWindow> m_win;
  AboutDialog* m_about = nullptr;
  SortedOpenDialog* m_sort = nullptr;
  UpdateDialog* m_update = nullptr;
  QByteArray m_oldConfigHome;
  QByteArray m_oldStateHome;
};

}  // namespace sendora::ui::test
