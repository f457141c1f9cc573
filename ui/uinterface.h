// The main window: the channel tree on the left, the detail pages on the
// right, menus, tool bar and status bar, and the file commands.
//
// TfrmMain is split over several files: uinterface.cpp (controls and
// window state), uinterface_file.cpp (open, save, export, close, update)
// and uinterface_tree.cpp (selection, expand/collapse, clipboard commands).
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "export/kaffeine.h"
#include "model/document.h"
#include "model/sorted_import.h"
#include "model/textio.h"
#include "model/tree_commands.h"
#include "model/vdr_timers.h"
#include "ui/textcodec.h"

class QAction;
class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QModelIndex;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeView;

namespace snd::ui {

class DetailPages;
class DocumentTreeSearch;
class MainTree;
class Prompts;
class RemoveMenu;
class TfrmSearch;
class TreePopup;
class TwinView;
class TfrmAbout;
class TfrmSort;
class TfrmUpdate;
class TreeModel;

class TfrmMain : public QMainWindow {
  Q_OBJECT
 public:
  // Asks the user everything through prompts, which must outlive the window.
  // FormCreate runs here: the settings file is read and the document
  // commands are off.
  explicit TfrmMain(Prompts& prompts, QWidget* parent = nullptr);
  ~TfrmMain() override;

  // The dialogs live as long as the window (created once by the program start).
  void setDialogs(TfrmAbout* about, TfrmSort* sort, TfrmUpdate* update);
  // The search dialog; without one the window makes its own on first use.
  void setSearchDialog(TfrmSearch* search) { frmSearch_ = search; }

  // --- what the tree commands, the twin view and the search build on ---
  snd::Document& document() { return doc_; }
  const TextCodec& codec() const { return codec_; }
  TreeModel* treeModel() const { return model_; }
  QTreeView* mainTree() const { return tvMain; }
  QTreeView* twinTree() const { return tvTwin; }
  QTabWidget* pages() const { return pcMain; }
  // "Remove ..." of "Extras" (items miRemTV, miRemRadio, miRemData,
  // miRemEncrypted, no handlers yet) and its "Source" submenu miRemSource.
  QMenu* removeMenu() const { return miRemove; }
  QMenu* removeSourceMenu() const { return miRemSource; }
  DetailPages* detailPages() const { return details_; }
  Prompts& prompts() const { return prompts_; }
  snd::Clipboard& clipboard() { return clipboard_; }
  MainTree* treeView() const { return tree_; }
  TreePopup* popupMenu() const { return popup_; }
  TwinView* twinView() const { return twin_; }
  TfrmSearch* searchDialog() const { return frmSearch_; }

  snd::Node* selectedNode() const;
  // Every selected node of tvMain (the current one among them when selected).
  std::vector<snd::Node*> selectedNodes() const;
  // Selects the node in tvMain (making it visible), which shows it in the
  // detail pages; none clears the selection.
  void selectNode(snd::Node* node);
  // Whether a node of tvMain is expanded (for commands that keep the state).
  snd::IsExpandedFn expandedFn() const;
  // Selection, expansion, focus, details and message after a core command.
  void applyResult(const snd::CommandResult& result);
  // Commits what is being typed in a detail page before a command runs.
  void commitPendingEdit();

  void SetStatusText(const QString& text, int panel);
  QString statusText(int panel) const;
  void ResetStatus();

  const std::string& openPath() const { return OpenPath; }
  const std::string& savePath() const { return SavePath; }
  int twinSortKey() const { return TwinSortKey; }
  void setTwinSortKey(int key) { TwinSortKey = key; }

  // --- VDR's timers of the list (read only, never written) ---
  // The timers.conf read for the list (empty: none) and its timers.
  const std::string& timersFile() const { return m_timersFile; }
  const snd::VdrTimersFile& timers() const { return m_timers; }
  // Reads the timers.conf the settings choose for a list opened from
  // listFile (the one beside it by default); a file that cannot be read is
  // reported and leaves the list without timers.
  void loadTimers(const std::string& listFile);
  // How many timers VDR gives the node; none without a timers.conf.
  std::optional<size_t> timersOn(const snd::Node* node);
  // Before a command takes the nodes of leaving (a group with its channels)
  // out of the list: when timers lose their channel, shows them and asks
  // whether to go on. True when nothing is lost or the user goes on.
  bool confirmTimerLoss(const std::unordered_set<const snd::Node*>& leaving);

  void ChangeButtonState(bool enabled);
  void ChangeMenuState(bool enabled);
  // Empties the document, the clipboard, MoveTarget and the twin tree.
  void CleanUp();
  // The discard prompt; true when the window may close.
  bool FormCloseQuery();
  // Before a list with unsaved changes goes: Save (which must succeed),
  // Discard or Cancel. True when the list may go (or has no changes).
  bool confirmDiscard();

