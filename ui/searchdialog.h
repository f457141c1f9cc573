// SPDX-License-Identifier: GPL-2.0-or-later
// The search dialog SearchDialog and the trees it walks.
//
// The dialog is created once and kept, so the text and the three choices
// stay as the user left them. The command that opens it names the tree to
// search (setSearchTree); OK closes it and walks that tree, asking at each
// hit whether to go on.
#pragma once

#include <QDialog>
#include <optional>

#include "model/document/document.h"
#include "model/document/search.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace sendora::ui {

class Prompts;
class TextCodec;

// Where a walk is: the node and its position in the tree's own order.
struct SearchCursor {
  sendora::Node* node = nullptr;
  size_t index = 0;
};

// A tree the dialog can walk: the main tree, or the twin tree in either of
// its modes (whose positions may differ from the main tree's).
class SearchTree {
 public:
  virtual ~SearchTree() = default;
  // The first node, or with fromCurrent the selected one (the first when
  // none is selected); none for an empty tree.
  virtual std::optional<SearchCursor> searchStart(bool fromCurrent) const = 0;
  // The first match at or after from.
  virtual std::optional<sendora::SearchHit> searchFind(const SearchCursor& from,
                                                   const sendora::SearchMatcher& matcher) const = 0;
  // The position after a hit; none at the end.
  virtual std::optional<SearchCursor> searchAfter(const sendora::SearchHit& hit) const = 0;
  // Selects the hit and makes it visible.
  virtual void searchSelect(const sendora::SearchHit& hit) = 0;
  // The selected node; none without a selection.
  virtual std::optional<SearchCursor> searchSelected() const = 0;
  // The last match before `before` (walking backwards), or with none the
  // last match of the tree.
  virtual std::optional<sendora::SearchHit> searchFindBefore(const std::optional<SearchCursor>& before,
                                                         const sendora::SearchMatcher& matcher) const = 0;
  // The hit's 1-based line in the file as it is written, as the VDR check
  // numbers lines; in document order that is its position plus one.
  virtual size_t lineOf(const sendora::SearchHit& hit) const { return hit.index + 1; }
};

// A QTreeView over the document's tree model (mainTree, and twinTree while it
// mirrors the document): document order, the view's selection.
class DocumentTreeSearch : public SearchTree {
 public:
  DocumentTreeSearch(const sendora::Document& doc, QTreeView* view) : m_doc(doc), m_view(view) {}
  std::optional<SearchCursor> searchStart(bool fromCurrent) const override;
  std::optional<sendora::SearchHit> searchFind(const SearchCursor& from, const sendora::SearchMatcher& matcher) const override;
  std::optional<SearchCursor> searchAfter(const sendora::SearchHit& hit) const override;
  void searchSelect(const sendora::SearchHit& hit) override;
  std::optional<SearchCursor> searchSelected() const override;
  std::optional<sendora::SearchHit> searchFindBefore(const std::optional<SearchCursor>& before,
                                                 const sendora::SearchMatcher& matcher) const override;

 private:
  const sendora::Document& m_doc;
  QTreeView* m_view;
};

// Upper-cases bytes the way the user's locale does, in the encoding of
// their line.
sendora::LineUpperFn localeUpper();

class SearchDialog : public QDialog {
  Q_OBJECT
 public:
  SearchDialog(Prompts& prompts, const TextCodec& codec, QWidget* parent = nullptr);

  void setSearchTree(SearchTree* tree) { m_searchTree = tree; }
  SearchTree* searchTree() const { return m_searchTree; }

  // The walk; reads the start point, the match mode and the search tree.
  void searchFor(const QString& searchText, int field);

  // Find next / Find previous: the text and choices last searched with,
  // from the selected entry of the tree last searched; selects the hit, or
  // says there is none. False before the first search (nothing to repeat).
  bool findAgain(bool backwards);

  void prepareToShow();
  void startSearch();
  void cancelSearch();

  QLineEdit* searchEdit() const { return m_searchEdit; }
  int rgInIndex() const;
  int rgMatchIndex() const;
  int rgStartIndex() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Prompts& m_prompts;
  SearchTree* m_searchTree = nullptr;
  QLabel* m_searchLabel = nullptr;
  QLineEdit* m_searchEdit = nullptr;
  QGroupBox* m_searchInBox = nullptr;
  QGroupBox* m_matchBox = nullptr;
  QGroupBox* m_startBox = nullptr;
  QButtonGroup* m_inGroup = nullptr;
  QButtonGroup* m_matchGroup = nullptr;
  QButtonGroup* m_startGroup = nullptr;
  QPushButton* m_searchOkButton = nullptr;
  QPushButton* m_searchCancelButton = nullptr;
  bool m_hasSearched = false;
  // What the last search looked for (the controls may have changed since).
  QString m_lastText;
  int m_lastField = 0;
  int m_lastMode = 1;
};

}  // namespace sendora::ui
