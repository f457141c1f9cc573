// SPDX-License-Identifier: GPL-2.0-or-later
// The main window: the channel tree on the left, the detail pages on the
// right, menus, tool bar and status bar, and the file commands.
//
// MainWindow is split over several files: mainwindow.cpp (controls and
// window state), mainwindow_file.cpp (open, save, export, close, update)
// and mainwindow_tree.cpp (selection, expand/collapse, clipboard commands).
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "export/kaffeine.h"
#include "model/document/document.h"
#include "model/list/list_controller.h"
#include "model/document/listener_fan.h"
#include "model/vdr/timer_keeper.h"
#include "model/merge/sorted_import.h"
#include "model/io/textio.h"
#include "model/document/tree_commands.h"
#include "model/list/vdr_home.h"
#include "model/vdr/vdr_timers.h"
#include "ui/textcodec.h"
#include "ui/twinview.h"
#include "ui/updatepreviewdialog.h"
#include "ui/viewstatekeeper.h"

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

namespace sendora::ui {

class DetailPages;
class DiskChangeBar;
class DocumentTreeSearch;
class HistoryUndoStack;
class ChannelTreeView;
class Prompts;
class RemoveMenu;
class SearchDialog;
class TreeContextMenu;
class AboutDialog;
class SortedOpenDialog;
class UpdateDialog;
class ChannelTreeModel;
class ComparePanel;
class OpenVdrDialog;

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  // Asks the user everything through prompts, which must outlive the window.
  // The settings file is read here; the document commands start off.
  explicit MainWindow(Prompts& prompts, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The dialogs live as long as the window (created once by the program start).
  void setDialogs(AboutDialog* about, SortedOpenDialog* sort, UpdateDialog* update);
  // The search dialog; without one the window makes its own on first use.
  void setSearchDialog(SearchDialog* search) { m_searchDialog = search; }

  // The codec the list's texts are shown with (the search dialog decodes with it).
  const TextCodec& codec() const { return m_codec; }

  // Commits what is being typed in a detail page before a command runs.
  void commitPendingEdit();

  // The window's state that no widget shows. Its widgets are found by their
  // object names (tests and accessibility do).
  sendora::Clipboard& clipboard() { return m_clipboard; }
  const std::string& openPath() const { return m_openPath; }
  const std::string& savePath() const { return m_savePath; }

  // --- VDR's timers of the list (read only, never written) ---
  // The timers.conf read for the list (empty: none) and its timers.
  const std::string& timersFile() const { return m_timerKeeper.file(); }
  const sendora::VdrTimersFile& timers() const { return m_timerKeeper.timers(); }
  // How many timers VDR gives the node; none without a timers.conf.
  std::optional<size_t> timersOn(const sendora::Node* node);

  // Opens the files in order as Open does, the second and later appended
  // to the first (the command line, files dropped on the window). A file
  // that cannot be read is reported and skipped.
  void openFiles(const QStringList& files);
  // The files of "Open recent", the latest first (at most kMaxRecentFiles).
  QStringList recentFiles() const;
  static constexpr int kMaxRecentFiles = int(sendora::ListController::kMaxRecent);

 public slots:
  void openFile();
  void openSorted();
  // "Append list ...": the file's channels after the list's; the list stays
  // bound to its own file and is marked modified.
  void appendList();
  // "New list": an empty list of no file (after the discard prompt).
  void newList();
  // File > Reload: the list's file read again (asking first when the list
  // has unsaved changes).
  void reloadList();
  // Save and Save as; true when the list was written.
  bool save();
  bool saveAs();
  void exportOldVdr();
  void exportDvb2000();
  void exportKaffeine();
  // Close after the discard prompt; false when the user kept the list.
  bool closeList();
  void quit();
  void showAbout();
  void updateList();
  void search();
  // Find next (F3) or, backwards, Find previous (Shift+F3): the last search
  // again from the selected entry, selecting the next hit without a question.
  // Before any search it opens the search dialog.
  void findAgain(bool backwards);
  void searchTwin();
  void expandAll();
  void collapseAll();
  void copyNode();
  void cutNode();
  void pasteNode();
  void paste();
  // Edit > Undo / Redo: the last step taken back or brought again; the tree
  // then selects the node the step touched.
  void undo();
  void redo();
  // "Check for VDR ...": what VDR 2.6 will make of the list as it would be saved.
  void showVdrCheck();

  // --- a running VDR as the list's home (mainwindow_vdr.cpp) ---
  // The list's home when it is a running VDR; none otherwise.
  sendora::VdrHome* vdrHome() const;
  // The waits of every talk with a VDR (connection, each reply).
  void setVdrTimeouts(const sendora::SvdrpTimeouts& timeouts) { m_vdrTimeouts = timeouts; }
  // File > "Open from VDR…": a running VDR's list and timers, read over SVDRP.
  void openFromVdr();

  // The comparison with another list (mainwindow_compare.cpp).
  // "Compare with…": the list against a file or the list's NAME.bak.
  void compareWith();
  // "Compare with running VDR…": the list against a running VDR's list now
  // (mainwindow_vdr.cpp).
  void compareWithVdr();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // The panels of the status bar, from the left (object names sbMainPanel0 ... sbMainPanel3).
  enum class StatusPanel { Modified, Counts, File, Selection };
  void setStatusText(const QString& text, StatusPanel panel);
  void resetStatus();

  // Reads the timers.conf the settings choose for a list opened from
  // listFile (the one beside it by default); a file that cannot be read is
  // reported and leaves the list without timers.
  void loadTimers(const std::string& listFile);
  // Before a command takes the nodes of leaving (a group with its channels)
  // out of the list: when timers lose their channel, shows them and asks
  // whether to go on. True when nothing is lost or the user goes on.
  bool confirmTimerLoss(const std::unordered_set<const sendora::Node*>& leaving);
  // The timers that lose their channel when the channels of leaving go,
  // each with the index of its channel in leaving and its text as shown.
  std::vector<UpdatePreviewDialog::Timer> timersLostBy(const std::vector<const sendora::Node*>& leaving);

  void setButtonsEnabled(bool enabled);
  void setMenusEnabled(bool enabled);
  // Empties the document, the clipboard, the document's moveTarget() and the twin tree.
  void clearDocument();
  // The discard prompt; true when the window may close.
  bool confirmClose();
  // Before a list with unsaved changes goes: Save (which must succeed),
  // Discard or Cancel. True when the list may go (or has no changes).
  bool confirmDiscard();
  // The selected node in the detail pages.
  void showSelectedNode();
  // Puts the twin view's selection back after a change of the list.
  void refreshTwinView();

  void initialize();
  // Reads VDR's list at address in the background and opens it in place of
  // the list shown (asking first when that has unsaved changes).
  bool openVdr(const sendora::SvdrpAddress& address);
  // Makes listing, read from VDR at address, the list shown.
  void showVdrList(const sendora::SvdrpAddress& address, const sendora::VdrListing& listing);
  // Save while the list's home is a VDR: "Apply to VDR".
  bool applyToVdr();
  // VDR's list changed since it was read: shows how, and whether to put
  // the user's changes on top of it.
  bool confirmOnTop(const sendora::VdrListing& asRead, const sendora::VdrListing& now);
  // Reload of a VDR's list.
  void reloadVdr();
  // The comparison's action, panel and hooks (mainwindow_compare.cpp).
  void buildCompare();
  // Shows the differences of the list to the list in bytes (the old one), called name.
  void showComparison(std::string_view bytes, const QString& name);
  // Shows the panel (made on first use) comparing the list with other.
  void startComparison(std::unique_ptr<sendora::Document> other, const QString& name);
  // After a save of file: what was written is kept as its saved copy
  // (model/merge/saved_copies.h).
  void keepSavedCopy(const std::string& file);
  // After file was opened as bytes: when its channels differ from those of
  // its saved copy, offers to show what changed since.
  void offerSavedChanges(const std::string& file, std::string_view bytes);
  void buildActions();
  void buildMenus();
  void buildToolBar();
  void buildPages();
  void buildStatusBar();
  // The tree's behaviour: popup, drag and drop, renaming, removal, twin
  // view, search (mainwindow_treeview.cpp).
  void buildTreeBehaviour();
  // The bar that tells of a change another program made to the list's file
  // (mainwindow_disk.cpp).
  void buildDiskWatch();
  // When the window becomes active: whether the file's bytes changed since
  // it was read or saved; shows or hides the bar.
  void checkDiskChange();
  void overwriteDiskChange();
  void keepDiskChange();

  void open(bool sorted);
  enum class ReadMode { Replace, Append };
  // Open (replacing the list shown) or Append; sorted runs the sorted import.
  void readList(ReadMode mode, bool sorted);
  enum class ReadResult { Read, Failed, Cancelled };
  // readList after the dialog: reads the chosen file (also for the command
  // line, dropped files and "Open recent").
  ReadResult readFile(ReadMode mode, bool sorted, const QString& chosen);
  // What readFile is to read and how, known before the list shown is touched.
  struct ReadPlan {
    std::unique_ptr<sendora::FileHome> home;
    sendora::FileBytes bytes;
    sendora::ListStamp stamp;
    std::optional<sendora::SortedImportPlan> sorted;  // views bytes
  };
  // Reads the file and asks the questions before the list changes; none
  // when it cannot be read (result Failed) or an answer was no (Cancelled).
  std::optional<ReadPlan> planRead(ReadMode mode, bool sorted, const QString& chosen, ReadResult& result);
  // "<file name>[*] — sendora" with the modified marker, "sendora" without a list.
  void updateTitle();
  void rememberRecentFile(const QString& path);
  void rebuildRecentMenu();
  void loadRecentFiles();
  // Window geometry and splitter position from the settings file (on close
  // they are written back); a first start gets a size that fits the names.
  void restoreLayout();
  void openRecentFile(const QString& path);
  bool askSortOptions(sendora::SortOptions& options);
  // After a sorted open: how many lines were left out and why.
  void reportLeftOut(const sendora::SortedImportSummary& summary);
  // Close without asking: back to the window without a list.
  void closeWithoutAsking();
  // What the window shows of a list and its file, after clearDocument.
  void forgetList();
  // Save as; proposed (a full path) replaces the dialog's remembered name.
  bool saveAsNamed(const QString& proposed = QString());
  // An export's dialog and write; write returns the core's status.
  template <typename Write>
  void exportTo(const QString& filter, const char* extension, Write write);
  sendora::Status writeKaffeine(const std::string& file);
  void reportFailure(const QString& caption, const sendora::Message& message);
  // Before Save or Save as writes file: asks before overwriting the opened
  // file when another program changed it since it was opened or saved, and
  // keeps the file as it is as file + ".bak" on the first save over it in
  // this run. False when the user cancelled.
  bool prepareSave(const std::string& file, const QString& caption);
  // Writes the list to file; on success the list belongs to it (its stamp is
  // the one written) and a notice of the writer is shown.
  bool saveListTo(const std::string& file, const QString& caption);
  // Before a save: shows what VDR will refuse, delete or change; true when
  // there is nothing or the user chose "Save anyway".
  bool confirmVdrCheck();
  void updateCodec();
  QString decodePath(const std::string& path) const;

  // After a step was taken back or brought again (HistoryUndoStack::stepped).
  void showStep(const std::vector<sendora::Node*>& touched);
  // Selects the nodes (the first one current and shown), or keeps a
  // selection when there are none.
  void showTouched(const std::vector<sendora::Node*>& nodes);
  // The list's file name as a step's label shows it.
  QString fileLabel(const std::string& path) const;

  void modelAboutToReset();
  void modelWasReset();
  void showModified(bool modified);
  void showCounts();
  // Runs apply (a plan's apply, in its own undo step) with the counts and
  // the twin view held, then refreshes each of them once.
  void applyOnce(const std::function<void()>& apply);
  // The Selection panel: how many nodes are selected, when more than one.
  void showSelectionCount();
  // Copy and Cut are on with a node to act on, Paste with one and a clipboard.
  void updateClipboardCommands();
  // After a command the tree applied (ChannelTreeView's signals): the name
  // box takes the focus on the Info page; the twin view and the clipboard
  // commands follow a change.
  void focusName();
  void resultApplied(const sendora::CommandResult& result);
  void pageChanged();

  // The questions before removals and the Info page's count.
  void buildTimerChecks();
  // A timer (by its index) as the timer questions list it: its channel, day, times and title.
  QString lostTimerText(size_t timer);

  Prompts& m_prompts;
  sendora::Document m_doc;
  // The timers and their channels, kept up to date as the list changes.
  sendora::TimerKeeper m_timerKeeper{m_doc};
  // The document's listeners: the model, then the timers.
  sendora::ListenerFan m_listeners;
  TextCodec m_codec;
  ChannelTreeModel* m_model = nullptr;
  DetailPages* m_details = nullptr;
  sendora::Clipboard m_clipboard;
  // Satellite names given during Kaffeine exports serve the whole run.
  sendora::SatelliteNames m_satelliteNames;
  AboutDialog* m_aboutDialog = nullptr;
  SortedOpenDialog* m_sortedOpenDialog = nullptr;
  UpdateDialog* m_updateDialog = nullptr;
  bool m_refreshHeld = false;  // while a plan is applied (applyOnce)
  SearchDialog* m_searchDialog = nullptr;
  ChannelTreeView* m_tree = nullptr;  // mainTree
  TreeContextMenu* m_popup = nullptr;
  RemoveMenu* m_remove = nullptr;
  TwinView* m_twin = nullptr;
  std::unique_ptr<DocumentTreeSearch> m_mainSearch;

  // Window state.
  std::string m_openPath;  // folder to open from; after an Open the opened file
  std::string m_savePath;  // folder of the last Save as, with a trailing "/"
  // What the open and save dialogs remember between uses.
  QString m_openDialogStart;
  QString m_openDialogFilter;
  QString m_saveDialogDir;
  // The file workflow: the list's home, its stamp, changes made there by
  // another program (a running VDR), backups.
  sendora::ListController m_list{m_doc};
  DiskChangeBar* m_diskBar = nullptr;
  // Kept across a model reset: expanded groups and the selected node.
  ViewStateKeeper m_viewState;

  // Controls; their object names are the ones tests and accessibility find them by.
  QToolBar* m_toolBar = nullptr;
  QToolButton* m_expandButton = nullptr;
  QToolButton* m_collapseButton = nullptr;
  QTabWidget* m_pages = nullptr;
  QWidget* m_infoPage = nullptr;
  QWidget* m_expertPage = nullptr;
  std::array<QLabel*, 4> m_statusPanels{};
  std::array<QString, 4> m_panelNames;
  QSplitter* m_splitter = nullptr;

  QAction* m_newAction = nullptr;
  QAction* m_openAction = nullptr;
  QAction* m_appendAction = nullptr;
  QAction* m_saveAction = nullptr;
  QAction* m_saveAsAction = nullptr;
  QMenu* m_exportMenu = nullptr;
  QAction* m_exportOldVdrAction = nullptr;
  QAction* m_dvb2000Action = nullptr;
  QAction* m_kaffeineAction = nullptr;
  QAction* m_openSortedAction = nullptr;
  QMenu* m_recentMenu = nullptr;
  QMenu* m_editMenu = nullptr;
  bool m_listOpen = false;  // the document commands are on
  QAction* m_closeAction = nullptr;
  QAction* m_quitAction = nullptr;
  QAction* m_copyAction = nullptr;
  QAction* m_cutAction = nullptr;
  QAction* m_pasteAction = nullptr;
  HistoryUndoStack* m_undoStack = nullptr;  // Edit > Undo / Redo and the [*] mark
  QAction* m_undoAction = nullptr;
  QAction* m_redoAction = nullptr;
  QAction* m_searchAction = nullptr;
  QAction* m_findNextAction = nullptr;
  QAction* m_findPreviousAction = nullptr;
  QAction* m_clearRecent = nullptr;
  QAction* m_updateAction = nullptr;
  QAction* m_checkVdrAction = nullptr;
  QAction* m_backupAction = nullptr;  // "Keep a backup (.bak)"
  QMenu* m_removeMenu = nullptr;
  QMenu* m_sourceMenu = nullptr;
  QAction* m_aboutAction = nullptr;
  QAction* m_reloadAction = nullptr;
  QAction* m_aboutQtAction = nullptr;
  QAction* m_reportBugAction = nullptr;
  QAction* m_compareAction = nullptr;
  QAction* m_openVdrAction = nullptr;
  QAction* m_compareVdrAction = nullptr;  // "Compare with running VDR…"
  OpenVdrDialog* m_openVdrDialog = nullptr;  // made on first use
  sendora::SvdrpAddress m_lastVdr{"localhost"};
  sendora::SvdrpTimeouts m_vdrTimeouts;
  ComparePanel* m_compare = nullptr;
};

}  // namespace sendora::ui
