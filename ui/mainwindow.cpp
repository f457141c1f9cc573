// SPDX-License-Identifier: GPL-2.0-or-later
// MainWindow: its controls, the state rules of the commands and the status bar.
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "model/version.h"
#include "settings/settings.h"
#include "model/document/undo.h"
#include "ui/historyundostack.h"
#include "ui/prompts.h"
#include "ui/resources.h"
#include "ui/channeltreemodel.h"
#include "ui/comparepanel.h"
#include "ui/translation.h"
#include "ui/detailpages.h"
#include "ui/diskchangebar.h"
#include "ui/editmessages.h"
#include "ui/channeltreeview.h"
#include "ui/twinview.h"
#include "ui/searchdialog.h"

namespace sendora::ui {

namespace {

// The platform's keys for a standard command, and always the given one.
QList<QKeySequence> standardOr(QKeySequence::StandardKey key, const QKeySequence& usual) {
  // The list may be empty, or may hold the usual key already, so that key is added only when
  // absent. It goes to the front because the first shortcut is the one a menu shows: if the
  // platform gave only Ctrl+F4 for Close, the result would be Ctrl+W, Ctrl+F4.
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (!keys.contains(usual)) keys.prepend(usual);
  return keys;
}

}  // namespace

// The order of the steps matters. The model must exist before the trees that show it, the undo
// stack before buildActions takes its two actions, the actions before the menus and tool bar that
// hold them, and the pages before the connections to m_tree and its selection model.
MainWindow::MainWindow(Prompts& prompts, QWidget* parent) : QMainWindow(parent), m_prompts(prompts) {
  setObjectName("frmMain");
  m_model = new ChannelTreeModel(m_doc, m_codec, this);
  // The document gets a single listener, so the fan stands for both the tree model and the timer
  // keeper. It is handed over by address and therefore is a member, not a local.
  m_listeners = sendora::ListenerFan{m_model, &m_timerKeeper};
  m_doc.setListener(&m_listeners);
  m_undoStack = new HistoryUndoStack(m_doc.enableUndo(), this);
  m_undoStack->beforeStep = [this] { commitPendingEdit(); };  // what is being typed is the latest change
  buildActions();
  buildMenus();
  buildToolBar();
  buildPages();
  buildStatusBar();

  buildTreeBehaviour();
  buildTimerChecks();
  buildDiskWatch();
  buildCompare();

  connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &MainWindow::modelAboutToReset);
  connect(m_model, &QAbstractItemModel::modelReset, this, &MainWindow::modelWasReset);
  connect(m_model, &ChannelTreeModel::renumberedSignal, this, &MainWindow::showCounts);
  // The stack reports "clean" while showModified wants "modified", hence the negation.
  connect(&m_undoStack->stack(), &QUndoStack::cleanChanged, this, [this](bool clean) { showModified(!clean); });
  // The shown node may leave the tree.
  connect(m_undoStack, &HistoryUndoStack::aboutToStep, this, [this] { m_details->forgetNode(); });
  connect(m_undoStack, &HistoryUndoStack::stepped, this, &MainWindow::showStep);
  // The selection model came with setModel in buildPages. Another setModel on the tree would
  // create a new one, and these two connections would stay with the old one.
  connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::showSelectionCount);
  connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &MainWindow::showSelectedNode);

  setAcceptDrops(true);
  // initialize needs every control in place. It also sets the minimum size, so it runs before
  // restoreLayout applies a stored or default size.
  initialize();
  restoreLayout();
}

MainWindow::~MainWindow() {
  delete m_undoStack;  // it hears the history, which goes with m_doc
  m_undoStack = nullptr;
  // The views, the detail pages and the model look at m_doc, which goes
  // before the child widgets do.
  m_doc.setListener(nullptr);
  // Left to the parent, these children would be deleted in the base class destructor, after the
  // members are gone. An explicit delete also takes the object off its parent's list, so it is not
  // deleted twice.
  delete m_details;
  m_details = nullptr;
  // Both trees show the same model, so both must let go of it before it is deleted.
  m_tree->setModel(nullptr);
  m_twin->tree()->setModel(nullptr);
  delete m_model;
  m_model = nullptr;
}

