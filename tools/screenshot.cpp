// SPDX-License-Identifier: GPL-2.0-or-later
// Renders the main window with a channel list open to a PNG file, on any
// Qt platform (the offscreen one needs no display):
//   sendora_screenshot LIST.conf OUT.png [FOLDER]
// With a folder, the dialogs and the Twinview page are rendered there too.
#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeView>
#include <cstdio>

#include "model/document/document.h"
#include "ui/prompts.h"
#include "ui/resources.h"
#include "ui/channeltreemodel.h"
#include "ui/channeltreeview.h"
#include "ui/aboutdialog.h"
#include "ui/mainwindow.h"
#include "ui/sortedopendialog.h"
#include "ui/updatedialog.h"

namespace {

// Answers the open dialog with the given list and nothing else.
class ListPrompts : public sendora::ui::Prompts {
 public:
  explicit ListPrompts(QString list) : m_list(std::move(list)) {}
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_list; }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
  void information(QWidget*, const QString&, const QString&) override {}
  void error(QWidget*, const QString&, const QString& text) override {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  }
  bool okCancel(QWidget*, const QString&, const QString&) override { return true; }
  int choice(QWidget*, const QString&, const QString&, const QStringList&) override { return 0; }
  bool textQuestion(QWidget*, const QString&, const QString&, QString&) override { return false; }
  int runDialog(QDialog&) override { return QDialog::Rejected; }

 private:
  QString m_list;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: sendora_screenshot LIST.conf OUT.png [FOLDER]\n");
    return 2;
  }
  QApplication::setWindowIcon(sendora::ui::appIcon());
  ListPrompts prompts(QString::fromLocal8Bit(argv[1]));
  sendora::ui::MainWindow window(prompts);
  window.show();
  window.openFile();
  // The window's parts, found as tests find them.
  auto* tree = window.findChild<sendora::ui::ChannelTreeView*>("tvMain");
  auto* model = qobject_cast<sendora::ui::ChannelTreeModel*>(tree->model());
  const sendora::Document& doc = model->document();
  if (doc.empty()) return 1;
  // Open the first two groups and select a channel of the second one.
  sendora::Node* pick = nullptr;
  int opened = 0;
  for (const auto& top : doc.topLevel()) {
    if (!top->hasChildren()) continue;
    tree->expand(model->indexOf(top.get()));
    if (++opened == 2) {
      pick = top->children()[std::min<size_t>(2, top->children().size() - 1)].get();
      break;
    }
  }
  if (pick) tree->selectNode(pick);
  QApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[2]))) return 1;
  if (argc == 4) {
    const QString folder = QString::fromLocal8Bit(argv[3]) + "/";
    sendora::ui::AboutDialog about(&window);
    about.show();
    for (int i = 0; i < 3; ++i) about.nextFrame();
    about.grab().save(folder + "about.png");
    sendora::ui::SortedOpenDialog sort(&window);
    sort.show();
    sort.grab().save(folder + "sort.png");
    sendora::ui::UpdateDialog update(&window);
    update.show();
    update.grab().save(folder + "update.png");
    window.findChild<QTabWidget*>("pcMain")->setCurrentIndex(2);
    QApplication::processEvents();
    window.grab().save(folder + "twinview.png");
  }
  return 0;
}
