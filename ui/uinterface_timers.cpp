// TfrmMain: VDR's timers of the list. A timer names its channel by channel
// ID, and VDR silently drops a timer whose channel is gone; the window reads
// the timers.conf beside the list (or the one the settings name; never
// writing it), shows how many timers use a channel and asks before a
// command takes such a channel away.
#include <QAbstractItemModel>
#include <QMenu>

#include "app/settings.h"
#include "ui/detailpages.h"
#include "ui/maintree.h"
#include "ui/popupmenu.h"
#include "ui/prompts.h"
#include "ui/translation.h"
#include "ui/treemodel.h"
#include "ui/uinterface.h"
#include "ui/vdrcheckdialog.h"

namespace snd::ui {

namespace {

// Beyond this many the question names only how many more there are.
constexpr size_t kMaxTimersListed = 25;

}  // namespace

void TfrmMain::loadTimers(const std::string& listFile) {
  // The list is gone or new: so is every answer about its timers.
  m_timers = {};
  m_timersFile.clear();
  forgetTimerBinding();
  const std::string file = listFile.empty() ? std::string() : app::timersFileFor(app::loadTimersChoice(), listFile);
  if (!file.empty()) {
    snd::VdrTimersFile timers;
    if (snd::Status s = snd::loadTimersFile(file, timers); s) {
      m_timers = std::move(timers);
      m_timersFile = file;
    } else {
      prompts_.error(this, tr("Timers"),
                     tr("The timers of this list cannot be read, so the editor cannot tell which channels they use:") +
                         "\n" + translated(s.text));
    }
  }
  // The Info page's count of the channel shown changes with the file.
  if (snd::Node* shown = selectedNode()) details_->showNode(shown);
}

const snd::TimerBinding& TfrmMain::timerBinding() {
  if (!m_timerBinding) m_timerBinding = snd::bindTimers(doc_, m_timers);
  return *m_timerBinding;
}

std::optional<size_t> TfrmMain::timersOn(const snd::Node* node) {
  if (m_timersFile.empty()) return std::nullopt;
  return node ? timerBinding().timersOn(node) : 0;
}

bool TfrmMain::confirmTimerLoss(const std::unordered_set<const snd::Node*>& leaving) {
  if (m_timers.timers.empty()) return true;
  const std::vector<size_t> lost = snd::timersLosingChannel(doc_, m_timers, leaving);
  if (lost.empty()) return true;
  QString text = lost.size() == 1
                     ? tr("1 timer loses its channel. VDR drops it at its next start, and the recording never "
                          "happens:")
                     : tr("%1 timers lose their channel. VDR drops them at its next start, and the recordings "
                          "never happen:")
                           .arg(lost.size());
  text += "\n";
  for (size_t i = 0; i < lost.size() && i < kMaxTimersListed; ++i) {
    const snd::VdrTimer& t = m_timers.timers[lost[i]];
    text += "\n" + tr("%1  %2-%3  %4")
                       .arg(QString::fromLatin1(t.day.c_str()), QString::fromStdString(snd::timerTimeText(t.start)),
                            QString::fromStdString(snd::timerTimeText(t.stop)), VdrCheckDialog::TimerTitleText(t.title));
  }
  if (lost.size() > kMaxTimersListed) text += "\n" + tr("and %1 more").arg(lost.size() - kMaxTimersListed);
  text += "\n\n" + tr("Go on anyway?");
  return prompts_.okCancel(this, tr("Timers"), text);
}

void TfrmMain::buildTimerChecks() {
  const ConfirmRemoval confirm = [this](const std::unordered_set<const snd::Node*>& leaving) {
    return confirmTimerLoss(leaving);
  };
  tree_->hooks.confirmRemoval = confirm;
  popup_->confirmRemoval = confirm;
  details_->setTimerCounter([this](const snd::Node* node) { return timersOn(node); });
  // Any change may give a timer another channel. Forgotten before and after
  // each change, so that nothing worked out half-way is kept.
  auto forget = [this] { forgetTimerBinding(); };
  for (auto signal : {&QAbstractItemModel::rowsAboutToBeInserted, &QAbstractItemModel::rowsInserted,
                      &QAbstractItemModel::rowsAboutToBeRemoved, &QAbstractItemModel::rowsRemoved})
    connect(model_, signal, this, forget);
  connect(model_, &QAbstractItemModel::rowsAboutToBeMoved, this, forget);
  connect(model_, &QAbstractItemModel::rowsMoved, this, forget);
  connect(model_, &QAbstractItemModel::dataChanged, this, forget);
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, forget);
  connect(model_, &QAbstractItemModel::modelReset, this, forget);
  connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, forget);
  connect(model_, &QAbstractItemModel::layoutChanged, this, forget);
}

}  // namespace snd::ui
