// The main window with a large list, offscreen: opening, selecting and
// committing edits must stay immediate at 100k channels.
//   QT_QPA_PLATFORM=offscreen build/bench/sendora_bench_gui
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTreeView>
#include <random>
#include <string>

#include "bench/generate.h"
#include "model/document.h"
#include "model/textio.h"
#include "ui/prompts.h"
#include "ui/channeltreemodel.h"
#include "ui/mainwindow.h"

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

QString listFile(size_t channels) {
  const QString path = QDir::temp().filePath(QString("sendora_bench_gui_%1.conf").arg(channels));
  if (!QFile::exists(path)) sendora::writeFileAtomic(QFile::encodeName(path).toStdString(), sendora::bench::generateList(channels, 7));
  return path;
}

struct Window {
  FilePrompts prompts;
  sendora::ui::MainWindow win{prompts};
  explicit Window(size_t channels) {
    prompts.file = listFile(channels);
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
};

void BM_GuiOpen(benchmark::State& state) {
  Window w(size_t(state.range(0)));
  for (auto _ : state) {
    w.open();
    state.PauseTiming();
    w.win.document().setModified(false);
    w.win.closeList();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GuiOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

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
  Window w(size_t(state.range(0)));
  w.open();
  w.win.expandAll();
  std::vector<sendora::Node*> nodes = w.channels();
  sendora::Node* node = nodes[nodes.size() / 2];
  w.win.selectNode(node);
  auto* frequency = w.win.findChild<QLineEdit*>("edFrequencyExp");
  auto* name = w.win.findChild<QLineEdit*>("edName");
  int i = 0;
  for (auto _ : state) {
    commit(frequency, QString::number(11000 + (i % 500)));
    commit(name, QString("Channel %1").arg(i++));
  }
  if (node->rec.frequency().empty() || !w.win.document().modified()) state.SkipWithError("edits were not committed");
  state.SetItemsProcessed(2 * state.iterations());
}
BENCHMARK(BM_GuiFieldEdit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
