// SPDX-License-Identifier: GPL-2.0-or-later
// The file workflow of the open list: the home it belongs to and the stamp
// of the list there as last read or written, a change another program (a
// running VDR) made there since, the backups made before a save, and the
// recent files. It asks nothing: each step tells its caller what
// there is to ask (as a plan), and the caller goes on with the answer.
//
//   ListController::SaveCheck check = list.checkSave(path, backups);
//   if (check.askOverwrite && !userAgrees()) return;   // another program wrote it
//   if (check.backup) { Status b = list.writeBackup(check); if (!b && !userGoesOn()) return; }
//   Status saved = list.saveTo(path);   // the list now belongs to path
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/document/document.h"
#include "model/list/list_home.h"
#include "model/io/textio.h"

namespace sendora {

class ListController {
 public:
  explicit ListController(Document& doc) : m_doc(doc) {}

  // --- the home ---
  // None for a new list, a sorted import, or after Close.
  ListHome* home() const { return m_home.get(); }
  // The home's path; empty without one.
  std::string path() const { return m_home ? m_home->where() : std::string(); }
  const ListStamp& stamp() const { return m_stamp; }
  // The list was read from home; stamp: what was read.
  void opened(std::unique_ptr<ListHome> home, const ListStamp& stamp);
  void closed();
  // Open from a home: reads it and makes the list there the document
  // (replacing it, with nothing to undo and nothing unsaved). On failure
  // the document and the home stay as they were.
  Status openFrom(std::unique_ptr<ListHome> home);
  // The same for bytes already read from home (on another thread, say),
  // stamp the stamp of that read, in one batch (the caller may hold its own
  // around it to empty what it keeps of the old list). False when memory
  // ran out.
  bool openRead(std::unique_ptr<ListHome> home, std::string_view bytes, const ListStamp& stamp);
  // Another write of this program went to the home (an export over it):
  // its stamp is now stamp.
  void restamp(const ListStamp& stamp) { m_stamp = stamp; }
  // Whether file (now: its stamp as just read) is the home's file: the same
  // file (device and inode) or, failing that, the same path.
  bool isHome(const std::string& file, const ListStamp& now) const;

  // --- a change another program made to the home ---
  enum class Change {
    None,     // as read or written (or no home): nothing to tell
    Changed,  // other bytes there now
    Gone,     // the file was removed
    Unsure,   // nothing new to tell (unreadable for now, or a change the user keeps)
  };
  // A look at the home; a file only touched, or written again with the same
  // bytes, is known by its new stamp and is no change.
  Change lookAtHome();
  // The user keeps editing over what is there now: it is no change any more
  // (a file that is gone stays gone).
  void keepChange();
  // The user agreed to overwrite what is there now: the next save does not ask.
  void agreeOverwrite();
  void forgetAgreement() { m_overwriteAgreed.reset(); }

  // --- save ---
  struct SaveCheck {
    std::string file;
    bool askOverwrite = false;  // another program changed the home since it was read, and nobody agreed
    bool backup = false;        // a backup is to be written first
    // What is there now, for the backup.
    Status read;
    std::string current;
    mode_t mode = 0;
    std::string key;  // the file's canonical path
  };
  // What to ask and do before the list is saved to file; backups: whether
  // backups are made. A backup is made once a run per file, and again
  // whenever another program wrote the file since, so that its version is
  // not lost.
  SaveCheck checkSave(const std::string& file, bool backups) const;
  // check.file + ".bak": a new file of ours (a link planted under its name
  // is replaced, not followed), readable by whoever may read the file. The
  // file counts as backed up also when this fails (the user was asked).
  Status writeBackup(const SaveCheck& check);
  void backupDone(const SaveCheck& check) { m_backedUp.insert(check.key); }
  // Writes the list to file; on success the list belongs to it, as this
  // program wrote it.
  Status saveTo(const std::string& file);
  // Writes the list to its home, from the list as read there to the list
  // now, and compares the home with what was written (a home that another
  // program changed right away fails with a message).
  Status saveToHome();

  // --- recent files: the newest first, at most kMaxRecent, no two alike ---
  static constexpr size_t kMaxRecent = 10;
  const std::vector<std::string>& recent() const { return m_recent; }
  void rememberRecent(const std::string& file);
  void forgetRecent(const std::string& file);
  void clearRecent() { m_recent.clear(); }
  // The files kept from a run before, empty names and repeats left out.
  void setRecent(const std::vector<std::string>& files);

 private:
  Document& m_doc;
  std::unique_ptr<ListHome> m_home;
  ListStamp m_stamp;
  std::optional<ListStamp> m_kept;             // the bytes the user keeps editing over
  std::optional<ListStamp> m_overwriteAgreed;  // the bytes the user agreed to overwrite
  std::unordered_set<std::string> m_backedUp;  // canonical paths backed up this run
  std::vector<std::string> m_recent;
};

}  // namespace sendora
