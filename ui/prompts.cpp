// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/prompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace sendora::ui {

namespace {

// Qt's own texts of the standard buttons carry no mnemonics on every
// desktop; these do, in the program's language.
void nameButtons(QMessageBox& box) {
  // Built on each call instead of being static, so tr() uses the translation installed at that
  // moment.
  const std::pair<QMessageBox::StandardButton, QString> texts[] = {
      {QMessageBox::Ok, WidgetPrompts::tr("&OK")},
      {QMessageBox::Cancel, WidgetPrompts::tr("&Cancel")},
      {QMessageBox::Save, WidgetPrompts::tr("&Save")},
      {QMessageBox::Discard, WidgetPrompts::tr("&Discard")}};
  // box.button() gives null for a standard button the box was not made with, so one table serves
  // every combination of buttons.
  for (const auto& [which, text] : texts)
    if (QAbstractButton* b = box.button(which)) b->setText(text);
}

// Shared by the message and question functions below, except choice(), which needs buttons with
// texts of its own.
QMessageBox::StandardButton ask(QMessageBox::Icon icon, QWidget* parent, const QString& caption, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preferred) {
  QMessageBox box(icon, caption, text, buttons, parent);
  box.setDefaultButton(preferred);
  // The buttons come from the constructor above, so they exist by now and can be renamed before
  // the box is shown.
  nameButtons(box);
  const int answer = box.exec();
  // The clicked button is mapped back to its standard value. If the box ended without one, the
  // result of exec() stands in for it.
  return box.clickedButton() ? box.standardButton(box.clickedButton()) : QMessageBox::StandardButton(answer);
}

}  // namespace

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
  ask(QMessageBox::Information, parent, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

void WidgetPrompts::error(QWidget* parent, const QString& caption, const QString& text) {
  ask(QMessageBox::Critical, parent, caption, text, QMessageBox::Ok, QMessageBox::Ok);
}

// Cancel is the preferred button, so pressing Enter at once answers false. Any result other than
// OK also counts as a refusal.
bool WidgetPrompts::okCancel(QWidget* parent, const QString& caption, const QString& text) {
  return ask(QMessageBox::Question, parent, caption, text, QMessageBox::Ok | QMessageBox::Cancel,
             QMessageBox::Cancel) == QMessageBox::Ok;
}

// Overrides the base form, which can only discard or cancel. Save is preferred here, so pressing
// Enter at once keeps the changes.
CloseChoice WidgetPrompts::saveDiscardCancel(QWidget* parent, const QString& caption, const QString& text) {
  switch (ask(QMessageBox::Question, parent, caption, text,
              QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
      return CloseChoice::Save;
    case QMessageBox::Discard:
      return CloseChoice::Discard;
    // Takes Cancel and any other result, so an unexpected ending neither saves nor discards.
    default:
      return CloseChoice::Cancel;
  }
}

int WidgetPrompts::choice(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons) {
  QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
  std::vector<QAbstractButton*> added;
  for (qsizetype i = 0; i < buttons.size(); ++i) {
    // With three buttons this holds for i = 2. A single button is first and last at once, so it is
    // the safe one.
    const bool safe = i + 1 == buttons.size();
    QPushButton* b = box.addButton(buttons[i], safe ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    if (safe) {
      box.setDefaultButton(b);
      box.setEscapeButton(b);
    }
    // Kept in the caller's order, because the desktop may arrange the buttons by role and their
    // place in the box says nothing about the index.
    added.push_back(b);
  }
  box.exec();
  // Compares pointers, since exec() returns no usable index for buttons added with custom texts.
  for (size_t i = 0; i < added.size(); ++i)
    if (box.clickedButton() == added[i]) return int(i);
  return -1;
}

// text goes in as the proposal and comes out as the answer. After Cancel it is left untouched, so
// the caller may go on using the old value.
bool WidgetPrompts::textQuestion(QWidget* parent, const QString& caption, const QString& label, QString& text) {
  QInputDialog box(parent);
  box.setWindowTitle(caption);
  box.setLabelText(label);
  box.setTextValue(text);
  box.setOkButtonText(tr("&OK"));
  box.setCancelButtonText(tr("&Cancel"));
  if (box.exec() != QDialog::Accepted) return false;
  text = box.textValue();
  return true;
}

int WidgetPrompts::runDialog(QDialog& dialog) { return dialog.exec(); }

}  // namespace sendora::ui
