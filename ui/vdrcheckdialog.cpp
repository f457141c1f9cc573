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

namespace snd::ui {

namespace {

// Qt's views size a row without the column's width, so a wrapped text
// would keep one line: the delegate measures it in its column.
class WrappingDelegate : public QStyledItemDelegate {
 public:
  explicit WrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem inColumn(option);
    inColumn.rect.setWidth(m_view->columnWidth(index.column()));
    if (inColumn.rect.height() <= 0) inColumn.rect.setHeight(1);
    return QStyledItemDelegate::sizeHint(inColumn, index);
  }

 private:
  QTreeView* m_view;
};

enum Column { kLine, kText, kAction, kReason, kColumns };

}  // namespace

QString VdrCheckDialog::TimerTitleText(std::string_view title) {
  // VDR keeps timers.conf in UTF-8; older files may hold Latin-1.
  const QByteArray bytes(title.data(), qsizetype(title.size()));
  const QString utf8 = QString::fromUtf8(bytes);
  return utf8.contains(QChar::ReplacementCharacter) ? QString::fromLatin1(bytes) : utf8;
}

QString VdrCheckDialog::ActionText(VdrProblemKind kind) {
  switch (kind) {
    case VdrProblemKind::Refused: return tr("refuse the line");
    case VdrProblemKind::Deleted: return tr("delete the line");
    case VdrProblemKind::Changed: return tr("change the line");
    case VdrProblemKind::Tuning: return tr("not tune it as given");
    case VdrProblemKind::Timer: return tr("drop the timer");
  }
  return {};
}

QString VdrCheckDialog::SummaryText(const std::vector<VdrProblem>& problems) {
  if (problems.empty()) return tr("VDR 2.6 reads every line of this list as it would be written.");
  // Lines, not problems: one line may have several.
  std::array<std::vector<size_t>, 5> lines;
  for (const VdrProblem& p : problems) {
    auto& v = lines[size_t(p.kind)];
    if (v.empty() || v.back() != p.line) v.push_back(p.line);
  }
  QStringList parts;
  auto add = [&](VdrProblemKind kind, const QString& one, const QString& many) {
    size_t n = lines[size_t(kind)].size();
    if (n) parts << (n == 1 ? one : many.arg(n));
  };
  add(VdrProblemKind::Refused, tr("refuse 1 line"), tr("refuse %1 lines"));
  add(VdrProblemKind::Deleted, tr("delete 1 line"), tr("delete %1 lines"));
  add(VdrProblemKind::Changed, tr("change 1 line"), tr("change %1 lines"));
  add(VdrProblemKind::Tuning, tr("not tune 1 channel as given"), tr("not tune %1 channels as given"));
  add(VdrProblemKind::Timer, tr("drop 1 timer"), tr("drop %1 timers"));
  QString list = parts.size() == 1 ? parts[0] : parts.mid(0, parts.size() - 1).join(", ") + tr(" and ") + parts.last();
  QString text = tr("VDR 2.6 will %1.").arg(list);
  if (!lines[size_t(VdrProblemKind::Refused)].empty())
    text += tr(" While a line it refuses is in the file, VDR uses no channel of this list.");
  return text;
}

VdrCheckDialog::VdrCheckDialog(const std::vector<VdrProblem>& problems, Mode mode, const TextCodec& codec,
                               QWidget* parent)
    : QDialog(parent), mode_(mode) {
  setObjectName("frmVdrCheck");
  setWindowTitle(tr("Check for VDR"));
  setModal(true);

  auto* layout = new QVBoxLayout(this);
  lbSummary_ = new QLabel(this);
  lbSummary_->setObjectName("lbSummary");
  lbSummary_->setWordWrap(true);
  QString summary = SummaryText(problems);
  if (mode == Mode::Save && !problems.empty()) summary += "\n" + tr("Save the list anyway?");
  lbSummary_->setText(summary);
  layout->addWidget(lbSummary_);

  tvProblems_ = new QTreeWidget(this);
  tvProblems_->setObjectName("tvProblems");
  tvProblems_->setColumnCount(kColumns);
  tvProblems_->setHeaderLabels({tr("Line"), tr("Channel or group"), tr("VDR will"), tr("Why")});
  tvProblems_->setRootIsDecorated(false);
  // Long reasons wrap in the "Why" column instead of ending in "...".
  tvProblems_->setWordWrap(true);
  tvProblems_->setTextElideMode(Qt::ElideNone);
  tvProblems_->setItemDelegate(new WrappingDelegate(tvProblems_));
  // A wider or narrower column wraps anew.
  connect(tvProblems_->header(), &QHeaderView::sectionResized, tvProblems_, [this] { tvProblems_->doItemsLayout(); });
  tvProblems_->setAlternatingRowColors(true);
  tvProblems_->setSelectionMode(QAbstractItemView::SingleSelection);
  tvProblems_->setVisible(!problems.empty());
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(problems.size()));
  nodes_.reserve(problems.size());
  for (const VdrProblem& p : problems) {
    auto* item = new QTreeWidgetItem;
    item->setData(kLine, Qt::DisplayRole, qulonglong(p.line));
    item->setTextAlignment(kLine, Qt::AlignRight | Qt::AlignVCenter);
    if (p.node) item->setText(kText, codec.decode(*p.node, p.node->Text));
    else if (p.kind == VdrProblemKind::Timer) item->setText(kText, tr("Timer %1").arg(TimerTitleText(p.timerTitle)));
    item->setText(kAction, ActionText(p.kind));
    // The reason quotes the line's bytes: decoded by their own bytes.
    QString reason = translated(p.reason);
    item->setText(kReason, reason);
    item->setToolTip(kReason, reason);
    item->setData(kLine, Qt::UserRole, qulonglong(nodes_.size()));
    // The window gets the node to select; the dialog itself never changes it.
    nodes_.push_back(const_cast<Node*>(p.node));
    items.push_back(item);
  }
  tvProblems_->addTopLevelItems(items);
  tvProblems_->header()->setStretchLastSection(true);
  for (int c : {kLine, kText, kAction}) tvProblems_->resizeColumnToContents(c);
  layout->addWidget(tvProblems_, 1);
  connect(tvProblems_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { activate(item); });
  connect(tvProblems_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { activate(item); });

  auto* buttons = new QDialogButtonBox(this);
  if (mode == Mode::Save) {
    QPushButton* save = buttons->addButton(tr("Save anyway"), QDialogButtonBox::AcceptRole);
    save->setObjectName("btSaveAnyway");
    QPushButton* cancel = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName("btCancel");
    // Enter keeps the file as it is on disk.
    cancel->setDefault(true);
    save->setAutoDefault(false);
  } else {
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    close->setObjectName("btClose");
    close->setDefault(true);
  }
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(problems.empty() ? QSize(420, 120) : QSize(900, 420));
}

void VdrCheckDialog::activate(QTreeWidgetItem* item) {
  if (!item || activated_) return;  // a double click is also an activation
  size_t row = size_t(item->data(kLine, Qt::UserRole).toULongLong());
  Node* node = row < nodes_.size() ? nodes_[row] : nullptr;
  if (!node) return;
  activated_ = node;
  emit nodeActivated(node);
  // Before a save this cancels it: the user goes to fix the line.
  reject();
}

}  // namespace snd::ui