void MainWindow::setDialogs(AboutDialog* about, SortedOpenDialog* sort, UpdateDialog* update) {
  m_aboutDialog = about;
  m_sortedOpenDialog = sort;
  m_updateDialog = update;
}

void MainWindow::initialize() {
  setWindowIcon(appIcon());
  // Room for the detail pages and the whole height of the designed window.
  setMinimumSize(357 + 50, 598);
  // The window starts without a list: this pair disables the commands that need one, and
  // setMenusEnabled also clears m_listOpen and puts the opening hint into the tree.
  setButtonsEnabled(false);
  setMenusEnabled(false);
  settings::loadSettings(m_savePath, m_openPath);
  {
    const QSignalBlocker quiet(m_backupAction);  // reading the setting is no reason to write it
    // The blocker ends with this block, so later toggles by the user reach the handler again and
    // are written.
    m_backupAction->setChecked(settings::backupsEnabled());
  }
  // The program's own folder is a system folder here: start at home.
  if (m_openPath.empty()) {
    // The path is kept as bytes in the file system's encoding and ends in a slash: "/home/user"
    // becomes "/home/user/", "/" stays as it is, and an empty home becomes "/". The empty test
    // comes first because back() needs at least one character.
    m_openPath = QFile::encodeName(QDir::homePath()).toStdString();
    if (m_openPath.empty() || m_openPath.back() != '/') m_openPath += '/';
  }
  loadRecentFiles();
  m_tree->setFocus();
}

// --- controls ---

