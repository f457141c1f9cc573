// SPDX-License-Identifier: GPL-2.0-or-later
// The main window with a large list, offscreen: opening, selecting and
// committing edits must stay immediate at 100k channels.
//   QT_QPA_PLATFORM=offscreen build/bench/sendora_bench_gui
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <random>
#include <string>

#include "bench/generate.h"
#include "model/channel_file.h"
#include "model/document.h"
#include "model/drag_drop.h"
#include "model/undo.h"
#include "model/update_merge.h"
#include "model/vdr_check.h"
#include "model/textio.h"
#include "ui/prompts.h"
#include "ui/channeltreemodel.h"
#include "ui/comparepanel.h"
#include "ui/mainwindow.h"
#include "ui/textcodec.h"
#include "ui/updatepreviewdialog.h"

namespace {

class FilePrompts : public sendora::ui::Prompts {
 public:
  QString file;
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return file; }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  void information(QWidget*, const QString&, const QString&) override {}
  void error(QWidget*, const QString&, const QString&) override {}
  bool okCancel(QWidget*, const QString&, const QString&) override { return true; }
  int choice(QWidget*, const QString&, const QString&, const QStringList&) override { return 0; }
  bool textQuestion(QWidget*, const QString&, const QString&, QString&) override { return false; }
  int runDialog(QDialog&) override { return QDialog::Rejected; }
};

// A timers.conf of 1000 timers on every n/1000-th channel of the list, a
// tenth of them on IDs the list does not have (as in bench_vdr_check.cpp).
std::string timersText(const std::string& list) {
  sendora::Document doc;
  sendora::loadChannelText(doc, list);
  const sendora::VdrListReading reading = sendora::readListAsVdr(doc);
  std::string bytes;
  const size_t step = std::max<size_t>(1, reading.channels.size() / 1000);
  for (size_t i = 0, k = 0; i < reading.channels.size(); i += step, ++k) {
    sendora::VdrChannelID id = reading.channels[i].id;
    if (k % 10 == 0) id.sid += 70000;
    bytes += "1:" + sendora::vdrChannelIdText(id) + ":2026-12-30:2015:2145:50:99:Timer " + std::to_string(k) + ":\n";
  }
  return bytes;
}

// The list of so many channels in a folder of its own (written once to the
// temporary folder), with a timers.conf beside it or none.
QString listFile(size_t channels, bool withTimers = false) {
  const QString folder =
      QDir::temp().filePath(QString("sendora_bench_gui_%1%2").arg(channels).arg(withTimers ? "_timers" : ""));
  QDir().mkpath(folder);
  const QString path = QDir(folder).filePath("channels.conf");
  const QString timers = QDir(folder).filePath("timers.conf");
  if (!QFile::exists(path) || QFile::exists(timers) != withTimers) {
    const std::string list = sendora::bench::generateList(channels, 7);
    sendora::writeFileAtomic(QFile::encodeName(path).toStdString(), list);
    if (withTimers)
      sendora::writeFileAtomic(QFile::encodeName(timers).toStdString(), timersText(list));
    else
      QFile::remove(timers);
  }
  return path;
}

struct Window {
  FilePrompts prompts;
  sendora::ui::MainWindow win{prompts};
  explicit Window(size_t channels, bool withTimers = false) {
    prompts.file = listFile(channels, withTimers);
    win.resize(662, 598);
    win.show();
    QApplication::processEvents();
  }
  void open() {
    win.openFile();
    QApplication::processEvents();
  }
  // Every channel in list order.
  std::vector<sendora::Node*> channels() {
    std::vector<sendora::Node*> out;
    win.document().forEach([&](sendora::Node& n) {
      if (!n.isGroup()) out.push_back(&n);
    });
    return out;
  }
  // The 501st timer's channel (timersText), in the middle of the list,
  // selected and shown.
  sendora::Node* selectTimedChannel() {
    std::vector<sendora::Node*> nodes = channels();
    sendora::Node* timed = nodes[std::max<size_t>(1, nodes.size() / 1000) * 501];
    win.selectNode(timed);
    QApplication::processEvents();
    return timed;
  }
  QString timersShown() { return win.findChild<QLabel*>("lbEdTimers")->text(); }
};

