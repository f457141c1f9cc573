// SPDX-License-Identifier: GPL-2.0-or-later
// The twin view: a second look at the list beside mainTree, the
// "Twinview" page of the window (it builds its own widgets: the tree, the
// summary of the selected channel, "Search" and "Sort by").
//
// Unsorted it is a second view of the document's own tree model, so it
// follows every change at once and keeps its own expanded groups. Sorted it
// shows TwinListModel: references to the channel nodes, stable-sorted by
// name, frequency or provider; a channel deleted from the list leaves it at
// once, a new one waits for the next choice of a sort order.
#pragma once

#include <QAbstractListModel>
#include <functional>
#include <QPointer>
#include <QWidget>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/document/document.h"
#include "model/document/twin_view.h"
#include "ui/searchdialog.h"
#include "ui/viewstatekeeper.h"

class QComboBox;
class QItemSelection;
class QLabel;
class QTreeView;

namespace sendora::ui {

class TextCodec;

// Rows are channel nodes of the document; texts and icons are those the
// document's model shows for them.
class TwinListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  TwinListModel(QAbstractItemModel* source, QObject* parent = nullptr);

  void setNodes(std::vector<sendora::Node*> nodes);
  const std::vector<sendora::Node*>& nodes() const { return m_nodes; }
  // What a row shows; without one the node's text as the tree shows it.
  void setLabel(std::function<QString(const sendora::Node&)> label) { m_label = std::move(label); }
  int rowOf(const sendora::Node* node) const;  // -1 when not listed

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  // A drag from here carries the channel nodes as one from mainTree does.
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }

 private:
  void sourceRowsAboutToBeRemoved(const QModelIndex& parent, int first, int last);
  void sourceAboutToBeReset();
  void sourceReset();
  void sourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
  void removeNodes(const std::unordered_set<const sendora::Node*>& gone);
  void rebuildRows();

  QAbstractItemModel* m_source;
  std::function<QString(const sendora::Node&)> m_label;
  std::vector<sendora::Node*> m_nodes;
  std::unordered_map<const sendora::Node*, int> m_rows;
  bool m_resetting = false;
};

// The twin page (object name "tsTwinview"). The window keeps one for its
// run; it also serves as the tree the search dialog walks after "Search" on
// the page. Its widgets are found by their object names: the tree "tvTwin",
// the summary labels lbtvName, lbtvProvider, lbtvSource, lbtvPosition,
// lbtvPolarisation, lbtvFrequency and lbtvSymbolrate, the button
// "btSearchTwV" and the box "cbbSort".
class TwinView : public QWidget, public SearchTree {
  Q_OBJECT
 public:
  // mainModel is the document's tree model (the one mainTree shows).
  TwinView(sendora::Document& doc, QAbstractItemModel* mainModel, const TextCodec& codec, QWidget* parent = nullptr);
  ~TwinView() override;

  sendora::TwinSortKey twinSortKey() const { return m_key; }
  bool sorted() const { return m_key != sendora::kTwinSortNone; }
  QTreeView* tree() const { return m_twinTree; }
  TwinListModel* listModel() const { return m_list; }

  // Mirror mode: puts the selection back at its absolute position (the first
  // node when the list shrank below it). Sorted mode: nothing. The window
  // calls it whenever the modified flag is set or cleared, after an Open and
  // after field edits.
  void refreshTwinView();
  void chooseSortKey(int item);
  void showSelectedDetails();
  void showTwinDetails(sendora::Node* node);
  void searchTwin();
  // Close: back to the mirror with "None" chosen and an empty summary, so
  // the next Open shows the list again.
  void resetForClose();
  void emptySummary();

  // The mainTree node the selected twin node stands for; none without a selection.
  sendora::Node* selectedNode() const;
  // Absolute position of the selected twin node in the twin's own order.
  std::optional<size_t> selectedPosition() const;

  // SearchTree: the twin's own order, the twin's selection.
  std::optional<SearchCursor> searchStart(bool fromCurrent) const override;
  std::optional<sendora::SearchHit> searchFind(const SearchCursor& from, const sendora::SearchMatcher& matcher) const override;
  std::optional<SearchCursor> searchAfter(const sendora::SearchHit& hit) const override;
  void searchSelect(const sendora::SearchHit& hit) override;
  std::optional<SearchCursor> searchSelected() const override;
  std::optional<sendora::SearchHit> searchFindBefore(const std::optional<SearchCursor>& before,
                                                 const sendora::SearchMatcher& matcher) const override;
  // Sorted, a hit's place in the list is not its line: the line is looked up.
  size_t lineOf(const sendora::SearchHit& hit) const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // Each time the view has been brought up to date with the list.
  void refreshed();
  // "Search" with a non-empty twin tree: the window opens the search dialog
  // with this as the tree to search.
  void searchRequested();

 private:
  // The summary labels of Panel1.
  struct Labels {
    QLabel* name = nullptr;
    QLabel* provider = nullptr;
    QLabel* source = nullptr;
    QLabel* position = nullptr;
    QLabel* polarisation = nullptr;
    QLabel* frequency = nullptr;
    QLabel* symbolrate = nullptr;
  };

  void buildPage();
  void useModel(QAbstractItemModel* model);
  void selectAt(size_t position);
  void rememberExpanded();
  void restoreExpanded();
  size_t rowCount() const;

  sendora::Document& m_doc;
  QAbstractItemModel* m_main;
  const TextCodec& m_codec;
  QTreeView* m_twinTree;
  QPointer<QWidget> m_twinViewport;  // compared with while the tree may be going
  QComboBox* m_twinSortBox = nullptr;
  Labels m_labels;
  TwinListModel* m_list;
  DocumentTreeSearch m_mirrorSearch;
  sendora::TwinSortKey m_key = sendora::kTwinSortNone;
  size_t m_position = 0;  // of the last selected twin node
  bool m_removing = false;
  bool m_inReset = false;         // the document's model is being reset: refresh after it
  bool m_refreshPending = false;  // rows of the document are going: the view's own pick of a neighbour is not the user's
  ViewStateKeeper m_viewState;  // the mirror's, across a reset of the document's model
  QMetaObject::Connection m_selectionConnection;
};

}  // namespace sendora::ui
