// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/list/list_controller.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/list/list_reading.h"

namespace sendora {

// Takes over the home together with the stamp of the list there. A kept change is dropped, as it
// was measured against the previous stamp.
void ListController::opened(std::unique_ptr<ListHome> home, const ListStamp& stamp) {
  m_home = std::move(home);
  m_stamp = stamp;
  m_kept.reset();
}

void ListController::closed() {
  m_home.reset();
  m_stamp = ListStamp();
  m_kept.reset();
}

// The read comes first, so a home that cannot be read returns before the document or the current
// home is touched.
Status ListController::openFrom(std::unique_ptr<ListHome> home) {
  FileBytes bytes;
  ListStamp stamp;
  if (Status st = home->read(bytes, stamp); !st) return st;
  // Copied now because home is moved into openRead, and the failure message still needs the path.
  const std::string where = home->where();
  if (!openRead(std::move(home), bytes, stamp))
    return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "Could not open %1: not enough memory for the list"))
                            .arg(where, Message::ArgKind::Path));
  return Status::success();
}

bool ListController::openRead(std::unique_ptr<ListHome> home, std::string_view bytes, const ListStamp& stamp) {
  Document::Batch batch(m_doc);
  m_doc.clear();
  if (!openChannelText(m_doc, bytes)) return false;
  // Filling the document is not an edit by the user, so the modified mark is cleared once the text
  // is in, and only then is the home taken over.
  m_doc.setModified(false);
  opened(std::move(home), stamp);
  return true;
}

// Device and inode recognise the file under another name, such as a hard link. The path comparison
// catches a file replaced by a rename, which has a new inode under the old name. Where a path
// cannot be made canonical, the two names are compared as they are written.
bool ListController::isHome(const std::string& file, const ListStamp& now) const {
  if (!m_home || !m_stamp.known) return false;
  if (now.known && now.device == m_stamp.device && now.inode == m_stamp.inode) return true;
  const std::string& own = m_home->where();
  std::error_code ec;
  const std::filesystem::path a = std::filesystem::weakly_canonical(file, ec);
  if (ec) return file == own;
  const std::filesystem::path b = std::filesystem::weakly_canonical(own, ec);
  return ec ? file == own : a == b;
}

// Goes from cheap to costly: the home's own look settles most cases, and only MayDiffer leads to
// reading the whole list and comparing bytes.
ListController::Change ListController::lookAtHome() {
  if (!m_home) return Change::None;
  if (!m_stamp.known) return Change::Unsure;
  switch (m_home->look(m_stamp)) {
    case ListHome::Look::Unchanged:
      return Change::None;
    case ListHome::Look::Gone:
      // An unknown kept stamp means the user already chose to go on without a readable file, so
      // its absence is not reported again. If known bytes were kept and the file vanished later,
      // that is news and is reported as Gone.
      return !m_kept || m_kept->known ? Change::Gone : Change::Unsure;
    case ListHome::Look::MayDiffer:
      break;
  }
  FileBytes bytes;
  ListStamp now;
  if (!m_home->read(bytes, now)) return Change::Unsure;  // unreadable for now: asked again at Save
  if (sameBytes(now, m_stamp)) {
    // Touched or written again as it was: the same list, known by its new time.
    m_stamp = now;
    return Change::None;
  }
  if (m_kept && sameBytes(now, *m_kept)) return Change::Unsure;  // the user keeps editing over these bytes
  return Change::Changed;
}

void ListController::keepChange() {
  // Remembered as the bytes there now; a file that is gone as an unknown stamp.
  FileBytes bytes;
  ListStamp now;
  if (!m_home || !m_home->read(bytes, now)) now = ListStamp();
  m_kept = now;
}

// The agreement holds for the bytes read here, not for the file as such: if other bytes are there
// by the time of checkSave, it asks again. When the read fails, an earlier agreement stays as it
// was.
void ListController::agreeOverwrite() {
  FileBytes bytes;
  ListStamp now;
  if (m_home && m_home->read(bytes, now)) m_overwriteAgreed = now;
}

