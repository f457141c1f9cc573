// SPDX-License-Identifier: GPL-2.0-or-later
// The list of what VDR 2.6 will make of the list as it would be written
// (model/vdr/vdr_check.h): shown before a save ("Save anyway" / "Cancel") and by
// "Check for VDR ..." ("Close"). A double click on an entry closes the
// dialog and names the node so that the window can select it; before a save
// that cancels the save.
#pragma once

#include <QDialog>
#include <string_view>
#include <vector>

#include "model/vdr/vdr_check.h"
#include "ui/textcodec.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sendora::ui {

class VdrCheckDialog : public QDialog {
  Q_OBJECT

 public:
  enum class Mode {
    Save,   // "Save anyway" accepts, "Cancel" rejects
    Check,  // "Close" only
  };

  // The nodes the problems name must outlive the dialog (it is modal).
  VdrCheckDialog(const std::vector<VdrProblem>& problems, Mode mode, const TextCodec& codec,
                 QWidget* parent = nullptr);

  Mode mode() const { return m_mode; }
  QTreeWidget* problemList() const { return m_problemTree; }
  // The node of the entry that was double-clicked, or none.
  const Node* activatedNode() const { return m_activated; }

  // A timer's title as shown: UTF-8 when it is valid UTF-8, else Latin-1.
  static QString timerTitleText(std::string_view title);
  // "refuse the line", "delete the line", ...: what VDR will do.
  static QString actionText(VdrProblemKind kind);
  // "VDR 2.6 will refuse 2 lines and delete 1." or that it reads every line.
  static QString summaryText(const std::vector<VdrProblem>& problems);

 signals:
  void nodeActivated(const sendora::Node* node);

 private:
  void activate(QTreeWidgetItem* item);

  Mode m_mode;
  std::vector<const Node*> m_nodes;  // by row
  const Node* m_activated = nullptr;
  QLabel* m_summaryLabel = nullptr;
  QTreeWidget* m_problemTree = nullptr;
};

}  // namespace sendora::ui
