// What VDR will make of the list: before saving and on request.
#include <iterator>

#include "model/vdr_check.h"
#include "model/vdr_timers.h"
#include "ui/prompts.h"
#include "ui/uinterface.h"
#include "ui/vdrcheckdialog.h"

namespace snd::ui {

namespace {

// The list's problems, then the timers VDR would drop with it.
std::vector<snd::VdrProblem> ProblemsWithTimers(const snd::Document& doc, const snd::VdrTimersFile& timers) {
  std::vector<snd::VdrProblem> problems = snd::CheckForVdr(doc);
  std::vector<snd::VdrProblem> dropped = snd::checkTimersForVdr(doc, timers);
  problems.insert(problems.end(), std::make_move_iterator(dropped.begin()), std::make_move_iterator(dropped.end()));
  return problems;
}

}  // namespace

bool TfrmMain::confirmVdrCheck() {
  const std::vector<snd::VdrProblem> problems = ProblemsWithTimers(doc_, m_timers);
  if (problems.empty()) return true;
  VdrCheckDialog dialog(problems, VdrCheckDialog::Mode::Save, codec_, this);
  const int result = prompts_.runDialog(dialog);
  // A double click on an entry means "let me fix this first".
  if (snd::Node* node = dialog.activatedNode()) {
    selectNode(node);
    return false;
  }
  return result == QDialog::Accepted;
}

void TfrmMain::miCheckVdrClick() {
  commitPendingEdit();
  const std::vector<snd::VdrProblem> problems = ProblemsWithTimers(doc_, m_timers);
  VdrCheckDialog dialog(problems, VdrCheckDialog::Mode::Check, codec_, this);
  prompts_.runDialog(dialog);
  if (snd::Node* node = dialog.activatedNode()) selectNode(node);
}

}  // namespace snd::ui
