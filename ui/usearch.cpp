/*
 * Finds channels by text in the document and shows each hit in the tree view. DocumentTreeSearch
 * does the walking: it turns the selection into a cursor, a node together with its absolute index,
 * and moves that cursor past a hit. TfrmSearch collects the text, field, match mode and start
 * point. OK starts SearchFor, which goes from hit to hit and asks after each one; findAgain later
 * repeats the remembered search for a single step, forwards or backwards, from the selected row.
 */
#include "ui/usearch.h"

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

#include "ui/nodeindex.h"
#include "ui/prompts.h"
#include "ui/textcodec.h"

namespace snd::ui {

// --- walking the document's tree ---

std::optional<SearchCursor> DocumentTreeSearch::searchStart(bool fromCurrent) const {
  // Stays null if the start is not to be the current row, if there is no view or if nothing is
  // selected; the search then begins at the first node. An empty result thus means a document
  // without nodes.
  snd::Node* node = nullptr;
  if (fromCurrent && view_ && view_->selectionModel()) {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (!rows.isEmpty()) node = NodeOfIndex(rows.first());
  }
  if (!node) node = doc_.First();
  if (!node) return std::nullopt;
  return SearchCursor{node, snd::AbsoluteIndex(doc_, node)};
}

std::optional<snd::SearchHit> DocumentTreeSearch::searchFind(const SearchCursor& from,
                                                           const snd::SearchMatcher& matcher) const {
  return snd::FindInDocument(doc_, from.node, from.index, matcher);
}

// Node and index must move together: a hit at index 4 gives the following node with index 5. After
// the last node there is no cursor, which ends the caller's walk.
std::optional<SearchCursor> DocumentTreeSearch::searchAfter(const snd::SearchHit& hit) const {
  snd::Node* next = doc_.Next(hit.node);
  if (!next) return std::nullopt;
  return SearchCursor{next, hit.index + 1};
}

// Makes the hit the current row and brings it into sight, so that findAgain can go on from there
// through searchSelected.
void DocumentTreeSearch::searchSelect(const snd::SearchHit& hit) {
  QModelIndex index = IndexOfNode(view_->model(), hit.node);
  view_->setCurrentIndex(index);
  view_->scrollTo(index);
}

// Unlike searchStart it does not fall back to the first node: findAgain has to know that nothing
// is selected, since forwards then starts at the top and backwards at the end.
std::optional<SearchCursor> DocumentTreeSearch::searchSelected() const {
  if (!view_ || !view_->selectionModel()) return std::nullopt;
  const QModelIndexList rows = view_->selectionModel()->selectedRows();
  snd::Node* node = rows.isEmpty() ? nullptr : NodeOfIndex(rows.first());
  if (!node) return std::nullopt;
  return SearchCursor{node, snd::AbsoluteIndex(doc_, node)};
}

// The given cursor itself is left out: index 5 starts at the previous node with index 4. Without a
// cursor the search runs from the last node, which has index 9 in a document of 10.
std::optional<snd::SearchHit> DocumentTreeSearch::searchFindBefore(const std::optional<SearchCursor>& before,
                                                                   const snd::SearchMatcher& matcher) const {
  if (before) {
    // Nothing lies before the first node; leaving here also keeps the subtraction below from going
    // under zero.
    if (before->index == 0) return std::nullopt;
    return snd::findPreviousInDocument(doc_, doc_.Prev(before->node), before->index - 1, matcher);
  }
  const size_t count = doc_.NodeCount();
  if (count == 0) return std::nullopt;
  return snd::findPreviousInDocument(doc_, doc_.Last(), count - 1, matcher);
}

snd::LineUpperFn LocaleUpper() {
  return [](std::string_view bytes, bool utf8) {
    // UTF-8 text is converted as a whole, so it may grow: a sharp s becomes "SS".
    if (utf8) return *TextCodec::encode(TextCodec::decode(bytes, true).toUpper(), true);
    // Letter by letter: a capital Latin-1 has not ("\u00ff", "\u00df") leaves the letter as it is.
    QString text = TextCodec::decode(bytes, false);
    for (QChar& c : text) {
      // U+00E4 becomes U+00C4 and is taken over. The capital of U+00FF is U+0178, beyond Latin-1,
      // and that of U+00DF has two letters, so both stay. The number of letters never changes.
      const QString upper = QString(c).toUpper();
      if (upper.size() == 1 && upper[0].unicode() <= 0xFF) c = upper[0];
    }
    return *TextCodec::encode(text, false);
  };
}

// --- the dialog ---

namespace {

// Builds a titled box of radio buttons and hands the button group back through the reference. Each
// button's id is its position in items, so checkedId() is directly the chosen index. The box owns
// the group as well as the buttons.
QGroupBox* RadioGroup(const QString& objectName, const QString& title, const QStringList& items, int columns,
                      QButtonGroup*& group, QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(objectName);
  auto* grid = new QGridLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], box);
    button->setObjectName(objectName + QString::number(i));
    group->addButton(button, i);
    // Fills row by row: with 2 columns, item 5 lands in row 2, column 1.
    grid->addWidget(button, i / columns, i % columns);
  }
  return box;
}

}  // namespace

