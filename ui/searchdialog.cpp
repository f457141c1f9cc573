// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/searchdialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/channeltreemodel.h"
#include "ui/prompts.h"
#include "ui/textcodec.h"

namespace sendora::ui {

// --- walking the document's tree ---

std::optional<SearchCursor> DocumentTreeSearch::searchStart(bool fromCurrent) const {
  // Without a selected row, a view or its selection model, the search falls back to the first node
  // even when fromCurrent is set. Only an empty document gives no cursor.
  sendora::Node* node = nullptr;
  if (fromCurrent && m_view && m_view->selectionModel()) {
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    if (!rows.isEmpty()) node = ChannelTreeModel::nodeOfIndex(rows.first());
  }
  if (!node) node = m_doc.first();
  if (!node) return std::nullopt;
  // A cursor pairs a node with its position in the whole document. Both parts must be moved
  // together, as searchAfter() does.
  return SearchCursor{node, sendora::absoluteIndex(m_doc, node)};
}

std::optional<sendora::SearchHit> DocumentTreeSearch::searchFind(const SearchCursor& from,
                                                           const sendora::SearchMatcher& matcher) const {
  return sendora::findInDocument(m_doc, from.node, from.index, matcher);
}

// Steps node and index by one, so a hit at 7 gives a cursor at 8. After the last node there is
// none, which ends the loop in searchFor().
std::optional<SearchCursor> DocumentTreeSearch::searchAfter(const sendora::SearchHit& hit) const {
  sendora::Node* next = m_doc.next(hit.node);
  if (!next) return std::nullopt;
  return SearchCursor{next, hit.index + 1};
}

// Making the row current normally selects it as well, and findAgain() reads that selection back to
// know where to go on.
void DocumentTreeSearch::searchSelect(const sendora::SearchHit& hit) {
  QModelIndex index = ChannelTreeModel::indexOfNode(m_view->model(), hit.node);
  m_view->setCurrentIndex(index);
  m_view->scrollTo(index);
}

// Unlike searchStart() this does not fall back to the first node: no cursor means nothing is
// selected, and findAgain() treats that case by direction.
std::optional<SearchCursor> DocumentTreeSearch::searchSelected() const {
  if (!m_view || !m_view->selectionModel()) return std::nullopt;
  const QModelIndexList rows = m_view->selectionModel()->selectedRows();
  sendora::Node* node = rows.isEmpty() ? nullptr : ChannelTreeModel::nodeOfIndex(rows.first());
  if (!node) return std::nullopt;
  return SearchCursor{node, sendora::absoluteIndex(m_doc, node)};
}

std::optional<sendora::SearchHit> DocumentTreeSearch::searchFindBefore(const std::optional<SearchCursor>& before,
                                                                   const sendora::SearchMatcher& matcher) const {
  if (before) {
    // Nothing lies before the first node, and index - 1 below would leave the valid range.
    if (before->index == 0) return std::nullopt;
    // Starts one node ahead of the cursor, so the selected entry itself is not found again: from
    // index 7 the search begins at 6.
    return sendora::findPreviousInDocument(m_doc, m_doc.prev(before->node), before->index - 1, matcher);
  }
  // Without a cursor the search starts at the end: with 5 nodes at the last one, index 4. The
  // check for 0 keeps count - 1 from wrapping round to a huge value.
  const size_t count = m_doc.nodeCount();
  if (count == 0) return std::nullopt;
  return sendora::findPreviousInDocument(m_doc, m_doc.last(), count - 1, matcher);
}

// The returned function gets the raw bytes of a text and their encoding, and gives back upper-case
// bytes in the same encoding.
sendora::LineUpperFn localeUpper() {
  return [](std::string_view bytes, bool utf8) {
    // In UTF-8 every capital can be written, so the text is converted as a whole and may grow: "ß"
    // becomes "SS".
    if (utf8) return *TextCodec::encode(TextCodec::decode(bytes, true).toUpper(), true);
    // Letter by letter: a capital Latin-1 has not ("\u00ff", "\u00df") leaves the letter as it is.
    QString text = TextCodec::decode(bytes, false);
    for (QChar& c : text) {
      const QString upper = QString(c).toUpper();
      // Replaces a letter only by a single one up to U+00FF, so the text keeps its length and no
      // capital outside Latin-1 gets in: "é" becomes "É", while "ÿ" stays.
      if (upper.size() == 1 && upper[0].unicode() <= 0xFF) c = upper[0];
    }
    return *TextCodec::encode(text, false);
  };
}

// --- the dialog ---

namespace {

// Builds a titled box of radio buttons and returns it; the button group comes back through group
// and belongs to the box. Each button's id is its position in items, so checkedId() is directly
// the chosen index.
QGroupBox* radioGroup(const QString& objectName, const QString& title, const QStringList& items, int columns,
                      QButtonGroup*& group, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(objectName);
  auto* grid = new QGridLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    button->setObjectName(objectName + QString::number(i));
    group->addButton(button, i);
    // Fills row by row: with two columns item 5 lands in row 2, column 1, both counted from 0.
    grid->addWidget(button, i / columns, i % columns);
  }
  return box;
}

}  // namespace

