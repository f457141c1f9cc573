// SPDX-License-Identifier: GPL-2.0-or-later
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

// Builds the option controls of a sorted open and turns them into plain flags for the caller. The
// constructor creates the controls with their starting ticks and wires them up, and nothing here
// resets them afterwards. OK copies every control into its flag before the dialog closes; Cancel
// clears accepted alone, so the other flags keep the values of the last OK, or false before the
// first. While the dialog is open, the Provider and Frequency boxes untick each other.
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
  // Naming the hints replaces Qt's default set, so the title bar gets a title and a close button
  // and no further buttons.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  m_importBox = new QGroupBox(tr("Import"), this);
  m_importBox->setObjectName("gbImport");
  // TV is the one box ticked at the start: OK on an untouched new dialog gives importTv true and
  // every other import and grouping flag false.
  m_televisionBox = check(tr("&TV"), "cbTV", true, m_importBox);
  m_radioBox = check(tr("&Radio"), "cbRadio", false, m_importBox);
  m_dataBox = check(tr("&Data"), "cbData", false, m_importBox);
  m_ftaBox = check(tr("FT&A only"), "cbFTA", false, m_importBox);
  auto* importLayout = new QVBoxLayout(m_importBox);
  for (QCheckBox* box : {m_televisionBox, m_radioBox, m_dataBox, m_ftaBox}) importLayout->addWidget(box);
  importLayout->addStretch(1);

  m_groupByBox = new QGroupBox(tr("Group by"), this);
  m_groupByBox->setObjectName("gbGroupBy");
  m_satelliteBox = check(tr("Sate&llite"), "cbSat", false, m_groupByBox);
  m_typeBox = check(tr("T&ype"), "cbType", false, m_groupByBox);
  m_providerBox = check(tr("&Provider"), "cbProvider", false, m_groupByBox);
  m_frequencyBox = check(tr("&Frequency"), "cbFrequency", false, m_groupByBox);
  auto* groupLayout = new QVBoxLayout(m_groupByBox);
  for (QCheckBox* box : {m_satelliteBox, m_typeBox, m_providerBox, m_frequencyBox}) groupLayout->addWidget(box);
  groupLayout->addStretch(1);

  m_groupSeparatorBox = check(tr("add &group separators"), "cbGroupsep", false, this);
  m_groupSeparatorLabel = new QLabel(tr("(e.g. ****** TV S19.2E ******)"), this);
  m_groupSeparatorLabel->setObjectName("lbGroupSep");
  m_groupSeparatorLabel->setBuddy(m_groupSeparatorBox);

  m_sortByBox = new QGroupBox(tr("Sorting"), this);
  m_sortByBox->setObjectName("rgSortBy");
  m_sortButton = new QRadioButton(tr("&sort"), m_sortByBox);
  m_sortButton->setObjectName("rgSortBy_0");
  m_keepOrderButton = new QRadioButton(tr("do&n't sort"), m_sortByBox);
  m_keepOrderButton->setObjectName("rgSortBy_1");
  // The two radio buttons exclude each other because they share m_sortByBox as parent; with this
  // one checked, doSort comes out false.
  m_keepOrderButton->setChecked(true);
  auto* sortLayout = new QVBoxLayout(m_sortByBox);
  sortLayout->addWidget(m_sortButton);
  sortLayout->addWidget(m_keepOrderButton);

  m_okButton = new QPushButton(tr("&OK"), this);
  m_okButton->setObjectName("btOK");
  m_okButton->setDefault(true);
  m_cancelButton = new QPushButton(tr("&Cancel"), this);
  m_cancelButton->setObjectName("btCancel");

  // Has no parent yet: outer takes the grid over in addLayout below.
  auto* grid = new QGridLayout;
  grid->addWidget(m_importBox, 0, 0);
  grid->addWidget(m_groupByBox, 0, 1);
  auto* sepBox = new QVBoxLayout;
  sepBox->addWidget(m_groupSeparatorBox);
  sepBox->addWidget(m_groupSeparatorLabel);
  grid->addLayout(sepBox, 1, 0, 1, 2);
  grid->addWidget(m_sortByBox, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_okButton);
  buttons->addWidget(m_cancelButton);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  // Ties the window to the layout's size hint, so the user cannot resize it and longer translated
  // captions still fit.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  connect(m_okButton, &QPushButton::clicked, this, &SortedOpenDialog::acceptOptions);
  connect(m_cancelButton, &QPushButton::clicked, this, &SortedOpenDialog::rejectOptions);
  connect(m_providerBox, &QCheckBox::toggled, this, &SortedOpenDialog::providerToggled);
  connect(m_frequencyBox, &QCheckBox::toggled, this, &SortedOpenDialog::frequencyToggled);
}

// Without this, a dialog shown again would keep the focus where it was last.
void SortedOpenDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_televisionBox->setFocus();
}

// The flags are filled before accept(), since that call ends the dialog and its caller may read
// them straight away.
void SortedOpenDialog::acceptOptions() {
  accepted = true;
  importTv = m_televisionBox->isChecked();
  importRadio = m_radioBox->isChecked();
  importData = m_dataBox->isChecked();
  ftaOnly = m_ftaBox->isChecked();
  bySat = m_satelliteBox->isChecked();
  byType = m_typeBox->isChecked();
  byProvider = m_providerBox->isChecked();
  byFrequency = m_frequencyBox->isChecked();
  groupSeparators = m_groupSeparatorBox->isChecked();
  doSort = !m_keepOrderButton->isChecked();
  accept();
}

void SortedOpenDialog::rejectOptions() {
  accepted = false;
  reject();
}

// Provider and frequency are never both chosen.
void SortedOpenDialog::providerToggled() {
  // Unticking the other box fires its toggled signal too, but that slot then finds its own box off
  // and does nothing, so the two do not call each other endlessly.
  if (m_providerBox->isChecked()) m_frequencyBox->setChecked(false);
}

void SortedOpenDialog::frequencyToggled() {
  if (m_frequencyBox->isChecked()) m_providerBox->setChecked(false);
}

}  // namespace sendora::ui