  // Opens the files in order as Open does, the second and later appended
  // to the first (the command line, files dropped on the window). A file
  // that cannot be read is reported and skipped.
  void openFiles(const QStringList& files);
  // The files of "Open recent", the latest first (at most kMaxRecentFiles).
  QStringList recentFiles() const { return m_recentFiles; }
  static constexpr int kMaxRecentFiles = 10;

 public slots:
  void miOpenClick();
  void miOpenSortedClick();
  // "Append list ...": the file's channels after the list's; the list stays
  // bound to its own file and is marked modified.
  void miAppendClick();
  // "New list": an empty list of no file (after the discard prompt).
  void miNewClick();
  // Save and Save as; true when the list was written.
  bool miSaveClick();
  bool miSaveAsClick();
  void miExpVdrClick();
  void miDVBClick();
  void miKaffeineClick();
  // Close after the discard prompt; false when the user kept the list.
  bool tbCloseClick();
  void miQuitClick();
  void miAboutClick();
  void miUpdateClick();
  void tbSearchClick();
  // Find next (F3) or, backwards, Find previous (Shift+F3): the last search
  // again from the selected entry, selecting the next hit without a question.
  // Before any search it opens the search dialog.
  void findAgain(bool backwards);
  void btSearchTwVClick();
  void tbExpandClick();
  void tbCollapseClick();
  void tvMainSelectionChanged();
  void piCopyClick();
  void piCutClick();
  void piPasteClick();
  void tbPasteClick();
  // Edit > Undo / Redo: the last step taken back or brought again; the tree
  // then selects the node the step touched.
  void miUndoClick();
  void miRedoClick();
  // Rebuilds the twin view's mirror (the twin view's behaviour comes later).
  void RefreshTwinView();
  // "Check for VDR ...": what VDR 2.6 will make of the list as it would be saved.
  void miCheckVdrClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FormCreate();
  void buildActions();
  void buildMenus();
  void buildToolBar();
  void buildPages();
  void buildTwinPage(QWidget* page);
  void buildStatusBar();
  // The tree's behaviour: popup, drag and drop, renaming, removal, twin
  // view, search (uinterface_treeview.cpp).
  void buildTreeBehaviour();

  void Open(bool sorted);
  enum class ReadMode { Replace, Append };
  // Open (replacing the list shown) or Append; sorted runs the sorted import.
  void readList(ReadMode mode, bool sorted);
  enum class ReadResult { Read, Failed, Cancelled };
  // readList after the dialog: reads the chosen file (also for the command
  // line, dropped files and "Open recent").
  ReadResult readFile(ReadMode mode, bool sorted, const QString& chosen);
  // "<file name>[*] — sendora" with the modified marker, "sendora" without a list.
  void updateTitle();
  void rememberRecentFile(const QString& path);
  void rebuildRecentMenu();
  void loadRecentFiles();
  // Window geometry and splitter position from the settings file (on close
  // they are written back); a first start gets a size that fits the names.
  void restoreLayout();
  void openRecentFile(const QString& path);
  bool askSortOptions(snd::SortOptions& options);
  // After a sorted open: how many lines were left out and why.
  void reportLeftOut(const snd::SortedImportSummary& summary);
  // Close without asking: back to the window without a list.
  void closeList();
  // Save as; proposed (a full path) replaces the dialog's remembered name.
  bool saveAs(const QString& proposed = QString());
  // An export's dialog and write; write returns the core's status.
  template <typename Write>
  void exportTo(const QString& filter, const char* extension, Write write);
  snd::Status exportKaffeine(const std::string& file);
  void reportFailure(const QString& caption, const snd::Message& message);
  // Before Save or Save as writes file: asks before overwriting the opened
  // file when another program changed it since it was opened or saved, and
  // keeps the file as it is as file + ".bak" on the first save over it in
  // this run. False when the user cancelled.
  bool prepareSave(const std::string& file, const QString& caption);
  // Writes the list to file; on success the list belongs to it (its stamp is
  // the one written) and a notice of the writer is shown.
  bool saveListTo(const std::string& file, const QString& caption);
  bool isOpenedFile(const std::string& file, const snd::FileStamp& now) const;
  // Before a save: shows what VDR will refuse, delete or change; true when
  // there is nothing or the user chose "Save anyway".
  bool confirmVdrCheck();
  void updateCodec();
  QString decodePath(const std::string& path) const;

  void stepHistory(bool back);
  // Selects the nodes (the first one current and shown), or keeps a
  // selection when there are none.
  void showTouched(const std::vector<snd::Node*>& nodes);
  void updateUndoActions();
  // The list's file name as a step's label shows it.
  QString fileLabel(const std::string& path) const;