SearchDialog::SearchDialog(Prompts& prompts, const TextCodec& /*codec*/, QWidget* parent)
    : QDialog(parent), m_prompts(prompts) {
  setObjectName("frmSearch");
  setWindowTitle(tr("Search"));

  m_searchLabel = new QLabel(tr("Search &for:"), this);
  m_searchLabel->setObjectName("lbSearch");
  m_searchEdit = new QLineEdit(this);
  m_searchEdit->setObjectName("edSearch");
  m_searchLabel->setBuddy(m_searchEdit);

  // The position of an item is later cast to SearchField, so reordering or inserting one here
  // changes which field is searched.
  m_searchInBox = radioGroup("rgIn", tr("in"),
                     {tr("&Name"), tr("S&hort"), tr("&Provider"), tr("&Source"), tr("F&requency"), tr("S&ymbol Rate"),
                      tr("Ser&vice ID"), tr("Net&work ID"), tr("&Transport Stream"), tr("Ra&dio ID"), tr("Channe&l ID")},
                     2, m_inGroup, this);
  // These positions are cast to MatchMode in the same way.
  m_matchBox = radioGroup("rgMatch", tr("Match"), {tr("&Exact Match"), tr("P&art"), tr("Part (case sens&itive)")}, 1,
                        m_matchGroup, this);
  m_startBox = radioGroup("rgStart", tr("Start Point"), {tr("&Beginning"), tr("C&urrent channel")}, 1, m_startGroup, this);
  // Each group starts with one button checked, so checkedId() does not begin at -1. The defaults
  // are the name, a partial match and the beginning of the list.
  m_inGroup->button(0)->setChecked(true);
  m_matchGroup->button(1)->setChecked(true);
  m_startGroup->button(0)->setChecked(true);

  m_searchOkButton = new QPushButton(tr("&OK"), this);
  m_searchOkButton->setObjectName("btSearchOk");
  m_searchOkButton->setDefault(true);
  m_searchCancelButton = new QPushButton(tr("&Cancel"), this);
  m_searchCancelButton->setObjectName("btSearchCancel");
  connect(m_searchOkButton, &QPushButton::clicked, this, &SearchDialog::startSearch);
  connect(m_searchCancelButton, &QPushButton::clicked, this, &SearchDialog::cancelSearch);

  auto* right = new QVBoxLayout;
  right->addWidget(m_matchBox);
  right->addWidget(m_startBox);
  right->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(m_searchInBox, 1);
  middle->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_searchOkButton);
  buttons->addWidget(m_searchCancelButton);
  auto* top = new QVBoxLayout(this);
  top->addWidget(m_searchLabel);
  top->addWidget(m_searchEdit);
  top->addLayout(middle);
  top->addLayout(buttons);
  // A fixed dialog border: the size follows the contents, the user cannot drag it.
  top->setSizeConstraint(QLayout::SetFixedSize);
}

int SearchDialog::rgInIndex() const { return m_inGroup->checkedId(); }
int SearchDialog::rgMatchIndex() const { return m_matchGroup->checkedId(); }
int SearchDialog::rgStartIndex() const { return m_startGroup->checkedId(); }

// Runs at each showing, so the text of the previous search is selected again and typing replaces
// it.
void SearchDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  prepareToShow();
}

void SearchDialog::prepareToShow() {
  m_searchEdit->setFocus();
  m_searchEdit->selectAll();
}

