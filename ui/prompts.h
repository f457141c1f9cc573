// SPDX-License-Identifier: GPL-2.0-or-later
// Every question the program asks the user goes through a Prompts object:
// file names, messages, OK/Cancel questions, a line of text and modal
// dialogs. WidgetPrompts asks with the desktop's dialogs; the GUI tests
// plug in a scripted one, so each command runs without a person.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <unordered_set>

class QDialog;
class QWidget;

namespace sendora {
struct Node;
}

namespace sendora::ui {

// The answers of the question before a modified list is closed.
enum class CloseChoice { Save, Discard, Cancel };

// Asked before a command takes nodes out of the list (a group with its
// channels): true to go on. The window answers it, through its prompts.
using ConfirmRemoval = std::function<bool(const std::unordered_set<const sendora::Node*>& leaving)>;

class Prompts {
 public:
  virtual ~Prompts() = default;

  // An existing file to open; empty when cancelled. start is a folder or a
  // file to preselect. filter is Qt's form: "vdr channel list (*.conf)".
  virtual QString openFileName(QWidget* parent, const QString& title, const QString& start,
                               const QString& filter) = 0;
  // A file to write (the dialog asks before an existing file is replaced);
  // empty when cancelled. proposed is the folder and file name offered.
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                               const QString& filter) = 0;
  virtual void information(QWidget* parent, const QString& caption, const QString& text) = 0;
  virtual void error(QWidget* parent, const QString& caption, const QString& text) = 0;
  // True for OK, false for Cancel or a closed box.
  virtual bool okCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
  // Save, Discard or Cancel (also for a closed box). Without its own form,
  // OK discards and Cancel cancels.
  virtual CloseChoice saveDiscardCancel(QWidget* parent, const QString& caption, const QString& text) {
    return okCancel(parent, caption, text) ? CloseChoice::Discard : CloseChoice::Cancel;
  }
  // A question answered with one of buttons (their texts, in order; the
  // last is the safe one, taken on Escape). The index of the button chosen,
  // -1 for a box closed otherwise.
  virtual int choice(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons) = 0;
  // A line of text, starting from text; false when cancelled.
  virtual bool textQuestion(QWidget* parent, const QString& caption, const QString& label, QString& text) = 0;
  // Shows the dialog modally and returns its result (QDialog::Accepted or Rejected).
  virtual int runDialog(QDialog& dialog) = 0;
};

class WidgetPrompts : public Prompts {
  Q_DECLARE_TR_FUNCTIONS(WidgetPrompts)

 public:
  QString openFileName(QWidget* parent, const QString& title, const QString& start,
                       const QString& filter) override;
  QString saveFileName(QWidget* parent, const QString& title, const QString& proposed,
                       const QString& filter) override;
  void information(QWidget* parent, const QString& caption, const QString& text) override;
  void error(QWidget* parent, const QString& caption, const QString& text) override;
  bool okCancel(QWidget* parent, const QString& caption, const QString& text) override;
  CloseChoice saveDiscardCancel(QWidget* parent, const QString& caption, const QString& text) override;
  int choice(QWidget* parent, const QString& caption, const QString& text, const QStringList& buttons) override;
  bool textQuestion(QWidget* parent, const QString& caption, const QString& label, QString& text) override;
  int runDialog(QDialog& dialog) override;
};

}  // namespace sendora::ui
