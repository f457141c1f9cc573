// SPDX-License-Identifier: GPL-2.0-or-later
// "Update Options": the choices of an update of the open list from another
// one. Created once; the user's last choices stay for the next update.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "model/merge/update_merge.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sendora::ui {

class Prompts;

// What OK leaves in the dialog.
struct UpdateChoice {
  sendora::UpdateOptions options;
  sendora::UpdateLogOptions log;  // to the default log, which is never written through a link
};

class UpdateDialog : public QDialog {
  Q_OBJECT
 public:
  explicit UpdateDialog(QWidget* parent = nullptr);

  // The option values the merge gets.
  bool importTV() const;
  bool importRadio() const;
  bool importOther() const;
  bool deleteOld() const;
  bool freeAndPay() const;
  bool writeLog() const;

  // Shows the dialog through prompts; the choices with OK, none with Cancel.
  std::optional<UpdateChoice> ask(Prompts& prompts);

  // What the user is told after an update: the counts first (a scan of
  // another satellite must not look like a list that lost its channels),
  // what the options kept out and which option did it, and where the log
  // went when it was asked for.
  static QString reportText(const sendora::MergeResult& result, bool logAsked);
  // The caption of the update's messages.
  static QString title();

 private:
  void initialize();

  QGroupBox* m_typeBox;
  QCheckBox* m_typeTvBox;
  QCheckBox* m_typeRadioBox;
  QCheckBox* m_typeOtherBox;
  QGroupBox* m_payBox;
  QRadioButton* m_freeOnlyButton;
  QRadioButton* m_payAllButton;
  QCheckBox* m_deleteOldBox;
  QCheckBox* m_writeLogBox;
  QPushButton* m_okButton;
  QPushButton* m_cancelButton;
};

}  // namespace sendora::ui