void MainWindow::buildActions() {
  // An action made here is not yet attached to a widget, and its shortcut works only once it is.
  // For most of them buildMenus does that.
  auto make = [this](const QString& text, const char* name) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    return action;
  };
  m_newAction = make(tr("&New list"), "miNew");
  m_newAction->setShortcut(QKeySequence::New);
  m_openAction = make(tr("&Open…"), "miOpen");
  m_openAction->setShortcut(QKeySequence::Open);
  m_openAction->setIcon(toolIcon(ToolImage::Open));
  m_openVdrAction = make(tr("Open from &VDR…"), "miOpenVdr");
  m_openVdrAction->setStatusTip(tr("Read the channel list of a running VDR over SVDRP"));
  m_appendAction = make(tr("A&ppend list…"), "miAppend");
  m_saveAction = make(tr("&Save"), "miSave");
  m_saveAction->setShortcut(QKeySequence::Save);
  m_saveAction->setIcon(toolIcon(ToolImage::Save));
  m_saveAsAction = make(tr("Save &as…"), "miSaveAs");
  // Not every platform names keys for Save as and Quit: the usual ones then.
  m_saveAsAction->setShortcuts(standardOr(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
  m_saveAsAction->setIcon(toolIcon(ToolImage::SaveAs));
  m_exportOldVdrAction = make(tr("&VDR < 1.7…"), "miExpVdr");
  m_dvb2000Action = make(tr("&DVB 2000…"), "miDVB");
  m_kaffeineAction = make(tr("&Kaffeine < 1.0…"), "miKaffeine");
  m_openSortedAction = make(tr("Open file (sor&ted)…"), "miOpenSorted");
  m_closeAction = make(tr("&Close"), "miClose");
  m_closeAction->setIcon(toolIcon(ToolImage::Close));
  m_closeAction->setShortcuts(standardOr(QKeySequence::Close, QKeySequence(Qt::CTRL | Qt::Key_W)));
  m_reloadAction = make(tr("Re&load"), "miReload");
  m_reloadAction->setShortcuts(standardOr(QKeySequence::Refresh, QKeySequence(Qt::Key_F5)));
  // setMenusEnabled leaves Reload alone, so an open list does not by itself switch it on.
  m_reloadAction->setEnabled(false);
  m_quitAction = make(tr("&Quit"), "miQuit");
  m_quitAction->setShortcuts(standardOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  // The menu roles matter on macOS, where Qt moves Quit, About and About Qt into the application
  // menu.
  m_quitAction->setMenuRole(QAction::QuitRole);
  // The clipboard commands act on the tree; in an edit box the keys keep
  // their usual meaning.
  m_copyAction = make(tr("&Copy"), "miCopy");
  m_copyAction->setShortcut(QKeySequence::Copy);
  m_copyAction->setIcon(toolIcon(ToolImage::Copy));
  m_cutAction = make(tr("Cu&t"), "miCut");
  m_cutAction->setShortcut(QKeySequence::Cut);
  m_cutAction->setIcon(toolIcon(ToolImage::Cut));
  m_pasteAction = make(tr("&Paste"), "miPaste");
  m_pasteAction->setShortcut(QKeySequence::Paste);
  m_pasteAction->setIcon(toolIcon(ToolImage::Paste));
  // With this context the keys work only while a widget holding the actions has the focus.
  // buildPages adds them to the tree for that reason; without that step the keys would do nothing
  // there.
  for (QAction* a : {m_copyAction, m_cutAction, m_pasteAction}) a->setShortcutContext(Qt::WidgetShortcut);
  // In an edit box these keys undo the typing: the box takes them first.
  m_undoAction = m_undoStack->undoAction();
  // Both actions belong to the undo stack object, which also keeps their text and enabled state.
  // Only the name, keys and icon are set here; a text set here would be replaced at the next
  // change of step.
  m_undoAction->setObjectName("miUndo");
  m_undoAction->setShortcut(QKeySequence::Undo);
  m_undoAction->setIcon(toolIcon(ToolImage::Undo));
  m_redoAction = m_undoStack->redoAction();
  m_redoAction->setObjectName("miRedo");
  // The first key is the one the menu shows; Ctrl+Y works beside it.
  m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  m_redoAction->setIcon(toolIcon(ToolImage::Redo));
  m_searchAction = make(tr("&Search…"), "miSearch");
  m_searchAction->setShortcut(QKeySequence::Find);
  m_searchAction->setIcon(toolIcon(ToolImage::Search));
  // Find next and Find previous repeat the last search without asking.
  m_findNextAction = make(tr("Find &next"), "miFindNext");
  m_findNextAction->setShortcuts(standardOr(QKeySequence::FindNext, QKeySequence(Qt::Key_F3)));
  m_findPreviousAction = make(tr("Find &previous"), "miFindPrevious");
  m_findPreviousAction->setShortcuts(standardOr(QKeySequence::FindPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3)));
  m_updateAction = make(tr("&Update from…"), "miUpdate");
  m_aboutAction = make(tr("&About"), "miAbout");
  m_aboutAction->setMenuRole(QAction::AboutRole);
  m_aboutQtAction = make(tr("About &Qt"), "miAboutQt");
  m_aboutQtAction->setMenuRole(QAction::AboutQtRole);
  m_reportBugAction = make(tr("&Report a bug…"), "miReportBug");

  connect(m_newAction, &QAction::triggered, this, &MainWindow::newList);
  connect(m_openAction, &QAction::triggered, this, &MainWindow::openFile);
  connect(m_openVdrAction, &QAction::triggered, this, &MainWindow::openFromVdr);
  connect(m_reloadAction, &QAction::triggered, this, &MainWindow::reloadList);
  connect(m_appendAction, &QAction::triggered, this, &MainWindow::appendList);
  connect(m_saveAction, &QAction::triggered, this, &MainWindow::save);
  connect(m_saveAsAction, &QAction::triggered, this, &MainWindow::saveAs);
  connect(m_exportOldVdrAction, &QAction::triggered, this, &MainWindow::exportOldVdr);
  connect(m_dvb2000Action, &QAction::triggered, this, &MainWindow::exportDvb2000);
  connect(m_kaffeineAction, &QAction::triggered, this, &MainWindow::exportKaffeine);
  connect(m_openSortedAction, &QAction::triggered, this, &MainWindow::openSorted);
  connect(m_closeAction, &QAction::triggered, this, &MainWindow::closeList);
  connect(m_quitAction, &QAction::triggered, this, &MainWindow::quit);
  connect(m_copyAction, &QAction::triggered, this, &MainWindow::copyNode);
  connect(m_cutAction, &QAction::triggered, this, &MainWindow::cutNode);
  connect(m_pasteAction, &QAction::triggered, this, &MainWindow::paste);
  connect(m_searchAction, &QAction::triggered, this, &MainWindow::search);
  // The argument is the direction: false searches forward, true backward.
  connect(m_findNextAction, &QAction::triggered, this, [this] { findAgain(false); });
  connect(m_findPreviousAction, &QAction::triggered, this, [this] { findAgain(true); });
  connect(m_updateAction, &QAction::triggered, this, &MainWindow::updateList);
  m_clearRecent = make(tr("&Clear list"), "miClearRecent");
  connect(m_clearRecent, &QAction::triggered, this, [this] {
    // The entries go from memory and from the stored setting before the menu is rebuilt, so that
    // all three agree.
    m_list.clearRecent();
    settings::writeSettingValues(settings::settingsFilePath(), "RecentFile", {});
    rebuildRecentMenu();
  });
  // F10 opens the menu bar, as on other desktop programs.
  auto* menuKey = new QAction(this);
  menuKey->setObjectName("miMenuBarKey");
  menuKey->setShortcut(Qt::Key_F10);
  connect(menuKey, &QAction::triggered, this, [this] {
    // The first entry is File, because buildMenus adds it first. The test keeps first() from
    // running on an empty list.
    const QList<QAction*> menus = menuBar()->actions();
    if (!menus.isEmpty()) menuBar()->setActiveAction(menus.first());
  });
  // This action is in no menu, so it must be added to the window itself or F10 would not trigger
  // it.
  addAction(menuKey);
  m_checkVdrAction = make(tr("Check for &VDR…"), "miCheckVdr");
  connect(m_checkVdrAction, &QAction::triggered, this, &MainWindow::showVdrCheck);
  m_backupAction = make(tr("Keep a &backup (.bak)"), "miBackup");
  m_backupAction->setCheckable(true);
  // toggled also fires when code calls setChecked, not just on a click. That is why initialize
  // blocks the signals while it shows the stored setting.
  connect(m_backupAction, &QAction::toggled, this, [](bool on) { settings::setBackupsEnabled(on); });
  connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
  connect(m_aboutQtAction, &QAction::triggered, this, [this] { QMessageBox::aboutQt(this); });
  connect(m_reportBugAction, &QAction::triggered, this, [this] {
    // The two-argument arg() fills both places in one pass, so a percent sign in the version or
    // the address is not taken for a placeholder.
    m_prompts.information(this, tr("Report a bug"),
                          tr("Please report bugs, with the version (%1) and what you did, at\n%2")
                              .arg(QString::fromLatin1(sendora::kVersion), QString::fromLatin1(SENDORA_BUG_URL)));
  });
}

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* file = bar->addMenu(tr("&File"));
  file->setObjectName("miFile");
  file->addAction(m_newAction);
  file->addAction(m_openAction);
  file->addAction(m_openVdrAction);
  file->addAction(m_appendAction);
  file->addAction(m_saveAction);
  file->addAction(m_saveAsAction);
  file->addAction(m_reloadAction);
  m_recentMenu = file->addMenu(tr("Open &recent"));
  m_recentMenu->setObjectName("miRecent");
  file->addSeparator();
  m_exportMenu = file->addMenu(tr("&Export as"));
  m_exportMenu->setObjectName("miExport");
  m_exportMenu->addAction(m_exportOldVdrAction);
  m_exportMenu->addAction(m_dvb2000Action);
  m_exportMenu->addAction(m_kaffeineAction);
  file->addAction(m_openSortedAction);
  file->addSeparator();
  file->addAction(m_closeAction);
  file->addSeparator();
  file->addAction(m_quitAction);

  QMenu* edit = bar->addMenu(tr("&Edit"));
  m_editMenu = edit;
  edit->setObjectName("miEdit");
  edit->addAction(m_undoAction);
  edit->addAction(m_redoAction);
  edit->addSeparator();
  edit->addAction(m_copyAction);
  edit->addAction(m_cutAction);
  edit->addAction(m_pasteAction);

  QMenu* extras = bar->addMenu(tr("E&xtras"));
  extras->setObjectName("miExtras");
  extras->addAction(m_searchAction);
  extras->addAction(m_findNextAction);
  extras->addAction(m_findPreviousAction);
  extras->addAction(m_updateAction);
  extras->addAction(m_checkVdrAction);
  extras->addAction(m_backupAction);
  m_removeMenu = extras->addMenu(tr("&Remove"));
  m_removeMenu->setObjectName("miRemove");
  // The removal commands are wired where the window wires the tree commands.
  const std::pair<const char*, QString> removals[] = {{"miRemTV", tr("&TV Channels")},
                                                      {"miRemRadio", tr("&Radio Channels")},
                                                      {"miRemData", tr("&Data Channels")},
                                                      {"miRemEncrypted", tr("&Encrypted Channels")}};
  // These entries are created by the menu and get no handler here; the object name is what tells
  // them apart, so renaming one affects whatever looks it up.
  for (const auto& [name, text] : removals) m_removeMenu->addAction(text)->setObjectName(name);
  // The submenu is created empty; this function adds no sources to it.
  m_sourceMenu = m_removeMenu->addMenu(tr("&Source"));
  m_sourceMenu->setObjectName("miRemSource");

  QMenu* help = bar->addMenu(tr("&Help"));
  help->setObjectName("miHelp");
  help->addAction(m_reportBugAction);
  help->addSeparator();
  help->addAction(m_aboutAction);
  help->addAction(m_aboutQtAction);
}

