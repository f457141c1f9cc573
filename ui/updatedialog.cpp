#include "ui/updatedialog.h"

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

namespace sendora::ui {

UpdateDialog::UpdateDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmUpdate");
  setWindowTitle(tr("Update Options"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  m_cgType = new QGroupBox(tr("Import Types"), this);
  m_cgType->setObjectName("cgType");
  m_cgTypeTv = new QCheckBox(tr("TV"), m_cgType);
  m_cgTypeTv->setObjectName("cgType_0");
  m_cgTypeRadio = new QCheckBox(tr("Radio"), m_cgType);
  m_cgTypeRadio->setObjectName("cgType_1");
  m_cgTypeOther = new QCheckBox(tr("Other"), m_cgType);
  m_cgTypeOther->setObjectName("cgType_2");
  auto* typeLayout = new QVBoxLayout(m_cgType);
  for (QCheckBox* box : {m_cgTypeTv, m_cgTypeRadio, m_cgTypeOther}) typeLayout->addWidget(box);

  m_rgPay = new QGroupBox(this);
  m_rgPay->setObjectName("rgPay");
  m_rgPay->setAccessibleName(tr("Pay TV"));
  m_rgPayFree = new QRadioButton(tr("Free TV only"), m_rgPay);
  m_rgPayFree->setObjectName("rgPay_0");
  m_rgPayFree->setChecked(true);
  m_rgPayAll = new QRadioButton(tr("Free and Pay TV"), m_rgPay);
  m_rgPayAll->setObjectName("rgPay_1");
  auto* payLayout = new QVBoxLayout(m_rgPay);
  payLayout->addWidget(m_rgPayFree);
  payLayout->addWidget(m_rgPayAll);

  m_cbDelete = new QCheckBox(tr("delete old channels"), this);
  m_cbDelete->setObjectName("cbDelete");
  m_cbDelete->setChecked(true);
  m_cbLog = new QCheckBox(tr("write log"), this);
  m_cbLog->setObjectName("cbLog");
  m_cbLog->setChecked(true);

  m_btnOk = new QPushButton(tr("OK"), this);
  m_btnOk->setObjectName("btnOK");
  m_btnOk->setDefault(true);
  m_btnCancel = new QPushButton(tr("Cancel"), this);
  m_btnCancel->setObjectName("btnCancel");
  connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_btnOk);
  buttons->addWidget(m_btnCancel);

  auto* outer = new QVBoxLayout(this);
  outer->addWidget(m_cgType);
  outer->addWidget(m_rgPay);
  outer->addWidget(m_cbDelete);
  outer->addWidget(m_cbLog);
  outer->addLayout(buttons);
  outer->setSizeConstraint(QLayout::SetFixedSize);

  initialize();
}

void UpdateDialog::initialize() {
  m_cgTypeTv->setChecked(true);
  m_cgTypeRadio->setChecked(true);
}

bool UpdateDialog::importTV() const { return m_cgTypeTv->isChecked(); }
bool UpdateDialog::importRadio() const { return m_cgTypeRadio->isChecked(); }
bool UpdateDialog::importOther() const { return m_cgTypeOther->isChecked(); }
bool UpdateDialog::deleteOld() const { return m_cbDelete->isChecked(); }
bool UpdateDialog::freeAndPay() const { return m_rgPayAll->isChecked(); }
bool UpdateDialog::writeLog() const { return m_cbLog->isChecked(); }

bool UpdateDialog::updateFrom(sendora::Document& doc, const std::string& fileName, Prompts& prompts) {
  if (prompts.runDialog(*this) != QDialog::Accepted) return false;
  sendora::UpdateOptions options;
  options.tv = importTV();
  options.radio = importRadio();
  options.other = importOther();
  options.deleteOld = deleteOld();
  options.freeAndPay = freeAndPay();
  // The log goes to the default log, which is never written through a link.
  sendora::UpdateLogOptions log;
  log.write = writeLog();
  QWidget* parent = parentWidget();
  const auto confirm = [this](const std::vector<const sendora::Node*>& deleting) {
    return !confirmRemoval || confirmRemoval({deleting.begin(), deleting.end()});
  };
  const sendora::MergeResult result = sendora::mergeList(doc, fileName, options, log, confirm);
  if (result.cancelled) return false;
  if (!result.status) {
    prompts.error(parent, tr("Update from ..."), translated(result.status.text));
    return false;
  }
  // The counts first: a scan of another satellite must not look like a
  // list that lost its channels.
  QString text = translated(sendora::updateCountsText(result));
  if (log.write && result.logWritten) text += QStringLiteral("\n") + translated(result.message);
  prompts.information(parent, tr("Update from ..."), text);
  if (log.write && !result.logWritten)
    prompts.error(parent, tr("Update from ..."),
                  translated(result.message) + QStringLiteral("\n") + translated(result.logStatus.text));
  return true;
}

}  // namespace sendora::ui