  void modelAboutToReset();
  void modelWasReset();
  void showModified(bool modified);
  void showCounts();
  // Status panel 3: how many nodes are selected, when more than one.
  void showSelectionCount();
  void pcMainPageChanged();

  // The timers' channels, worked out again after any change of the list.
  const snd::TimerBinding& timerBinding();
  void forgetTimerBinding() { m_timerBinding.reset(); }
  // The questions before removals, the Info page's count, and forgetting
  // the binding whenever the list changes.
  void buildTimerChecks();

  Prompts& prompts_;
  snd::Document doc_;
  std::string m_timersFile;
  snd::VdrTimersFile m_timers;
  std::optional<snd::TimerBinding> m_timerBinding;
  TextCodec codec_;
  TreeModel* model_ = nullptr;
  DetailPages* details_ = nullptr;
  snd::Clipboard clipboard_;
  // Satellite names given during Kaffeine exports serve the whole run.
  snd::SatelliteNames satelliteNames_;
  TfrmAbout* frmAbout_ = nullptr;
  TfrmSort* frmSort_ = nullptr;
  TfrmUpdate* frmUpdate_ = nullptr;
  TfrmSearch* frmSearch_ = nullptr;
  MainTree* tree_ = nullptr;  // tvMain
  TreePopup* popup_ = nullptr;
  RemoveMenu* remove_ = nullptr;
  TwinView* twin_ = nullptr;
  std::unique_ptr<DocumentTreeSearch> mainSearch_;

  // Window state.
  std::string OpenPath;  // folder to open from; after an Open the opened file
  std::string SavePath;  // folder of the last Save as, with a trailing "/"
  int TwinSortKey = 0;
  // What the open and save dialogs remember between uses.
  QString openDialogStart_;
  QString openDialogFilter_;
  QString saveDialogDir_;
  QString saveDialogName_;
  // The opened file as it was read or last saved, to tell whether another
  // program (a running VDR) changed it before the next save.
  std::string m_openedFile;
  snd::FileStamp m_openedStamp;
  // Files already kept as NAME.bak in this run (by their full path).
  std::unordered_set<std::string> m_backedUp;
  // Kept across a model reset: expanded groups and the selected node.
  std::unordered_set<const snd::Node*> expandedBeforeReset_;
  const snd::Node* currentBeforeReset_ = nullptr;

  // Controls, named as in the program's design.
  QToolBar* tbTop = nullptr;
  QToolButton* tbOpen = nullptr;
  QToolButton* tbSave = nullptr;
  QToolButton* tbSaveAs = nullptr;
  QToolButton* tbClose = nullptr;
  QToolButton* tbCopy = nullptr;
  QToolButton* tbCut = nullptr;
  QToolButton* tbPaste = nullptr;
  QToolButton* tbUndo = nullptr;
  QToolButton* tbRedo = nullptr;
  QToolButton* tbSearch = nullptr;
  QToolButton* tbExpand = nullptr;
  QToolButton* tbCollapse = nullptr;
  QTreeView* tvMain = nullptr;
  QTabWidget* pcMain = nullptr;
  QWidget* tsInfo = nullptr;
  QWidget* tsExpert = nullptr;
  QWidget* tsTwinview = nullptr;
  QTreeView* tvTwin = nullptr;
  QPushButton* btSearchTwV = nullptr;
  QComboBox* cbbSort = nullptr;
  std::array<QLabel*, 4> sbPanels{};
  std::array<QString, 4> m_panelNames;
  QSplitter* m_splitter = nullptr;
  QTimer* ScrollTimer = nullptr;

  QAction* miNew = nullptr;
  QAction* miOpen = nullptr;
  QAction* miAppend = nullptr;
  QAction* miSave = nullptr;
  QAction* miSaveAs = nullptr;
  QMenu* miExport = nullptr;
  QAction* miExpVdr = nullptr;
  QAction* miDVB = nullptr;
  QAction* miKaffeine = nullptr;
  QAction* miOpenSorted = nullptr;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_editMenu = nullptr;
  bool m_listOpen = false;  // the document commands are on
  QStringList m_recentFiles;
  QAction* miClose = nullptr;
  QAction* miQuit = nullptr;
  QAction* miCopy = nullptr;
  QAction* miCut = nullptr;
  QAction* miPaste = nullptr;
  QAction* miUndo = nullptr;
  QAction* miRedo = nullptr;
  QAction* miSearch = nullptr;
  QAction* miFindNext = nullptr;
  QAction* miFindPrevious = nullptr;
  QAction* m_clearRecent = nullptr;
  QAction* miUpdate = nullptr;
  QAction* miCheckVdr = nullptr;
  QAction* miBackup = nullptr;  // "Keep a backup (.bak)"
  QMenu* miRemove = nullptr;
  QMenu* miRemSource = nullptr;
  QAction* miAbout = nullptr;
};

}  // namespace snd::ui
