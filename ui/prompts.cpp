/*
 * Answers the window's questions with Qt's standard modal dialogs. Each call blocks until the user
 * has answered and returns the answer as a plain value, so callers never handle the dialog itself,
 * except in runDialog, where they supply it. Dismissing a question counts as its cautious answer.
 */
#include "ui/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace sendora::ui {

// Returns a null string when the user cancels, so callers must test for an empty name.
QString WidgetPrompts::openFileName(QWidget* parent, const QString& title, const QString& start,
                                    const QString& filter) {
  // QFileDialog::ExistingFile: path and file must exist.
  return QFileDialog::getOpenFileName(parent, title, start, filter);
}

QString WidgetPrompts::saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                                    const QString& filter) {
  // The dialog confirms before an existing file is replaced.
  return QFileDialog::getSaveFileName(parent, title, proposed, filter);
}

void WidgetPrompts::information(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::information(parent, caption, text);
}

void WidgetPrompts::error(QWidget* parent, const QString& caption, const QString& text) {
  QMessageBox::critical(parent, caption, text);
}

// Cancel is the default button, so a stray Enter does not confirm; closing the box also yields
// false.
bool WidgetPrompts::okCancel(QWidget* parent, const QString& caption, const QString& text) {
  return QMessageBox::question(parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Cancel) == QMessageBox::Ok;
}

CloseChoice WidgetPrompts::saveDiscardCancel(QWidget* parent, const QString& caption, const QString& text) {
  switch (QMessageBox::question(parent, caption, text, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                QMessageBox::Save)) {
    case QMessageBox::Save:
      return CloseChoice::Save;
    case QMessageBox::Discard:
      return CloseChoice::Discard;
    // Escape and closing the box end up here as well, so nothing is saved or discarded.
    default:
      return CloseChoice::Cancel;
  }
}

// The last button must be the harmless one: it gets the reject role and answers both Enter and
// Escape. With three buttons, 0 and 1 are actions and 2 is the way out. The result is the index in
// buttons, or -1 if none of them was clicked, as with an empty list.
int WidgetPrompts::choice(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
  std::vector<QAbstractButton*> added;
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    const bool safe = i + 1 == buttons.size();
    QPushButton* b = box.addButton(buttons[i], safe ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    if (safe) {
      box.setDefaultButton(b);
      box.setEscapeButton(b);
    }
    added.push_back(b);
  }
  box.exec();
  for (size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return int(i);
  return -1;
}

// text is both the proposal and the result; on cancel it keeps its old value. An empty answer
// confirmed with OK still returns true.
bool WidgetPrompts::textQuestion(QWidget* parent, const QString& caption, const QString& label, QString& text) {
  bool ok = false;
  QString answer = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, text, &ok);
  if (ok) text = answer;
  return ok;
}

int WidgetPrompts::runDialog(QDialog& dialog) { return dialog.exec(); }

}  // namespace sendora::ui
