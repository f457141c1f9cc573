// "Sort by ...": the options of a sorted open. Created once; the ticks stay
// as the user left them for the next sorted open.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace snd::ui {

class TfrmSort : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmSort(QWidget* parent = nullptr);

  // The option flags, copied from the controls by OK.
  bool Accepted = false;
  bool ImportTV = false;
  bool ImportRadio = false;
  bool ImportData = false;
  bool FTAOnly = false;
  bool ByProvider = false;
  bool BySat = false;
  bool ByType = false;
  bool ByFrequency = false;
  bool DoSort = false;
  bool GroupSeparators = false;

 public slots:
  void btOKClick();
  void btCancelClick();
  void cbProviderChange();
  void cbFrequencyChange();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* gbImport;
  QCheckBox* cbTV;
  QCheckBox* cbRadio;
  QCheckBox* cbData;
  QCheckBox* cbFTA;
  QGroupBox* gbGroupBy;
  QCheckBox* cbSat;
  QCheckBox* cbType;
  QCheckBox* cbProvider;
  QCheckBox* cbFrequency;
  QCheckBox* cbGroupsep;
  QLabel* lbGroupSep;
  QGroupBox* rgSortBy;
  QRadioButton* rbSort;
  QRadioButton* rbDontSort;
  QPushButton* btOK;
  QPushButton* btCancel;
};

}  // namespace snd::ui
