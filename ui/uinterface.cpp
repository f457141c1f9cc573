// TfrmMain: its controls, the state rules of the commands and the status bar.
#include "ui/uinterface.h"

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

#include "app/settings.h"
#include "model/undo.h"
#include "ui/prompts.h"
#include "ui/resources.h"
#include "ui/treemodel.h"
#include "ui/translation.h"
#include "ui/detailpages.h"
#include "ui/editmessages.h"
#include "ui/maintree.h"
#include "ui/twinview.h"
#include "ui/usearch.h"

namespace snd::ui {

namespace {

// The platform's keys for a standard command, and always the given one.
QList<QKeySequence> StandardOr(QKeySequence::StandardKey key, const QKeySequence& usual) {
  // keyBindings may return an empty list or one without the usual key. Prepending makes the usual
  // key the primary one, which the menu shows; with no platform key for Save as, the result is
  // just Ctrl+Shift+S.
  QList<QKeySequence> keys = QKeySequence::keyBindings(key);
  if (!keys.contains(usual)) keys.prepend(usual);
  return keys;
}

}  // namespace

// The order of the steps matters. The model must exist before buildPages gives it to the tree, and
// the actions before the menus and the tree take them in. The undo callback is set before there
// are any actions, which is why updateUndoActions checks for them.
TfrmMain::TfrmMain(Prompts& prompts, QWidget* parent) : QMainWindow(parent), prompts_(prompts) {
  setObjectName("frmMain");
  model_ = new TreeModel(doc_, codec_, this);
  doc_.enableUndo().setOnChange([this] { updateUndoActions(); });
  buildActions();
  buildMenus();
  buildToolBar();
  buildPages();
  buildStatusBar();

  buildTreeBehaviour();
  buildTimerChecks();

  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &TfrmMain::modelAboutToReset);
  connect(model_, &QAbstractItemModel::modelReset, this, &TfrmMain::modelWasReset);
  connect(model_, &TreeModel::renumberedSignal, this, &TfrmMain::showCounts);
  connect(model_, &TreeModel::modifiedChangedSignal, this, &TfrmMain::showModified);
  // The selection model is the one tvMain got from setModel in buildPages. Giving the tree another
  // model would create a new selection model, and these two connections would not carry over to
  // it.
  connect(tvMain->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmMain::showSelectionCount);
  connect(tvMain->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TfrmMain::tvMainSelectionChanged);

  setAcceptDrops(true);
  // FormCreate works on finished controls: it disables buttons and actions, ticks miBackup and
  // looks up edit boxes by name. restoreLayout needs the splitter with both its children.
  FormCreate();
  restoreLayout();
}

TfrmMain::~TfrmMain() {
  // The callback captures this window, so it is taken off first; a late change in the history
  // would otherwise update actions of a window that is being torn down.
  if (snd::UndoHistory* history = doc_.history()) history->setOnChange({});
  // The views, the detail pages and the model look at doc_, which goes
  // before the child widgets do.
  delete details_;
  details_ = nullptr;
  // Both views let go of the model before it is deleted. Deleting it here also takes it off the
  // window's list of children, so QObject does not delete it a second time.
  tvMain->setModel(nullptr);
  tvTwin->setModel(nullptr);
  delete model_;
  model_ = nullptr;
}

// Stores the dialogs without giving them a parent or taking ownership of them here.
void TfrmMain::setDialogs(TfrmAbout* about, TfrmSort* sort, TfrmUpdate* update) {
  frmAbout_ = about;
  frmSort_ = sort;
  frmUpdate_ = update;
}

void TfrmMain::FormCreate() {
  setWindowIcon(AppIcon());
  // Room for the detail pages and the whole height of the designed window.
  setMinimumSize(357 + 50, 598);
  // The window starts without a list. ChangeMenuState also clears m_listOpen and puts the hint
  // about opening a file into the empty tree.
  ChangeButtonState(false);
  ChangeMenuState(false);
  app::LoadSettings(SavePath, OpenPath);
  {
    const QSignalBlocker quiet(miBackup);  // reading the setting is no reason to write it
    miBackup->setChecked(app::backupsEnabled());
  }
  // The program's own folder is a system folder here: start at home.
  if (OpenPath.empty()) {
    // The path is kept as bytes in the file system's encoding and ends in a slash: "/home/user"
    // becomes "/home/user/", and an empty home path becomes "/".
    OpenPath = QFile::encodeName(QDir::homePath()).toStdString();
    if (OpenPath.empty() || OpenPath.back() != '/') OpenPath += '/';
  }
  // The boxes are looked up by object name, so the detail pages must have been built by now. A
  // name without a matching box is passed over, which means that renaming a box silently gives it
  // its frame back.
  for (const char* name : {"edName", "edShort", "edProvider", "edKind", "edSource", "edType", "edNumber", "edChanId"}) {
    if (auto* edit = findChild<QLineEdit*>(name)) edit->setFrame(false);
  }
  TwinSortKey = 0;
  loadRecentFiles();
  tvMain->setFocus();
}

