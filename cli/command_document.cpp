// SPDX-License-Identifier: GPL-2.0-or-later
#include "cli/command_document.h"

#include <cstddef>
#include <filesystem>
#include <ostream>

namespace sendora::cli {

namespace {

bool gKeepUntilExit = false;
// The documents left to the exit, still reachable from here (so that a leak
// checker does not count them as lost).
Document* gKept[8] = {};
size_t gKeptCount = 0;

}  // namespace

void keepDocumentsUntilExit() { gKeepUntilExit = true; }

CommandDocument::CommandDocument() : m_document(new Document) {}

CommandDocument::~CommandDocument() {
  if (gKeepUntilExit && gKeptCount < std::size(gKept)) {
    gKept[gKeptCount++] = m_document;
    return;
  }
  delete m_document;
}

namespace {

namespace fs = std::filesystem;

// The file a path names once every symlink on the way is followed, also a
// link whose file is not there (yet): the file that a write through the
// path would make. A chain of links that never ends stays where it stops.
fs::path resolvedPath(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) return fs::path(path).lexically_normal();
  for (int hops = 0; hops < 40; ++hops) {
    // The folders first, so that a relative link target is read from the
    // folder the link really is in.
    fs::path folder = fs::weakly_canonical(p.parent_path(), ec);
    if (ec) break;
    p = folder / p.filename();
    if (!fs::is_symlink(fs::symlink_status(p, ec))) break;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  fs::path canonical = fs::weakly_canonical(p, ec);
  return (ec ? p : canonical).lexically_normal();
}

}  // namespace

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  if (fs::equivalent(a, b, ec) && !ec) return true;
  return resolvedPath(a) == resolvedPath(b);
}

Status loadCommandTimers(const std::optional<std::string>& named, const std::string& in, CommandTimers& out) {
  out.file = named ? *named : timersFileBeside(in);
  if (out.file.empty()) return Status::success();
  return loadTimersFile(out.file, out.timers);
}

bool refuseTimerLoss(const char* command, const Document& doc, const CommandTimers& timers,
                     const std::unordered_set<const Node*>& leaving, std::ostream& err) {
  const std::vector<size_t> lost = timersLosingChannel(doc, timers.timers, leaving);
  if (lost.empty()) return false;
  const TimerBinding had = bindTimers(doc, timers.timers);
  err << "sendora-cli " << command << ": " << lost.size()
      << (lost.size() == 1 ? " timer loses its channel" : " timers lose their channel")
      << " (VDR drops such a timer at its next start, and the recording never happens); nothing written. "
         "--drop-timers takes the channels out all the same.\n";
  for (size_t i : lost) {
    const VdrTimer& t = timers.timers.timers[i];
    const Node* channel = had.channelOf[i];
    err << timers.file << ":" << t.line << ": " << t.day << " " << timerTimeText(t.start) << "-"
        << timerTimeText(t.stop) << " " << t.title << " on " << (channel ? channel->rec.name() : std::string_view())
        << " (" << t.channel << ")\n";
  }
  return true;
}

}  // namespace sendora::cli
