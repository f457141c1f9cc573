// What VDR will make of the list: before saving and on request.
#include "model/vdr_check.h"
#include "ui/prompts.h"
#include "ui/uinterface.h"
#include "ui/vdrcheckdialog.h"

namespace snd::ui {

bool TfrmMain::confirmVdrCheck() {
  const std::vector<snd::VdrProblem> problems = snd::CheckForVdr(doc_);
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
  const std::vector<snd::VdrProblem> problems = snd::CheckForVdr(doc_);
  VdrCheckDialog dialog(problems, VdrCheckDialog::Mode::Check, codec_, this);
  prompts_.runDialog(dialog);
  if (snd::Node* node = dialog.activatedNode()) selectNode(node);
}

}  // namespace snd::ui