// --- controls ---

void TfrmMain::buildActions() {
  // The window is the parent of the actions made here and deletes them. The object name lets
  // findChild reach an action without a member for it.
  auto make = [this](const QString& text, const char* name) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    return action;
  };
  miNew = make(tr("&New list"), "miNew");
  miNew->setShortcut(QKeySequence::New);
  miOpen = make(tr("&Open"), "miOpen");
  miOpen->setShortcut(QKeySequence::Open);
  miOpen->setIcon(ToolIcon(ToolImage::Open));
  miAppend = make(tr("A&ppend list ..."), "miAppend");
  miSave = make(tr("&Save"), "miSave");
  miSave->setShortcut(QKeySequence::Save);
  miSave->setIcon(ToolIcon(ToolImage::Save));
  miSaveAs = make(tr("Save &as"), "miSaveAs");
  // Not every platform names keys for Save as and Quit: the usual ones then.
  miSaveAs->setShortcuts(StandardOr(QKeySequence::SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)));
  miSaveAs->setIcon(ToolIcon(ToolImage::SaveAs));
  miExpVdr = make(tr("&VDR < 1.7"), "miExpVdr");
  miDVB = make(tr("&DVB 2000"), "miDVB");
  miKaffeine = make(tr("&Kaffeine < 1.0"), "miKaffeine");
  miOpenSorted = make(tr("Open file (sor&ted)"), "miOpenSorted");
  miClose = make(tr("&Close"), "miClose");
  miClose->setIcon(ToolIcon(ToolImage::Close));
  miQuit = make(tr("&Quit"), "miQuit");
  miQuit->setShortcuts(StandardOr(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
  miQuit->setMenuRole(QAction::QuitRole);
  // The clipboard commands act on the tree; in an edit box the keys keep
  // their usual meaning.
  miCopy = make(tr("&Copy"), "miCopy");
  miCopy->setShortcut(QKeySequence::Copy);
  miCopy->setIcon(ToolIcon(ToolImage::Copy));
  miCut = make(tr("Cu&t"), "miCut");
  miCut->setShortcut(QKeySequence::Cut);
  miCut->setIcon(ToolIcon(ToolImage::Cut));
  miPaste = make(tr("&Paste"), "miPaste");
  miPaste->setShortcut(QKeySequence::Paste);
  miPaste->setIcon(ToolIcon(ToolImage::Paste));
  // With WidgetShortcut a key works only while a widget holding the action has the focus. The
  // default, window-wide context would compete with the edit boxes for Ctrl+C, Ctrl+X and Ctrl+V.
  for (QAction* a : {miCopy, miCut, miPaste}) a->setShortcutContext(Qt::WidgetShortcut);
  // In an edit box these keys undo the typing: the box takes them first.
  miUndo = make(tr("&Undo"), "miUndo");
  miUndo->setShortcut(QKeySequence::Undo);
  miUndo->setIcon(ToolIcon(ToolImage::Undo));
  miRedo = make(tr("&Redo"), "miRedo");
  // Both common keys for redo are given outright instead of asking the platform. The first,
  // Ctrl+Shift+Z, is the one the menu shows.
  miRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  miRedo->setIcon(ToolIcon(ToolImage::Redo));
  miSearch = make(tr("&Search"), "miSearch");
  miSearch->setShortcut(QKeySequence::Find);
  miSearch->setIcon(ToolIcon(ToolImage::Search));
  // Find next and Find previous repeat the last search without asking.
  miFindNext = make(tr("Find &next"), "miFindNext");
  miFindNext->setShortcuts(StandardOr(QKeySequence::FindNext, QKeySequence(Qt::Key_F3)));
  miFindPrevious = make(tr("Find &previous"), "miFindPrevious");
  miFindPrevious->setShortcuts(StandardOr(QKeySequence::FindPrevious, QKeySequence(Qt::SHIFT | Qt::Key_F3)));
  miUpdate = make(tr("&Update from ..."), "miUpdate");
  miAbout = make(tr("&About"), "miAbout");
  miAbout->setMenuRole(QAction::AboutRole);

  connect(miNew, &QAction::triggered, this, &TfrmMain::miNewClick);
  connect(miOpen, &QAction::triggered, this, &TfrmMain::miOpenClick);
  connect(miAppend, &QAction::triggered, this, &TfrmMain::miAppendClick);
  connect(miSave, &QAction::triggered, this, &TfrmMain::miSaveClick);
  connect(miSaveAs, &QAction::triggered, this, &TfrmMain::miSaveAsClick);
  connect(miExpVdr, &QAction::triggered, this, &TfrmMain::miExpVdrClick);
  connect(miDVB, &QAction::triggered, this, &TfrmMain::miDVBClick);
  connect(miKaffeine, &QAction::triggered, this, &TfrmMain::miKaffeineClick);
  connect(miOpenSorted, &QAction::triggered, this, &TfrmMain::miOpenSortedClick);
  connect(miClose, &QAction::triggered, this, &TfrmMain::tbCloseClick);
  connect(miQuit, &QAction::triggered, this, &TfrmMain::miQuitClick);
  connect(miCopy, &QAction::triggered, this, &TfrmMain::piCopyClick);
  connect(miCut, &QAction::triggered, this, &TfrmMain::piCutClick);
  connect(miPaste, &QAction::triggered, this, &TfrmMain::tbPasteClick);
  connect(miUndo, &QAction::triggered, this, &TfrmMain::miUndoClick);
  connect(miRedo, &QAction::triggered, this, &TfrmMain::miRedoClick);
  connect(miSearch, &QAction::triggered, this, &TfrmMain::tbSearchClick);
  // The lambdas fix the direction: false searches forward, true backward. Connecting findAgain
  // directly would hand it the checked state of triggered, which is false for both actions, so
  // Find previous would search forward too.
  connect(miFindNext, &QAction::triggered, this, [this] { findAgain(false); });
  connect(miFindPrevious, &QAction::triggered, this, [this] { findAgain(true); });
  connect(miUpdate, &QAction::triggered, this, &TfrmMain::miUpdateClick);
  m_clearRecent = make(tr("&Clear list"), "miClearRecent");
  // The list in memory, the stored setting and the menu are changed together. Without the write
  // the old entries would remain in the settings file; without the rebuild the menu would go on
  // showing them.
  connect(m_clearRecent, &QAction::triggered, this, [this] {
    m_recentFiles.clear();
    app::writeSettingValues(app::SettingsFilePath(), "RecentFile", {});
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
  // This action is in no menu or tool bar, so adding it to the window is what makes F10 work.
  addAction(menuKey);
  miCheckVdr = make(tr("Check for &VDR ..."), "miCheckVdr");
  connect(miCheckVdr, &QAction::triggered, this, &TfrmMain::miCheckVdrClick);
  miBackup = make(tr("Keep a &backup (.bak)"), "miBackup");
  miBackup->setCheckable(true);
  // Each toggle is written to the settings at once. That is why FormCreate blocks signals while it
  // sets the box from the stored value.
  connect(miBackup, &QAction::toggled, this, [](bool on) { app::setBackupsEnabled(on); });
  connect(miAbout, &QAction::triggered, this, &TfrmMain::miAboutClick);
}

void TfrmMain::buildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName("MainMenu1");

  QMenu* file = bar->addMenu(tr("&File"));
  file->setObjectName("miFile");
  file->addAction(miNew);
  file->addAction(miOpen);
  file->addAction(miAppend);
  file->addAction(miSave);
  file->addAction(miSaveAs);
  m_recentMenu = file->addMenu(tr("Open &recent"));
  m_recentMenu->setObjectName("miRecent");
  file->addSeparator();
  // The submenus are kept as members because ChangeMenuState enables and disables them as a whole,
  // not entry by entry.
  miExport = file->addMenu(tr("&Export as"));
  miExport->setObjectName("miExport");
  miExport->addAction(miExpVdr);
  miExport->addAction(miDVB);
  miExport->addAction(miKaffeine);
  file->addAction(miOpenSorted);
  file->addSeparator();
  file->addAction(miClose);
  file->addSeparator();
  file->addAction(miQuit);

  QMenu* edit = bar->addMenu(tr("&Edit"));
  m_editMenu = edit;
  edit->setObjectName("miEdit");
  edit->addAction(miUndo);
  edit->addAction(miRedo);
  edit->addSeparator();
  edit->addAction(miCopy);
  edit->addAction(miCut);
  edit->addAction(miPaste);

  QMenu* extras = bar->addMenu(tr("E&xtras"));
  extras->setObjectName("miExtras");
  extras->addAction(miSearch);
  extras->addAction(miFindNext);
  extras->addAction(miFindPrevious);
  extras->addAction(miUpdate);
  extras->addAction(miCheckVdr);
  extras->addAction(miBackup);
  miRemove = extras->addMenu(tr("&Remove ..."));
  miRemove->setObjectName("miRemove");
  // The removal commands are wired by the tree commands' part of the window.
  const std::pair<const char*, QString> removals[] = {{"miRemTV", tr("&TV Channels")},
                                                      {"miRemRadio", tr("&Radio Channels")},
                                                      {"miRemData", tr("&Data Channels")},
                                                      {"miRemEncrypted", tr("&Encrypted Channels")}};
  for (const auto& [name, text] : removals) miRemove->addAction(text)->setObjectName(name);
  miRemSource = miRemove->addMenu(tr("&Source"));
  miRemSource->setObjectName("miRemSource");

  QMenu* help = bar->addMenu(tr("&Help"));
  help->setObjectName("miHelp");
  help->addAction(miAbout);
}

void TfrmMain::buildToolBar() {
  tbTop = addToolBar(tr("Tool bar"));
  tbTop->setObjectName("tbTop");
  tbTop->setMovable(false);
  tbTop->setFloatable(false);
  tbTop->setIconSize(QSize(32, 32));
  // PreventContextMenu stops a right click here. With NoContextMenu the event would go on to the
  // main window, whose standard menu lets the user hide the tool bar.
  tbTop->setContextMenuPolicy(Qt::PreventContextMenu);
  // The buttons stand apart from the menu's actions, although they call the same slots. Disabling
  // an action does not touch its button, so a new command needs its state set in both
  // ChangeButtonState and ChangeMenuState, or for both controls in updateUndoActions.
  auto button = [this](const char* name, const QString& hint, ToolImage image, auto handler) {
    auto* b = new QToolButton(tbTop);
    b->setObjectName(name);
    b->setIcon(ToolIcon(image));
    b->setToolTip(hint);
    b->setAccessibleName(hint);
    b->setAutoRaise(true);
    // A click leaves the focus where it was, so the tree keeps the keyboard, and a click alone
    // does not make an edit box lose the focus.
    b->setFocusPolicy(Qt::NoFocus);
    tbTop->addWidget(b);
    connect(b, &QToolButton::clicked, this, handler);
    return b;
  };
  tbOpen = button("tbOpen", tr("Open"), ToolImage::Open, &TfrmMain::miOpenClick);
  tbSave = button("tbSave", tr("Save"), ToolImage::Save, &TfrmMain::miSaveClick);
  tbSaveAs = button("tbSaveAs", tr("Save as"), ToolImage::SaveAs, &TfrmMain::miSaveAsClick);
  tbClose = button("tbClose", tr("Close"), ToolImage::Close, &TfrmMain::tbCloseClick);
  tbTop->addSeparator();
  tbCopy = button("tbCopy", tr("Copy"), ToolImage::Copy, &TfrmMain::piCopyClick);
  tbCut = button("tbCut", tr("Cut"), ToolImage::Cut, &TfrmMain::piCutClick);
  tbPaste = button("tbPaste", tr("Paste"), ToolImage::Paste, &TfrmMain::tbPasteClick);
  tbTop->addSeparator();
  tbUndo = button("tbUndo", tr("Undo"), ToolImage::Undo, &TfrmMain::miUndoClick);
  tbRedo = button("tbRedo", tr("Redo"), ToolImage::Redo, &TfrmMain::miRedoClick);
  tbTop->addSeparator();
  tbSearch = button("tbSearch", tr("Search"), ToolImage::Search, &TfrmMain::tbSearchClick);
  tbTop->addSeparator();
  tbExpand = button("tbExpand", tr("Expand all"), ToolImage::Expand, &TfrmMain::tbExpandClick);
  tbCollapse = button("tbCollapse", tr("Collapse"), ToolImage::Collapse, &TfrmMain::tbCollapseClick);
}

void TfrmMain::buildPages() {
  auto* central = new QWidget(this);
  central->setObjectName("pnClient");
  auto* row = new QHBoxLayout(central);
  row->setContentsMargins(8, 4, 7, 4);
  // The tree and the pages share the width as the user drags the handle.
  m_splitter = new QSplitter(Qt::Horizontal, central);
  m_splitter->setObjectName("spMain");
  // Neither side can be dragged down to nothing; the handle stops at the minimum widths, 180 for
  // the tree and 357 for the pages.
  m_splitter->setChildrenCollapsible(false);
  row->addWidget(m_splitter);

  // tree_ and tvMain point to the same widget. tree_ keeps its own type for calls such as
  // setEmptyHint, which a plain tree view does not have.
  tree_ = new MainTree(m_splitter);
  tvMain = tree_;
  tvMain->setObjectName("tvMain");
  tvMain->setAccessibleName(tr("Channel list"));
  tvMain->setModel(model_);
  tvMain->setHeaderHidden(true);
  tvMain->setUniformRowHeights(true);  // keeps 100k rows fast
  tvMain->setIconSize(QSize(16, 16));
  tvMain->setRootIsDecorated(true);
  tvMain->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tvMain->setMinimumWidth(180);
  // The clipboard actions use WidgetShortcut, so their keys work in the tree only because the tree
  // holds the actions.
  for (QAction* a : {miCopy, miCut, miPaste}) tvMain->addAction(a);
  m_splitter->addWidget(tvMain);

  pcMain = new QTabWidget(m_splitter);
  pcMain->setObjectName("pcMain");
  pcMain->setAccessibleName(tr("Details"));
  pcMain->setMinimumWidth(357);
  tsInfo = new QWidget;
  tsInfo->setObjectName("tsInfo");
  tsExpert = new QWidget;
  tsExpert->setObjectName("tsExpert");
  tsTwinview = new QWidget;
  tsTwinview->setObjectName("tsTwinview");
  pcMain->addTab(tsInfo, tr("Info"));
  pcMain->addTab(tsExpert, tr("Expert"));
  pcMain->addTab(tsTwinview, tr("Twinview"));
  buildTwinPage(tsTwinview);
  // Connected after the tabs are in, because adding the first tab already emits currentChanged and
  // would call the slot in the middle of building the window.
  connect(pcMain, &QTabWidget::currentChanged, this, &TfrmMain::pcMainPageChanged);
  m_splitter->addWidget(pcMain);
  // Extra width goes to the tree when the window grows; the pages keep theirs until the user moves
  // the handle.
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 0);
  setCentralWidget(central);

  // Needs the two page widgets from above, which it fills. An accepted edit refreshes the twin
  // view and a refused one is shown to the user as an error with its reason.
  details_ = new DetailPages(doc_, codec_, tsInfo, tsExpert);
  connect(details_, &DetailPages::nodeEdited, this, &TfrmMain::RefreshTwinView);
  connect(details_, &DetailPages::editRefused, this,
          [this](const QString& why) { prompts_.error(this, EditMessages::caption(), why); });
}

// Lays out the list on the left and, in a fixed column on the right, the summary above the search
// and sort controls. The summary labels are kept in no member, so their object names are the way
// to reach them later; changing a name breaks that lookup.
void TfrmMain::buildTwinPage(QWidget* page) {
  auto* pageLayout = new QVBoxLayout(page);
  pageLayout->setContentsMargins(0, 0, 0, 0);
  auto* pnTwinview = new QFrame(page);
  pnTwinview->setObjectName("pnTwinview");
  pageLayout->addWidget(pnTwinview);

  auto* col = new QVBoxLayout(pnTwinview);
  col->setContentsMargins(0, 0, 0, 6);
  col->addWidget(MakeHeader(tr("Twinview"), "pnTwinviewheader", pnTwinview));

  auto* row = new QHBoxLayout;
  row->setContentsMargins(8, 2, 8, 0);
  col->addLayout(row, 1);

  tvTwin = new QTreeView(pnTwinview);
  tvTwin->setObjectName("tvTwin");
  tvTwin->setAccessibleName(tr("Twin view"));
  tvTwin->setHeaderHidden(true);
  tvTwin->setUniformRowHeights(true);
  tvTwin->setIconSize(QSize(16, 16));
  tvTwin->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvTwin->setSelectionBehavior(QAbstractItemView::SelectRows);
  row->addWidget(tvTwin, 1);

  auto* side = new QVBoxLayout;
  row->addLayout(side, 0);

  auto* Panel1 = new QFrame(pnTwinview);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setFixedWidth(139);
  auto* summary = new QVBoxLayout(Panel1);
  summary->setSpacing(1);
  auto* lbtvName = new QLabel(Panel1);
  lbtvName->setObjectName("lbtvName");
  QFont bold = lbtvName->font();
  bold.setBold(true);
  lbtvName->setFont(bold);
  lbtvName->setWordWrap(true);
  // Reserves two lines, so a name that wraps once does not push the rows below it down. It must
  // follow setFont, as the height is measured with the bold font.
  lbtvName->setMinimumHeight(2 * lbtvName->fontMetrics().lineSpacing());
  lbtvName->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  summary->addWidget(lbtvName);
  // Each pair gives a coloured caption and an empty value label under it. The second part names
  // the value label, and the caption gets the same name with an ending: "lbtvSource" and
  // "lbtvSourceCaption".
  const std::pair<QString, const char*> rows[] = {
      {tr("Provider:"), "lbtvProvider"},         {tr("Source:"), "lbtvSource"},
      {tr("Position:"), "lbtvPosition"},         {tr("Polarisation:"), "lbtvPolarisation"},
      {tr("Frequency:"), "lbtvFrequency"},       {tr("Symbol rate:"), "lbtvSymbolrate"}};
  for (const auto& [caption, name] : rows) {
    auto* title = new QLabel(caption, Panel1);
    title->setObjectName(QString(name) + "Caption");
    QPalette pal = title->palette();
    pal.setColor(QPalette::WindowText, HeaderColour());
    title->setPalette(pal);
    auto* value = new QLabel(Panel1);
    value->setObjectName(name);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAccessibleName(caption);
    summary->addSpacing(4);
    summary->addWidget(title);
    summary->addWidget(value);
  }
  summary->addStretch(1);
  side->addWidget(Panel1, 1);

  auto* Panel2 = new QFrame(pnTwinview);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameShape(QFrame::StyledPanel);
  Panel2->setFixedWidth(139);
  auto* tools = new QVBoxLayout(Panel2);
  btSearchTwV = new QPushButton(ToolIcon(ToolImage::Search), tr("Search"), Panel2);
  btSearchTwV->setObjectName("btSearchTwV");
  tools->addWidget(btSearchTwV);
  auto* sortLabel = new QLabel(tr("Sort by:"), Panel2);
  sortLabel->setObjectName("lbSortBy");
  tools->addWidget(sortLabel);
  cbbSort = new QComboBox(Panel2);
  cbbSort->setObjectName("cbbSort");
  // The texts change with the language, so only the index tells the orders apart: 0 None, 1 Name,
  // 2 Frequency, 3 Provider. FormCreate starts TwinSortKey at 0 as well.
  cbbSort->addItems({tr("None"), tr("Name"), tr("Frequency"), tr("Provider")});
  cbbSort->setCurrentIndex(0);
  sortLabel->setBuddy(cbbSort);
  tools->addWidget(cbbSort);
  side->addWidget(Panel2, 0);
}

void TfrmMain::buildStatusBar() {
  QStatusBar* sbMain = statusBar();
  sbMain->setObjectName("sbMain");
  sbMain->setSizeGripEnabled(true);
  const int widths[4] = {50, 200, 300, 50};
  // The panel number is the index into the widths, the names and sbPanels alike, so the three must
  // stay in the same order. SetStatusText needs the names later for the accessible text. The
  // labels go in as permanent widgets, which a temporary status message does not cover.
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
    sbPanels[size_t(i)] = label;
  }
}

