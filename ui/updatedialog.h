// SPDX-License-Identifier: GPL-2.0-or-later
// "Update Options" and the update of the open list from another one.
// Created once; the user's last choices stay for the next update.
#pragma once

#include <QDialog>
#include <string>

#include "ui/prompts.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace sendora {
class Document;
}

namespace sendora::ui {

class Prompts;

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

  // Shows the options through prompts; only with OK merges fileName into
  // doc. Messages (where the log went, a file that cannot be read) go
  // through prompts. True when the list was merged.
  bool updateFrom(sendora::Document& doc, const std::string& fileName, Prompts& prompts);

  // Asked before "delete old channels" takes channels out; a no stops the
  // update with the list as it was.
  ConfirmRemoval confirmRemoval;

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