void SearchDialog::cancelSearch() { reject(); }

void SearchDialog::startSearch() {
  accept();  // closes and hides the dialog before the walk asks anything
  // Text, field and mode are copied for findAgain(), which does not read the widgets. Changing the
  // dialog and then cancelling therefore leaves the repeated search as it was.
  m_hasSearched = true;
  m_lastText = m_searchEdit->text();
  m_lastField = rgInIndex();
  m_lastMode = rgMatchIndex();
  searchFor(m_searchEdit->text(), rgInIndex());
}

// Repeats the last search one step from the selected row, without asking to go on. False means
// there was no search yet or no tree to walk; a search without a hit shows the message and still
// returns true.
bool SearchDialog::findAgain(bool backwards) {
  if (!m_hasSearched || !m_searchTree) return false;
  // An index out of range falls back to field 0, and the mode below to 1, the same choices the
  // dialog starts with.
  const int field = m_lastField >= 0 && m_lastField < sendora::kSearchFieldCount ? m_lastField : 0;
  const int mode = m_lastMode >= 0 && m_lastMode <= 2 ? m_lastMode : 1;
  // Each line is searched in its own encoding.
  sendora::LineSearchText text{*TextCodec::encode(m_lastText, true), TextCodec::encode(m_lastText, false)};
  const sendora::SearchMatcher matcher(std::move(text), sendora::SearchField(field), sendora::MatchMode(mode), localeUpper());
  const std::optional<SearchCursor> selected = m_searchTree->searchSelected();
  std::optional<sendora::SearchHit> hit;
  if (backwards) {
    // selected may be empty, and the search then runs backwards from the last node.
    hit = m_searchTree->searchFindBefore(selected, matcher);
  } else {
    // The selected row is wrapped as a hit so that searchAfter() can step past it. With nothing
    // selected the search starts at the first node; with the last node selected there is no cursor
    // and the message follows.
    const std::optional<SearchCursor> from =
        selected ? m_searchTree->searchAfter(sendora::SearchHit{selected->node, selected->index})
                 : m_searchTree->searchStart(false);
    if (from) hit = m_searchTree->searchFind(*from, matcher);
  }
  if (hit)
    m_searchTree->searchSelect(*hit);
  else
    m_prompts.information(parentWidget(), tr("Search"), tr("No (other) entries ..."));
  return true;
}

// Walks from hit to hit: find, select, ask, step past the hit. The start point is read from the
// dialog, which is hidden by now but still holds its choices.
void SearchDialog::searchFor(const QString& searchText, int field) {
  // The messages belong to the parent window, because startSearch() has already closed the dialog.
  QWidget* owner = parentWidget();
  const QString noMore = tr("No (other) entries ...");
  // Without a tree or with an empty document the loop is skipped and only the closing message
  // appears.
  std::optional<SearchCursor> at = m_searchTree ? m_searchTree->searchStart(rgStartIndex() == 1) : std::nullopt;
  if (field < 0 || field >= sendora::kSearchFieldCount) field = 0;
  int mode = rgMatchIndex();
  if (mode < 0 || mode > 2) mode = 1;
  // Each line is searched in its own encoding.
  sendora::LineSearchText text{*TextCodec::encode(searchText, true), TextCodec::encode(searchText, false)};
  const sendora::SearchMatcher matcher(std::move(text), sendora::SearchField(field), sendora::MatchMode(mode), localeUpper());
  while (at) {
    std::optional<sendora::SearchHit> hit = m_searchTree->searchFind(*at, matcher);
    if (!hit) break;
    m_searchTree->searchSelect(*hit);
    const QString question = tr("Found at %1 (Channel %2) - Search again?")
                                 .arg(qulonglong(m_searchTree->lineOf(*hit)))
                                 .arg(hit->node->rec.number);
    // Cancel leaves the hit selected and skips the closing message, as there may be more entries.
    if (!m_prompts.okCancel(owner, tr("Searching ..."), question)) return;
    // Moving past the hit keeps the same entry from being found again; at the end of the document
    // the cursor is empty and the loop stops.
    at = m_searchTree->searchAfter(*hit);
  }
  m_prompts.information(owner, tr("Search"), noMore);
}

}  // namespace sendora::ui

#include "moc_searchdialog.cpp"