// --- state ---

void TfrmMain::ChangeButtonState(bool enabled) {
  // Open is left out because it must work without a list. Undo and redo are left out because they
  // depend on the history and not on whether a list is open; updateUndoActions sets them below.
  for (QToolButton* b : {tbSave, tbSaveAs, tbClose, tbCopy, tbCut, tbPaste, tbSearch, tbExpand, tbCollapse})
    b->setEnabled(enabled);
  tbOpen->setEnabled(true);
  updateUndoActions();
}

// Besides the actions, this switches the window between having a list and having none: it sets
// m_listOpen, the tree's hint and the title. New, Open, Open sorted, Quit and About are not in the
// list and stay usable throughout.
void TfrmMain::ChangeMenuState(bool enabled) {
  for (QAction* a : {miSave, miSaveAs, miAppend, miClose, miCopy, miCut, miPaste, miSearch, miFindNext, miFindPrevious,
                     miUpdate, miCheckVdr})
    a->setEnabled(enabled);
  miExport->setEnabled(enabled);
  // menuAction is the submenu's entry in the menu above it; it is set along with the submenu so
  // that the two agree.
  miExport->menuAction()->setEnabled(enabled);
  miRemove->setEnabled(enabled);
  miRemove->menuAction()->setEnabled(enabled);
  // Set before the title is renewed. showModified also reads it to decide whether to mark the
  // window as modified.
  m_listOpen = enabled;
  tree_->setEmptyHint(enabled ? QString() : tr("Open a channels.conf with File > Open, or drop one here"));
  updateTitle();
  updateUndoActions();
}

