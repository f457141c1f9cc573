// MainWindow: its controls, the state rules of the commands and the status bar.
#include "ui/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include "settings/settings.h"
#include "model/undo.h"
#include "ui/prompts.h"
#include "ui/resources.h"
#include "ui/channeltreemodel.h"
#include "ui/translation.h"
#include "ui/detailpages.h"
#include "ui/editmessages.h"
#include "ui/channeltreeview.h"
#include "ui/twinview.h"
#include "ui/searchdialog.h"

namespace sendora::ui {

namespace {

// The platform's keys for a standard command, and always the given one.
QList<QKeySequence> standardOr(QKeySequence::StandardKey key, const QKeySequence& usual) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (!keys.contains(usual)) keys.prepend(usual);
  return keys;
}

}  // namespace

MainWindow::MainWindow(Prompts& prompts, QWidget* parent) : QMainWindow(parent), m_prompts(prompts) {
  setObjectName("frmMain");
  m_model = new ChannelTreeModel(m_doc, m_codec, this);
  m_doc.enableUndo().setOnChange([this] { updateUndoActions(); });
  buildActions();
  buildMenus();
  buildToolBar();
  buildPages();
  buildStatusBar();

  buildTreeBehaviour();
  buildTimerChecks();

  connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &MainWindow::modelAboutToReset);
  connect(m_model, &QAbstractItemModel::modelReset, this, &MainWindow::modelWasReset);
  connect(m_model, &ChannelTreeModel::renumberedSignal, this, &MainWindow::showCounts);
  connect(m_model, &ChannelTreeModel::modifiedChangedSignal, this, &MainWindow::showModified);
  connect(m_tvMain->selectionModel(), &QItemSelectionModel::selectionChanged, this, &MainWindow::showSelectionCount);
  connect(m_tvMain->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &MainWindow::showSelectedNode);

  setAcceptDrops(true);
  initialize();
  restoreLayout();
}

MainWindow::~MainWindow() {
  if (sendora::UndoHistory* history = m_doc.history()) history->setOnChange({});
  // The views, the detail pages and the model look at doc_, which goes
  // before the child widgets do.
  delete m_details;
  m_details = nullptr;
  m_tvMain->setModel(nullptr);
  m_tvTwin->setModel(nullptr);
  delete m_model;
  m_model = nullptr;
}

void MainWindow::setDialogs(AboutDialog* about, SortedOpenDialog* sort, UpdateDialog* update) {
  m_frmAbout = about;
  m_frmSort = sort;
  m_frmUpdate = update;
}

void MainWindow::initialize() {
  setWindowIcon(appIcon());
  // Room for the detail pages and the whole height of the designed window.
  setMinimumSize(357 + 50, 598);
  setButtonsEnabled(false);
  setMenusEnabled(false);
  settings::loadSettings(m_savePath, m_openPath);
  {
    const QSignalBlocker quiet(m_miBackup);  // reading the setting is no reason to write it
    m_miBackup->setChecked(settings::backupsEnabled());
  }
  // The program's own folder is a system folder here: start at home.
  if (m_openPath.empty()) {
    m_openPath = QFile::encodeName(QDir::homePath()).toStdString();
    if (m_openPath.empty() || m_openPath.back() != '/') m_openPath += '/';
  }
  loadRecentFiles();
  m_tvMain->setFocus();
}

// --- controls ---

