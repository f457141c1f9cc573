/*
 * Lets the user choose what a sorted open takes in and how it groups and sorts, and keeps the
 * answer in plain public fields. The controls hold the choice while the dialog is open; btOKClick
 * copies them into the fields before it closes the dialog. The Cancel button changes only
 * Accepted, so the option fields still hold what the last OK put there, or false before the first
 * one. No sorting happens here.
 */
#include "ui/usort.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace snd::ui {

namespace {

// Sets name and tick in one go, before signals are connected, so the starting ticks trigger none
// of the dialog's handlers.
QCheckBox* Check(const QString& text, const char* name, bool ticked, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setChecked(ticked);
  return box;
}

}  // namespace

TfrmSort::TfrmSort(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSort");
  setWindowTitle(tr("Sort by ..."));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  gbImport = new QGroupBox(tr("Import"), this);
  gbImport->setObjectName("gbImport");
  cbTV = Check(tr("TV"), "cbTV", true, gbImport);
  cbRadio = Check(tr("Radio"), "cbRadio", false, gbImport);
  cbData = Check(tr("Data"), "cbData", false, gbImport);
  cbFTA = Check(tr("FTA only"), "cbFTA", false, gbImport);
  auto* importLayout = new QVBoxLayout(gbImport);
  for (QCheckBox* box : {cbTV, cbRadio, cbData, cbFTA}) importLayout->addWidget(box);
  importLayout->addStretch(1);

  gbGroupBy = new QGroupBox(tr("Group by"), this);
  gbGroupBy->setObjectName("gbGroupBy");
  cbSat = Check(tr("Satellite"), "cbSat", false, gbGroupBy);
  cbType = Check(tr("Type"), "cbType", false, gbGroupBy);
  cbProvider = Check(tr("Provider"), "cbProvider", false, gbGroupBy);
  cbFrequency = Check(tr("Frequency"), "cbFrequency", false, gbGroupBy);
  auto* groupLayout = new QVBoxLayout(gbGroupBy);
  for (QCheckBox* box : {cbSat, cbType, cbProvider, cbFrequency}) groupLayout->addWidget(box);
  groupLayout->addStretch(1);

  cbGroupsep = Check(tr("add group separators"), "cbGroupsep", false, this);
  lbGroupSep = new QLabel(tr("(e.g. ****** TV S19.2E ******)"), this);
  lbGroupSep->setObjectName("lbGroupSep");
  lbGroupSep->setBuddy(cbGroupsep);

  rgSortBy = new QGroupBox(tr("Sorting"), this);
  rgSortBy->setObjectName("rgSortBy");
  rbSort = new QRadioButton(tr("sort"), rgSortBy);
  rbSort->setObjectName("rgSortBy_0");
  rbDontSort = new QRadioButton(tr("don't sort"), rgSortBy);
  rbDontSort->setObjectName("rgSortBy_1");
  // Grouping and sorting are separate choices: a list can be grouped while this button leaves
  // DoSort false.
  rbDontSort->setChecked(true);
  auto* sortLayout = new QVBoxLayout(rgSortBy);
  sortLayout->addWidget(rbSort);
  sortLayout->addWidget(rbDontSort);

  btOK = new QPushButton(tr("OK"), this);
  btOK->setObjectName("btOK");
  btOK->setDefault(true);
  btCancel = new QPushButton(tr("Cancel"), this);
  btCancel->setObjectName("btCancel");

  auto* grid = new QGridLayout;
  grid->addWidget(gbImport, 0, 0);
  grid->addWidget(gbGroupBy, 0, 1);
  auto* sepBox = new QVBoxLayout;
  sepBox->addWidget(cbGroupsep);
  sepBox->addWidget(lbGroupSep);
  // The separator option and its example text take the full width below both boxes, as do the
  // sorting buttons in the next row.
  grid->addLayout(sepBox, 1, 0, 1, 2);
  grid->addWidget(rgSortBy, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);

  auto* outer = new QVBoxLayout(this);
  outer->addLayout(grid);
  outer->addLayout(buttons);
  outer->setSizeConstraint(QLayout::SetFixedSize);

  connect(btOK, &QPushButton::clicked, this, &TfrmSort::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &TfrmSort::btCancelClick);
  // toggled also fires when code changes the tick, so the pair below stays exclusive whether the
  // user or a setChecked call changes a box.
  connect(cbProvider, &QCheckBox::toggled, this, &TfrmSort::cbProviderChange);
  connect(cbFrequency, &QCheckBox::toggled, this, &TfrmSort::cbFrequencyChange);
}

// Puts the focus on the first option at each showing; the ticks themselves are not reset here.
void TfrmSort::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  cbTV->setFocus();
}

// The fields must be filled before accept(), since that ends the dialog and its caller may read
// them right after.
void TfrmSort::btOKClick() {
  Accepted = true;
  ImportTV = cbTV->isChecked();
  ImportRadio = cbRadio->isChecked();
  ImportData = cbData->isChecked();
  FTAOnly = cbFTA->isChecked();
  BySat = cbSat->isChecked();
  ByType = cbType->isChecked();
  ByProvider = cbProvider->isChecked();
  ByFrequency = cbFrequency->isChecked();
  GroupSeparators = cbGroupsep->isChecked();
  // The two radio buttons exclude each other through their common parent, so "not don't sort" is
  // the same as "sort".
  DoSort = !rbDontSort->isChecked();
  accept();
}

void TfrmSort::btCancelClick() {
  Accepted = false;
  reject();
}

// Provider and frequency are never both chosen.
void TfrmSort::cbProviderChange() {
  // Unticking the other box calls its handler, which finds its own box unticked and does nothing,
  // so the two do not call each other endlessly. With frequency ticked, a tick on provider leaves
  // provider alone; unticking provider then leaves both off, which is allowed.
  if (cbProvider->isChecked()) cbFrequency->setChecked(false);
}

// The mirror of cbProviderChange: it acts only on a tick, so unticking frequency never brings
// provider back.
void TfrmSort::cbFrequencyChange() {
  if (cbFrequency->isChecked()) cbProvider->setChecked(false);
}

}  // namespace snd::ui