void TfrmMain::updateUndoActions() {
  if (!miUndo || !tbUndo) return;  // still building the window
  // Without a history both flags are false, and the labels are not asked for then, so the pointer
  // is not used when null.
  const snd::UndoHistory* history = doc_.history();
  const bool undo = history && history->canUndo();
  const bool redo = history && history->canRedo();
  // A step's name holds the list's texts: "&" in it is no mnemonic.
  const QString undoName = undo ? QString::fromStdString(history->undoLabel()) : QString();
  const QString redoName = redo ? QString::fromStdString(history->redoLabel()) : QString();
  // The doubling is done on a copy, because the tool tip below needs the plain name. A step called
  // "Cut A&B" gives the menu text "&Undo Cut A&&B", which is displayed as "Undo Cut A&B".
  miUndo->setText(undo ? tr("&Undo %1").arg(QString(undoName).replace('&', QStringLiteral("&&"))) : tr("&Undo"));
  miRedo->setText(redo ? tr("&Redo %1").arg(QString(redoName).replace('&', QStringLiteral("&&"))) : tr("&Redo"));
  miUndo->setEnabled(undo);
  miRedo->setEnabled(redo);
  tbUndo->setEnabled(undo);
  tbRedo->setEnabled(redo);
  tbUndo->setToolTip(undo ? tr("Undo %1").arg(undoName) : tr("Undo"));
  tbRedo->setToolTip(redo ? tr("Redo %1").arg(redoName) : tr("Redo"));
}

