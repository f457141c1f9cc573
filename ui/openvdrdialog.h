// SPDX-License-Identifier: GPL-2.0-or-later
// "Open from VDR": the host and SVDRP port of a running VDR.
#pragma once

#include <QDialog>
#include <optional>

#include "model/vdr/svdrp.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace sendora::ui {

class Prompts;

class OpenVdrDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OpenVdrDialog(QWidget* parent = nullptr);

  // Shows the dialog through prompts, starting from last; the address with
  // OK, none with Cancel. A host that is no host name or address is said so
  // in the dialog, which stays open.
  std::optional<sendora::SvdrpAddress> ask(Prompts& prompts, const sendora::SvdrpAddress& last);

  void accept() override;

 private:
  QLineEdit* m_host;
  QSpinBox* m_port;
  QLabel* m_problem;
  sendora::SvdrpAddress m_address;
};

}  // namespace sendora::ui
