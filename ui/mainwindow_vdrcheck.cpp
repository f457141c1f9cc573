// SPDX-License-Identifier: GPL-2.0-or-later
// What VDR will make of the list: before saving and on request.
#include <iterator>

#include "model/vdr/vdr_check.h"
#include "model/vdr/vdr_timers.h"
#include "ui/channeltreeview.h"
#include "ui/prompts.h"
#include "ui/mainwindow.h"
#include "ui/vdrcheckdialog.h"

namespace sendora::ui {

namespace {

// The list's problems, then the timers VDR would drop with it.
std::vector<sendora::VdrProblem> problemsWithTimers(const sendora::Document& doc, const sendora::VdrTimersFile& timers) {
  std::vector<sendora::VdrProblem> problems = sendora::checkForVdr(doc);
  std::vector<sendora::VdrProblem> dropped = sendora::checkTimersForVdr(doc, timers);
  problems.insert(problems.end(), std::make_move_iterator(dropped.begin()), std::make_move_iterator(dropped.end()));
  return problems;
}

}  // namespace

bool MainWindow::confirmVdrCheck() {
  const std::vector<sendora::VdrProblem> problems = problemsWithTimers(m_doc, m_timerKeeper.timers());
  if (problems.empty()) return true;
  VdrCheckDialog dialog(problems, VdrCheckDialog::Mode::Save, m_codec, this);
  const int result = m_prompts.runDialog(dialog);
  // A double click on an entry means "let me fix this first".
  if (const sendora::Node* node = dialog.activatedNode()) {
    m_tree->selectNode(node);
    return false;
  }
  return result == QDialog::Accepted;
}

void MainWindow::showVdrCheck() {
  commitPendingEdit();
  const std::vector<sendora::VdrProblem> problems = problemsWithTimers(m_doc, m_timerKeeper.timers());
  VdrCheckDialog dialog(problems, VdrCheckDialog::Mode::Check, m_codec, this);
  m_prompts.runDialog(dialog);
  if (const sendora::Node* node = dialog.activatedNode()) m_tree->selectNode(node);
}

}  // namespace sendora::ui
