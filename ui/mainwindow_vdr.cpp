// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: a running VDR as the list's home. Its list is read over SVDRP
// (File > "Open from VDR…", or an svdrp:// entry of "Open recent"), and
// Save becomes "Apply to VDR": VDR's list is read again, the commands that
// take it to the list shown are worked out, refused as a whole when SVDRP
// cannot express them, sent, and the list is read back and compared. Every
// talk with VDR runs on a thread of its own behind a progress dialog.
#include <QAction>
#include <QCoreApplication>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <memory>
#include <string>
#include <vector>

#include "model/io/channel_file.h"
#include "model/list/list_reading.h"
#include "model/list/vdr_home.h"
#include "model/merge/compare.h"
#include "model/vdr/svdrp_plan.h"
#include "ui/backgroundtask.h"
#include "ui/channeltreeview.h"
#include "ui/detailpages.h"
#include "ui/diskchangebar.h"
#include "ui/mainwindow.h"
#include "ui/openvdrdialog.h"
#include "ui/prompts.h"
#include "ui/translation.h"
#include "ui/treecontextmenu.h"

namespace sendora::ui {

namespace {

// Beyond this many, a message names only how many more there are.
constexpr size_t kListed = 20;

QString listed(const std::vector<QString>& lines) {
  QString text;
  for (size_t i = 0; i < lines.size() && i < kListed; ++i) text += QStringLiteral("\n") + lines[i];
  if (lines.size() > kListed)
    text += QStringLiteral("\n") +
            QCoreApplication::translate("MainWindow", "and %1 more").arg(qulonglong(lines.size() - kListed));
  return text;
}

std::vector<QString> fromCore(const std::vector<std::string>& lines) {
  std::vector<QString> out;
  out.reserve(lines.size());
  for (const std::string& l : lines) out.push_back(QString::fromStdString(l));
  return out;
}

// "host:port", "[::1]:6419".
QString hostName(const sendora::SvdrpAddress& address) { return QString::fromStdString(address.text()); }

}  // namespace

sendora::VdrHome* MainWindow::vdrHome() const { return dynamic_cast<sendora::VdrHome*>(m_list.home()); }

void MainWindow::compareWithVdr() {
  commitPendingEdit();
  if (!m_listOpen) return;
  const QString caption = tr("Compare with VDR");
  if (!m_openVdrDialog) m_openVdrDialog = new OpenVdrDialog(this);
  m_openVdrDialog->setWindowTitle(caption);
  const std::optional<sendora::SvdrpAddress> address =
      m_openVdrDialog->ask(m_prompts, vdrHome() ? vdrHome()->address() : m_lastVdr);
  if (!address) return;
  m_lastVdr = *address;
  auto listing = std::make_shared<sendora::VdrListing>();
  auto status = std::make_shared<sendora::Status>();
  const sendora::SvdrpAddress where = *address;
  const sendora::SvdrpTimeouts timeouts = m_vdrTimeouts;
  if (!BackgroundTask::run(this, tr("Reading the list of VDR %1…").arg(hostName(where)),
                           BackgroundTask::OnCancel::Abandon, [where, timeouts, listing, status](TaskControl&) {
                             *status = sendora::fetchVdrListing(where, timeouts, *listing);
                           }))
    return;
  if (!*status) {
    m_prompts.error(this, caption,
                    tr("Could not read the list of VDR %1:\n%2").arg(hostName(where), translated(status->text)));
    return;
  }
  showComparison(listing->text, tr("VDR %1").arg(hostName(where)));
}

void MainWindow::openFromVdr() {
  commitPendingEdit();
  if (!m_openVdrDialog) m_openVdrDialog = new OpenVdrDialog(this);
  m_openVdrDialog->setWindowTitle(tr("Open from VDR"));
  const std::optional<sendora::SvdrpAddress> address = m_openVdrDialog->ask(m_prompts, m_lastVdr);
  if (!address) return;
  m_lastVdr = *address;
  openVdr(*address);
}

bool MainWindow::openVdr(const sendora::SvdrpAddress& address) {
  const QString caption = tr("Open from VDR");
  // Shared with the thread: after Cancel it may still be waiting for VDR.
  auto listing = std::make_shared<sendora::VdrListing>();
  auto status = std::make_shared<sendora::Status>();
  const sendora::SvdrpTimeouts timeouts = m_vdrTimeouts;
  if (!BackgroundTask::run(this, tr("Reading the list of VDR %1…").arg(hostName(address)),
                           BackgroundTask::OnCancel::Abandon, [address, timeouts, listing, status](TaskControl&) {
                             *status = sendora::fetchVdrListing(address, timeouts, *listing);
                           }))
    return false;
  if (!*status) {
    m_prompts.error(this, caption,
                    tr("Could not read the list of VDR %1:\n%2").arg(hostName(address), translated(status->text)));
    return false;
  }
  if (!confirmDiscard()) return false;
  showVdrList(address, *listing);
  rememberRecentFile(QString::fromStdString(sendora::vdrWhere(address)));
  return true;
}

void MainWindow::showVdrList(const sendora::SvdrpAddress& address, const sendora::VdrListing& listing) {
  std::optional<QScopedValueRollback<bool>> hold(std::in_place, m_refreshHeld, true);
  const std::string where = sendora::vdrWhere(address);
  bool loaded = false;
  forgetList();
  {
    // The old list goes and VDR's comes in one reset of the views.
    sendora::Document::Batch batch(m_doc);
    clearDocument();
    loaded = m_list.openRead(std::make_unique<sendora::VdrHome>(address, listing, m_vdrTimeouts), listing.text,
                             listing.stamp);
  }
  if (!loaded) {
    closeWithoutAsking();
    m_prompts.error(this, tr("Open from VDR"),
                    tr("Could not open the list of VDR %1: not enough memory for the list").arg(hostName(address)));
    return;
  }
  updateCodec();
  // The dialogs keep their folder; the list has none.
  if (!m_openPath.empty() && m_openPath.back() != '/') m_openPath = m_openPath.substr(0, m_openPath.rfind('/') + 1);
  m_timerKeeper.setTimers(listing.timers, where);
  setButtonsEnabled(true);
  setMenusEnabled(true);
  if (m_popup) m_popup->setListShown(true);
  setStatusText(QString::fromStdString(where), StatusPanel::File);
  updateTitle();
  hold.reset();
  showCounts();
  m_tree->selectNode(m_doc.first());
  refreshTwinView();
}

void MainWindow::reloadVdr() {
  const sendora::SvdrpAddress address = vdrHome()->address();
  if (m_doc.modified()) {
    const QString text = tr("Read the list of VDR %1 again?\n\nThe changes made here since it was last read or "
                            "applied are lost.")
                             .arg(hostName(address));
    if (m_prompts.choice(this, tr("Reload"), text, {tr("&Reload"), tr("&Cancel")}) != 0) return;
  }
  // The question above was the one about the changes: the open asks none.
  const bool modified = m_doc.modified();
  m_doc.setModified(false);
  if (!openVdr(address) && !m_doc.empty()) m_doc.setModified(modified);
}

bool MainWindow::confirmOnTop(const sendora::VdrListing& asRead, const sendora::VdrListing& now) {
  sendora::Document before, after;
  std::vector<QString> lines;
  if (sendora::loadChannelText(before, asRead.text) && sendora::loadChannelText(after, now.text)) {
    for (const sendora::ListDifference& d : sendora::compareLists(before, after)) {
      const sendora::Node* node = d.after ? d.after : d.before;
      const QString what = node ? m_codec.decode(node->text) : QString();
      switch (d.change) {
        case sendora::ListChange::Added:
          lines.push_back(tr("added: %1").arg(what));
          break;
        case sendora::ListChange::Removed:
          lines.push_back(tr("deleted: %1").arg(what));
          break;
        case sendora::ListChange::Changed: {
          QStringList fields;
          for (std::string_view f : d.fields) fields << QString::fromUtf8(f.data(), qsizetype(f.size()));
          lines.push_back(tr("changed: %1 (%2)").arg(what, fields.join(QStringLiteral(", "))));
          break;
        }
        case sendora::ListChange::Moved:
          lines.push_back(tr("moved: %1").arg(what));
          break;
        case sendora::ListChange::GroupAdded:
          lines.push_back(tr("group added: %1").arg(what));
          break;
        case sendora::ListChange::GroupRemoved:
          lines.push_back(tr("group deleted: %1").arg(what));
          break;
      }
    }
  }
  const QString text = tr("VDR's list was changed since it was read here (by VDR's own channel updates or another "
                          "client):") +
                       listed(lines) + QStringLiteral("\n\n") +
                       tr("Apply your changes on top of VDR's list as it is now (by channel ID), or cancel and send "
                          "nothing?");
  return m_prompts.choice(this, tr("Apply to VDR"), text, {tr("Apply &on top"), tr("&Cancel")}) == 0;
}

bool MainWindow::applyToVdr() {
  sendora::VdrHome* home = vdrHome();
  const sendora::SvdrpAddress address = home->address();
  const sendora::SvdrpTimeouts timeouts = home->timeouts();
  const QString name = hostName(address);
  const QString caption = tr("Apply to VDR");

  // VDR's list now, which the commands start from.
  auto now = std::make_shared<sendora::VdrListing>();
  auto status = std::make_shared<sendora::Status>();
  if (!BackgroundTask::run(this, tr("Reading the list of VDR %1…").arg(name), BackgroundTask::OnCancel::Abandon,
                           [address, timeouts, now, status](TaskControl&) {
                             *status = sendora::fetchVdrListing(address, timeouts, *now);
                           }))
    return false;
  if (!*status) {
    m_prompts.error(
        this, caption,
        tr("Could not read the list of VDR %1, so nothing was sent:\n%2").arg(name, translated(status->text)));
    return false;
  }
  auto wanted = std::make_shared<std::vector<std::string>>(sendora::documentLines(m_doc));
  const bool onTop = !sendora::sameBytes(now->stamp, m_list.stamp());
  if (onTop) {
    if (!confirmOnTop(home->asRead(), *now)) return false;
    *wanted = sendora::linesOnTop(home->asRead().entries, *wanted, now->entries);
  }
  auto plan =
      std::make_shared<const sendora::SvdrpPlan>(sendora::planSvdrpCommands(now->entries, *wanted, now->timers));
  if (!plan->possible()) {
    const QString text = tr("These changes cannot be made over SVDRP, so nothing was sent to VDR %1:").arg(name) +
                         listed(fromCore(plan->reasons)) + QStringLiteral("\n\n") +
                         tr("A channels.conf takes effect only while VDR is stopped: stop VDR, save the list as its "
                            "channels.conf and start VDR again.");
    if (m_prompts.choice(this, caption, text, {tr("Save to a &file instead…"), tr("&Cancel")}) == 0)
      return saveAsNamed();
    return false;
  }

  auto outcome = std::make_shared<sendora::VdrSendOutcome>();
  // Cancel stops after the command on its way; the list is read back all the same.
  BackgroundTask::run(this, tr("Applying %1 commands to VDR %2…").arg(qulonglong(plan->commands.size())).arg(name),
                      BackgroundTask::OnCancel::Wait, [address, timeouts, plan, wanted, outcome](TaskControl& c) {
                        c.total = plan->commands.size();
                        *outcome = sendora::sendVdrPlan(address, timeouts, *plan, *wanted,
                                                        [&c](size_t sent, size_t /*total*/) {
                                                          c.done = sent;
                                                          return !c.cancelled;
                                                        });
                      });
  // Whatever went through: VDR's list as read back is the one the next
  // Apply starts from. Not so for changes that went on top of VDR's own:
  // the document still holds the list as first read there, so that stays
  // the base, and the next Apply puts the changes on top again instead of
  // taking back what VDR changed.
  if (outcome->readBack && (!onTop || outcome->complete())) {
    m_list.restamp(outcome->after.stamp);
    home->setAsRead(outcome->after);
  }
  const QString count = tr("%1 of %2 commands were applied.")
                            .arg(qulonglong(outcome->applied.sent))
                            .arg(qulonglong(plan->commands.size()));
  if (outcome->complete()) {
    if (onTop) {
      // The list shown becomes VDR's, with its own changes in it.
      const sendora::VdrListing after = outcome->after;
      showVdrList(address, after);
    } else {
      m_doc.setModified(false);
      m_timerKeeper.setTimers(outcome->after.timers, home->where());
    }
    m_diskBar->hide();
    statusBar()->showMessage(tr("Applied to VDR %1: %2").arg(name, count), 10000);
    return true;
  }
  QString text;
  if (!outcome->talk)
    text = tr("The connection to VDR %1 failed: %2").arg(name, translated(outcome->talk.text));
  else if (!outcome->applied.refused.empty())
    text = tr("VDR %1 refused the command %2.").arg(name, QString::fromStdString(outcome->applied.refused));
  else if (outcome->applied.cancelled)
    text = tr("Stopped on request.");
  text += QStringLiteral("\n") + count;
  if (!outcome->readBack)
    text += QStringLiteral("\n\n") + tr("The list could not be read back: %1").arg(translated(outcome->readBack.text));
  else if (!outcome->differences.empty())
    text +=
        QStringLiteral("\n\n") + tr("VDR's list now differs from this one:") + listed(fromCore(outcome->differences));
  text += QStringLiteral("\n\n") + tr("Your edits are kept: \"Apply to VDR\" again sends what is still missing.");
  m_prompts.error(this, caption, text);
  return false;
}

}  // namespace sendora::ui