void MainWindow::buildActions() {
  auto make = [this](const QString& text, const char* name) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    return action;
  };
  m_miNew = make(tr("&New list"), "miNew");
  m_miNew->setShortcut(QKeySequence::New);
  m_miOpen = make(tr("&Open"), "miOpen");
  m_miOpen->setShortcut(QKeySequence::Open);
  m_miOpen->setIcon(toolIcon(ToolImage::Open));
  m_miAppend = make(tr("A&ppend list ..."), "miAppend");
  m_miSave = make(tr("&Save"), "miSave");
  m_miSave->setShortcut(QKeySequence::Save);
  m_miSave->setIcon(toolIcon(ToolImage::Save));
  m_miSaveAs = make(tr("Save &as"), "miSaveAs");
  // Not every platform names keys for Save as and Quit: the usual ones then.
  m_miSaveAs->setShortcuts(standardOr(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
  m_miSaveAs->setIcon(toolIcon(ToolImage::SaveAs));
  m_miExpVdr = make(tr("&VDR < 1.7"), "miExpVdr");
  m_miDvb = make(tr("&DVB 2000"), "miDVB");
  m_miKaffeine = make(tr("&Kaffeine < 1.0"), "miKaffeine");
  m_miOpenSorted = make(tr("Open file (sor&ted)"), "miOpenSorted");
  m_miClose = make(tr("&Close"), "miClose");
  m_miClose->setIcon(toolIcon(ToolImage::Close));
  m_miQuit = make(tr("&Quit"), "miQuit");
  m_miQuit->setShortcuts(standardOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  m_miQuit->setMenuRole(QAction::QuitRole);
  // The clipboard commands act on the tree; in an edit box the keys keep
  // their usual meaning.
  m_miCopy = make(tr("&Copy"), "miCopy");
  m_miCopy->setShortcut(QKeySequence::Copy);
  m_miCopy->setIcon(toolIcon(ToolImage::Copy));
  m_miCut = make(tr("Cu&t"), "miCut");
  m_miCut->setShortcut(QKeySequence::Cut);
  m_miCut->setIcon(toolIcon(ToolImage::Cut));
  m_miPaste = make(tr("&Paste"), "miPaste");
  m_miPaste->setShortcut(QKeySequence::Paste);
  m_miPaste->setIcon(toolIcon(ToolImage::Paste));
  for (QAction* a : {m_miCopy, m_miCut, m_miPaste}) a->setShortcutContext(Qt::WidgetShortcut);
  // In an edit box these keys undo the typing: the box takes them first.
  m_miUndo = make(tr("&Undo"), "miUndo");
  m_miUndo->setShortcut(QKeySequence::Undo);
  m_miUndo->setIcon(toolIcon(ToolImage::Undo));
  m_miRedo = make(tr("&Redo"), "miRedo");
  m_miRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  m_miRedo->setIcon(toolIcon(ToolImage::Redo));
  m_miSearch = make(tr("&Search"), "miSearch");
  m_miSearch->setShortcut(QKeySequence::Find);
  m_miSearch->setIcon(toolIcon(ToolImage::Search));
  // Find next and Find previous repeat the last search without asking.
  m_miFindNext = make(tr("Find &next"), "miFindNext");
  m_miFindNext->setShortcuts(standardOr(QKeySequence::FindNext, QKeySequence(Qt::Key_F3)));
  m_miFindPrevious = make(tr("Find &previous"), "miFindPrevious");
  m_miFindPrevious->setShortcuts(standardOr(QKeySequence::FindPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3)));
  m_miUpdate = make(tr("&Update from ..."), "miUpdate");
  m_miAbout = make(tr("&About"), "miAbout");
  m_miAbout->setMenuRole(QAction::AboutRole);

  connect(m_miNew, &QAction::triggered, this, &MainWindow::newList);
  connect(m_miOpen, &QAction::triggered, this, &MainWindow::openFile);
  connect(m_miAppend, &QAction::triggered, this, &MainWindow::appendList);
  connect(m_miSave, &QAction::triggered, this, &MainWindow::save);
  connect(m_miSaveAs, &QAction::triggered, this, &MainWindow::saveAs);
  connect(m_miExpVdr, &QAction::triggered, this, &MainWindow::exportOldVdr);
  connect(m_miDvb, &QAction::triggered, this, &MainWindow::exportDvb2000);
  connect(m_miKaffeine, &QAction::triggered, this, &MainWindow::exportKaffeine);
  connect(m_miOpenSorted, &QAction::triggered, this, &MainWindow::openSorted);
  connect(m_miClose, &QAction::triggered, this, &MainWindow::closeList);
  connect(m_miQuit, &QAction::triggered, this, &MainWindow::quit);
  connect(m_miCopy, &QAction::triggered, this, &MainWindow::copyNode);
  connect(m_miCut, &QAction::triggered, this, &MainWindow::cutNode);
  connect(m_miPaste, &QAction::triggered, this, &MainWindow::paste);
  connect(m_miUndo, &QAction::triggered, this, &MainWindow::undo);
  connect(m_miRedo, &QAction::triggered, this, &MainWindow::redo);
  connect(m_miSearch, &QAction::triggered, this, &MainWindow::search);
  connect(m_miFindNext, &QAction::triggered, this, [this] { findAgain(false); });
  connect(m_miFindPrevious, &QAction::triggered, this, [this] { findAgain(true); });
  connect(m_miUpdate, &QAction::triggered, this, &MainWindow::updateList);
  m_clearRecent = make(tr("&Clear list"), "miClearRecent");
  connect(m_clearRecent, &QAction::triggered, this, [this] {
    m_recentFiles.clear();
    settings::writeSettingValues(settings::settingsFilePath(), "RecentFile", {});
    rebuildRecentMenu();
  });
  // F10 opens the menu bar, as on other desktop programs.
  auto* menuKey = new QAction(this);
  menuKey->setObjectName("miMenuBarKey");
  menuKey->setShortcut(Qt::Key_F10);
  connect(menuKey, &QAction::triggered, this, [this] {
    const QList<QAction*> menus = menuBar()->actions();
    if (!menus.isEmpty()) menuBar()->setActiveAction(menus.first());
  });
  addAction(menuKey);
  m_miCheckVdr = make(tr("Check for &VDR ..."), "miCheckVdr");
  connect(m_miCheckVdr, &QAction::triggered, this, &MainWindow::showVdrCheck);
  m_miBackup = make(tr("Keep a &backup (.bak)"), "miBackup");
  m_miBackup->setCheckable(true);
  connect(m_miBackup, &QAction::toggled, this, [](bool on) { settings::setBackupsEnabled(on); });
  connect(m_miAbout, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* file = bar->addMenu(tr("&File"));
  file->setObjectName("miFile");
  file->addAction(m_miNew);
  file->addAction(m_miOpen);
  file->addAction(m_miAppend);
  file->addAction(m_miSave);
  file->addAction(m_miSaveAs);
  m_recentMenu = file->addMenu(tr("Open &recent"));
  m_recentMenu->setObjectName("miRecent");
  file->addSeparator();
  m_miExport = file->addMenu(tr("&Export as"));
  m_miExport->setObjectName("miExport");
  m_miExport->addAction(m_miExpVdr);
  m_miExport->addAction(m_miDvb);
  m_miExport->addAction(m_miKaffeine);
  file->addAction(m_miOpenSorted);
  file->addSeparator();
  file->addAction(m_miClose);
  file->addSeparator();
  file->addAction(m_miQuit);

  QMenu* edit = bar->addMenu(tr("&Edit"));
  m_editMenu = edit;
  edit->setObjectName("miEdit");
  edit->addAction(m_miUndo);
  edit->addAction(m_miRedo);
  edit->addSeparator();
  edit->addAction(m_miCopy);
  edit->addAction(m_miCut);
  edit->addAction(m_miPaste);

  QMenu* extras = bar->addMenu(tr("E&xtras"));
  extras->setObjectName("miExtras");
  extras->addAction(m_miSearch);
  extras->addAction(m_miFindNext);
  extras->addAction(m_miFindPrevious);
  extras->addAction(m_miUpdate);
  extras->addAction(m_miCheckVdr);
  extras->addAction(m_miBackup);
  m_miRemove = extras->addMenu(tr("&Remove ..."));
  m_miRemove->setObjectName("miRemove");
  // The removal commands are wired by the tree commands' part of the window.
  const std::pair<const char*, QString> removals[] = {{"miRemTV", tr("&TV Channels")},
                                                      {"miRemRadio", tr("&Radio Channels")},
                                                      {"miRemData", tr("&Data Channels")},
                                                      {"miRemEncrypted", tr("&Encrypted Channels")}};
  for (const auto& [name, text] : removals) m_miRemove->addAction(text)->setObjectName(name);
  m_miRemSource = m_miRemove->addMenu(tr("&Source"));
  m_miRemSource->setObjectName("miRemSource");

  QMenu* help = bar->addMenu(tr("&Help"));
  help->setObjectName("miHelp");
  help->addAction(m_miAbout);
}

void MainWindow::buildToolBar() {
  m_tbTop = addToolBar(tr("Tool bar"));
  m_tbTop->setObjectName("tbTop");
  m_tbTop->setMovable(false);
  m_tbTop->setFloatable(false);
  m_tbTop->setIconSize(QSize(32, 32));
  m_tbTop->setContextMenuPolicy(Qt::PreventContextMenu);
  auto button = [this](const char* name, const QString& hint, ToolImage image, auto handler) {
    auto* b = new QToolButton(m_tbTop);
    b->setObjectName(name);
    b->setIcon(toolIcon(image));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    m_tbTop->addWidget(b);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  m_tbOpen = button("tbOpen", tr("Open"), ToolImage::Open, &MainWindow::openFile);
  m_tbSave = button("tbSave", tr("Save"), ToolImage::Save, &MainWindow::save);
  m_tbSaveAs = button("tbSaveAs", tr("Save as"), ToolImage::SaveAs, &MainWindow::saveAs);
  m_tbClose = button("tbClose", tr("Close"), ToolImage::Close, &MainWindow::closeList);
  m_tbTop->addSeparator();
  m_tbCopy = button("tbCopy", tr("Copy"), ToolImage::Copy, &MainWindow::copyNode);
  m_tbCut = button("tbCut", tr("Cut"), ToolImage::Cut, &MainWindow::cutNode);
  m_tbPaste = button("tbPaste", tr("Paste"), ToolImage::Paste, &MainWindow::paste);
  m_tbTop->addSeparator();
  m_tbUndo = button("tbUndo", tr("Undo"), ToolImage::Undo, &MainWindow::undo);
  m_tbRedo = button("tbRedo", tr("Redo"), ToolImage::Redo, &MainWindow::redo);
  m_tbTop->addSeparator();
  m_tbSearch = button("tbSearch", tr("Search"), ToolImage::Search, &MainWindow::search);
  m_tbTop->addSeparator();
  m_tbExpand = button("tbExpand", tr("Expand all"), ToolImage::Expand, &MainWindow::expandAll);
  m_tbCollapse = button("tbCollapse", tr("Collapse"), ToolImage::Collapse, &MainWindow::collapseAll);
}

void MainWindow::buildPages() {
  auto* central = new QWidget(this);
  central->setObjectName("pnClient");
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(8, 4, 7, 4);
  // The tree and the pages share the width as the user drags the handle.
  m_splitter = new QSplitter(Qt::Horizontal, central);
  m_splitter->setObjectName("spMain");
  m_splitter->setChildrenCollapsible(false);
  row->addWidget(m_splitter);

  m_tree = new ChannelTreeView(m_splitter);
  m_tvMain = m_tree;
  m_tvMain->setObjectName("tvMain");
  m_tvMain->setAccessibleName(tr("Channel list"));
  m_tvMain->setModel(m_model);
  m_tvMain->setHeaderHidden(true);
  m_tvMain->setUniformRowHeights(true);  // keeps 100k rows fast
  m_tvMain->setIconSize(QSize(16, 16));
  m_tvMain->setRootIsDecorated(true);
  m_tvMain->setSelectionMode(QAbstractItemView::ExtendedSelection);
  m_tvMain->setMinimumWidth(180);
  for (QAction* a : {m_miCopy, m_miCut, m_miPaste}) m_tvMain->addAction(a);
  m_splitter->addWidget(m_tvMain);

  m_pcMain = new QTabWidget(m_splitter);
  m_pcMain->setObjectName("pcMain");
  m_pcMain->setAccessibleName(tr("Details"));
  m_pcMain->setMinimumWidth(357);
  m_tsInfo = new QWidget;
  m_tsInfo->setObjectName("tsInfo");
  m_tsExpert = new QWidget;
  m_tsExpert->setObjectName("tsExpert");
  m_tsTwinview = new QWidget;
  m_tsTwinview->setObjectName("tsTwinview");
  m_pcMain->addTab(m_tsInfo, tr("Info"));
  m_pcMain->addTab(m_tsExpert, tr("Expert"));
  m_pcMain->addTab(m_tsTwinview, tr("Twinview"));
  buildTwinPage(m_tsTwinview);
  connect(m_pcMain, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
  m_splitter->addWidget(m_pcMain);
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  setCentralWidget(central);

  m_details = new DetailPages(m_doc, m_codec, m_tsInfo, m_tsExpert, m_tvMain);
  connect(m_details, &DetailPages::nodeEdited, this, &MainWindow::refreshTwinView);
  connect(m_details, &DetailPages::editRefused, this,
          [this](const QString& why) { m_prompts.error(this, EditMessages::caption(), why); });
}

void MainWindow::buildTwinPage(QWidget* page) {
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* pnTwinview = new QFrame(page);
  pnTwinview->setObjectName("pnTwinview");
  pageLayout->addWidget(pnTwinview);

  auto* col = new QVBoxLayout(pnTwinview);
  col->setContentsMargins(0, 0, 0, 6);
  col->addWidget(makeHeader(tr("Twinview"), "pnTwinviewheader", pnTwinview));

  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 2, 8, 0);
  col->addLayout(row, 1);

  m_tvTwin = new QTreeView(pnTwinview);
  m_tvTwin->setObjectName("tvTwin");
  m_tvTwin->setAccessibleName(tr("Twin view"));
  m_tvTwin->setHeaderHidden(true);
  m_tvTwin->setUniformRowHeights(true);
  m_tvTwin->setIconSize(QSize(16, 16));
  m_tvTwin->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_tvTwin->setSelectionBehavior(QAbstractItemView::SelectRows);
  row->addWidget(m_tvTwin, 1);

  auto* side = new QVBoxLayout;
  row->addLayout(side, 0);

  auto* panel1 = new QFrame(pnTwinview);
  panel1->setObjectName("Panel1");
  panel1->setFrameShape(QFrame::StyledPanel);
  panel1->setFixedWidth(139);
  auto* summary = new QVBoxLayout(panel1);
  summary->setSpacing(1);
  auto* lbtvName = new QLabel(panel1);
  m_twinLabels.lbtvName = lbtvName;
  lbtvName->setObjectName("lbtvName");
  QFont bold = lbtvName->font();
  bold.setBold(true);
  lbtvName->setFont(bold);
  lbtvName->setWordWrap(true);
  lbtvName->setMinimumHeight(2 * lbtvName->fontMetrics().lineSpacing());
  lbtvName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  summary->addWidget(lbtvName);
  const std::tuple<QString, const char*, QLabel**> rows[] = {
      {tr("Provider:"), "lbtvProvider", &m_twinLabels.lbtvProvider},
      {tr("Source:"), "lbtvSource", &m_twinLabels.lbtvSource},
      {tr("Position:"), "lbtvPosition", &m_twinLabels.lbtvPosition},
      {tr("Polarisation:"), "lbtvPolarisation", &m_twinLabels.lbtvPolarisation},
      {tr("Frequency:"), "lbtvFrequency", &m_twinLabels.lbtvFrequency},
      {tr("Symbol rate:"), "lbtvSymbolrate", &m_twinLabels.lbtvSymbolrate}};
  for (const auto& [caption, name, label] : rows) {
    auto* title = new QLabel(caption, panel1);
    title->setObjectName(QString(name) + "Caption");
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, headerColour());
    title->setPalette(pal);
    auto* value = new QLabel(panel1);
    value->setObjectName(name);
    *label = value;
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(caption);
    summary->addSpacing(4);
    summary->addWidget(title);
    summary->addWidget(value);
  }
  summary->addStretch(1);
  side->addWidget(panel1, 1);

  auto* panel2 = new QFrame(pnTwinview);
  panel2->setObjectName("Panel2");
  panel2->setFrameShape(QFrame::StyledPanel);
  panel2->setFixedWidth(139);
  auto* tools = new QVBoxLayout(panel2);
  m_btSearchTwV = new QPushButton(toolIcon(ToolImage::Search), tr("Search"), panel2);
  m_btSearchTwV->setObjectName("btSearchTwV");
  tools->addWidget(m_btSearchTwV);
  auto* sortLabel = new QLabel(tr("Sort by:"), panel2);
  sortLabel->setObjectName("lbSortBy");
  tools->addWidget(sortLabel);
  m_cbbSort = new QComboBox(panel2);
  m_cbbSort->setObjectName("cbbSort");
  m_cbbSort->addItems({tr("None"), tr("Name"), tr("Frequency"), tr("Provider")});
  m_cbbSort->setCurrentIndex(0);
  sortLabel->setBuddy(m_cbbSort);
  tools->addWidget(m_cbbSort);
  side->addWidget(panel2, 0);
}

void MainWindow::buildStatusBar() {
  QStatusBar* sbMain = statusBar();
  sbMain->setObjectName("sbMain");
  sbMain->setSizeGripEnabled(true);
  const int widths[4] = {50, 200, 300, 50};
  m_panelNames = {tr("Modified"), tr("Counts"), tr("File"), tr("Status")};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(sbMain);
    label->setObjectName(QString("sbMainPanel%1").arg(i));
    label->setMinimumWidth(widths[i]);
    label->setAccessibleName(m_panelNames[size_t(i)]);
    label->setContentsMargins(4, 0, 4, 0);
    if (i == 0) label->setAlignment(Qt::AlignCenter);
    // The file name takes what room is left.
    sbMain->addPermanentWidget(label, i == 2 ? 1 : 0);
    m_sbPanels[size_t(i)] = label;
  }
}

// --- state ---

void MainWindow::setButtonsEnabled(bool enabled) {
  for (QToolButton* b : {m_tbSave, m_tbSaveAs, m_tbClose, m_tbCopy, m_tbCut, m_tbPaste, m_tbSearch, m_tbExpand, m_tbCollapse})
    b->setEnabled(enabled);
  m_tbOpen->setEnabled(true);
  updateUndoActions();
}

void MainWindow::setMenusEnabled(bool enabled) {
  for (QAction* a : {m_miSave, m_miSaveAs, m_miAppend, m_miClose, m_miCopy, m_miCut, m_miPaste, m_miSearch, m_miFindNext, m_miFindPrevious,
                     m_miUpdate, m_miCheckVdr})
    a->setEnabled(enabled);
  m_miExport->setEnabled(enabled);
  m_miExport->menuAction()->setEnabled(enabled);
  m_miRemove->setEnabled(enabled);
  m_miRemove->menuAction()->setEnabled(enabled);
  m_listOpen = enabled;
  m_tree->setEmptyHint(enabled ? QString() : tr("Open a channels.conf with File > Open, or drop one here"));
  updateTitle();
  updateUndoActions();
}

void MainWindow::updateUndoActions() {
  if (!m_miUndo || !m_tbUndo) return;  // still building the window
  const sendora::UndoHistory* history = m_doc.history();
  const bool undo = history && history->canUndo();
  const bool redo = history && history->canRedo();
  // A step's name holds the list's texts: "&" in it is no mnemonic.
  const QString undoName = undo ? QString::fromStdString(history->undoLabel()) : QString();
  const QString redoName = redo ? QString::fromStdString(history->redoLabel()) : QString();
  m_miUndo->setText(undo ? tr("&Undo %1").arg(QString(undoName).replace('&', QStringLiteral("&&"))) : tr("&Undo"));
  m_miRedo->setText(redo ? tr("&Redo %1").arg(QString(redoName).replace('&', QStringLiteral("&&"))) : tr("&Redo"));
  m_miUndo->setEnabled(undo);
  m_miRedo->setEnabled(redo);
  m_tbUndo->setEnabled(undo);
  m_tbRedo->setEnabled(redo);
  m_tbUndo->setToolTip(undo ? tr("Undo %1").arg(undoName) : tr("Undo"));
  m_tbRedo->setToolTip(redo ? tr("Redo %1").arg(redoName) : tr("Redo"));
}

void MainWindow::setStatusText(const QString& text, int panel) {
  if (panel < 0 || panel >= int(m_sbPanels.size())) return;
  QLabel* label = m_sbPanels[size_t(panel)];
  label->setText(text);
  label->setToolTip(panel == 2 ? text : QString());
  // A screen reader hears the value with the panel's name ("Counts: 12
  // Channels / 2 Groups"); the "*" of the first panel in words.
  const QString spoken = panel == 0 && text == QLatin1String("*") ? tr("unsaved changes") : text;
  const QString& name = m_panelNames[size_t(panel)];
  label->setAccessibleName(spoken.isEmpty() ? name : tr("%1: %2").arg(name, spoken));
  label->setAccessibleDescription(spoken);
}

QString MainWindow::statusText(int panel) const {
  return panel >= 0 && panel < int(m_sbPanels.size()) ? m_sbPanels[size_t(panel)]->text() : QString();
}

void MainWindow::resetStatus() {
  for (int i = 0; i < int(m_sbPanels.size()); ++i) setStatusText(QString(), i);
}

void MainWindow::showModified(bool modified) {
  setStatusText(modified ? QStringLiteral("*") : QString(), 0);
  if (m_listOpen) setWindowModified(modified);
}

void MainWindow::showCounts() {
  // Also for a list emptied by commands: "0 Channels / 0 Groups", not the
  // counts from before. Closing clears the panel after the tree went.
  setStatusText(translated(m_doc.countsText()), 1);
}

void MainWindow::pageChanged() { m_tvMain->setFocus(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!confirmClose()) {
    event->ignore();
    return;
  }
  const std::string file = settings::settingsFilePath();
  settings::writeSettingValues(file, "WindowGeometry", {saveGeometry().toBase64().toStdString()});
  settings::writeSettingValues(file, "SplitterState", {m_splitter->saveState().toBase64().toStdString()});
  event->accept();
}

void MainWindow::restoreLayout() {
  const std::string file = settings::settingsFilePath();
  auto value = [&file](const char* key) {
    const std::vector<std::string> values = settings::readSettingValues(file, key);
    return values.empty() ? QByteArray() : QByteArray::fromBase64(QByteArray::fromStdString(values.front()));
  };
  const QByteArray geometry = value("WindowGeometry");
  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    resize(880, 620);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  const QByteArray splitter = value("SplitterState");
  if (splitter.isEmpty() || !m_splitter->restoreState(splitter)) m_splitter->setSizes({width() - 400, 400});
}

// Files dropped from a file manager open as the command line's do.
namespace {

QStringList localFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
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
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (localFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MainWindow::dropEvent(QDropEvent* event) {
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
  commitPendingEdit();
  if (m_doc.modified()) return confirmDiscard();
  clearDocument();
  return true;
}

void MainWindow::clearDocument() {
  m_details->forgetNode();
  m_doc.clear();
  m_doc.resetCurrentGroup();
  m_doc.setMoveTarget(nullptr);
  sendora::emptyClipboard(m_clipboard);
  // The twin tree shows the same model and is empty with it.
  updateCodec();
}

}  // namespace sendora::ui
