// SPDX-License-Identifier: GPL-2.0-or-later
// VDR's timers of the open list and which channel each of them gets: a
// listener of the document that keeps the binding up to date while nodes
// change, come, go or move (model/vdr/vdr_timers.h), forgets it when it cannot
// (a batch, a change it cannot follow), and works it out again only when
// asked.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/document/document.h"
#include "model/vdr/vdr_timers.h"

namespace sendora {

class TimerKeeper : public DocumentListener {
 public:
  explicit TimerKeeper(const Document& doc) : m_doc(doc) {}

  // The timers of the list and the file they were read from (empty: none).
  void setTimers(VdrTimersFile timers, std::string file);
  const VdrTimersFile& timers() const { return m_timers; }
  const std::string& file() const { return m_file; }

  // Which channel each timer gets in the list now.
  const TimerBinding& binding();
  // The timers (in order) that lose their channel when the nodes of leaving
  // go (a group takes its channels with it).
  std::vector<size_t> losing(const std::unordered_set<const Node*>& leaving);
  void forget();

  void beginInsert(Node* parent, size_t first, size_t count) override;
  void endInsert() override;
  void beginRemove(Node* parent, size_t first, size_t count) override;
  void endRemove() override;
  void beginMove(Node* from, size_t row, Node* to, size_t destRow) override;
  void endMove() override;
  void nodeChanged(Node* node) override;
  void beginBatch() override { forget(); }
  void endBatch() override { forget(); }

 private:
  // The nodes at rows [first, first + count) of parent.
  std::vector<const Node*> rows(const Node* parent, size_t first, size_t count) const;
  void leaving(const std::vector<const Node*>& nodes);
  void placed(const std::vector<const Node*>& nodes);

  const Document& m_doc;
  VdrTimersFile m_timers;
  std::string m_file;
  std::optional<TimerBinding> m_binding;  // none: to be worked out when asked
  TimerChannelWatch m_watch;
  bool m_follows = false;  // the binding follows the change under way
  // The rows of the insertion under way, and the node being moved.
  const Node* m_parent = nullptr;
  size_t m_first = 0;
  size_t m_count = 0;
  std::vector<const Node*> m_moving;
};

}  // namespace sendora
