// SPDX-License-Identifier: GPL-2.0-or-later
// The comparison of the open list with another one (a file, its backup,
// the copy this program last saved): the open list's channels that are new,
// changed or moved are marked in the tree (colour and tool tip), the
// channels only the other list has are listed beside the tree, from where
// they can be dragged back into it, with a legend and "Show only
// differences".
//
// The marks follow the list: after any change of it the comparison is made
// again (once, when the event loop next runs), so a channel dragged back
// leaves the list of removed ones. Until then no row is marked.
#pragma once

#include <QDockWidget>
#include <QListWidget>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/merge/compare.h"
#include "model/document/document.h"

class QCheckBox;
class QLabel;
class QMimeData;
class QPushButton;
class QTimer;

namespace sendora::ui {

class ChannelTreeModel;
class ChannelTreeView;
class TextCodec;

// The channels only the other list has; a drag of the selected ones carries
// their lines (ChannelTreeModel::channelLinesMimeData) to the tree.
class RemovedList : public QListWidget {
  Q_OBJECT
 public:
  RemovedList(ChannelTreeView& tree, QWidget* parent);
  // Set by the panel: the lines of the selected entries.
  std::function<std::vector<std::string>()> selectedLines;

 protected:
  void startDrag(Qt::DropActions supportedActions) override;

 private:
  ChannelTreeView& m_tree;
};

class ComparePanel : public QDockWidget {
  Q_OBJECT
 public:
  // What the comparison found for a channel or group of the open list.
  enum Mark : uint8_t { kNone = 0, kAdded = 1, kChanged = 2, kMoved = 4 };

  // Marks the rows of model, which tree shows; codec decodes the names.
  ComparePanel(ChannelTreeModel& model, ChannelTreeView& tree, const TextCodec& codec, QWidget* parent);
  ~ComparePanel() override;

  // Compares the open list (new) with other (old), called name in the
  // panel and the tool tips, and shows the panel.
  void start(std::unique_ptr<sendora::Document> other, const QString& name);
  // The comparison closed: no marks, every row shown, the panel hidden.
  void stop();
  bool active() const { return m_other != nullptr; }

  unsigned markOf(const sendora::Node* node) const;
  // The lines of the removed channels whose entries are selected, in order.
  std::vector<std::string> selectedLines() const;
  // The comparison made again now (otherwise once the event loop runs
  // after a change of the list).
  void refresh();

  RemovedList* removedList() const { return m_removed; }
  QCheckBox* onlyDifferences() const { return m_only; }
  QLabel* summary() const { return m_summary; }

  // The colours of the marks, as the legend shows them.
  static QColor colourOf(unsigned mark);

 private:
  struct Found {
    unsigned marks = kNone;
    const sendora::ListDifference* changed = nullptr;
    const sendora::ListDifference* moved = nullptr;
  };
  QVariant rowMark(const sendora::Node& node, int role) const;
  QString tipOf(const sendora::Node& node, const Found& found) const;
  void listChanged();
  // Hides the unmarked rows while "Show only differences" is ticked, shows
  // every row otherwise.
  void applyFilter();
  void showAllRows();

  ChannelTreeModel& m_model;
  QPointer<ChannelTreeModel> m_modelAlive;  // the window may delete the model first
  ChannelTreeView& m_tree;
  const TextCodec& m_codec;
  std::unique_ptr<sendora::Document> m_other;
  QString m_otherName;
  std::vector<sendora::ListDifference> m_diffs;
  std::unordered_map<const sendora::Node*, Found> m_found;
  std::vector<const sendora::Node*> m_removedNodes;  // of the other list, as the removed list shows them
  bool m_stale = false;     // the list changed since m_found was made
  bool m_filtered = false;  // rows may be hidden
  QTimer* m_again = nullptr;
  QLabel* m_summary = nullptr;
  QCheckBox* m_only = nullptr;
  RemovedList* m_removed = nullptr;
  QPushButton* m_close = nullptr;
};

}  // namespace sendora::ui