// Only looks and reads, and changes nothing on disk or in the controller; the caller acts on the
// returned plan and calls backupDone itself.
ListController::SaveCheck ListController::checkSave(const std::string& file, bool backups) const {
  SaveCheck check;
  check.file = file;
  struct stat st {};
  // Nothing there yet to protect or keep, or a device (/dev/null) that holds no list.
  if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return check;
  ListStamp now;
  check.read = readWholeFile(file, check.current, &now);
  // Keeps the permission bits, with set-id and sticky, and drops the file type, as writeBackup
  // hands this to setMode.
  check.mode = st.st_mode & 07777;
  // The bytes decide: a file only touched is no change.
  const bool changedBehind = check.read && isHome(file, now) && !sameBytes(now, m_stamp);
  check.askOverwrite = changedBehind && !(m_overwriteAgreed && sameBytes(now, *m_overwriteAgreed));
  std::error_code ec;
  // The canonical path makes two names of one file, say through a symlink, share a single backup
  // per run.
  check.key = std::filesystem::weakly_canonical(file, ec).string();
  if (ec) check.key = file;
  // Tests changedBehind and not askOverwrite: agreeing to overwrite silences the question, but the
  // other program's version still gets its backup.
  check.backup = backups && (!m_backedUp.count(check.key) || changedBehind);
  return check;
}

Status ListController::writeBackup(const SaveCheck& check) {
  // checkSave can ask for a backup of a file it failed to read; the reason of that failure is then
  // returned, and an existing backup is left alone.
  if (!check.read) return check.read;
  AtomicFile out;
  Status kept = out.open(check.file + ".bak", Links::Replace);
  // Has to come between open() and commit(). After a failed step the later ones are skipped, and
  // the destructor of out removes the temporary file.
  if (kept) kept = out.setMode(check.mode);
  if (kept) kept = out.write(check.current);
  if (kept) kept = out.commit();
  return kept;
}

// The new home replaces the old one only after a successful write; on failure the list keeps its
// home and stamp.
Status ListController::saveTo(const std::string& file) {
  auto home = std::make_unique<FileHome>(file);
  ListStamp written;
  // A home of another file never gave this list: nothing was read there.
  const ListStamp asRead = m_home && m_home->where() == file ? m_stamp : ListStamp();
  Status status = home->write(m_doc, asRead, written);
  if (status) opened(std::move(home), written);
  return status;
}

// Removing the name first moves a repeated file to the front instead of listing it twice. An
// eleventh name pushes out the oldest.
void ListController::rememberRecent(const std::string& file) {
  forgetRecent(file);
  m_recent.insert(m_recent.begin(), file);
  if (m_recent.size() > kMaxRecent) m_recent.resize(kMaxRecent);
}

void ListController::forgetRecent(const std::string& file) { std::erase(m_recent, file); }

void ListController::setRecent(const std::vector<std::string>& files) {
  m_recent.clear();
  for (const std::string& file : files) {
    // Tested before each name, so blanks and repeats use up no place: 12 names with one blank and
    // one repeat still give 10.
    if (m_recent.size() == kMaxRecent) break;
    if (!file.empty() && std::find(m_recent.begin(), m_recent.end(), file) == m_recent.end()) m_recent.push_back(file);
  }
}

Status ListController::saveToHome() {
  if (!m_home) return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "The list has no home to be saved to")));
  ListStamp written;
  Status status = m_home->write(m_doc, m_stamp, written);
  if (!status) return status;
  // Set before the check below, so that even when the home no longer holds the list, the stamp
  // describes what was written and a later lookAtHome compares against that.
  m_stamp = written;
  m_kept.reset();
  if (!m_home->holds(written))
    return Status::fail(Message(SENDORA_TRANSLATE_NOOP("Core", "%1 does not hold the list just written to it"))
                            .arg(m_home->where(), Message::ArgKind::Path));
  return status;
}

}  // namespace sendora
