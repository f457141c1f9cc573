// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/vdr/timer_keeper.h"

#include <utility>

#include "model/vdr/vdr_check.h"

namespace sendora {

// Holds the timers and their binding to channels, and keeps that binding in step with the
// document. The binding is worked out when binding() is asked and stored until forget() drops it.
// For a change, the begin call looks at the nodes while their rows are still valid and leaves in
// m_follows whether the binding can follow; the end call hands over the placed nodes and clears
// m_follows. A begin must therefore be followed by its own end, and whenever the watch cannot
// follow, the binding is dropped.
void TimerKeeper::setTimers(VdrTimersFile timers, std::string file) {
  m_timers = std::move(timers);
  m_file = std::move(file);
  forget();
}

const TimerBinding& TimerKeeper::binding() {
  if (!m_binding) {
    // Without timers there is nothing to bind, so the document is not read and an empty reading
    // stands in for it.
    const VdrListReading list = m_timers.timers.empty() ? VdrListReading{} : readListAsVdr(m_doc);
    m_binding = bindTimers(list, m_timers);
    m_watch = TimerChannelWatch(list, m_timers);
  }
  return *m_binding;
}

std::vector<size_t> TimerKeeper::losing(const std::unordered_set<const Node*>& leaving) {
  if (m_timers.timers.empty()) return {};
  // The binding kept up to date answers without reading the list again.
  std::optional<std::vector<size_t>> known = m_watch.losing(binding(), leaving);
  return known ? std::move(*known) : timersLosingChannel(m_doc, m_timers, leaving);
}

void TimerKeeper::forget() {
  m_binding.reset();
  m_watch = {};
  m_follows = false;
}

std::vector<const Node*> TimerKeeper::rows(const Node* parent, size_t first, size_t count) const {
  std::vector<const Node*> nodes;
  const NodeList& siblings = parent ? parent->children() : m_doc.topLevel();
  // Rows past the last sibling are left out, so a range that is too long gives fewer nodes.
  for (size_t row = first; row < first + count && row < siblings.size(); ++row) nodes.push_back(siblings[row].get());
  return nodes;
}

void TimerKeeper::leaving(const std::vector<const Node*>& nodes) {
  m_follows = m_binding && (m_timers.timers.empty() || m_watch.leaving(*m_binding, nodes));
  if (!m_follows) forget();
}

void TimerKeeper::placed(const std::vector<const Node*>& nodes) {
  if (!m_follows || !m_binding || (!m_timers.timers.empty() && !m_watch.placed(*m_binding, nodes))) forget();
  m_follows = false;
}

void TimerKeeper::beginInsert(Node* parent, size_t first, size_t count) {
  // Nothing leaves on an insertion, so an existing binding can follow; the new nodes are looked up
  // by these rows in endInsert.
  m_follows = bool(m_binding);
  m_parent = parent;
  m_first = first;
  m_count = count;
}

void TimerKeeper::endInsert() { placed(rows(m_parent, m_first, m_count)); }

void TimerKeeper::beginRemove(Node* parent, size_t first, size_t count) { leaving(rows(parent, first, count)); }

void TimerKeeper::endRemove() { placed({}); }

void TimerKeeper::beginMove(Node* from, size_t row, Node* /*to*/, size_t /*destRow*/) {
  m_moving = rows(from, row, 1);
  leaving(m_moving);
}

void TimerKeeper::endMove() { placed(std::exchange(m_moving, {})); }

void TimerKeeper::nodeChanged(Node* node) {
  if (!m_binding || m_timers.timers.empty()) return;
  // An edit of a channel moves only the timers of its ID, old and new.
  if (!m_watch.update(*m_binding, *node)) forget();
}

}  // namespace sendora
