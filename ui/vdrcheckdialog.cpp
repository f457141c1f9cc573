// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/vdrcheckdialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "ui/translation.h"

namespace sendora::ui {

namespace {

// Qt's views size a row without the column's width, so a wrapped text
// would keep one line: the delegate measures it in its column.
class WrappingDelegate : public QStyledItemDelegate {
 public:
  // The view is both the delegate's parent and the source of the column widths, so the delegate is
  // destroyed with it and m_view stays valid for as long as the delegate is in use.
  explicit WrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem inColumn(option);
    inColumn.rect.setWidth(m_view->columnWidth(index.column()));
    // A QRect of height 0 is not valid, and Qt's style takes the wrap width only from a valid one;
    // the height itself is what gets measured, so one pixel is enough.
    if (inColumn.rect.height() <= 0) inColumn.rect.setHeight(1);
    return QStyledItemDelegate::sizeHint(inColumn, index);
  }

 private:
  QTreeView* m_view;
};

// The order must match the header labels set in the constructor; kColumns is the column count and
// stays last.
enum Column { kLine, kText, kAction, kReason, kColumns };

}  // namespace

QString VdrCheckDialog::timerTitleText(std::string_view title) {
  // VDR keeps timers.conf in UTF-8; older files may hold Latin-1.
  const QByteArray bytes(title.data(), qsizetype(title.size()));
  const QString utf8 = QString::fromUtf8(bytes);
  // fromUtf8 puts U+FFFD where bytes are not valid UTF-8: a lone byte E4 gives it, so the whole
  // title is read again as Latin-1 and shows "ä". Latin-1 maps every byte, so the second reading
  // cannot fail.
  return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}

QString VdrCheckDialog::actionText(VdrProblemKind kind) {
  switch (kind) {
    case VdrProblemKind::Refused: return tr("refuse the line");
    case VdrProblemKind::Deleted: return tr("delete the line");
    case VdrProblemKind::Changed: return tr("change the line");
    case VdrProblemKind::Tuning: return tr("not tune it as given");
    case VdrProblemKind::Timer: return tr("drop the timer");
  }
  return {};
}

QString VdrCheckDialog::summaryText(const std::vector<VdrProblem>& problems) {
  if (problems.empty()) return tr("VDR 2.6 reads every line of this list as it would be written.");
  // Lines, not problems: one line may have several.
  std::array<std::vector<size_t>, 5> lines;
  for (const VdrProblem& p : problems) {
    // The kind's numeric value is the index, so the kinds must stay within 0 to 4; a further kind
    // needs a larger array and its own add() below.
    auto& v = lines[size_t(p.kind)];
    // Only the last line of the same kind is compared, so repeats count once when they follow each
    // other: 7, 7, 9 gives two lines, but 7, 9, 7 gives three. A line with problems of two kinds
    // counts under both.
    if (v.empty() || v.back() != p.line) v.push_back(p.line);
  }
  QStringList parts;
  auto add = [&](VdrProblemKind kind, const QString& one, const QString& many) {
    size_t n = lines[size_t(kind)].size();
    // The singular text has no %1, so arg() is applied to the plural only; a kind without lines
    // adds nothing.
    if (n) parts << (n == 1 ? one : many.arg(n));
  };
  add(VdrProblemKind::Refused, tr("refuse 1 line"), tr("refuse %1 lines"));
  add(VdrProblemKind::Deleted, tr("delete 1 line"), tr("delete %1 lines"));
  add(VdrProblemKind::Changed, tr("change 1 line"), tr("change %1 lines"));
  add(VdrProblemKind::Tuning, tr("not tune 1 channel as given"), tr("not tune %1 channels as given"));
  add(VdrProblemKind::Timer, tr("drop 1 timer"), tr("drop %1 timers"));
  // Three parts become "a, b and c". A single part is taken as it is, since the join would put "
  // and " before it. There is at least one part here, because an empty problem list has returned
  // above.
  QString list = parts.size() == 1 ? parts[0] : parts.mid(0, parts.size() - 1).join(", ") + tr(" and ") + parts.last();
  QString text = tr("VDR 2.6 will %1.").arg(list);
  if (!lines[size_t(VdrProblemKind::Refused)].empty())
    text += tr(" While a line it refuses is in the file, VDR uses no channel of this list.");
  return text;
}

