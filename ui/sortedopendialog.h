// SPDX-License-Identifier: GPL-2.0-or-later
// "Sort by ...": the options of a sorted open. Created once; the ticks stay
// as the user left them for the next sorted open.
#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace sendora::ui {

class SortedOpenDialog : public QDialog {
  Q_OBJECT
 public:
  explicit SortedOpenDialog(QWidget* parent = nullptr);

  // The option flags, copied from the controls by OK.
  bool accepted = false;
  bool importTv = false;
  bool importRadio = false;
  bool importData = false;
  bool ftaOnly = false;
  bool byProvider = false;
  bool bySat = false;
  bool byType = false;
  bool byFrequency = false;
  bool doSort = false;
  bool groupSeparators = false;

 public slots:
  void acceptOptions();
  void rejectOptions();
  void providerToggled();
  void frequencyToggled();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* m_importBox;
  QCheckBox* m_televisionBox;
  QCheckBox* m_radioBox;
  QCheckBox* m_dataBox;
  QCheckBox* m_ftaBox;
  QGroupBox* m_groupByBox;
  QCheckBox* m_satelliteBox;
  QCheckBox* m_typeBox;
  QCheckBox* m_providerBox;
  QCheckBox* m_frequencyBox;
  QCheckBox* m_groupSeparatorBox;
  QLabel* m_groupSeparatorLabel;
  QGroupBox* m_sortByBox;
  QRadioButton* m_sortButton;
  QRadioButton* m_keepOrderButton;
  QPushButton* m_okButton;
  QPushButton* m_cancelButton;
};

}  // namespace sendora::ui
