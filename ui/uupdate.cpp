/*
 * Asks for the update options and merges a second channel list into the document that is open. The
 * widgets are the only store for the choices, and the getters read them at the moment of the call.
 * UpdateFrom is the way in: dialog, options, snd::MergeList, then messages for the result. During
 * the merge the confirmRemoval callback can still stop everything, so it has to be set before
 * UpdateFrom is called.
 */
#include "ui/uupdate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "model/document.h"
#include "model/update_merge.h"
#include "ui/prompts.h"
#include "ui/translation.h"

namespace snd::ui {

TfrmUpdate::TfrmUpdate(QWidget* parent) : QDialog(parent) {
  setObjectName("frmUpdate");
  setWindowTitle(tr("Update Options"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  cgType = new QGroupBox(tr("Import Types"), this);
  cgType->setObjectName("cgType");
  cgTypeTV = new QCheckBox(tr("TV"), cgType);
  cgTypeTV->setObjectName("cgType_0");
  cgTypeRadio = new QCheckBox(tr("Radio"), cgType);
  cgTypeRadio->setObjectName("cgType_1");
  cgTypeOther = new QCheckBox(tr("Other"), cgType);
  cgTypeOther->setObjectName("cgType_2");
  auto* typeLayout = new QVBoxLayout(cgType);
  for (QCheckBox* box : {cgTypeTV, cgTypeRadio, cgTypeOther}) typeLayout->addWidget(box);

  // The box has no visible title, so the accessible name tells screen readers what the two buttons
  // are about.
  rgPay = new QGroupBox(this);
  rgPay->setObjectName("rgPay");
  rgPay->setAccessibleName(tr("Pay TV"));
  rgPayFree = new QRadioButton(tr("Free TV only"), rgPay);
  rgPayFree->setObjectName("rgPay_0");
  // Ticking one button of this box clears the other, as they have the same parent; rgPayAll alone
  // therefore answers freeAndPay().
  rgPayFree->setChecked(true);
  rgPayAll = new QRadioButton(tr("Free and Pay TV"), rgPay);
  rgPayAll->setObjectName("rgPay_1");
  auto* payLayout = new QVBoxLayout(rgPay);
  payLayout->addWidget(rgPayFree);
  payLayout->addWidget(rgPayAll);

  cbDelete = new QCheckBox(tr("delete old channels"), this);
  cbDelete->setObjectName("cbDelete");
  cbDelete->setChecked(true);
  cbLog = new QCheckBox(tr("write log"), this);
  cbLog->setObjectName("cbLog");
  cbLog->setChecked(true);

  btnOK = new QPushButton(tr("OK"), this);
  btnOK->setObjectName("btnOK");
  btnOK->setDefault(true);
  btnCancel = new QPushButton(tr("Cancel"), this);
  btnCancel->setObjectName("btnCancel");
  // OK and Cancel only end the dialog with a result; the options are read afterwards in
  // UpdateFrom, from the hidden widgets.
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(cgType);
  outer->addWidget(rgPay);
  outer->addWidget(cbDelete);
  outer->addWidget(cbLog);
  outer->addLayout(buttons);
  outer->setSizeConstraint(QLayout::SetFixedSize);

  FormCreate();
}

// Belongs to construction only: it ticks TV and radio and leaves "Other" off. Run again later, it
// would tick both anew and lose what the user had chosen.
void TfrmUpdate::FormCreate() {
  cgTypeTV->setChecked(true);
  cgTypeRadio->setChecked(true);
}

bool TfrmUpdate::importTV() const { return cgTypeTV->isChecked(); }
bool TfrmUpdate::importRadio() const { return cgTypeRadio->isChecked(); }
bool TfrmUpdate::importOther() const { return cgTypeOther->isChecked(); }
bool TfrmUpdate::deleteOld() const { return cbDelete->isChecked(); }
bool TfrmUpdate::freeAndPay() const { return rgPayAll->isChecked(); }
bool TfrmUpdate::writeLog() const { return cbLog->isChecked(); }

bool TfrmUpdate::UpdateFrom(snd::Document& doc, const std::string& fileName, Prompts& prompts) {
  // Anything but OK ends here, before the document is touched.
  if (prompts.runDialog(*this) != QDialog::Accepted) return false;
  snd::UpdateOptions options;
  options.TV = importTV();
  options.Radio = importRadio();
  options.Other = importOther();
  options.Delete = deleteOld();
  options.FreeAndPay = freeAndPay();
  // The log goes to the default log, which is never written through a link.
  snd::UpdateLogOptions log;
  log.Write = writeLog();
  QWidget* parent = parentWidget();
  // An unset confirmRemoval counts as consent. If it is set, its answer is handed to the merge,
  // where false leads to a cancelled result.
  const auto confirm = [this](const std::vector<const snd::Node*>& deleting) {
    return !confirmRemoval || confirmRemoval({deleting.begin(), deleting.end()});
  };
  const snd::MergeResult result = snd::MergeList(doc, fileName, options, log, confirm);
  // The user's own no needs no message, so this test comes ahead of the error branch.
  if (result.cancelled) return false;
  if (!result.status) {
    prompts.error(parent, tr("Update from ..."), translated(result.status.text));
    return false;
  }
  // The counts first: a scan of another satellite must not look like a
  // list that lost its channels.
  QString text = translated(snd::updateCountsText(result));
  // Names the log only when one was asked for and written, in the same message as the counts.
  if (log.Write && result.logWritten) text += QStringLiteral("\n") + translated(result.message);
  prompts.information(parent, tr("Update from ..."), text);
  // Comes after the merge has succeeded, so a log that could not be written gives an extra error
  // but does not turn the result into false.
  if (log.Write && !result.logWritten)
    prompts.error(parent, tr("Update from ..."),
                  translated(result.message) + QStringLiteral("\n") + translated(result.logStatus.text));
  return true;
}

}  // namespace snd::ui