void TfrmMain::SetStatusText(const QString& text, int panel) {
  // A panel number outside 0 to 3 is ignored.
  if (panel < 0 || panel >= int(sbPanels.size())) return;
  QLabel* label = sbPanels[size_t(panel)];
  label->setText(text);
  // Only the file panel gets a tool tip, since a long path may not fit into it. For the others an
  // old tip is cleared.
  label->setToolTip(panel == 2 ? text : QString());
  // A screen reader hears the value with the panel's name ("Counts: 12
  // Channels / 2 Groups"); the "*" of the first panel in words.
  const QString spoken = panel == 0 && text == QLatin1String("*") ? tr("unsaved changes") : text;
  const QString& name = m_panelNames[size_t(panel)];
  // An empty panel is announced by its name alone, without a trailing colon.
  label->setAccessibleName(spoken.isEmpty() ? name : tr("%1: %2").arg(name, spoken));
  label->setAccessibleDescription(spoken);
}

// An unknown panel number gives an empty string, the same as an empty panel.
QString TfrmMain::statusText(int panel) const {
  return panel >= 0 && panel < int(sbPanels.size()) ? sbPanels[size_t(panel)]->text() : QString();
}

void TfrmMain::ResetStatus() {
  // Going through SetStatusText also clears the tool tip and sets the accessible names back to the
  // bare panel names.
  for (int i = 0; i < int(sbPanels.size()); ++i) SetStatusText(QString(), i);
}

