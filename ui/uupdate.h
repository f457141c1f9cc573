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

namespace snd {
class Document;
}

namespace snd::ui {

class Prompts;

class TfrmUpdate : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmUpdate(QWidget* parent = nullptr);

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
  bool UpdateFrom(snd::Document& doc, const std::string& fileName, Prompts& prompts);

  // Asked before "delete old channels" takes channels out; a no stops the
  // update with the list as it was.
  ConfirmRemoval confirmRemoval;

 private:
  void FormCreate();

  QGroupBox* cgType;
  QCheckBox* cgTypeTV;
  QCheckBox* cgTypeRadio;
  QCheckBox* cgTypeOther;
  QGroupBox* rgPay;
  QRadioButton* rgPayFree;
  QRadioButton* rgPayAll;
  QCheckBox* cbDelete;
  QCheckBox* cbLog;
  QPushButton* btnOK;
  QPushButton* btnCancel;
};

}  // namespace snd::ui
