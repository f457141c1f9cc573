// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/openvdrdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <string>

#include "ui/prompts.h"

namespace sendora::ui {

// Asks for the host and port of a VDR and hands back an address only once the host has parsed.
// ask() fills in the fields and runs the dialog; OK reaches accept() through the virtual
// QDialog::accept, which either keeps the dialog open with a message or stores m_address for ask()
// to return. The same dialog can be asked repeatedly, so ask() resets what the last run left in
// the fields.
OpenVdrDialog::OpenVdrDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmOpenVdr");
  setWindowTitle(tr("Open from VDR"));
  m_host = new QLineEdit(this);
  m_host->setObjectName("edVdrHost");
  m_port = new QSpinBox(this);
  m_port->setObjectName("sbVdrPort");
  // The range comes before the value: a new spin box ends at 99 and setValue clamps, so 6419 would
  // become 99.
  m_port->setRange(1, 65535);
  m_port->setValue(sendora::kSvdrpDefaultPort);
  m_problem = new QLabel(this);
  m_problem->setObjectName("lbVdrProblem");
  m_problem->setWordWrap(true);
  m_problem->hide();
  auto* hint = new QLabel(tr("SVDRP has no encryption and no login: use it on a trusted network only, or "
                             "through an SSH tunnel (ssh -L 6419:localhost:6419 recorder, then host localhost)."),
                          this);
  hint->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(tr("&Host:"), m_host);
  form->addRow(tr("&Port:"), m_port);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName("btnOK");
  buttons->button(QDialogButtonBox::Cancel)->setObjectName("btnCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addWidget(m_problem);
  outer->addWidget(hint);
  outer->addWidget(buttons);
}

// Closes the dialog only for a host that parses; otherwise the reason appears in m_problem and
// m_address stays as it was.
void OpenVdrDialog::accept() {
  // The host alone: a port typed after it would make two.
  const std::string host = m_host->text().trimmed().toStdString();
  std::string why;
  sendora::SvdrpAddress address;
  // A bare IPv6 host gets the brackets the parser is given: "::1" is passed as "[::1]", while
  // "[::1]" and "recorder" pass unchanged. front() is reached only after a colon was found, so
  // never on an empty string.
  const bool v6 = host.find(':') != std::string::npos && host.front() != '[';
  if (host.empty() || !sendora::parseSvdrpAddress(v6 ? "[" + host + "]" : host, address, why)) {
    m_problem->setText(host.empty() ? tr("Name the host VDR runs on.") : QString::fromStdString(why));
    m_problem->show();
    return;
  }
  // The spin box decides the port, whatever parsing left in the address; its range of 1 to 65535
  // fits uint16_t.
  address.port = uint16_t(m_port->value());
  m_address = address;
  QDialog::accept();
}

// Returns nullopt on Cancel, so m_address is read only after accept() has set it in this run.
std::optional<sendora::SvdrpAddress> OpenVdrDialog::ask(Prompts& prompts, const sendora::SvdrpAddress& last) {
  m_host->setText(QString::fromStdString(last.host));
  m_port->setValue(last.port);
  m_problem->hide();
  if (prompts.runDialog(*this) != QDialog::Accepted) return std::nullopt;
  return m_address;
}

}  // namespace sendora::ui