void TfrmMain::showModified(bool modified) {
  // The star follows the flag even without a list, while the window's own modified mark is changed
  // only when a list is open.
  SetStatusText(modified ? QStringLiteral("*") : QString(), 0);
  if (m_listOpen) setWindowModified(modified);
}

void TfrmMain::showCounts() {
  // Also for a list emptied by commands: "0 Channels / 0 Groups", not the
  // counts from before. Closing clears the panel after the tree went.
  SetStatusText(translated(doc_.CountsText()), 1);
}

// Choosing a page hands the keyboard back to the tree, so the arrow keys and the clipboard keys
// act on the channels again.
void TfrmMain::pcMainPageChanged() { tvMain->setFocus(); }

// Nothing is saved until FormCloseQuery has agreed; when it refuses, ignoring the event keeps the
// window open and the settings stay as they were.
void TfrmMain::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  const std::string file = app::SettingsFilePath();
  // saveGeometry and saveState return binary data, so it is stored as Base64 text. restoreLayout
  // reads the same two keys and decodes them.
  app::writeSettingValues(file, "WindowGeometry", {saveGeometry().toBase64().toStdString()});
  app::writeSettingValues(file, "SplitterState", {m_splitter->saveState().toBase64().toStdString()});
  event->accept();
}

void TfrmMain::restoreLayout() {
  const std::string file = app::SettingsFilePath();
  // A key that is not there yet, as on the first start, gives an empty array, which the callers
  // treat as having no stored layout. Only the first value of a key is used.
  auto value = [&file](const char* key) {
    const std::vector<std::string> values = app::readSettingValues(file, key);
    return values.empty() ? QByteArray() : QByteArray::fromBase64(QByteArray::fromStdString(values.front()));
  };
  const QByteArray geometry = value("WindowGeometry");
  // Data that Qt rejects is handled like missing data: a default size, centred on the part of the
  // screen that panels leave free. For a free area of 1920 by 1040 at the origin the centre is
  // (959, 519), so the window goes to (519, 209).
  if (geometry.isEmpty() || !restoreGeometry(geometry)) {
    resize(880, 620);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.center() - QPoint(width() / 2, height() / 2));
    }
  }
  const QByteArray splitter = value("SplitterState");
  // The fallback gives the pages 400 pixels and the tree the rest, 480 in a window 880 wide. The
  // splitter scales these figures to the room it really has.
  if (splitter.isEmpty() || !m_splitter->restoreState(splitter)) m_splitter->setSizes({width() - 400, 400});
}

