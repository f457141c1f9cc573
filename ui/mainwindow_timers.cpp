// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: VDR's timers of the list. A timer names its channel by channel
// ID, and VDR silently drops a timer whose channel is gone; the window reads
// the timers.conf beside the list (or the one the settings name; never
// writing it), shows how many timers use a channel and asks before a
// command takes such a channel away.
#include <QAbstractItemModel>
#include <QMenu>

#include <utility>

#include "settings/settings.h"
#include "ui/detailpages.h"
#include "ui/channeltreeview.h"
#include "ui/treecontextmenu.h"
#include "ui/prompts.h"
#include "ui/translation.h"
#include "ui/channeltreemodel.h"
#include "ui/mainwindow.h"
#include "ui/vdrcheckdialog.h"

namespace sendora::ui {

namespace {

// Beyond this many the question names only how many more there are.
constexpr size_t kMaxTimersListed = 25;

}  // namespace

void MainWindow::loadTimers(const std::string& listFile) {
  // The list is gone or new: so is every answer about its timers.
  m_timers = {};
  m_timersFile.clear();
  forgetTimerBinding();
  const std::string file = listFile.empty() ? std::string() : settings::timersFileFor(settings::loadTimersChoice(), listFile);
  if (!file.empty()) {
    sendora::VdrTimersFile timers;
    if (sendora::Status s = sendora::loadTimersFile(file, timers); s) {
      m_timers = std::move(timers);
      m_timersFile = file;
    } else {
      m_prompts.error(this, tr("Timers"),
                     tr("The timers of this list cannot be read, so the editor cannot tell which channels they use:") +
                         "\n" + translated(s.text));
    }
  }
  // The Info page's count of the channel shown changes with the file.
  if (sendora::Node* shown = selectedNode()) m_details->showNode(shown);
}

const sendora::TimerBinding& MainWindow::timerBinding() {
  if (!m_timerBinding) {
    const sendora::VdrListReading list = m_timers.timers.empty() ? sendora::VdrListReading{} : sendora::readListAsVdr(m_doc);
    m_timerBinding = sendora::bindTimers(list, m_timers);
    m_timerWatch = sendora::TimerChannelWatch(list, m_timers);
  }
  return *m_timerBinding;
}

void MainWindow::forgetTimerBinding() {
  m_timerBinding.reset();
  m_timerWatch = {};
}

void MainWindow::nodesChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  if (!m_timerBinding || m_timers.timers.empty()) return;
  // An edit of a channel moves only the timers of its ID, old and new
  // (model/vdr_timers.h); many rows at once are worked out again.
  constexpr int kMaxRowsLookedAt = 64;
  if (topLeft.parent() != bottomRight.parent() || bottomRight.row() - topLeft.row() >= kMaxRowsLookedAt) {
    forgetTimerBinding();
    return;
  }
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
    const sendora::Node* node = m_model->nodeOf(topLeft.siblingAtRow(row));
    if (!node || !m_timerWatch.update(*m_timerBinding, *node)) {
      forgetTimerBinding();
      return;
    }
  }
}

std::optional<size_t> MainWindow::timersOn(const sendora::Node* node) {
  if (m_timersFile.empty()) return std::nullopt;
  return node ? timerBinding().timersOn(node) : 0;
}

std::vector<const sendora::Node*> MainWindow::rowNodes(const QModelIndex& parent, int first, int last) const {
  std::vector<const sendora::Node*> nodes;
  for (int row = first; row <= last; ++row)
    if (const sendora::Node* node = m_model->nodeOf(m_model->index(row, 0, parent))) nodes.push_back(node);
  return nodes;
}

void MainWindow::nodesLeaving(const std::vector<const sendora::Node*>& nodes) {
  m_bindingFollows = m_timerBinding && (m_timers.timers.empty() || m_timerWatch.leaving(*m_timerBinding, nodes));
  if (!m_bindingFollows) forgetTimerBinding();
}

void MainWindow::nodesPlaced(const std::vector<const sendora::Node*>& nodes) {
  if (!m_bindingFollows || !m_timerBinding ||
      (!m_timers.timers.empty() && !m_timerWatch.placed(*m_timerBinding, nodes)))
    forgetTimerBinding();
  m_bindingFollows = false;
}

bool MainWindow::confirmTimerLoss(const std::unordered_set<const sendora::Node*>& leaving) {
  if (m_timers.timers.empty()) return true;
  // The binding kept up to date answers without reading the list again.
  const sendora::TimerBinding& binding = timerBinding();
  std::optional<std::vector<size_t>> known = m_timerWatch.losing(binding, leaving);
  const std::vector<size_t> lost = known ? std::move(*known) : sendora::timersLosingChannel(m_doc, m_timers, leaving);
  if (lost.empty()) return true;
  QString text = lost.size() == 1
                     ? tr("1 timer loses its channel. VDR drops it at its next start, and the recording never "
                          "happens:")
                     : tr("%1 timers lose their channel. VDR drops them at its next start, and the recordings "
                          "never happen:")
                           .arg(lost.size());
  text += "\n";
  for (size_t i = 0; i < lost.size() && i < kMaxTimersListed; ++i) {
    const sendora::VdrTimer& t = m_timers.timers[lost[i]];
    // Each timer under the channel it loses, as the list names it.
    const sendora::Node* channel = lost[i] < binding.channelOf.size() ? binding.channelOf[lost[i]] : nullptr;
    text += "\n";
    if (channel) text += m_codec.decode(channel->text) + QStringLiteral(":  ");
    text += tr("%1  %2-%3  %4")
                .arg(QString::fromLatin1(t.day.c_str()), QString::fromStdString(sendora::timerTimeText(t.start)),
                     QString::fromStdString(sendora::timerTimeText(t.stop)), VdrCheckDialog::timerTitleText(t.title));
  }
  if (lost.size() > kMaxTimersListed) text += "\n" + tr("and %1 more").arg(lost.size() - kMaxTimersListed);
  text += "\n\n" + tr("Go on anyway?");
  return m_prompts.okCancel(this, tr("Timers"), text);
}

void MainWindow::buildTimerChecks() {
  const ConfirmRemoval confirm = [this](const std::unordered_set<const sendora::Node*>& leaving) {
    return confirmTimerLoss(leaving);
  };
  m_tree->hooks.confirmRemoval = confirm;
  m_popup->confirmRemoval = confirm;
  m_details->setTimerCounter([this](const sendora::Node* node) { return timersOn(node); });
  // Any change may give a timer another channel. An edit, and rows that
  // come, go or move, are followed (model/vdr_timers.h); anything else is
  // worked out again, and so is a binding made while the rows were changing.
  auto forget = [this] { forgetTimerBinding(); };
  connect(m_model, &QAbstractItemModel::dataChanged, this, &MainWindow::nodesChanged);
  connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] { m_bindingFollows = bool(m_timerBinding); });
  connect(m_model, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex& parent, int first, int last) { nodesPlaced(rowNodes(parent, first, last)); });
  connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex& parent, int first, int last) { nodesLeaving(rowNodes(parent, first, last)); });
  connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { nodesPlaced({}); });
  connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, [this](const QModelIndex& parent, int first, int last) {
    m_movingNodes = rowNodes(parent, first, last);
    nodesLeaving(m_movingNodes);
  });
  connect(m_model, &QAbstractItemModel::rowsMoved, this, [this] { nodesPlaced(std::exchange(m_movingNodes, {})); });
  connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, forget);
  connect(m_model, &QAbstractItemModel::modelReset, this, forget);
  connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
  connect(m_model, &QAbstractItemModel::layoutChanged, this, forget);
}

}  // namespace sendora::ui