// Open, up to the first painted list; with a timers.conf beside the list
// the Info page shows how many timers the first channel has.
void BM_GuiOpen(benchmark::State& state) {
  const bool withTimers = state.range(1) != 0;
  Window w(size_t(state.range(0)), withTimers);
  for (auto _ : state) {
    w.open();
    state.PauseTiming();
    if (w.win.timersFile().empty() == withTimers) state.SkipWithError("the timers.conf was not read as it should be");
    w.win.document().setModified(false);
    w.win.closeList();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GuiOpen)->ArgNames({"channels", "timers"})->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_GuiSelect(benchmark::State& state) {
  Window w(size_t(state.range(0)));
  w.open();
  w.win.expandAll();
  std::vector<sendora::Node*> nodes = w.channels();
  std::mt19937 rng(3);
  for (auto _ : state) {
    w.win.selectNode(nodes[rng() % nodes.size()]);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_GuiSelect)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Edits committed in the detail pages (Return in the box), as a user makes
// them: the record changes, the list is renumbered and marked modified, the
// tree repaints the row and the status bar follows.
void commit(QLineEdit* box, const QString& text) {
  box->setText(text);
  emit box->returnPressed();
  QApplication::processEvents();
}

void BM_GuiFieldEdit(benchmark::State& state) {
  Window w(size_t(state.range(0)), state.range(1) != 0);
  w.open();
  w.win.expandAll();
  std::vector<sendora::Node*> nodes = w.channels();
  sendora::Node* node = nodes[nodes.size() / 2];
  w.win.selectNode(node);
  QApplication::processEvents();
  auto* frequency = w.win.findChild<QLineEdit*>("edFrequencyExp");
  auto* name = w.win.findChild<QLineEdit*>("edName");
  if (w.win.document().history()->canUndo()) state.SkipWithError("a step before any edit");
  int i = 0;
  for (auto _ : state) {
    commit(frequency, QString::number(11000 + (i % 500)));
    commit(name, QString("Channel %1").arg(i++));
  }
  if (node->rec.frequency().empty() || !w.win.document().modified()) state.SkipWithError("edits were not committed");
  if (!w.win.document().history()->canUndo()) state.SkipWithError("the edits made no undo step");
  state.SetItemsProcessed(2 * state.iterations());
}
// With a timers.conf the Info page shows the channel's timers after each edit.
BENCHMARK(BM_GuiFieldEdit)->ArgNames({"channels", "timers"})->Args({10000, 0})->Args({100000, 0})
    ->Args({10000, 1})->Args({100000, 1})->Unit(benchmark::kMicrosecond);

// An edit of a timed channel's ID with a timers.conf beside the list: the
// timers of the old and the new ID may have other channels now, and the
// Info page shows the edited channel's count.
void BM_GuiIdEditWithTimers(benchmark::State& state) {
  Window w(size_t(state.range(0)), true);
  w.open();
  // The timed channel's SID goes away from the timer's and back.
  sendora::Node* timed = w.selectTimedChannel();
  const QString own = QString::fromStdString(std::string(timed->rec.sid()));
  const QString counted = w.timersShown();
  auto* sid = w.win.findChild<QLineEdit*>("edSid");
  int i = 0;
  for (auto _ : state) commit(sid, i++ % 2 ? own : QString::number(60000));
  if (counted != "1 timer") state.SkipWithError("the channel edited has no timer");
}
BENCHMARK(BM_GuiIdEditWithTimers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A timed channel dropped on a group (the tree's drop, as one undo step)
// and shown, with a timers.conf beside the list: the timers follow the
// channel to its new place, and the Info page shows its count.
void BM_GuiDropWithTimers(benchmark::State& state) {
  Window w(size_t(state.range(0)), true);
  w.open();
  sendora::Node* timed = w.selectTimedChannel();
  const QString counted = w.timersShown();
  const sendora::NodeList& top = w.win.document().topLevel();
  sendora::Node* groups[] = {top[top.size() / 3].get(), top[2 * top.size() / 3].get()};
  int i = 0;
  for (auto _ : state) {
    {
      sendora::UndoStep step(w.win.document(), "Move");
      w.win.applyResult(sendora::dropNode(w.win.document(), timed, groups[i++ % 2]));
    }
    w.win.selectNode(timed);
    QApplication::processEvents();
  }
  if (counted != "1 timer" || w.timersShown() != counted)
    state.SkipWithError("the channel moved lost its timer");
}
BENCHMARK(BM_GuiDropWithTimers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Cut of a channel with a timer, then Edit > Undo, with a timers.conf beside
// the list: the question before the cut (the timer would lose its channel;
// answered with OK), the rows out and back, the Info page's count after each.
void BM_GuiCutUndoWithTimers(benchmark::State& state) {
  Window w(size_t(state.range(0)), true);
  w.open();
  sendora::Node* timed = w.selectTimedChannel();
  for (auto _ : state) {
    w.win.selectNode(timed);
    w.win.cutNode();
    QApplication::processEvents();
    w.win.undo();
    QApplication::processEvents();
  }
  if (!w.win.document().contains(timed) || w.timersShown() != "1 timer")
    state.SkipWithError("the channel did not come back with its timer");
}
BENCHMARK(BM_GuiCutUndoWithTimers)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A page down the fully expanded tree with the scroll bar, painted; from the
// end back to the top.
void BM_GuiScrollPage(benchmark::State& state) {
  Window w(size_t(state.range(0)));
  w.open();
  w.win.expandAll();
  QApplication::processEvents();
  QScrollBar* bar = w.win.mainTree()->verticalScrollBar();
  if (bar->maximum() < 10 * bar->pageStep()) state.SkipWithError("the tree is not taller than ten pages");
  for (auto _ : state) {
    if (bar->value() == bar->maximum())
      bar->setValue(0);
    else
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
  }
}
BENCHMARK(BM_GuiScrollPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// "Radio Channels" removed, then undone and redone in turn through the
// Edit menu: the nodes go back, the tree and the twin view follow, the
// restored nodes are selected.
void BM_GuiUndoRedoRemoveRadio(benchmark::State& state) {
  Window w(size_t(state.range(0)));
  w.open();
  const size_t before = w.win.document().countNodes().channels;
  w.win.findChild<QAction*>("miRemRadio")->trigger();
  QApplication::processEvents();
  const size_t removed = before - w.win.document().countNodes().channels;
  auto* undo = w.win.findChild<QAction*>("miUndo");
  auto* redo = w.win.findChild<QAction*>("miRedo");
  for (auto _ : state) {
    undo->trigger();
    QApplication::processEvents();
    redo->trigger();
    QApplication::processEvents();
  }
  if (removed == 0 || w.win.document().countNodes().channels != before - removed)
    state.SkipWithError("nothing was removed, or undo and redo did not agree");
  state.counters["removed"] = double(removed);
}
BENCHMARK(BM_GuiUndoRedoRemoveRadio)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

// The list as a running VDR leaves it after a while: every 97th channel
// gone, every 101st renamed, 1000 new channels appended. Written beside the
// list once.
QString vdrChangedFile(size_t channels) {
  const QString path = QFileInfo(listFile(channels)).dir().filePath("vdr-changed.conf");
  if (QFile::exists(path)) return path;
  std::string list;
  const std::string original = sendora::bench::generateList(channels, 7);
  size_t n = 0;
  sendora::forEachLine(original, [&](std::string_view line) {
    const bool channel = !line.empty() && line.front() != ':';
    if (channel && ++n % 97 == 0) return;
    if (channel && n % 101 == 0) list += "Renamed ";
    list.append(line.data(), line.size());
    list += '\n';
  });
  const std::string appended = sendora::bench::generateList(1000, 11);
  sendora::forEachLine(appended, [&](std::string_view line) {
    if (line.empty() || line.front() == ':') return;
    list.append(line.data(), line.size());
    list += '\n';
  });
  sendora::writeFileAtomic(QFile::encodeName(path).toStdString(), list);
  return path;
}

// "Compare with…" a file VDR changed, up to the painted marks and the side
// list, then "Show only differences" on and off.
void BM_GuiCompareWithFile(benchmark::State& state) {
  Window w(size_t(state.range(0)));
  w.open();
  w.prompts.file = vdrChangedFile(size_t(state.range(0)));
  auto* compare = w.win.findChild<QAction*>("miCompare");
  for (auto _ : state) {
    compare->trigger();
    QApplication::processEvents();
    w.win.comparePanel()->onlyDifferences()->setChecked(true);
    QApplication::processEvents();
    w.win.comparePanel()->onlyDifferences()->setChecked(false);
    QApplication::processEvents();
  }
  state.counters["only_there"] = double(w.win.comparePanel()->removedList()->count());
}
BENCHMARK(BM_GuiCompareWithFile)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A rename while a comparison is shown: the list is compared again.
void BM_GuiRenameWhileCompared(benchmark::State& state) {
  Window w(size_t(state.range(0)));
  w.open();
  w.prompts.file = vdrChangedFile(size_t(state.range(0)));
  w.win.findChild<QAction*>("miCompare")->trigger();
  QApplication::processEvents();
  sendora::Node* node = w.channels()[size_t(state.range(0)) / 2];
  sendora::ui::ChannelTreeModel* model = w.win.treeModel();
  int i = 0;
  for (auto _ : state) {
    model->setData(model->indexOf(node), QString("Renamed %1").arg(i++), Qt::EditRole);
    QApplication::processEvents();
  }
  if (!(w.win.comparePanel()->markOf(node) & sendora::ui::ComparePanel::kChanged))
    state.SkipWithError("the renamed channel is not marked changed");
}
BENCHMARK(BM_GuiRenameWhileCompared)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The preview of an update that adds about as many channels as the
// argument (a scan of that many into a list a tenth as long, whose
// channels the scan lacks go): built and painted, every box unticked and
// ticked again with its buttons, one toggled with Space.
void BM_GuiUpdatePreview(benchmark::State& state) {
  const size_t channels = size_t(state.range(0));
  sendora::Document doc;
  sendora::loadChannelText(doc, sendora::bench::generateList(channels / 10, 7));
  sendora::UpdateOptions options;
  options.other = true;
  options.freeAndPay = true;
  const sendora::UpdatePlan plan =
      sendora::planUpdate(doc, "scan.conf", sendora::bench::generateList(channels, 11), options, false);
  const sendora::ui::TextCodec codec;
  for (auto _ : state) {
    sendora::ui::UpdatePreviewDialog preview(plan, codec, {});
    preview.show();
    QApplication::processEvents();
    for (const char* button : {"btnSelectNone", "btnSelectAll"}) {
      preview.findChild<QPushButton*>(button)->click();
      QApplication::processEvents();
    }
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(preview.view(), &space);
    QApplication::processEvents();
    preview.hide();
  }
  state.counters["additions"] = double(plan.additions.size());
  state.counters["deletions"] = double(plan.deleting.size());
}
BENCHMARK(BM_GuiUpdatePreview)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Settings of the benchmark's own (the timers.conf beside a list is read),
  // never the user's.
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir::temp().filePath("sendora_bench_gui_config")));
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