// Files dropped from a file manager open as the command line's do.
namespace {

// Returns the dropped paths in their order, or an empty list for null data or data without URLs.
// Web links are skipped, so a mixed drop keeps its local files. Only the kind of URL is tested;
// whether the path exists or is a folder is left to the opening code.
QStringList LocalFiles(const QMimeData* mime) {
  QStringList files;
  if (!mime || !mime->hasUrls()) return files;
  for (const QUrl& url : mime->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

// Qt delivers the drop only if the drag was accepted on the way in, so the test for local files is
// made here and again in dragMoveEvent and dropEvent.
void TfrmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  // The files are only read into the window, so the action is set to copy even if the file manager
  // proposed a move; reporting a move could make it delete the originals.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TfrmMain::dragMoveEvent(QDragMoveEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TfrmMain::dropEvent(QDropEvent* event) {
  // The paths are copied out of the event's data before the event is answered, so openFiles works
  // on its own list.
  const QStringList files = LocalFiles(event->mimeData());
  if (files.isEmpty()) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  openFiles(files);
}

// Answers whether the window may close. Text still being typed is committed first, so that it
// counts as a change; otherwise it could be lost without a question. With changes, the answer of
// confirmDiscard decides and CleanUp is not called from here; without changes, the list is cleared
// straight away.
bool TfrmMain::FormCloseQuery() {
  commitPendingEdit();
  if (doc_.Modified()) return confirmDiscard();
  CleanUp();
  return true;
}

void TfrmMain::CleanUp() {
  // The detail pages drop their node before Clear takes the nodes away; the other way round they
  // would hold on to one that is gone.
  details_->forgetNode();
  doc_.Clear();
  doc_.ResetCurrentGroup();
  // The move target is a pointer into the list, so it must not outlive the nodes just cleared. The
  // current group and the clipboard are reset with it, and nothing of the closed list carries over
  // into the next one.
  doc_.SetMoveTarget(nullptr);
  snd::EmptyClipboard(clipboard_);
  // The twin tree shows the same model and is empty with it.
  updateCodec();
}

}  // namespace snd::ui
