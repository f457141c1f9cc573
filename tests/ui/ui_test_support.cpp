// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui_test_support.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

#include "qt_test_main.h"

#include <fstream>
#include <sstream>

namespace sendora::ui::test {

// The one application of the GUI tests, shared with the detail pages' tests.
QApplication& app() { return sendora::test::ensureApp(); }

// Reads the bytes unchanged, without any conversion of line ends. A file that can't be opened
// gives an empty string, the same as an empty file.
std::string readFile(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces existing content. The stream is closed on return, so the file can be read straight
// afterwards.
void writeFile(const QString& path, const std::string& bytes) {
  std::ofstream out(QFile::encodeName(path).toStdString(), std::ios::binary);
  out << bytes;
}

QString fixturePath(const char* name) { return QString(SENDORA_FIXTURES_DIR) + "/" + name; }

// Reaches the document through the model of the main tree, so that tree has to show a
// ChannelTreeModel when this is called.
sendora::Document& documentOf(const MainWindow& win) {
  auto* tree = win.findChild<ChannelTreeView*>("tvMain");
  return qobject_cast<ChannelTreeModel*>(tree->model())->document();
}

QString statusTextOf(const MainWindow& win, int panel) {
  const QLabel* label = win.findChild<QLabel*>(QStringLiteral("sbMainPanel%1").arg(panel));
  return label ? label->text() : QString();
}

namespace {

// Takes the front answer of a queue. On an empty queue it records a failure, which does not stop
// the test, and leaves out untouched, so the value the caller gave it beforehand acts as the
// cancelled answer.
template <class T>
bool next(std::deque<T>& queue, T& out, const char* what) {
  if (queue.empty()) {
    ADD_FAILURE() << "unexpected " << what;
    return false;
  }
  out = std::move(queue.front());
  queue.pop_front();
  return true;
}

}  // namespace

QString ScriptedPrompts::openFileName(QWidget*, const QString& title, const QString& start, const QString& filter) {
  // Recorded before the answer is looked up, so a question nobody expected is still in the list.
  asked.push_back({"open", title, start, filter});
  // Stays null when no answer is queued, which is returned as a cancelled dialog.
  QString answer;
  next(openAnswers, answer, "open dialog");
  return answer;
}

QString ScriptedPrompts::saveFileName(QWidget*, const QString& title, const QString& proposed,
                                      const QString& filter) {
  asked.push_back({"save", title, proposed, filter});
  QString answer;
  next(saveAnswers, answer, "save dialog");
  return answer;
}

void ScriptedPrompts::information(QWidget*, const QString& caption, const QString& text) {
  // A message needs no answer, so recording it is enough and it can't fail for want of a script.
  asked.push_back({"information", caption, text, {}});
}

void ScriptedPrompts::error(QWidget*, const QString& caption, const QString& text) {
  asked.push_back({"error", caption, text, {}});
}

bool ScriptedPrompts::okCancel(QWidget*, const QString& caption, const QString& text) {
  asked.push_back({"okCancel", caption, text, {}});
  bool answer = false;
  next(okCancelAnswers, answer, "OK/Cancel question");
  return answer;
}

CloseChoice ScriptedPrompts::saveDiscardCancel(QWidget*, const QString& caption, const QString& text) {
  asked.push_back({"close", caption, text, {}});
  CloseChoice answer = CloseChoice::Cancel;
  next(closeAnswers, answer, "Save/Discard/Cancel question");
  return answer;
}

int ScriptedPrompts::choice(QWidget*, const QString& caption, const QString& text, const QStringList& buttons) {
  asked.push_back({"choice", caption, text, buttons.join('|')});
  // No button has the index -1, so it stands for a choice that was not made.
  int answer = -1;
  next(choiceAnswers, answer, "choice");
  return answer;
}

bool ScriptedPrompts::textQuestion(QWidget*, const QString& caption, const QString& label, QString& text) {
  asked.push_back({"text", caption, label, {}});
  QString answer;
  // A null answer cancels and leaves the caller's text as it was; an empty but non-null one is
  // accepted and empties it.
  if (!next(textAnswers, answer, "text question") || answer.isNull()) return false;
  text = answer;
  return true;
}

int ScriptedPrompts::runDialog(QDialog& dialog) {
  asked.push_back({"dialog", dialog.windowTitle(), dialog.objectName(), {}});
  std::function<int(QDialog&)> script;
  // The update's preview, when a test answers nothing for it, takes the
  // whole plan, as the update did before it had a preview.
  if (dialogScripts.empty() && dialog.objectName() == "frmUpdatePreview") return QDialog::Accepted;
  if (!next(dialogScripts, script, "dialog")) return QDialog::Rejected;
  // Shown like a modal dialog, so its show and hide handlers run.
  dialog.show();
  int result = script(dialog);
  // A script that clicked a button has usually closed the dialog already, and then the dialog's
  // own result counts. Only when it is still open does the script's return value become the
  // result.
  if (dialog.isVisible()) dialog.done(result);
  dialog.hide();
  return dialog.result();
}

// Copies the entries in the order in which they were asked.
std::vector<Asked> ScriptedPrompts::of(const QString& kind) const {
  std::vector<Asked> out;
  for (const Asked& a : asked)
    if (a.kind == kind) out.push_back(a);
  return out;
}

void WindowTest::SetUp() {
  app();
  ASSERT_TRUE(m_dir.isValid());
  // An unset variable comes back as a null array, unlike one set to nothing; TearDown relies on
  // that difference. Both variables must point into the scratch folder before the window is
  // created.
  m_oldConfigHome = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
  m_oldStateHome = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", QFile::encodeName(m_dir.filePath("state")));
  m_win = std::make_unique<MainWindow>(m_prompts);
  // The fixture keeps plain pointers to the three dialogs and does not delete them; each is given
  // the window when it is made.
  m_about = new AboutDialog(m_win.get());
  m_sort = new SortedOpenDialog(m_win.get());
  m_update = new UpdateDialog(m_win.get());
  m_win->setDialogs(m_about, m_sort, m_update);
  m_win->show();
}

void WindowTest::TearDown() {
  // The window goes first, while the variables still lead to the scratch folder, so nothing it
  // does on its way out can touch the user's own settings through them.
  m_win.reset();
  if (m_oldConfigHome.isNull())
    qunsetenv("XDG_CONFIG_HOME");
  else
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
  if (m_oldStateHome.isNull())
    qunsetenv("XDG_STATE_HOME");
  else
    qputenv("XDG_STATE_HOME", m_oldStateHome);
}

// Tests may save over the copy, which leaves the fixture itself unchanged for the others.
QString WindowTest::copyFixture(const char* fixture, const QString& name) {
  QString path = m_dir.filePath(name);
  writeFile(path, readFile(fixturePath(fixture)));
  return path;
}

void WindowTest::open(const QString& path) {
  // Queued before the action, since the file dialog is answered during trigger(). If the open list
  // has changes, the caller must queue a close answer as well.
  m_prompts.openAnswers.push_back(path);
  // The menu's own action, as a user opens a file.
  QAction* action = m_win->findChild<QAction*>("miOpen");
  ASSERT_NE(action, nullptr);
  action->trigger();
}

void WindowTest::updateFrom(const QString& scan, std::function<int(UpdatePreviewDialog&)> preview) {
  m_prompts.openAnswers.push_back(scan);
  // The two scripts must be queued in the order in which the dialogs come: the options first, then
  // the preview.
  m_prompts.dialogScripts.push_back([](QDialog& d) {
    d.findChild<QPushButton*>("btnOK")->click();
    return d.result();
  });
  m_prompts.dialogScripts.push_back([preview = std::move(preview)](QDialog& d) {
    auto* dialog = qobject_cast<UpdatePreviewDialog*>(&d);
    // If another dialog takes this script, the test fails and that dialog is rejected instead of
    // being passed on as a null pointer.
    EXPECT_NE(dialog, nullptr);
    return dialog ? preview(*dialog) : int(QDialog::Rejected);
  });
  m_win->updateList();
}

QString WindowTest::settingsFile() const { return m_dir.filePath("config/sendora/sendora.conf"); }

Node* WindowTest::named(const std::string& text) const {
  Node* found = nullptr;
  // The walk covers the whole list, so the check of found is what keeps the first of several nodes
  // with the same text.
  document().forEach([&](const Node& n) {
    if (!found && n.text == text) found = const_cast<Node*>(&n);
  });
  return found;
}

}  // namespace sendora::ui::test
