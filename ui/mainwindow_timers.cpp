// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: VDR's timers of the list. A timer names its channel by channel
// ID, and VDR silently drops a timer whose channel is gone; the window reads
// the timers.conf beside the list (or the one the settings name; never
// writing it), shows how many timers use a channel and asks before a
// command takes such a channel away.
#include <QMenu>

#include <unordered_map>
#include <utility>

#include "settings/settings.h"
#include "ui/detailpages.h"
#include "ui/channeltreeview.h"
#include "ui/treecontextmenu.h"
#include "ui/prompts.h"
#include "ui/translation.h"
#include "ui/mainwindow.h"
#include "ui/vdrcheckdialog.h"

namespace sendora::ui {

namespace {

// Beyond this many the question names only how many more there are.
constexpr size_t kMaxTimersListed = 25;

}  // namespace

void MainWindow::loadTimers(const std::string& listFile) {
  // The list is gone or new: so is every answer about its timers.
  m_timerKeeper.setTimers({}, {});
  const std::string file = listFile.empty() ? std::string() : settings::timersFileFor(settings::loadTimersChoice(), listFile);
  if (!file.empty()) {
    sendora::VdrTimersFile timers;
    if (sendora::Status s = sendora::loadTimersFile(file, timers); s) {
      m_timerKeeper.setTimers(std::move(timers), file);
    } else {
      m_prompts.error(this, tr("Timers"),
                     tr("The timers of this list cannot be read, so the editor cannot tell which channels they use:") +
                         "\n" + translated(s.text));
    }
  }
  // The Info page's count of the channel shown changes with the file.
  if (sendora::Node* shown = selectedNode()) m_details->showNode(shown);
}

std::optional<size_t> MainWindow::timersOn(const sendora::Node* node) {
  if (m_timerKeeper.file().empty()) return std::nullopt;
  return node ? m_timerKeeper.binding().timersOn(node) : 0;
}

QString MainWindow::lostTimerText(size_t timer) {
  const sendora::VdrTimer& t = m_timerKeeper.timers().timers[timer];
  // The timer under the channel it loses, as the list names it.
  const sendora::TimerBinding& binding = m_timerKeeper.binding();
  const sendora::Node* channel = timer < binding.channelOf.size() ? binding.channelOf[timer] : nullptr;
  QString text;
  if (channel) text += m_codec.decode(channel->text) + QStringLiteral(":  ");
  return text + tr("%1  %2-%3  %4")
                    .arg(QString::fromLatin1(t.day.c_str()), QString::fromStdString(sendora::timerTimeText(t.start)),
                         QString::fromStdString(sendora::timerTimeText(t.stop)), VdrCheckDialog::timerTitleText(t.title));
}

std::vector<UpdatePreviewDialog::Timer> MainWindow::timersLostBy(const std::vector<const sendora::Node*>& leaving) {
  std::vector<UpdatePreviewDialog::Timer> out;
  if (leaving.empty()) return out;
  const std::vector<size_t> lost = m_timerKeeper.losing({leaving.begin(), leaving.end()});
  if (lost.empty()) return out;
  std::unordered_map<const sendora::Node*, size_t> place;
  for (size_t i = 0; i < leaving.size(); ++i) place.emplace(leaving[i], i);
  const sendora::TimerBinding& binding = m_timerKeeper.binding();
  for (size_t timer : lost) {
    const sendora::Node* channel = timer < binding.channelOf.size() ? binding.channelOf[timer] : nullptr;
    const auto found = place.find(channel);
    if (found != place.end()) out.push_back({found->second, lostTimerText(timer)});
  }
  return out;
}

bool MainWindow::confirmTimerLoss(const std::unordered_set<const sendora::Node*>& leaving) {
  const std::vector<size_t> lost = m_timerKeeper.losing(leaving);
  if (lost.empty()) return true;
  QString text = lost.size() == 1
                     ? tr("1 timer loses its channel. VDR drops it at its next start, and the recording never "
                          "happens:")
                     : tr("%1 timers lose their channel. VDR drops them at its next start, and the recordings "
                          "never happen:")
                           .arg(lost.size());
  text += "\n";
  for (size_t i = 0; i < lost.size() && i < kMaxTimersListed; ++i) text += "\n" + lostTimerText(lost[i]);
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
}

}  // namespace sendora::ui
