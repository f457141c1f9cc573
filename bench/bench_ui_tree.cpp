// SPDX-License-Identifier: GPL-2.0-or-later
// The tree's own commands in the window, offscreen, on a large list: opening
// the popup menu (which asks canAutoSort), a drop, a removal, a sort of the
// twin view and a search walk must each stay well under a second.
//   QT_QPA_PLATFORM=offscreen build/bench/sendora_bench_ui_tree
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "bench/generate.h"
#include "model/io/channel_file.h"
#include "model/document/search.h"
#include "ui/channeltreeview.h"
#include "ui/removemenu.h"
#include "ui/treecontextmenu.h"
#include "ui/prompts.h"
#include "ui/textcodec.h"
#include "ui/channeltreemodel.h"
#include "ui/twinview.h"
#include "ui/searchdialog.h"

namespace {

class QuietPrompts : public sendora::ui::Prompts {
 public:
  int asked = 0;
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  void information(QWidget*, const QString&, const QString&) override { ++asked; }
  void error(QWidget*, const QString&, const QString&) override {}
  bool okCancel(QWidget*, const QString&, const QString&) override {
    ++asked;
    return true;
  }
  int choice(QWidget*, const QString&, const QString&, const QStringList&) override {
    ++asked;
    return 0;
  }
  bool textQuestion(QWidget*, const QString&, const QString&, QString&) override { return false; }
  int runDialog(QDialog&) override { return QDialog::Rejected; }
};

// The tree pieces as the window puts them together: mainTree, the twin page
// and the search dialog over one document and its model.
struct Tree {
  sendora::Document doc;
  sendora::ui::TextCodec codec;
  sendora::Clipboard clipboard;
  QuietPrompts prompts;
  QWidget window;
  sendora::ui::ChannelTreeModel model{doc, codec};
  sendora::ui::ChannelTreeView* mainTree = new sendora::ui::ChannelTreeView(&window);
  std::unique_ptr<sendora::ui::TreeContextMenu> popup;
  std::unique_ptr<sendora::ui::TwinView> twin;
  QTreeView* twinTree = nullptr;
  QComboBox* twinSortBox = nullptr;
  std::unique_ptr<sendora::ui::SearchDialog> search;
  std::unique_ptr<sendora::ui::DocumentTreeSearch> mainSearch;

  explicit Tree(size_t channels) {
    mainTree->setModel(&model);
    mainTree->setDocument(&doc);
    mainTree->setUniformRowHeights(true);
    mainTree->setGeometry(0, 0, 300, 500);
    popup = std::make_unique<sendora::ui::TreeContextMenu>(
        doc, clipboard, codec, &window, [this] { return mainTree->selectedNode(); }, mainTree->expandedFn(),
        [this](const sendora::CommandResult& r) { mainTree->applyResult(r); });
    twin = std::make_unique<sendora::ui::TwinView>(doc, &model, codec, &window);
    twin->setGeometry(310, 0, 200, 500);
    twinTree = twin->findChild<QTreeView*>("tvTwin");
    twinSortBox = twin->findChild<QComboBox*>("cbbSort");
    twinTree->setUniformRowHeights(true);
    QObject::connect(&model, &sendora::ui::ChannelTreeModel::modifiedChangedSignal, twin.get(),
                     [this] { twin->refreshTwinView(); });
    search = std::make_unique<sendora::ui::SearchDialog>(prompts, codec, &window);
    mainSearch = std::make_unique<sendora::ui::DocumentTreeSearch>(doc, mainTree);
    sendora::loadChannelText(doc, sendora::bench::generateList(channels, 42));
    window.resize(520, 500);
    window.show();
    QApplication::processEvents();
  }
  sendora::Node* channelNear(size_t fractionPercent) {
    sendora::Node* node = sendora::nodeAtAbsoluteIndex(doc, doc.nodeCount() * fractionPercent / 100);
    while (node && node->isGroup()) node = doc.next(node);
    return node;
  }
};

void BM_PopupOpen(benchmark::State& state) {
  Tree t(size_t(state.range(0)));
  // A channel whose provider names no group: canAutoSort looks at the whole list.
  t.mainTree->selectNode(t.channelNear(90));
  for (auto _ : state) t.popup->updateItems();
}
BENCHMARK(BM_PopupOpen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_Drop(benchmark::State& state) {
  Tree t(size_t(state.range(0)));
  // The first two groups are on screen (all groups collapsed); a channel
  // from the end of the list goes into one and then into the other.
  sendora::Node* channel = t.channelNear(95);
  const QPoint first = t.mainTree->visualRect(t.model.indexOf(t.doc.topLevel()[0].get())).center();
  const QPoint second = t.mainTree->visualRect(t.model.indexOf(t.doc.topLevel()[1].get())).center();
  bool toFirst = true;
  for (auto _ : state) {
    t.mainTree->setCurrentIndex(t.model.indexOf(channel));
    t.mainTree->beginMainDrag();
    t.mainTree->dropNodeAt(toFirst ? first : second);
    t.mainTree->endMainDrag();
    toFirst = !toFirst;
  }
}
BENCHMARK(BM_Drop)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_RemoveRadio(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<Tree>(size_t(state.range(0)));
    QMenu removeMenu;
    sendora::ui::RemoveMenu remove(t->doc, t->codec, &removeMenu, nullptr, t->mainTree);
    t->mainTree->selectNode(t->channelNear(50));
    state.ResumeTiming();
    remove.removeRadio();
    QApplication::processEvents();
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RemoveRadio)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TwinSort(benchmark::State& state) {
  Tree t(size_t(state.range(0)));
  int item = 1;
  for (auto _ : state) {
    t.twinSortBox->setCurrentIndex(item);
    t.twin->chooseSortKey(item);  // "Name", "Frequency", "Provider" in turn
    QApplication::processEvents();
    item = item % 3 + 1;
  }
}
BENCHMARK(BM_TwinSort)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A walk over the whole main tree that finds nothing; arg 1: the mode.
void BM_SearchWalk(benchmark::State& state) {
  Tree t(size_t(state.range(0)));
  t.search->findChild<QWidget*>("rgMatch" + QString::number(state.range(1)))->setProperty("checked", true);
  t.search->setSearchTree(t.mainSearch.get());
  for (auto _ : state) t.search->searchFor("no such channel", 0);
  state.SetLabel(state.range(1) == 0 ? "Exact Match" : "Part");
}
BENCHMARK(BM_SearchWalk)->Args({10000, 0})->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