void MainWindow::buildToolBar() {
  m_toolBar = addToolBar(tr("Tool bar"));
  m_toolBar->setObjectName("tbTop");
  m_toolBar->setMovable(false);
  m_toolBar->setFloatable(false);
  m_toolBar->setIconSize(QSize(32, 32));
  // Keeps a right click on the tool bar from opening the main window's own menu, through which the
  // bar could be switched off.
  m_toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
  auto newButton = [this](const char* name, const QString& hint) {
    auto* b = new QToolButton(m_toolBar);
    b->setObjectName(name);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    // A click must not take the focus from the tree or from a field being edited; the clipboard
    // keys depend on the tree having it.
    b->setFocusPolicy(Qt::NoFocus);
    m_toolBar->addWidget(b);
    return b;
  };
  auto button = [&](const char* name, const QString& hint, ToolImage image, auto handler) {
    QToolButton* b = newButton(name, hint);
    b->setIcon(toolIcon(image));
    b->setToolTip(hint);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  // A command of the menu is the same action on the tool bar: its state,
  // icon and tip are the action's. Hint: the tip, unless the action's own
  // text (the step's name of Undo / Redo) is the tip.
  auto actionButton = [&](const char* name, const QString& hint, QAction* action, bool textIsTip = false) {
    // When no tip is set, QAction derives it from its text. Undo and Redo rely on this: their text
    // changes with the step, and a fixed tip would hide the step's name.
    if (!textIsTip) action->setToolTip(hint);
    // The default action brings its icon, tip and enabled state along, and a click triggers it, so
    // these buttons need no connection of their own.
    newButton(name, hint)->setDefaultAction(action);
  };
  actionButton("tbOpen", tr("Open"), m_openAction);
  actionButton("tbSave", tr("Save"), m_saveAction);
  actionButton("tbSaveAs", tr("Save as"), m_saveAsAction);
  actionButton("tbClose", tr("Close"), m_closeAction);
  m_toolBar->addSeparator();
  actionButton("tbCopy", tr("Copy"), m_copyAction);
  actionButton("tbCut", tr("Cut"), m_cutAction);
  actionButton("tbPaste", tr("Paste"), m_pasteAction);
  m_toolBar->addSeparator();
  actionButton("tbUndo", tr("Undo"), m_undoAction, true);
  actionButton("tbRedo", tr("Redo"), m_redoAction, true);
  m_toolBar->addSeparator();
  actionButton("tbSearch", tr("Search"), m_searchAction);
  m_toolBar->addSeparator();
  // Expand and Collapse have no menu action behind them. They call their slots directly, and
  // setButtonsEnabled is what switches them on and off.
  m_expandButton = button("tbExpand", tr("Expand all"), ToolImage::Expand, &MainWindow::expandAll);
  m_collapseButton = button("tbCollapse", tr("Collapse"), ToolImage::Collapse, &MainWindow::collapseAll);
}

void MainWindow::buildPages() {
  auto* central = new QWidget(this);
  central->setObjectName("pnClient");
  auto* row = new QVBoxLayout(central);
  row->setContentsMargins(8, 4, 7, 4);
  // Added before the splitter, so the bar appears above the tree and pages. While hidden it takes
  // no room in the layout.
  m_diskBar = new DiskChangeBar(central);
  row->addWidget(m_diskBar);
  // The tree and the pages share the width as the user drags the handle.
  m_splitter = new QSplitter(Qt::Horizontal, central);
  m_splitter->setObjectName("spMain");
  // A drag of the handle stops at the minimum widths, 180 for the tree and 357 for the pages,
  // instead of folding one side away.
  m_splitter->setChildrenCollapsible(false);
  row->addWidget(m_splitter);

  m_tree = new ChannelTreeView(m_splitter);
  m_tree->setObjectName("tvMain");
  m_tree->setAccessibleName(tr("Channel list"));
  m_tree->setModel(m_model);
  m_tree->setHeaderHidden(true);
  m_tree->setUniformRowHeights(true);  // keeps 100k rows fast
  m_tree->setIconSize(QSize(16, 16));
  m_tree->setRootIsDecorated(true);
  m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tree->setMinimumWidth(180);
  for (QAction* a : {m_copyAction, m_cutAction, m_pasteAction}) m_tree->addAction(a);
  m_splitter->addWidget(m_tree);

  m_pages = new QTabWidget(m_splitter);
  m_pages->setObjectName("pcMain");
  m_pages->setAccessibleName(tr("Details"));
  m_pages->setMinimumWidth(357);
  // Created without a parent, because addTab hands the page over to the tab widget.
  m_infoPage = new QWidget;
  m_infoPage->setObjectName("tsInfo");
  m_expertPage = new QWidget;
  m_expertPage->setObjectName("tsExpert");
  m_twin = new TwinView(m_doc, m_model, m_codec);
  m_pages->addTab(m_infoPage, tr("&Info"));
  m_pages->addTab(m_expertPage, tr("Ex&pert"));
  m_pages->addTab(m_twin, tr("T&winview"));
  // Tab goes from the tree straight to the page's first field; the pages
  // change with their mnemonics (Alt+I, Alt+P, Alt+W) or a click.
  m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
  // Connected after the tabs are in: adding the first tab changes the current index from -1 to 0,
  // which would already call pageChanged during the set-up.
  connect(m_pages, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
  m_splitter->addWidget(m_pages);
  // When the window grows, the extra width goes to the tree and the pages keep theirs.
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  setCentralWidget(central);

  // The detail pages are given both page widgets and the tree, so this comes after all three
  // exist.
  m_details = new DetailPages(m_doc, m_codec, m_infoPage, m_expertPage, m_tree, this);
  connect(m_details, &DetailPages::nodeEdited, this, &MainWindow::refreshTwinView);
  connect(m_details, &DetailPages::editRefused, this,
          [this](const QString& why) { m_prompts.error(this, EditMessages::caption(), why); });
}

void MainWindow::buildStatusBar() {
  QStatusBar* statusBarWidget = statusBar();
  statusBarWidget->setObjectName("sbMain");
  statusBarWidget->setSizeGripEnabled(true);
  const int widths[4] = {50, 200, 300, 50};
  // setStatusText uses the value of the StatusPanel enum as the index into the names and the
  // labels. The order here and in the widths must therefore match that enum.
  m_panelNames = {tr("Modified"), tr("Counts"), tr("File"), tr("Status")};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(statusBarWidget);
    label->setObjectName(QString("sbMainPanel%1").arg(i));
    label->setMinimumWidth(widths[i]);
    label->setAccessibleName(m_panelNames[size_t(i)]);
    label->setContentsMargins(4, 0, 4, 0);
    if (i == 0) label->setAlignment(Qt::AlignCenter);
    // The file name takes what room is left.
    statusBarWidget->addPermanentWidget(label, i == 2 ? 1 : 0);
    m_statusPanels[size_t(i)] = label;
  }
}

// --- state ---

void MainWindow::setButtonsEnabled(bool enabled) {
  // The other buttons are the menu's actions (setMenusEnabled).
  for (QToolButton* b : {m_expandButton, m_collapseButton}) b->setEnabled(enabled);
}

// Switches the whole window between "a list is open" and "none is". New, Open and Quit are left
// out because they need no list, and Undo and Redo because they follow the undo stack.
void MainWindow::setMenusEnabled(bool enabled) {
  for (QAction* a : {m_saveAction, m_saveAsAction, m_appendAction, m_closeAction, m_copyAction, m_cutAction, m_pasteAction, m_searchAction, m_findNextAction, m_findPreviousAction,
                     m_updateAction, m_checkVdrAction})
    a->setEnabled(enabled);
  m_exportMenu->setEnabled(enabled);
  // menuAction() is the submenu's entry in its parent menu. It is set as well, so the entry itself
  // is greyed and not just the menu behind it.
  m_exportMenu->menuAction()->setEnabled(enabled);
  m_removeMenu->setEnabled(enabled);
  m_removeMenu->menuAction()->setEnabled(enabled);
  // Unlike the actions in the loop, the two compare actions may be null here and are then skipped.
  if (m_compareAction) m_compareAction->setEnabled(enabled);
  if (m_compareVdrAction) m_compareVdrAction->setEnabled(enabled);
  // Set before updateTitle, so the title is worked out with the new state. The clipboard update
  // comes last, so what it sets is not overwritten by the loop above.
  m_listOpen = enabled;
  m_tree->setEmptyHint(enabled ? QString() : tr("Open a channels.conf with File > Open, or drop one here"));
  updateTitle();
  updateClipboardCommands();
}

void MainWindow::setStatusText(const QString& text, StatusPanel panel) {
  const size_t at = size_t(panel);
  QLabel* label = m_statusPanels[at];
  label->setText(text);
  // A file name wider than its panel can still be read in full from the tip; the other panels get
  // an empty one.
  label->setToolTip(panel == StatusPanel::File ? text : QString());
  // A screen reader hears the value with the panel's name ("Counts: 12
  // Channels / 2 Groups"); the "*" of the first panel in words.
  // The first panel says "Modified" only when the list is.
  if (panel == StatusPanel::Modified) {
    // The text alone carries the state, so callers must pass exactly "*" for a modified list. Any
    // other text, including the empty one of resetStatus, is announced as "Not modified".
    const bool modified = text == QLatin1String("*");
    label->setAccessibleName(modified ? m_panelNames[at] : tr("Not modified"));
    label->setAccessibleDescription(modified ? tr("unsaved changes") : QString());
    return;
  }
  const QString& spoken = text;
  const QString& name = m_panelNames[at];
  // An empty panel is announced by its name alone, without a dangling colon. Both values are
  // filled in by one arg() call, so a "%1" inside a file name stays as typed.
  label->setAccessibleName(spoken.isEmpty() ? name : tr("%1: %2").arg(name, spoken));
  label->setAccessibleDescription(spoken);
}

void MainWindow::resetStatus() {
  for (StatusPanel panel : {StatusPanel::Modified, StatusPanel::Counts, StatusPanel::File, StatusPanel::Selection})
    setStatusText(QString(), panel);
}

void MainWindow::showModified(bool modified) {
  setStatusText(modified ? QStringLiteral("*") : QString(), StatusPanel::Modified);
  // The panel changes in either case, but the window's own modified flag only while a list is
  // open.
  if (m_listOpen) setWindowModified(modified);
}

void MainWindow::showCounts() {
  // Also for a list emptied by commands: "0 Channels / 0 Groups", not the
  // counts from before. Closing clears the panel after the tree went.
  if (m_refreshHeld) return;
  // While m_refreshHeld is set the function returns early and the panel keeps its old text, so a
  // call after the flag is cleared is needed to bring it up to date.
  setStatusText(translated(m_doc.countsText()), StatusPanel::Counts);
}

// Runs on a change made by code as well as on a click, and takes the focus back to the tree each
// time.
void MainWindow::pageChanged() { m_tree->setFocus(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // The question comes before anything is written: if the user stays, the window remains open and
  // the stored layout is untouched.
  if (!confirmClose()) {
    event->ignore();
    return;
  }
  const std::string file = settings::settingsFilePath();
  // The geometry and the splitter state are binary, so they are stored as Base64 text.
  // restoreLayout decodes them under the same two keys, which must stay equal in both places.
  settings::writeSettingValues(file, "WindowGeometry", {saveGeometry().toBase64().toStdString()});
  settings::writeSettingValues(file, "SplitterState", {m_splitter->saveState().toBase64().toStdString()});
  event->accept();
}

void MainWindow::restoreLayout() {
  const std::string file = settings::settingsFilePath();
  auto value = [&file](const char* key) {
    // A missing key yields an empty array, which the callers below treat like a state Qt refuses:
    // they fall back to the default.
    const std::vector<std::string> values = settings::readSettingValues(file, key);
    return values.empty() ? QByteArray() : QByteArray::fromBase64(QByteArray::fromStdString(values.front()));
  };
  const QByteArray geometry = value("WindowGeometry");
  // The fallback is a centred window of 880 x 620. On a free area of 1920 x 1080 starting at 0,0
  // the centre is 959,539, and taking off half the size (440,310) puts the corner at 519,229.
  // Without a primary screen the position is left to the system.
  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    resize(880, 620);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  const QByteArray splitter = value("SplitterState");
  // By default the pages get 400 and the tree the rest, for instance 480 of a width of 880. This
  // runs after the window has its size, since width() is read here; the splitter then fits both
  // figures to its real width.
  if (splitter.isEmpty() || !m_splitter->restoreState(splitter)) m_splitter->setSizes({width() - 400, 400});
}

// Files dropped from a file manager open as the command line's do.
namespace {

QStringList localFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  // Links to remote places are passed over, so a mixed drop keeps just its local paths. Nothing
  // here checks that a path exists or is a file rather than a folder.
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (localFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  // The action is set to copy whatever the source proposes. If a move were reported back, the
  // program the files came from could delete them after the drop.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  // Each move event needs its own answer, so the test of dragEnterEvent is repeated; otherwise the
  // pointer could show a refusal over the window.
  if (localFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MainWindow::dropEvent(QDropEvent* event) {
  // The paths are copied out of the event first, so openFiles works on its own list and not on the
  // drag's data.
  const QStringList files = localFiles(event->mimeData());
  if (files.isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  openFiles(files);
}

bool MainWindow::confirmClose() {
  // Must come first: text still being typed may be the only change. Asked before it, modified()
  // could say false and the typing would be lost without a question.
  commitPendingEdit();
  // With changes the answer is confirmDiscard's, and the document is not cleared here. Without
  // changes it is cleared at once and the result is true.
  if (m_doc.modified()) return confirmDiscard();
  clearDocument();
  return true;
}

void MainWindow::clearDocument() {
  // The comparison is stopped and the detail pages drop their node before the document is emptied,
  // so neither is left working on a node that goes with it.
  if (m_compare) m_compare->stop();
  m_details->forgetNode();
  m_doc.clear();
  m_doc.resetCurrentGroup();
  // The current group, the move target and the clipboard are state beside the tree itself. They
  // are reset too, so nothing from the closed list carries over into the next one.
  m_doc.setMoveTarget(nullptr);
  sendora::emptyClipboard(m_clipboard);
  // The twin tree shows the same model and is empty with it.
  updateCodec();
}

}  // namespace sendora::ui
