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
// - A line of the other list that VDR refuses (model/vdr/vdr_check.h) is left
//   out: never added, and no sign of its source in the other list. The log
//   names it with the reason; MergeResult counts it.
//
// An update is planned, then applied: the plan reads and checks the whole
// other file and works out every change (the lines to add with their
// groups, the channels to delete, the counts and the log) without touching
// the document; the caller asks its questions about the plan (the timers a
// deletion would drop) and then applies it in one batch:
//
//   UpdatePlan plan = planUpdate(doc, fileName, bytes, options);
//   if (!plan.status) show(plan.status.message);   // doc is exactly as before
//   else if (userAgrees(plan.deleting)) {
//     MergeResult r = applyUpdate(doc, std::move(plan));  // one batch
//     writeUpdateLog(r, logOptions);   // "Log saved to ..." in r.message
//   }
//
// The user may also take only some of a plan (the preview's check boxes):
// applyUpdate(doc, plan, selection) adds only the ticked additions and
// deletes only the ticked deletions; an unticked deletion keeps its
// channel. The counts are those of what was applied, and the log names
// each unticked line as not taken, so that the log still explains the list
// afterwards (why a channel the other list has is missing, why one it
// lacks is still there) and "no updates found" is never written for an
// update that found changes the user declined.
//
// mergeList and mergeListText do all three for a caller without questions.
// The messages are translatable (model/format/message.h); the log itself is
// written in English.
//
// A plan refers to nodes of the document it was made from: it is applied
// to that document, unchanged since, or not at all. A plan that stops (the
// other file unreadable, not enough memory) leaves the document exactly as
// it was, modified flag included. A finished update renumbers once and
// marks the list modified, even when nothing changed. Running out of memory
// halfway through the changes leaves the list partly updated (and marked
// modified, and the message says so).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/document/document.h"
#include "model/format/raw_line.h"
#include "model/io/textio.h"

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

// The channel ID of a raw channel line, in the form of channelId(record):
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
// without freeAndPay it must be free (CA field "0"; the 8th field of a line
// of 9), whatever its kind.
bool acceptNewLine(std::string_view line, const UpdateOptions& options);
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
  // temporary folder); with it, a symlink is followed as writeFileAtomic does.
  Status writeLog(const std::string& path, bool followLinks = false);

 private:
  std::vector<std::string> m_lines;
  bool m_keep = true;
};

struct MergeResult {
  // Not ok: the update stopped; the message names the file (and the line).
  Status status;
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

// The planned update: what applyUpdate will do, worked out in full.
struct UpdatePlan {
  // A new channel: its line (in addedText) and the top-level group it goes
  // to; none: the group "Updated" at the end, made for it.
  struct Addition {
    size_t begin = 0;
    size_t size = 0;
    Node* group = nullptr;
  };
  // Not ok: the other file could not be read (or memory ran out); nothing
  // else is filled and there is nothing to apply.
  Status status;
  std::string fileName;             // as given
  std::vector<Addition> additions;  // in the other file's order
  std::string addedText;            // the lines of the additions, one after the other
  // The channels "delete old channels" takes out, in tree order.
  std::vector<const Node*> deleting;
  // What the update will report: the counts and, when kept, the log lines
  // (status, message and the log's own fields are left to the apply and to
  // writeUpdateLog).
  MergeResult result;

  // Where the log lines of the plan's additions start in result.log (one
  // per addition, then one per deletion), when the log is kept.
  size_t logAt = 0;

  std::string_view line(const Addition& a) const { return std::string_view(addedText).substr(a.begin, a.size); }

  // What of a plan to apply: a tick per addition and per deletion, by
  // their index in additions and deleting. An index the vectors do not
  // reach counts as unticked: nothing is changed that was not asked for.
  struct Selection {
    std::vector<bool> additions;  // true: the channel is added
    std::vector<bool> deletions;  // true: the channel goes; false: it stays
    bool addition(size_t i) const { return i < additions.size() && additions[i]; }
    bool deletion(size_t i) const { return i < deletions.size() && deletions[i]; }
  };
  // Every addition and deletion ticked.
  Selection all() const;
};

// Plans the update of doc from the other file's bytes (fileName as the
// log's first line names it); keepLog: whether the plan keeps the log's
// lines. Changes nothing.
UpdatePlan planUpdate(const Document& doc, const std::string& fileName, std::string_view bytes,
                      const UpdateOptions& options, bool keepLog = true);
// The same, reading the file fileName first.
UpdatePlan planUpdateFromFile(const Document& doc, const std::string& fileName, const UpdateOptions& options,
                              bool keepLog = true);
// Applies a plan of doc (status ok) in one batch: adds, deletes, renumbers
// and marks the list modified. Returns the plan's result; its status fails
// only when memory ran out.
MergeResult applyUpdate(Document& doc, UpdatePlan plan);
// The same for the ticked entries of the plan only: unticked additions are not
// added (and a group "Updated" is made only when a ticked one needs it),
// unticked deletions stay. The result counts what was applied (an unticked
// deletion is a kept channel) and its log marks each unticked line with
// "Not added (unticked): " or "Not deleted (unticked): " in place of
// "Added " and "Deleting ".
MergeResult applyUpdate(Document& doc, UpdatePlan plan, const UpdatePlan::Selection& selection);
// Writes result's log as log asks (nothing without log.write) and fills
// result's message, logWritten and logStatus; result.log is left as it is.
void writeUpdateLog(MergeResult& result, const UpdateLogOptions& log);

// Plan, apply and write the log in one go: the update from the file
// fileName (named as given in the log's first line).
MergeResult mergeList(Document& doc, const std::string& fileName, const UpdateOptions& options,
                      const UpdateLogOptions& log = {});
// The same from the other file's bytes already in memory.
MergeResult mergeListText(Document& doc, const std::string& fileName, std::string_view bytes,
                          const UpdateOptions& options, const UpdateLogOptions& log = {});

}  // namespace sendora
