// SPDX-License-Identifier: GPL-2.0-or-later
// The window with a running VDR as the list's home (Debian's VDR 2.6,
// headless, see vdr_runner.h): open from VDR, edit, "Apply to VDR", and
// what it refuses or reports, all through the window's actions.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

#include "model/io/channel_file.h"
#include "tests/ui/ui_test_support.h"
#include "tests/vdr/shared_vdr.h"
#include "tests/vdr/svdrp_proxy.h"
#include "ui/comparepanel.h"

namespace sendora::ui::test {
namespace {

using testing_vdr::Proxy;
using testing_vdr::SharedVdr;

std::string channelLine(const std::string& name, int sid) {
  return name + ";Prov:11836:HC34M2S0:S19.2E:27500:101=2:102=deu@3:104:0:" + std::to_string(sid) + ":1:1089:0";
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// Two groups of three channels: SIDs 1 to 6.
const std::vector<std::string> kBase = {
    ":News",  channelLine("One", 1),  channelLine("Two", 2),  channelLine("Three", 3),
    ":Sport", channelLine("Four", 4), channelLine("Five", 5), channelLine("Six", 6)};

class VdrWindow : public SharedVdr<WindowTest> {
 protected:
  void SetUp() override {
    SharedVdr::SetUp();
    if (IsSkipped()) return;
    m_vdr->loadTimers("");
    ASSERT_TRUE(m_vdr->load(joinLines(kBase)));
    m_before = m_vdr->listing();
  }

  // File > "Open from VDR…" with the host and port typed into its dialog.
  void openFromVdr(const std::string& address) {
    const size_t colon = address.rfind(':');
    m_prompts.dialogScripts.push_back([=](QDialog& d) {
      d.findChild<QLineEdit*>("edVdrHost")->setText(QString::fromStdString(address.substr(0, colon)));
      d.findChild<QSpinBox*>("sbVdrPort")->setValue(std::stoi(address.substr(colon + 1)));
      d.accept();
      return int(QDialog::Accepted);
    });
    find<QAction>("miOpenVdr")->trigger();
  }
  void applyToVdr() { find<QAction>("miSave")->trigger(); }
  // All edited, then the second change sent goes wrong as action says.
  void stopTheRunAndFinish(Proxy::Action action, const char* said) {
    Proxy proxy(m_vdr->port(), 2, action);
    openFromVdr(proxy.address());
    editAll();
    applyToVdr();
    ASSERT_EQ(m_prompts.of("error").size(), 1u) << errors().toStdString();
    const QString report = m_prompts.of("error")[0].text;
    EXPECT_TRUE(report.contains(said)) << report.toStdString();
    EXPECT_TRUE(report.contains("1 of ")) << report.toStdString();
    EXPECT_TRUE(report.contains("differs")) << report.toStdString();
    EXPECT_TRUE(document().modified());
    EXPECT_TRUE(m_win->isWindowModified());
    EXPECT_NE(named("One renamed"), nullptr);
    applyToVdr();
    EXPECT_EQ(m_prompts.of("error").size(), 1u) << errors().toStdString();
    EXPECT_FALSE(document().modified());
    EXPECT_EQ(m_vdr->listing(), listingOfTheDocument());
  }
  void remove(const std::string& name) {
    mainTree()->selectNode(named(name));
    QTest::keyClick(mainTree(), Qt::Key_Delete);
  }
  // Renames One, deletes Three, moves Six before Two.
  void editAll() {
    ASSERT_TRUE(renameInPlace(*mainTree(), named("One"), "One renamed"));
    remove("Three");
    mainTree()->selectNode(named("Six"));
    m_win->cutNode();
    mainTree()->selectNode(named("Two"));
    m_win->pasteNode();
  }
  // What a freshly started VDR lists for the list shown, saved as a file.
  std::vector<std::string> listingOfTheDocument() {
    const std::string text = formatDocument(document());
    EXPECT_TRUE(m_vdr->load(text));
    return m_vdr->listing();
  }
  QString errors() const {
    QString all;
    for (const Asked& a : m_prompts.of("error")) all += a.text + "\n";
    return all;
  }

  std::vector<std::string> m_before;
};

TEST_F(VdrWindow, EditsAppliedThroughTheWindowReachWhatVdrReadsFromTheFile) {
  openFromVdr(m_vdr->address());
  ASSERT_TRUE(m_prompts.of("error").empty()) << errors().toStdString();
  const QString where = QString::fromStdString("svdrp://" + m_vdr->address());
  EXPECT_TRUE(m_win->windowTitle().contains(QString::fromStdString("VDR " + m_vdr->address())))
      << m_win->windowTitle().toStdString();
  EXPECT_EQ(statusText(2), where);
  EXPECT_EQ(find<QAction>("miSave")->text(), "&Apply to VDR");
  EXPECT_EQ(m_win->recentFiles().value(0), where);
  EXPECT_EQ(document().nodeCount(), kBase.size());

  editAll();
  EXPECT_TRUE(document().modified());
  applyToVdr();
  EXPECT_TRUE(m_prompts.of("error").empty()) << errors().toStdString();
  EXPECT_FALSE(document().modified());
  EXPECT_FALSE(m_win->isWindowModified());
  const std::vector<std::string> applied = m_vdr->listing();
  EXPECT_EQ(applied, listingOfTheDocument());
  EXPECT_NE(applied, m_before);

  // "Open recent" connects again and reads what VDR has now.
  ASSERT_TRUE(m_vdr->load(joinLines(kBase)));
  m_win->findChild<QMenu*>("miRecent")->actions().value(0)->trigger();
  EXPECT_NE(named("Three"), nullptr);
  EXPECT_FALSE(document().modified());
}

TEST_F(VdrWindow, WhatSvdrpCannotDoIsRefusedBeforeAnythingIsSent) {
  ASSERT_TRUE(m_vdr->loadTimers("1:S19.2E-1-1089-2:2099-06-15:2015:2145:50:99:Evening news:\n"));
  openFromVdr(m_vdr->address());
  // The timers are VDR's: deleting a timer's channel asks first, as for a file.
  m_prompts.okCancelAnswers.push_back(true);
  remove("Two");
  ASSERT_EQ(m_prompts.of("okCancel").size(), 1u);
  EXPECT_TRUE(m_prompts.of("okCancel")[0].text.contains("Evening news"));
  m_prompts.choiceAnswers.push_back(1);  // Cancel
  applyToVdr();
  ASSERT_EQ(m_prompts.of("choice").size(), 1u);
  EXPECT_TRUE(m_prompts.of("choice")[0].text.contains("Evening news")) << m_prompts.of("choice")[0].text.toStdString();
  EXPECT_EQ(m_vdr->listing(), m_before);
  EXPECT_TRUE(document().modified());

  // A group renamed: "Save to a file instead" writes the file and sends nothing.
  m_win->undo();  // Two is back
  ASSERT_NE(named("Two"), nullptr);
  ASSERT_TRUE(renameInPlace(*mainTree(), named("Sport"), "Sports"));
  m_prompts.choiceAnswers.push_back(0);
  const QString file = scratch("channels.conf");
  m_prompts.saveAnswers.push_back(file);
  applyToVdr();
  ASSERT_EQ(m_prompts.of("choice").size(), 2u);
  const Asked refusal = m_prompts.of("choice")[1];
  EXPECT_TRUE(refusal.filter.contains("Save to a &file instead")) << refusal.filter.toStdString();
  EXPECT_TRUE(refusal.text.contains("VDR is stopped")) << refusal.text.toStdString();
  EXPECT_EQ(m_vdr->listing(), m_before);
  EXPECT_NE(readFile(file).find(":Sports"), std::string::npos);
  EXPECT_FALSE(document().modified());
  EXPECT_EQ(find<QAction>("miSave")->text(), "&Save");  // the list belongs to the file now
}

TEST_F(VdrWindow, AListVdrChangedMeanwhileIsShownAndCancelSendsNothing) {
  openFromVdr(m_vdr->address());
  ASSERT_TRUE(renameInPlace(*mainTree(), named("One"), "One renamed"));
  // Another client renames Five meanwhile.
  ASSERT_EQ(m_vdr->command("MODC 5 " + channelLine("Five by VDR", 5)).code, 250);
  const std::vector<std::string> changed = m_vdr->listing();
  m_prompts.choiceAnswers.push_back(1);
  applyToVdr();
  ASSERT_EQ(m_prompts.of("choice").size(), 1u);
  EXPECT_TRUE(m_prompts.of("choice")[0].text.contains("Five by VDR")) << m_prompts.of("choice")[0].text.toStdString();
  EXPECT_EQ(m_vdr->listing(), changed);
  EXPECT_TRUE(document().modified());

  // On top: both renames, and the window shows VDR's list.
  m_prompts.choiceAnswers.push_back(0);
  applyToVdr();
  EXPECT_TRUE(m_prompts.of("error").empty()) << errors().toStdString();
  EXPECT_NE(named("One renamed"), nullptr);
  EXPECT_NE(named("Five by VDR"), nullptr);
  EXPECT_FALSE(document().modified());
  EXPECT_EQ(m_vdr->listing(), listingOfTheDocument());
}

// A refused command and a lost connection stop the run the same way: the
// edits are kept, and the next Apply starts from what VDR has now and
// finishes the job.
TEST_F(VdrWindow, ARefusedCommandStopsTheRunAndKeepsTheEdits) { stopTheRunAndFinish(Proxy::Action::Refuse, "refused"); }

TEST_F(VdrWindow, ALostConnectionStopsTheRunAndKeepsTheEdits) {
  stopTheRunAndFinish(Proxy::Action::Drop, "connection");
}

// Changes put on top of VDR's own and stopped halfway: the next Apply puts
// them on top again and keeps what VDR changed.
TEST_F(VdrWindow, ARefusedCommandOnTopOfVdrsChangesKeepsThem) {
  Proxy proxy(m_vdr->port(), 2, Proxy::Action::Refuse);
  openFromVdr(proxy.address());
  for (const char* name : {"One", "Two", "Three"})
    ASSERT_TRUE(renameInPlace(*mainTree(), named(name), QString(name) + " renamed"));
  ASSERT_EQ(m_vdr->command("MODC 5 " + channelLine("Five by VDR", 5)).code, 250);
  m_prompts.choiceAnswers.push_back(0);
  applyToVdr();
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_TRUE(document().modified());
  m_prompts.choiceAnswers.push_back(0);
  applyToVdr();
  EXPECT_EQ(m_prompts.of("error").size(), 1u) << errors().toStdString();
  const std::vector<std::string> now = m_vdr->listing();
  for (const char* name : {"One renamed", "Two renamed", "Three renamed", "Five by VDR"})
    EXPECT_TRUE(std::any_of(now.begin(), now.end(), [&](const std::string& l) {
      return l.find(name) != std::string::npos;
    })) << name;
  EXPECT_FALSE(document().modified());
  EXPECT_EQ(now, listingOfTheDocument());
}

// Cancel in the middle: the command on its way is the last one, the list is
// read back and the edits are kept.
TEST_F(VdrWindow, CancelStopsTheRunAfterTheCommandOnItsWay) {
  Proxy slow(m_vdr->port(), 0, Proxy::Action::Refuse, 40);
  openFromVdr(slow.address());
  for (const char* name : {"One", "Two", "Three", "Four", "Five", "Six"})
    ASSERT_TRUE(renameInPlace(*mainTree(), named(name), QString(name) + " renamed"));
  // Cancel once the commands are on their way.
  QTimer watch;
  int cancelled = 0;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* progress = m_win->findChild<QProgressDialog*>("dlgVdrProgress");
    if (progress && progress->labelText().startsWith("Applying") && cancelled == 0) {
      ++cancelled;
      progress->findChild<QPushButton*>()->click();
    }
  });
  watch.start(60);
  applyToVdr();
  watch.stop();
  ASSERT_EQ(cancelled, 1);
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  const QString report = m_prompts.of("error")[0].text;
  EXPECT_TRUE(report.contains("Stopped on request")) << report.toStdString();
  EXPECT_FALSE(report.contains("6 of 6")) << report.toStdString();
  EXPECT_TRUE(document().modified());
  const std::vector<std::string> left = m_vdr->listing();
  EXPECT_NE(left, m_before);  // the first went through
  EXPECT_NE(left, listingOfTheDocument());
}

TEST_F(VdrWindow, AFileIsComparedWithARunningVdr) {
  std::vector<std::string> lines = kBase;
  lines[2] = channelLine("Two", 2).replace(0, 3, "Two renamed");
  lines.push_back(channelLine("Seven", 7));
  const QString file = scratch("channels.conf");
  writeFile(file, joinLines(lines));
  open(file);
  m_prompts.dialogScripts.push_back([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Compare with VDR");
    d.findChild<QLineEdit*>("edVdrHost")->setText("127.0.0.1");
    d.findChild<QSpinBox*>("sbVdrPort")->setValue(m_vdr->port());
    d.accept();
    return int(QDialog::Accepted);
  });
  find<QAction>("miCompareVdr")->trigger();
  ASSERT_TRUE(m_prompts.of("error").empty()) << errors().toStdString();
  ComparePanel* panel = comparePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->active());
  EXPECT_EQ(panel->markOf(named("Two renamed")), unsigned(ComparePanel::kChanged));
  EXPECT_EQ(panel->markOf(named("Seven")), unsigned(ComparePanel::kAdded));
  EXPECT_EQ(panel->markOf(named("One")), unsigned(ComparePanel::kNone));
  EXPECT_EQ(m_vdr->listing(), m_before);
}

TEST_F(VdrWindow, ErrorsNameTheirCause) {
  openFromVdr("127.0.0.1:" + std::to_string(testing_vdr::unusedPort()));
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_TRUE(m_prompts.of("error")[0].text.contains("connection refused")) << errors().toStdString();
  EXPECT_EQ(document().nodeCount(), 0u);
}

}  // namespace
}  // namespace sendora::ui::test