TfrmSearch::TfrmSearch(Prompts& prompts, const TextCodec& /*codec*/, QWidget* parent)
    : QDialog(parent), prompts_(prompts) {
  setObjectName("frmSearch");
  setWindowTitle(tr("Search"));

  lbSearch_ = new QLabel(tr("Search for:"), this);
  lbSearch_->setObjectName("lbSearch");
  edSearch_ = new QLineEdit(this);
  edSearch_->setObjectName("edSearch");
  lbSearch_->setBuddy(edSearch_);

  // The order of the names is binding: the checked position is cast to snd::SearchField, so a name
  // moved here would search another field.
  rgIn_ = RadioGroup("rgIn", tr("in"),
                     {tr("Name"), tr("Short"), tr("Provider"), tr("Source"), tr("Frequency"), tr("Symbol Rate"),
                      tr("Service ID"), tr("Network ID"), tr("Transport Stream"), tr("Radio ID"), tr("Channel ID")},
                     2, inGroup_, this);
  // The position is cast to snd::MatchMode, so this order is binding too; the fallback value 1
  // used by both searches is "Part".
  rgMatch_ = RadioGroup("rgMatch", tr("Match"), {tr("Exact Match"), tr("Part"), tr("Part (case sensitive)")}, 1,
                        matchGroup_, this);
  rgStart_ = RadioGroup("rgStart", tr("Start Point"), {tr("Beginning"), tr("Current channel")}, 1, startGroup_, this);
  // One button per group is ticked from the start, as checkedId() gives -1 for a group without a
  // choice.
  inGroup_->button(0)->setChecked(true);
  matchGroup_->button(1)->setChecked(true);
  startGroup_->button(0)->setChecked(true);

  btSearchOk_ = new QPushButton(tr("OK"), this);
  btSearchOk_->setObjectName("btSearchOk");
  btSearchOk_->setDefault(true);
  btSearchCancel_ = new QPushButton(tr("Cancel"), this);
  btSearchCancel_->setObjectName("btSearchCancel");
  connect(btSearchOk_, &QPushButton::clicked, this, &TfrmSearch::btSearchOkClick);
  connect(btSearchCancel_, &QPushButton::clicked, this, &TfrmSearch::btSearchCancelClick);

  auto* right = new QVBoxLayout;
  right->addWidget(rgMatch_);
  right->addWidget(rgStart_);
  right->addStretch();
  auto* middle = new QHBoxLayout;
  middle->addWidget(rgIn_, 1);
  middle->addLayout(right);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btSearchOk_);
  buttons->addWidget(btSearchCancel_);
  auto* top = new QVBoxLayout(this);
  top->addWidget(lbSearch_);
  top->addWidget(edSearch_);
  top->addLayout(middle);
  top->addLayout(buttons);
  // A fixed dialog border: the size follows the contents, the user cannot drag it.
  top->setSizeConstraint(QLayout::SetFixedSize);
}

int TfrmSearch::rgInIndex() const { return inGroup_->checkedId(); }
int TfrmSearch::rgMatchIndex() const { return matchGroup_->checkedId(); }
int TfrmSearch::rgStartIndex() const { return startGroup_->checkedId(); }

