// SPDX-License-Identifier: GPL-2.0-or-later
// "Update from ...": merging a newer channel list (a fresh scan) into the
// open one by channel ID.
//
// - A channel of the other list that matches one of the open list changes
//   nothing: the open list's channel keeps every field and its place.
// - A channel without a match is new; when the options accept it, it is
//   added to the open list's top-level group of the same name as the group it
//   stood under in the other file, else to a group "Updated" at the end.
// - With Delete, every channel of the open list that nothing matched goes,
//   as long as its source occurs in the other list: a scan of one satellite
//   says nothing about the channels of another.
// - A line of the other list that VDR refuses (model/vdr_check.h) is left
//   out: never added, and no sign of its source in the other list. The log
//   names it with the reason; MergeResult counts it.
//
// How the GUI's update dialog and the command line use it:
//
//   UpdateOptions opts;                   // the dialog's five values
//   UpdateLogOptions log;                 // "write log" and where to
//   MergeResult r = MergeList(doc, fileName, opts, log);
//   if (!r.status) show(r.status.message);     // stopped: doc is exactly as before
//   else if (!r.message.empty()) show(r.message);  // "Log saved to ..." / "Failed to write log to ..."
//
// The messages are translatable (model/message.h); the log itself is
// written in English.
//
// An update that stops (the other file unreadable) leaves the document
// exactly as it was, modified flag included: the other file is read and
// checked completely before the first change. A finished update renumbers once and marks the list modified, even
// when nothing changed. Running out of memory stops it with a message; only
// when that happens halfway through the changes is the list left partly
// updated (and marked modified, and the message says so).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document.h"
#include "model/raw_line.h"
#include "model/textio.h"

namespace sendora {

// The five values of the update dialog; defaults are its state at start.
struct UpdateOptions {
  bool tv = true;      // "Import Types": "TV"
  bool radio = true;   // "Radio"
  bool other = false;  // "Other" (data)
  bool deleteOld = true;  // "delete old channels"
  bool freeAndPay = false;  // "Free and Pay TV"; false is "Free TV only"
};

// "write log", and the file it goes to.
struct UpdateLogOptions {
  bool write = true;
  // Without write, whether MergeResult::log still gets the lines (a caller
  // that writes the log itself); else it stays empty.
  bool keepLines = true;
  // Empty: defaultLogPath(), its folder made when missing. The log is a new
  // file wherever it goes: whatever is found under its name, a file or a
  // symlink, is replaced and never written into or through.
  std::string path;
};

// The folder for the log, ending in "/": the user's own state folder,
// $XDG_STATE_HOME/sendora/ (when that is an absolute path), else
// $HOME/.local/state/sendora/ (the home folder of the user's account when
// HOME is no absolute path).
std::string logDir();
// Makes logDir() and every folder above it that is missing, each for the
// user alone (0700).
Status makeLogDir();
// logDir() + "sndout.txt".
std::string defaultLogPath();
// Whether path names the default log (also through another spelling of its
// folder): such a path is never written through a link.
bool isDefaultLogPath(const std::string& path);

// The channel ID of a raw channel line, in the form of ChannelID(record):
// source-NID-X-SID-RID, X being the TID or, when NID and TID are both "0",
// the transponder number. Fields are used as they stand; as VDR reads a
// line of 9 to 12 fields, a missing NID, TID or RID is "0", and a line of 9
// fields has its SID in the 9th. False (and id untouched) when the line has
// fewer than 9 fields.
bool lineChannelId(std::string_view line, std::string& id);
bool lineChannelId(const RawLine& line, std::string& id);
// The same; empty for a line of fewer than 12 fields.
std::string lineChannelId(std::string_view line);

// Whether a new (unmatched) line may be added: its kind must be ticked, and
// without FreeAndPay it must be free (CA field "0"; the 8th field of a line
// of 9), whatever its kind.
bool acceptNewLine(std::string_view line, bool tv, bool radio, bool other, bool freeAndPay);
bool acceptNewLine(std::string_view line, const UpdateOptions& options);
bool acceptNewLine(const RawLine& line, bool tv, bool radio, bool other, bool freeAndPay);
bool acceptNewLine(const RawLine& line, const UpdateOptions& options);

// The first top-level group whose name, trimmed, equals groupName with every
// "->" removed and then trimmed (exact, case-sensitive). Null when none.
Node* findGroup(const Document& doc, std::string_view groupName);

// The lines of one update's log.
class UpdateLog {
 public:
  // Without keep, nothing is added (nobody reads the lines).
  explicit UpdateLog(bool keep = true) : m_keep(keep) {}
  bool keeps() const { return m_keep; }
  void addLog(std::string text) {
    if (m_keep) m_lines.push_back(std::move(text));
  }
  const std::vector<std::string>& lines() const { return m_lines; }
  std::vector<std::string> takeLines() { return std::move(m_lines); }
  // One line per entry, each ended by "\n".
  std::string text() const;
  // Adds "no updates found" when only the two heading lines are there, then
  // writes the log to path atomically: a temporary file beside it renamed
  // over it. Without followLinks a file or symlink planted under the name is
  // replaced, never written through (for the fixed name in a shared
  // temporary folder); with it, a symlink is followed as WriteFileAtomic does.
  Status writeLog(const std::string& path, bool followLinks = false);

 private:
  std::vector<std::string> m_lines;
  bool m_keep = true;
};

// Asked once the other file has been read and before the first change, with
// the channels "delete old channels" would take out (only when there are
// any); false stops the update and leaves the document exactly as it was.
using ConfirmDeleting = std::function<bool(const std::vector<const Node*>& deleting)>;

struct MergeResult {
  // Not ok: the update stopped; the message names the file (and the line).
  Status status;
  bool cancelled = false;  // the confirmation said no; status stays ok
  // The log: "Updating from " + file name, "", then a "Left out line N
  // (name): reason" line for each line VDR refuses, then "Added ..." and
  // "Deleting ..." lines, or "no updates found"; empty when it is neither
  // written nor kept (UpdateLogOptions).
  std::vector<std::string> log;
  // For the user when the log was asked for: "Log saved to " + path, or
  // "Failed to write log to " + folder. Empty otherwise.
  Message message;
  bool logWritten = false;
  Status logStatus;  // the writer's own message when the log failed
  size_t added = 0;
  size_t deleted = 0;
  size_t kept = 0;  // channels of the open list still there (matched or of another source)
  size_t leftOut = 0;  // lines of the other list VDR refuses
  // New channels of the other file the options left out: by kind not ticked,
  // and those of a ticked kind left out as encrypted ("Free TV only").
  size_t leftOutTv = 0;
  size_t leftOutRadio = 0;
  size_t leftOutOther = 0;
  size_t leftOutEncrypted = 0;
  size_t leftOutByOptions() const { return leftOutTv + leftOutRadio + leftOutOther + leftOutEncrypted; }
};

// "N channels added, N deleted, N kept" (and "; N lines of the other list
// left out: VDR refuses them"): what the window and the command line tell
// the user after an update.
Message updateCountsText(const MergeResult& result);

// The update from the file fileName (named as given in the log's first line).
MergeResult mergeList(Document& doc, const std::string& fileName, const UpdateOptions& options,
                      const UpdateLogOptions& log = {}, const ConfirmDeleting& confirm = {});
// The same from the other file's bytes already in memory.
MergeResult mergeListText(Document& doc, const std::string& fileName, std::string_view bytes,
                          const UpdateOptions& options, const UpdateLogOptions& log = {},
                          const ConfirmDeleting& confirm = {});

}  // namespace sendora
