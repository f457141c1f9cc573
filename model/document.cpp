#include "model/document.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "model/channel_line.h"
#include "model/classify.h"
#include "model/undo.h"

namespace snd {

NodePtr MakeNode(std::string text, sndChannels rec) {
  auto node = std::make_unique<Node>();
  node->Text = std::move(text);
  node->Rec = std::move(rec);
  node->Image = NodeImageOf(node->Rec);
  return node;
}

Document::Document() = default;
Document::~Document() = default;

UndoHistory& Document::enableUndo() {
  if (!m_history) m_history = std::make_unique<UndoHistory>(*this);
  return *m_history;
}

template <class C>
void Document::record(C&& change) {
  if (m_history) m_history->record(Change(std::forward<C>(change)), batch_ > 0);
}

void Document::unrecorded() {
  if (!m_history) return;
  // Also inside a step: what it recorded so far cannot be taken back
  // without this change either.
  m_history->clear();
  m_history->markUnclean();
}

bool Document::contains(const Node* node) const {
  if (!node) return false;
  const Node* top = node->Parent ? node->Parent : node;
  if (node->Parent && (node->Row >= node->Parent->Children.size() || node->Parent->Children[node->Row].get() != node))
    return false;
  if (top->Parent) return false;
  return top->Row < top_.size() && top_[top->Row].get() == top;
}

size_t Document::NodeCount() const {
  size_t n = top_.size();
  for (const auto& t : top_) n += t->Children.size();
  return n;
}

Node* Document::Last() const {
  Node* last = LastTopLevel();
  return last && last->HasChildren() ? last->LastChild() : last;
}

Node* Document::Next(const Node* node) const {
  if (!node) return nullptr;
  if (node->HasChildren()) return node->FirstChild();
  const Node* top = node;
  if (node->Parent) {
    if (node->Row + 1 < node->Parent->Children.size()) return node->Parent->Children[node->Row + 1].get();
    top = node->Parent;
  }
  return top->Row + 1 < top_.size() ? top_[top->Row + 1].get() : nullptr;
}

Node* Document::Prev(const Node* node) const {
  if (!node) return nullptr;
  if (node->Parent) return node->Row > 0 ? node->Parent->Children[node->Row - 1].get() : node->Parent;
  if (node->Row == 0) return nullptr;
  Node* before = top_[node->Row - 1].get();
  return before->HasChildren() ? before->LastChild() : before;
}

Node* Document::NextSibling(const Node* node) const {
  const NodeList& list = ChildrenOf(node->Parent);
  return node->Row + 1 < list.size() ? list[node->Row + 1].get() : nullptr;
}

Node* Document::PrevSibling(const Node* node) const {
  return node->Row > 0 ? ChildrenOf(node->Parent)[node->Row - 1].get() : nullptr;
}

void Document::FixRows(Node* parent, size_t from) {
  NodeList& list = Siblings(parent);
  for (size_t i = from; i < list.size(); ++i) list[i]->Row = i;
}

void Document::Forget(const Node& node) {
  if (moveTarget_ == &node) moveTarget_ = nullptr;
  if (currentGroup_ == &node) currentGroup_ = nullptr;
  for (const auto& child : node.Children) Forget(*child);
}

void Document::BeginBatch() {
  if (batch_++ == 0 && listener_) listener_->beginBatch();
}

void Document::EndBatch() {
  if (--batch_ == 0 && listener_) listener_->endBatch();
}

Node* Document::Insert(Node* parent, size_t row, NodePtr node) {
  assert(!parent || !parent->Parent);  // two levels only
  NodeList& list = Siblings(parent);
  if (row > list.size()) row = list.size();
  node->Parent = parent;
  Node* raw = node.get();
  if (Notify()) listener_->beginInsert(parent, row, 1);
  list.insert(list.begin() + std::ptrdiff_t(row), std::move(node));
  FixRows(parent, row);
  if (Notify()) listener_->endInsert();
  record(change::RemoveRange{parent, row, 1});
  return raw;
}

void Document::InsertMany(Node* parent, size_t row, NodeList nodes) {
  if (nodes.empty()) return;
  assert(!parent || !parent->Parent);
  NodeList& list = Siblings(parent);
  if (row > list.size()) row = list.size();
  for (auto& n : nodes) n->Parent = parent;
  if (Notify()) listener_->beginInsert(parent, row, nodes.size());
  const size_t count = nodes.size();
  list.insert(list.begin() + std::ptrdiff_t(row), std::make_move_iterator(nodes.begin()),
              std::make_move_iterator(nodes.end()));
  FixRows(parent, row);
  if (Notify()) listener_->endInsert();
  record(change::RemoveRange{parent, row, count});
}

void Document::remove(Node* parent, size_t row, size_t count) {
  NodeList& list = Siblings(parent);
  if (row >= list.size() || count == 0) return;
  if (count > list.size() - row) count = list.size() - row;
  if (Notify()) listener_->beginRemove(parent, row, count);
  auto b = list.begin() + std::ptrdiff_t(row);
  auto e = b + std::ptrdiff_t(count);
  for (auto it = b; it != e; ++it) Forget(**it);
  if (!m_history) {
    // Destroyed in place: nothing is allocated (a load out of memory
    // takes back what it added this way).
    list.erase(b, e);
    FixRows(parent, row);
    if (Notify()) listener_->endRemove();
    return;
  }
  NodeList taken(std::make_move_iterator(b), std::make_move_iterator(e));
  list.erase(b, e);
  FixRows(parent, row);
  for (auto& n : taken) n->Parent = nullptr;
  if (Notify()) listener_->endRemove();
  record(change::InsertRange{parent, row, std::move(taken)});
}

namespace {

bool Contiguous(const std::vector<size_t>& rows) { return !rows.empty() && rows.back() - rows.front() + 1 == rows.size(); }

}  // namespace

NodeList Document::takeRows(Node* parent, const std::vector<size_t>& rows) {
  NodeList& list = Siblings(parent);
  NodeList taken;
  taken.reserve(rows.size());
  size_t keep = rows.front();
  size_t next = 0;
  for (size_t i = rows.front(); i < list.size(); ++i) {
    if (next < rows.size() && rows[next] == i) {
      taken.push_back(std::move(list[i]));
      ++next;
    } else {
      if (keep != i) list[keep] = std::move(list[i]);
      ++keep;
    }
  }
  list.resize(keep);
  FixRows(parent, rows.front());
  return taken;
}

void Document::removeRows(Node* parent, std::vector<size_t> rows) {
  if (rows.empty()) return;
  assert(rows.back() < Siblings(parent).size());
  if (Contiguous(rows)) {
    remove(parent, rows.front(), rows.size());
    return;
  }
  // Reported as one batch: the removed rows are not contiguous.
  Batch batch(*this);
  NodeList taken = takeRows(parent, rows);
  for (auto& n : taken) {
    Forget(*n);
    n->Parent = nullptr;
  }
  record(change::InsertRows{parent, std::move(rows), std::move(taken)});
}

void Document::insertRows(Node* parent, std::vector<size_t> rows, NodeList nodes) {
  if (rows.empty()) return;
  assert(rows.size() == nodes.size());
  if (Contiguous(rows)) {
    InsertMany(parent, rows.front(), std::move(nodes));
    return;
  }
  Batch batch(*this);
  NodeList& list = Siblings(parent);
  const size_t total = list.size() + nodes.size();
  NodeList merged;
  merged.reserve(total);
  size_t from = 0;
  size_t next = 0;
  for (size_t pos = 0; pos < total; ++pos) {
    if (next < rows.size() && rows[next] == pos) {
      nodes[next]->Parent = parent;
      merged.push_back(std::move(nodes[next++]));
    } else {
      merged.push_back(std::move(list[from++]));
    }
  }
  list = std::move(merged);
  FixRows(parent, rows.front());
  record(change::RemoveRows{parent, std::move(rows)});
}

void Document::relocate(const std::vector<Node*>& nodes, const std::vector<Slot>& places) {
  assert(nodes.size() == places.size());
  if (nodes.empty()) return;
  if (nodes.size() == 1) {
    Move(nodes.front(), places.front().parent, places.front().row);
    return;
  }
  std::vector<Slot> old;
  old.reserve(nodes.size());
  for (Node* n : nodes) old.push_back({n->Parent, n->Row});
  // One run out of one parent into one place: heard as a removal and an
  // insertion; anything else as a batch.
  bool run = true;
  for (size_t i = 1; i < nodes.size() && run; ++i)
    run = old[i].parent == old[0].parent && old[i].row == old[0].row + i && places[i].parent == places[0].parent &&
          places[i].row == places[0].row + i;
  if (run) {
    if (old == places) return;
    Node* from = old[0].parent;
    Node* to = places[0].parent;
    NodeList& src = Siblings(from);
    if (Notify()) listener_->beginRemove(from, old[0].row, nodes.size());
    auto b = src.begin() + std::ptrdiff_t(old[0].row);
    auto e = b + std::ptrdiff_t(nodes.size());
    NodeList moved(std::make_move_iterator(b), std::make_move_iterator(e));
    src.erase(b, e);
    FixRows(from, old[0].row);
    if (Notify()) listener_->endRemove();
    NodeList& dst = Siblings(to);
    const size_t row = std::min(places[0].row, dst.size());
    for (auto& n : moved) n->Parent = to;
    if (Notify()) listener_->beginInsert(to, row, moved.size());
    dst.insert(dst.begin() + std::ptrdiff_t(row), std::make_move_iterator(moved.begin()),
               std::make_move_iterator(moved.end()));
    FixRows(to, row);
    if (Notify()) listener_->endInsert();
  } else {
    Batch batch(*this);
    // Out of every parent in one pass each, then into every parent in one
    // merge pass each.
    std::unordered_map<Node*, std::vector<size_t>> outRows;
    std::vector<Node*> outParents;
    for (const Slot& s : old) {
      auto [it, fresh] = outRows.try_emplace(s.parent);
      if (fresh) outParents.push_back(s.parent);
      it->second.push_back(s.row);
    }
    std::unordered_map<Node*, NodePtr> owned;
    owned.reserve(nodes.size());
    for (Node* p : outParents) {
      std::vector<size_t>& rows = outRows[p];
      std::sort(rows.begin(), rows.end());
      for (NodePtr& n : takeRows(p, rows)) {
        Node* raw = n.get();
        owned.emplace(raw, std::move(n));
      }
    }
    std::unordered_map<Node*, std::vector<size_t>> inIndex;  // parent -> indexes into nodes
    std::vector<Node*> inParents;
    for (size_t i = 0; i < places.size(); ++i) {
      auto [it, fresh] = inIndex.try_emplace(places[i].parent);
      if (fresh) inParents.push_back(places[i].parent);
      it->second.push_back(i);
    }
    for (Node* p : inParents) {
      const std::vector<size_t>& idx = inIndex[p];
      NodeList& list = Siblings(p);
      const size_t total = list.size() + idx.size();
      NodeList merged;
      merged.reserve(total);
      size_t from = 0;
      size_t next = 0;
      for (size_t pos = 0; pos < total; ++pos) {
        if (next < idx.size() && (places[idx[next]].row == pos || from == list.size())) {
          Node* n = nodes[idx[next++]];
          n->Parent = p;
          merged.push_back(std::move(owned[n]));
        } else {
          merged.push_back(std::move(list[from++]));
        }
      }
      list = std::move(merged);
      FixRows(p, 0);
    }
  }
  record(change::Relocate{nodes, std::move(old)});
}

NodeList Document::Take(Node* parent, size_t row, size_t count) {
  NodeList& list = Siblings(parent);
  if (row >= list.size() || count == 0) return {};
  unrecorded();
  if (count > list.size() - row) count = list.size() - row;
  if (Notify()) listener_->beginRemove(parent, row, count);
  auto b = list.begin() + std::ptrdiff_t(row);
  auto e = b + std::ptrdiff_t(count);
  NodeList taken(std::make_move_iterator(b), std::make_move_iterator(e));
  list.erase(b, e);
  FixRows(parent, row);
  for (auto& n : taken) {
    Forget(*n);
    n->Parent = nullptr;
  }
  if (Notify()) listener_->endRemove();
  return taken;
}

NodePtr Document::Take(Node* node) {
  NodeList taken = Take(node->Parent, node->Row, 1);
  return taken.empty() ? nullptr : std::move(taken.front());
}

void Document::Move(Node* node, Node* newParent, size_t row) {
  assert(!newParent || !newParent->Parent);
  Node* oldParent = node->Parent;
  const size_t oldRow = node->Row;
  NodeList& from = Siblings(oldParent);
  NodeList& to = Siblings(newParent);
  const size_t limit = (oldParent == newParent) ? to.size() - 1 : to.size();
  if (row > limit) row = limit;
  if (oldParent == newParent && row == oldRow) return;
  record(change::Relocate{{node}, {{oldParent, oldRow}}});
  const size_t destRow = (oldParent == newParent && row > oldRow) ? row + 1 : row;
  if (Notify()) listener_->beginMove(oldParent, oldRow, newParent, destRow);
  NodePtr owned = std::move(from[oldRow]);
  from.erase(from.begin() + std::ptrdiff_t(oldRow));
  owned->Parent = newParent;
  to.insert(to.begin() + std::ptrdiff_t(row), std::move(owned));
  if (oldParent == newParent) {
    FixRows(oldParent, std::min(oldRow, row));
  } else {
    FixRows(oldParent, oldRow);
    FixRows(newParent, row);
  }
  if (Notify()) listener_->endMove();
}

void Document::SetText(Node* node, std::string text) {
  if (node->Text != text) {
    record(change::SetText{node, node->Text});
    node->Text = std::move(text);
  }
  if (Notify()) listener_->nodeChanged(node);
}

void Document::SetImage(Node* node, int image) {
  if (node->Image != image) {
    record(change::SetImage{node, node->Image});
    node->Image = image;
  }
  if (Notify()) listener_->nodeChanged(node);
}

void Document::setField(Node* node, std::string sndChannels::*field, std::string value) {
  std::string& now = node->Rec.*field;
  if (now != value) {
    record(change::SetField{node, field, now});
    now = std::move(value);
  }
  if (Notify()) listener_->nodeChanged(node);
}

void Document::setPids(Node* node, std::optional<PidList> sndChannels::*field, std::optional<PidList> value) {
  std::optional<PidList>& now = node->Rec.*field;
  if (now != value) {
    record(change::SetPids{node, field, now});
    now = std::move(value);
  }
  if (Notify()) listener_->nodeChanged(node);
}

void Document::SetNodeImage(Node* node) {
  if (node) SetImage(node, NodeImageOf(node->Rec));
}

void Document::RecordChanged(Node* node) {
  unrecorded();
  if (Notify()) listener_->nodeChanged(node);
}

void Document::Clear() {
  Batch batch(*this);
  if (m_history) m_history->clear();
  top_.clear();
  currentGroup_ = nullptr;
  moveTarget_ = nullptr;
  m_lineEnd = "\n";
}

Node* Document::AddGroupLine(std::string_view line) {
  std::string text = GroupTextOf(line);
  sndChannels rec = NewGroupRecord(text);
  Node* node = Append(nullptr, MakeNode(std::move(text), std::move(rec)));
  currentGroup_ = node;
  return node;
}

Node* Document::AddChannelLine(std::string_view line) {
  NodePtr node = MakeNode(NodeTextOfChannelLine(line), ParseChannelLine(line));
  // Channels before a file's first group stay at the top level.
  Node* last = LastTopLevel();
  Node* parent = (last && last->IsGroup()) ? currentGroup_ : nullptr;
  return Append(parent, std::move(node));
}

Node* Document::InsertChannelLine(std::string_view line, Node* place, bool finish) {
  std::string_view nameField = line.substr(0, line.find(':'));
  NodePtr fresh = MakeNode(Replaced(nameField, '|', ':'), ParseChannelLine(line));
  Node* node;
  if (!place)
    node = Append(nullptr, std::move(fresh));
  else if (place->IsGroup() && !place->Parent)
    node = Append(place, std::move(fresh));
  else
    node = Insert(place->Parent, place->Row, std::move(fresh));
  if (finish) {
    Renumber();
    SetModified(true);
  }
  return node;
}

Node* Document::NewGroup(std::string_view text, Node* selected) {
  // Groups live at the top level: before a grouped channel means before its group.
  Node* before = (selected && selected->Parent) ? selected->Parent : selected;
  NodePtr fresh = MakeNode(std::string(text), NewGroupRecord(text));
  Node* node = before ? Insert(nullptr, before->Row, std::move(fresh)) : Append(nullptr, std::move(fresh));
  moveTarget_ = node;
  Renumber();
  SetModified(true);
  return node;
}

Node* Document::NewChannel(Node* place) {
  sndChannels rec = ParseChannelLine("New Channel:0:0:P:0:0:0:0:0:0:0:0:0");
  rec.IPTVParams.clear();
  rec.Source.clear();
  rec.Polarisation.clear();
  Node* parent = nullptr;
  size_t row = top_.size();
  if (place && (place->IsGroup() && !place->Parent)) {
    parent = place;
    row = place->Children.size();
    if (place->HasChildren()) rec.Source = place->FirstChild()->Rec.Source;
  } else if (place) {
    parent = place->Parent;
    row = place->Row;
    rec.Source = place->Rec.Source;
    rec.Polarisation = place->Rec.Polarisation;
  }
  Node* node = Insert(parent, row, MakeNode("New Channel", std::move(rec)));
  Renumber();
  SetModified(true);
  return node;
}

void Document::Renumber() {
  int32_t running = 0;
  bool numbered = false;  // a channel precedes the current node
  for (const auto& top : top_) {
    for (size_t i = 0, n = top->Children.size(); i <= n; ++i) {
      Node& node = (i == 0) ? *top : *top->Children[i - 1];
      if (node.IsGroup()) {
        node.Rec.Number = 0;
        if (numbered && !node.Text.empty() && node.Text[0] == '@') {
          int32_t mark = GroupNumberMark(node.Text);
          if (mark > running) running = mark - 1;
        }
      } else {
        // A mark near the top of the range must not run the numbers over.
        if (running < std::numeric_limits<int32_t>::max()) ++running;
        node.Rec.Number = running;
        numbered = true;
      }
    }
  }
  if (listener_ && batch_ == 0) listener_->renumbered();
}

NodeCounts Document::CountNodes() const {
  NodeCounts c;
  ForEach([&](const Node& n) { n.IsGroup() ? ++c.groups : ++c.channels; });
  return c;
}

Message Document::CountsText() const {
  NodeCounts c = CountNodes();
  return Message(SENDORA_TRANSLATE_NOOP("Core", "%1 Channels / %2 Groups")).arg(c.channels).arg(c.groups);
}

void Document::SetModified(bool modified) {
  if (m_history) {
    if (m_history->inStep()) return;  // the step decides when it ends
    if (modified)
      m_history->markUnclean();
    else
      m_history->markClean();
  }
  setModifiedFlag(modified);
}

void Document::setModifiedFlag(bool modified) {
  modified_ = modified;
  if (listener_) listener_->modifiedChanged(modified);
}

Node* Document::ChannelAtOrBefore(Node* node) const {
  while (node && node->IsGroup()) node = Prev(node);
  return node;
}

Node* Document::ChannelAtOrAfter(Node* node) const {
  while (node && node->IsGroup()) node = Next(node);
  return node;
}

Node* Document::NextGroupAfter(const Node* node) const {
  Node* n = Next(node);
  while (n && !n->IsGroup()) n = Next(n);
  return n;
}

}  // namespace snd
