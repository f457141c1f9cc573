#include "ui/sortedopendialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace sendora::ui {

namespace {

QCheckBox* check(const QString& text, const char* name, bool ticked, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(ticked);
  return box;
}

}  // namespace

SortedOpenDialog::SortedOpenDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSort");
  setWindowTitle(tr("Sort by ..."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  m_gbImport = new QGroupBox(tr("Import"), this);
  m_gbImport->setObjectName("gbImport");
  m_cbTv = check(tr("TV"), "cbTV", true, m_gbImport);
  m_cbRadio = check(tr("Radio"), "cbRadio", false, m_gbImport);
  m_cbData = check(tr("Data"), "cbData", false, m_gbImport);
  m_cbFta = check(tr("FTA only"), "cbFTA", false, m_gbImport);
  auto* importLayout = new QVBoxLayout(m_gbImport);
  for (QCheckBox* box : {m_cbTv, m_cbRadio, m_cbData, m_cbFta}) importLayout->addWidget(box);
  importLayout->addStretch(1);

  m_gbGroupBy = new QGroupBox(tr("Group by"), this);
  m_gbGroupBy->setObjectName("gbGroupBy");
  m_cbSat = check(tr("Satellite"), "cbSat", false, m_gbGroupBy);
  m_cbType = check(tr("Type"), "cbType", false, m_gbGroupBy);
  m_cbProvider = check(tr("Provider"), "cbProvider", false, m_gbGroupBy);
  m_cbFrequency = check(tr("Frequency"), "cbFrequency", false, m_gbGroupBy);
  auto* groupLayout = new QVBoxLayout(m_gbGroupBy);
  for (QCheckBox* box : {m_cbSat, m_cbType, m_cbProvider, m_cbFrequency}) groupLayout->addWidget(box);
  groupLayout->addStretch(1);

  m_cbGroupsep = check(tr("add group separators"), "cbGroupsep", false, this);
  m_lbGroupSep = new QLabel(tr("(e.g. ****** TV S19.2E ******)"), this);
  m_lbGroupSep->setObjectName("lbGroupSep");
  m_lbGroupSep->setBuddy(m_cbGroupsep);

  m_rgSortBy = new QGroupBox(tr("Sorting"), this);
  m_rgSortBy->setObjectName("rgSortBy");
  m_rbSort = new QRadioButton(tr("sort"), m_rgSortBy);
  m_rbSort->setObjectName("rgSortBy_0");
  m_rbDontSort = new QRadioButton(tr("don't sort"), m_rgSortBy);
  m_rbDontSort->setObjectName("rgSortBy_1");
  m_rbDontSort->setChecked(true);
  auto* sortLayout = new QVBoxLayout(m_rgSortBy);
  sortLayout->addWidget(m_rbSort);
  sortLayout->addWidget(m_rbDontSort);

  m_btOk = new QPushButton(tr("OK"), this);
  m_btOk->setObjectName("btOK");
  m_btOk->setDefault(true);
  m_btCancel = new QPushButton(tr("Cancel"), this);
  m_btCancel->setObjectName("btCancel");

  auto* grid = new QGridLayout;
  grid->addWidget(m_gbImport, 0, 0);
  grid->addWidget(m_gbGroupBy, 0, 1);
  auto* sepBox = new QVBoxLayout;
  sepBox->addWidget(m_cbGroupsep);
  sepBox->addWidget(m_lbGroupSep);
  grid->addLayout(sepBox, 1, 0, 1, 2);
  grid->addWidget(m_rgSortBy, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btOk);
  buttons->addWidget(m_btCancel);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  outer->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_btOk, &QPushButton::clicked, this, &SortedOpenDialog::acceptOptions);
  connect(m_btCancel, &QPushButton::clicked, this, &SortedOpenDialog::rejectOptions);
  connect(m_cbProvider, &QCheckBox::toggled, this, &SortedOpenDialog::providerToggled);
  connect(m_cbFrequency, &QCheckBox::toggled, this, &SortedOpenDialog::frequencyToggled);
}

void SortedOpenDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_cbTv->setFocus();
}

void SortedOpenDialog::acceptOptions() {
  accepted = true;
  importTv = m_cbTv->isChecked();
  importRadio = m_cbRadio->isChecked();
  importData = m_cbData->isChecked();
  ftaOnly = m_cbFta->isChecked();
  bySat = m_cbSat->isChecked();
  byType = m_cbType->isChecked();
  byProvider = m_cbProvider->isChecked();
  byFrequency = m_cbFrequency->isChecked();
  groupSeparators = m_cbGroupsep->isChecked();
  doSort = !m_rbDontSort->isChecked();
  accept();
}

void SortedOpenDialog::rejectOptions() {
  accepted = false;
  reject();
}

// Provider and frequency are never both chosen.
void SortedOpenDialog::providerToggled() {
  if (m_cbProvider->isChecked()) m_cbFrequency->setChecked(false);
}

void SortedOpenDialog::frequencyToggled() {
  if (m_cbFrequency->isChecked()) m_cbProvider->setChecked(false);
}

}  // namespace sendora::ui