// Runs at each showing, not just the first, so the field has the focus and typing replaces the
// previous search text.
void TfrmSearch::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TfrmSearch::FormActivate() {
  edSearch_->setFocus();
  edSearch_->selectAll();
}

void TfrmSearch::btSearchCancelClick() { reject(); }

void TfrmSearch::btSearchOkClick() {
  accept();  // closes and hides the dialog before the walk asks anything
  // Remembered before the search runs, so findAgain works even if this search finds nothing or is
  // stopped. The start point is not kept, because findAgain goes by the selection.
  m_hasSearched = true;
  m_lastText = edSearch_->text();
  m_lastField = rgInIndex();
  m_lastMode = rgMatchIndex();
  SearchFor(edSearch_->text(), rgInIndex());
}

// False means there was nothing to repeat, either because no search was made or because no tree is
// set. A repeat that finds nothing shows the message and still returns true.
bool TfrmSearch::findAgain(bool backwards) {
  if (!m_hasSearched || !searchTree_) return false;
  // Values outside the known range fall back to the first field and to mode 1 before they are cast
  // to the enums.
  const int field = m_lastField >= 0 && m_lastField < snd::kSearchFieldCount ? m_lastField : 0;
  const int mode = m_lastMode >= 0 && m_lastMode <= 2 ? m_lastMode : 1;
  // Each line is searched in its own encoding.
  snd::LineSearchText text{*TextCodec::encode(m_lastText, true), TextCodec::encode(m_lastText, false)};
  const snd::SearchMatcher matcher(std::move(text), snd::SearchField(field), snd::MatchMode(mode), LocaleUpper());
  const std::optional<SearchCursor> selected = searchTree_->searchSelected();
  std::optional<snd::SearchHit> hit;
  if (backwards) {
    hit = searchTree_->searchFindBefore(selected, matcher);
  } else {
    // The selected row is passed on as if it were a hit, so the search starts behind it: index 7
    // leads to 8. With the last row selected there is no cursor, and the message below appears.
    const std::optional<SearchCursor> from =
        selected ? searchTree_->searchAfter(snd::SearchHit{selected->node, selected->index})
                 : searchTree_->searchStart(false);
    if (from) hit = searchTree_->searchFind(*from, matcher);
  }
  if (hit)
    searchTree_->searchSelect(*hit);
  else
    prompts_.information(parentWidget(), tr("Search"), tr("No (other) entries ..."));
  return true;
}

void TfrmSearch::SearchFor(const QString& searchText, int field) {
  QWidget* owner = parentWidget();
  const QString noMore = tr("No (other) entries ...");
  std::optional<SearchCursor> at = searchTree_ ? searchTree_->searchStart(rgStartIndex() == 1) : std::nullopt;
  if (field < 0 || field >= snd::kSearchFieldCount) field = 0;
  int mode = rgMatchIndex();
  if (mode < 0 || mode > 2) mode = 1;
  // Each line is searched in its own encoding.
  snd::LineSearchText text{*TextCodec::encode(searchText, true), TextCodec::encode(searchText, false)};
  const snd::SearchMatcher matcher(std::move(text), snd::SearchField(field), snd::MatchMode(mode), LocaleUpper());
  // Ends when no further hit comes or when the hit was the last node; both lead to the closing
  // message.
  while (at) {
    std::optional<snd::SearchHit> hit = searchTree_->searchFind(*at, matcher);
    if (!hit) break;
    // Selected before the question, so the user sees the channel while deciding.
    searchTree_->searchSelect(*hit);
    const QString question = tr("Found at %1 (Channel %2) - Search again?")
                                 .arg(qulonglong(hit->index))
                                 .arg(hit->node->Rec.Number);
    // Cancel leaves the hit selected and skips the closing message, since more entries may follow.
    if (!prompts_.okCancel(owner, tr("Searching ..."), question)) return;
    at = searchTree_->searchAfter(*hit);
  }
  prompts_.information(owner, tr("Search"), noMore);
}

}  // namespace snd::ui

#include "moc_usearch.cpp"
