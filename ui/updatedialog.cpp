// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/updatedialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/prompts.h"
#include "ui/translation.h"

namespace sendora::ui {

// Builds the options dialog of an update and turns its ticks into the values a merge works with.
// The constructor creates the widgets and sets their starting state: TV, radio, free TV only,
// deleting and logging are on, and Other is off. ask() runs the dialog through Prompts and, after
// OK, copies each widget's state through the getters into an UpdateChoice. reportText() is
// independent of the widgets: it words the result once the merge has run. The widgets are the only
// store of the choices, so they last as long as the dialog object.
UpdateDialog::UpdateDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmUpdate");
  setWindowTitle(tr("Update Options"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  m_typeBox = new QGroupBox(tr("Import Types"), this);
  m_typeBox->setObjectName("cgType");
  m_typeTvBox = new QCheckBox(tr("&TV"), m_typeBox);
  m_typeTvBox->setObjectName("cgType_0");
  m_typeRadioBox = new QCheckBox(tr("&Radio"), m_typeBox);
  m_typeRadioBox->setObjectName("cgType_1");
  m_typeOtherBox = new QCheckBox(tr("Ot&her"), m_typeBox);
  m_typeOtherBox->setObjectName("cgType_2");
  auto* typeLayout = new QVBoxLayout(m_typeBox);
  for (QCheckBox* box : {m_typeTvBox, m_typeRadioBox, m_typeOtherBox}) typeLayout->addWidget(box);

  m_payBox = new QGroupBox(this);
  m_payBox->setObjectName("rgPay");
  // The group box has no visible title, so this name is what a screen reader can announce for it.
  m_payBox->setAccessibleName(tr("Pay TV"));
  m_freeOnlyButton = new QRadioButton(tr("&Free TV only"), m_payBox);
  m_freeOnlyButton->setObjectName("rgPay_0");
  // Radio buttons with the same parent exclude each other, so one of the two is always checked
  // from here on.
  m_freeOnlyButton->setChecked(true);
  m_payAllButton = new QRadioButton(tr("Free and &Pay TV"), m_payBox);
  m_payAllButton->setObjectName("rgPay_1");
  auto* payLayout = new QVBoxLayout(m_payBox);
  payLayout->addWidget(m_freeOnlyButton);
  payLayout->addWidget(m_payAllButton);

  m_deleteOldBox = new QCheckBox(tr("&delete old channels"), this);
  m_deleteOldBox->setObjectName("cbDelete");
  m_deleteOldBox->setChecked(true);
  m_writeLogBox = new QCheckBox(tr("&write log"), this);
  m_writeLogBox->setObjectName("cbLog");
  m_writeLogBox->setChecked(true);

  m_okButton = new QPushButton(tr("&OK"), this);
  m_okButton->setObjectName("btnOK");
  m_okButton->setDefault(true);
  m_cancelButton = new QPushButton(tr("&Cancel"), this);
  m_cancelButton->setObjectName("btnCancel");
  connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_okButton);
  buttons->addWidget(m_cancelButton);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(m_typeBox);
  outer->addWidget(m_payBox);
  outer->addWidget(m_deleteOldBox);
  outer->addWidget(m_writeLogBox);
  outer->addLayout(buttons);
  // The dialog takes the size its layout asks for and can't be resized, which also fits longer
  // translated texts.
  outer->setSizeConstraint(QLayout::SetFixedSize);

  initialize();
}

// Runs once, at the end of the constructor. Other isn't touched and so stays unticked.
void UpdateDialog::initialize() {
  m_typeTvBox->setChecked(true);
  m_typeRadioBox->setChecked(true);
}

bool UpdateDialog::importTV() const { return m_typeTvBox->isChecked(); }
bool UpdateDialog::importRadio() const { return m_typeRadioBox->isChecked(); }
bool UpdateDialog::importOther() const { return m_typeOtherBox->isChecked(); }
bool UpdateDialog::deleteOld() const { return m_deleteOldBox->isChecked(); }
// Reading one button is enough: if it is off, the free-only button is on.
bool UpdateDialog::freeAndPay() const { return m_payAllButton->isChecked(); }
bool UpdateDialog::writeLog() const { return m_writeLogBox->isChecked(); }

// Cancel and closing the window both give nullopt, so the caller can tell "no update" from an
// update with every box unticked. Nothing is reset here, so a later call opens with the state the
// last one left.
std::optional<UpdateChoice> UpdateDialog::ask(Prompts& prompts) {
  if (prompts.runDialog(*this) != QDialog::Accepted) return std::nullopt;
  UpdateChoice choice;
  choice.options.tv = importTV();
  choice.options.radio = importRadio();
  choice.options.other = importOther();
  choice.options.deleteOld = deleteOld();
  choice.options.freeAndPay = freeAndPay();
  // Only the write flag is set; the other log options keep their defaults.
  choice.log.write = writeLog();
  return choice;
}

QString UpdateDialog::title() { return tr("Update from ..."); }

QString UpdateDialog::reportText(const sendora::MergeResult& result, bool logAsked) {
  QString text = translated(sendora::updateCountsText(result));
  if (result.leftOutByOptions() > 0) {
    text += QStringLiteral("\n") + tr("%1 new channels were left out:").arg(qulonglong(result.leftOutByOptions()));
    // Adds a line only for a non-zero count: with 3 TV and 0 radio channels left out, the radio
    // line doesn't appear.
    const auto add = [&text](size_t count, const QString& why) {
      if (count) text += QStringLiteral("\n") + why.arg(qulonglong(count));
    };
    add(result.leftOutTv, tr("%1 TV channels (\"TV\" is not ticked)"));
    add(result.leftOutRadio, tr("%1 radio channels (\"Radio\" is not ticked)"));
    add(result.leftOutOther, tr("%1 data channels (\"Other\" is not ticked)"));
    add(result.leftOutEncrypted, tr("%1 encrypted channels (\"Free TV only\" is chosen)"));
  }
  // Asking for a log isn't enough: the message is added only if the merge also reports it as
  // written.
  if (logAsked && result.logWritten) text += QStringLiteral("\n") + translated(result.message);
  return text;
}

}  // namespace sendora::ui
