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
  QGroupBox* m_gbImport;
  QCheckBox* m_cbTv;
  QCheckBox* m_cbRadio;
  QCheckBox* m_cbData;
  QCheckBox* m_cbFta;
  QGroupBox* m_gbGroupBy;
  QCheckBox* m_cbSat;
  QCheckBox* m_cbType;
  QCheckBox* m_cbProvider;
  QCheckBox* m_cbFrequency;
  QCheckBox* m_cbGroupsep;
  QLabel* m_lbGroupSep;
  QGroupBox* m_rgSortBy;
  QRadioButton* m_rbSort;
  QRadioButton* m_rbDontSort;
  QPushButton* m_btOk;
  QPushButton* m_btCancel;
};

}  // namespace sendora::ui