// The problems and the codec are read only during construction; afterwards the dialog keeps just
// the node pointers, in m_nodes.
VdrCheckDialog::VdrCheckDialog(const std::vector<VdrProblem>& problems, Mode mode, const TextCodec& codec,
                               QWidget* parent)
    : QDialog(parent), m_mode(mode) {
  setObjectName("frmVdrCheck");
  setWindowTitle(tr("Check for VDR"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  m_summaryLabel = new QLabel(this);
  m_summaryLabel->setObjectName("lbSummary");
  m_summaryLabel->setWordWrap(true);
  QString summary = summaryText(problems);
  if (mode == Mode::Save && !problems.empty()) summary += "\n" + tr("Save the list anyway?");
  m_summaryLabel->setText(summary);
  layout->addWidget(m_summaryLabel);

  m_problemTree = new QTreeWidget(this);
  m_problemTree->setObjectName("tvProblems");
  m_problemTree->setColumnCount(kColumns);
  m_problemTree->setHeaderLabels({tr("Line"), tr("Channel or group"), tr("VDR will"), tr("Why")});
  m_problemTree->setRootIsDecorated(false);
  // Long reasons wrap in the "Why" column instead of ending in "...".
  m_problemTree->setWordWrap(true);
  m_problemTree->setTextElideMode(Qt::ElideNone);
  m_problemTree->setItemDelegate(new WrappingDelegate(m_problemTree));
  // A wider or narrower column wraps anew.
  connect(m_problemTree->header(), &QHeaderView::sectionResized, m_problemTree, [this] { m_problemTree->doItemsLayout(); });
  m_problemTree->setAlternatingRowColors(true);
  m_problemTree->setSelectionMode(QAbstractItemView::SingleSelection);
  m_problemTree->setVisible(!problems.empty());
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(problems.size()));
  m_nodes.reserve(problems.size());
  for (const VdrProblem& p : problems) {
    auto* item = new QTreeWidgetItem;
    item->setData(kLine, Qt::DisplayRole, qulonglong(p.line));
    item->setTextAlignment(kLine, Qt::AlignRight | Qt::AlignVCenter);
    // A problem without a node shows its title if it concerns a timer; otherwise the cell stays
    // empty.
    if (p.node) item->setText(kText, codec.decode(*p.node, p.node->text));
    else if (p.kind == VdrProblemKind::Timer) item->setText(kText, tr("Timer %1").arg(timerTitleText(p.timerTitle)));
    item->setText(kAction, actionText(p.kind));
    // The reason quotes the line's bytes: decoded by their own bytes.
    QString reason = translated(p.reason);
    item->setText(kReason, reason);
    item->setToolTip(kReason, reason);
    // Taken before the push_back below, so the first item gets 0. Null nodes are pushed too, which
    // keeps each stored index in step with its entry.
    item->setData(kLine, Qt::UserRole, qulonglong(m_nodes.size()));
    // The window gets the node to select; the dialog itself never changes it.
    m_nodes.push_back(p.node);
    items.push_back(item);
  }
  m_problemTree->addTopLevelItems(items);
  m_problemTree->header()->setStretchLastSection(true);
  // Needs the items in place, as the widths come from their contents; the "Why" column takes the
  // rest as the stretched last section.
  for (int c : {kLine, kText, kAction}) m_problemTree->resizeColumnToContents(c);
  layout->addWidget(m_problemTree, 1);
  connect(m_problemTree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { activate(item); });
  connect(m_problemTree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activate(item); });

  auto* buttons = new QDialogButtonBox(this);
  if (mode == Mode::Save) {
    QPushButton* save = buttons->addButton(tr("&Save anyway"), QDialogButtonBox::AcceptRole);
    save->setObjectName("btSaveAnyway");
    QPushButton* cancel = buttons->addButton(tr("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("btCancel");
    // Enter keeps the file as it is on disk.
    cancel->setDefault(true);
    // Push buttons in a dialog are auto-default and would take Enter while focused; without that,
    // Enter goes to Cancel even from here.
    save->setAutoDefault(false);
  } else {
    // With the reject role, closing ends in reject(), so this mode has no button that accepts.
    QPushButton* close = buttons->addButton(tr("&Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("btClose");
    close->setDefault(true);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(problems.empty() ? QSize(420, 120) : QSize(900, 420));
}

void VdrCheckDialog::activate(QTreeWidgetItem* item) {
  if (!item || m_activated) return;  // a double click is also an activation
  size_t row = size_t(item->data(kLine, Qt::UserRole).toULongLong());
  const Node* node = row < m_nodes.size() ? m_nodes[row] : nullptr;
  // An entry without a node leaves the dialog open, and as m_activated stays null, another entry
  // can still be activated.
  if (!node) return;
  // Set before the signal, so that a slot can already read activatedNode() and a second activation
  // is ignored.
  m_activated = node;
  emit nodeActivated(node);
  // Before a save this cancels it: the user goes to fix the line.
  reject();
}

}  // namespace sendora::ui
