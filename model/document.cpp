// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "model/raw_line.h"
#include "model/channel_line.h"
#include "model/classify.h"
#include "model/undo.h"

namespace sendora {

// Holds the channel list as a tree of two levels and changes it through a few primitives. Around
// altering a sibling list, these tell the listener, refresh the stored rows with fixRows and hand
// the history the change that leads back; an open batch mutes the single notices. Lines read from
// a file are appended, with the current group choosing their parent, while commands such as
// newGroup insert beside a given node, then renumber and set the modified flag. The lists own
// their nodes, so forget clears the document's own pointers to a node before it leaves the tree.
const NodeList Node::kNoChildren;

NodePtr makeNode(std::string text, ChannelRecord rec) {
  auto node = std::make_unique<Node>();
  node->text = std::move(text);
  node->rec = std::move(rec);
  // Reads node->rec, as the parameter rec has been moved from by now.
  node->image = nodeImageOf(node->rec);
  return node;
}

Document::Document() = default;
Document::~Document() = default;

// Until the first call there is no history: record and unrecorded do nothing, and modified()
// answers from m_modified.
UndoHistory& Document::enableUndo() {
  if (!m_history) m_history = std::make_unique<UndoHistory>(*this);
  return *m_history;
}

// Callers build the change before this check, so its cost arises even without a history. Where
// that matters, as in remove, the caller tests m_history itself.
template <class C>
void Document::record(C&& change) {
  if (m_history) m_history->record(Change(std::forward<C>(change)), m_batch > 0);
}

void Document::unrecorded() {
  if (!m_history) return;
  // Also inside a step: what it recorded so far cannot be taken back
  // without this change either.
  m_history->clear();
  // No step leads back to the saved state any more, so modified() has to report the list as
  // changed.
  m_history->markUnclean();
}

// Trusts neither parent nor row but looks whether that place really holds this very node. A
// removed node keeps its old row with a null parent, so the pointer comparison is what tells it
// from the node now standing there.
bool Document::contains(const Node* node) const {
  if (!node) return false;
  const Node* top = node->parent ? node->parent : node;
  if (node->parent && (node->row >= node->parent->children().size() || node->parent->children()[node->row].get() != node))
    return false;
  // A parent must itself stand at the top level, since the tree has two levels.
  if (top->parent) return false;
  return top->row < m_top.size() && m_top[top->row].get() == top;
}

size_t Document::nodeCount() const {
  size_t n = m_top.size();
  for (const auto& t : m_top) n += t->children().size();
  return n;
}

// In absolute order a group's children follow it, so the last node is the last child of a closing
// group, or that group itself when it is empty.
Node* Document::last() const {
  Node* last = lastTopLevel();
  return last && last->hasChildren() ? last->lastChild() : last;
}

Node* Document::next(const Node* node) const {
  if (!node) return nullptr;
  if (node->hasChildren()) return node->firstChild();
  const Node* top = node;
  if (node->parent) {
    if (node->row + 1 < node->parent->children().size()) return node->parent->children()[node->row + 1].get();
    // The last child of a group is followed by whatever comes after the group.
    top = node->parent;
  }
  return top->row + 1 < m_top.size() ? m_top[top->row + 1].get() : nullptr;
}

Node* Document::prev(const Node* node) const {
  if (!node) return nullptr;
  // The first child is preceded by its own group, the reverse of next going from a group to its
  // first child.
  if (node->parent) return node->row > 0 ? node->parent->children()[node->row - 1].get() : node->parent;
  if (node->row == 0) return nullptr;
  Node* before = m_top[node->row - 1].get();
  return before->hasChildren() ? before->lastChild() : before;
}

Node* Document::nextSibling(const Node* node) const {
  const NodeList& list = childrenOf(node->parent);
  return node->row + 1 < list.size() ? list[node->row + 1].get() : nullptr;
}

Node* Document::prevSibling(const Node* node) const {
  return node->row > 0 ? childrenOf(node->parent)[node->row - 1].get() : nullptr;
}

// Rows before from are still right, so callers pass the first place they altered. Every primitive
// that shifts siblings has to end here, as next, prev, contains and the removal by node rely on
// row.
void Document::fixRows(Node* parent, size_t from) {
  NodeList& list = siblings(parent);
  for (size_t i = from; i < list.size(); ++i) list[i]->row = i;
}

// Goes down to the children too: when a group leaves, a pointer to one of its channels would be
// left dangling just the same.
void Document::forget(const Node& node) {
  if (m_moveTarget == &node) m_moveTarget = nullptr;
  if (m_currentGroup == &node) m_currentGroup = nullptr;
  for (const auto& child : node.children()) forget(*child);
}

void Document::beginBatch() {
  // Batches nest by counting, and the listener hears only the outermost begin and end. The count
  // also runs without a listener, because record passes it on.
  if (m_batch++ == 0 && m_listener) m_listener->beginBatch();
}

void Document::endBatch() {
  if (--m_batch == 0 && m_listener) m_listener->endBatch();
}

Node* Document::insert(Node* parent, size_t row, NodePtr node) {
  assert(!parent || !parent->parent);  // two levels only
  NodeList& list = siblings(parent);
  // A row past the end means append.
  if (row > list.size()) row = list.size();
  node->parent = parent;
  Node* raw = node.get();
  // The listener hears the begin while the list is still unaltered and the end once the rows are
  // right again, so it can read a consistent tree at both moments.
  if (notify()) m_listener->beginInsert(parent, row, 1);
  list.insert(list.begin() + std::ptrdiff_t(row), std::move(node));
  fixRows(parent, row);
  if (notify()) m_listener->endInsert();
  // What is recorded is the opposite change: an insertion is taken back by removing the same
  // range.
  record(change::RemoveRange{parent, row, 1});
  return raw;
}

void Document::insertMany(Node* parent, size_t row, NodeList nodes) {
  if (nodes.empty()) return;
  assert(!parent || !parent->parent);
  NodeList& list = siblings(parent);
  if (row > list.size()) row = list.size();
  for (auto& n : nodes) n->parent = parent;
  if (notify()) m_listener->beginInsert(parent, row, nodes.size());
  // Taken before the nodes are moved out; the way back needs the number.
  const size_t count = nodes.size();
  list.insert(list.begin() + std::ptrdiff_t(row), std::make_move_iterator(nodes.begin()),
              std::make_move_iterator(nodes.end()));
  fixRows(parent, row);
  if (notify()) m_listener->endInsert();
  record(change::RemoveRange{parent, row, count});
}

void Document::remove(Node* parent, size_t row, size_t count) {
  NodeList& list = siblings(parent);
  if (row >= list.size() || count == 0) return;
  // Compares against what is left after row, so a huge count cannot overflow a sum. With 5
  // siblings, row 3 and count 4, two nodes go.
  if (count > list.size() - row) count = list.size() - row;
  if (notify()) m_listener->beginRemove(parent, row, count);
  auto b = list.begin() + std::ptrdiff_t(row);
  auto e = b + std::ptrdiff_t(count);
  // Has to come before the erase, which destroys the nodes when there is no history.
  for (auto it = b; it != e; ++it) forget(**it);
  if (!m_history) {
    // Destroyed in place: nothing is allocated (a load out of memory
    // takes back what it added this way).
    list.erase(b, e);
    fixRows(parent, row);
    if (notify()) m_listener->endRemove();
    return;
  }
  // With a history the nodes live on inside the recorded change, so that taking it back brings in
  // the same objects and pointers held by older steps still fit.
  NodeList taken(std::make_move_iterator(b), std::make_move_iterator(e));
  list.erase(b, e);
  fixRows(parent, row);
  for (auto& n : taken) n->parent = nullptr;
  if (notify()) m_listener->endRemove();
  record(change::InsertRange{parent, row, std::move(taken)});
}

namespace {

// Holds for ascending rows without duplicates only: 3, 4, 5 gives 5 - 3 + 1 = 3, the size, while
// 3, 5 gives 3 against a size of 2.
bool contiguous(const std::vector<size_t>& rows) { return !rows.empty() && rows.back() - rows.front() + 1 == rows.size(); }

}  // namespace

// Takes the nodes out and closes the gaps in one pass. Rows must be ascending, distinct, in range
// and not empty. Rows 1 and 3 of A B C D E: B and D are taken, C moves to 1 and E to 2, and the
// list is cut to 3. The nodes returned still carry their old parent, and nobody is notified, so
// callers see to both.
NodeList Document::takeRows(Node* parent, const std::vector<size_t>& rows) {
  NodeList& list = siblings(parent);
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
  // The tail holds only moved-out null pointers by now.
  list.resize(keep);
  fixRows(parent, rows.front());
  return taken;
}

void Document::removeRows(Node* parent, std::vector<size_t> rows) {
  if (rows.empty()) return;
  // Checking the last row is enough, as the rows ascend.
  assert(rows.back() < siblings(parent).size());
  // A single range goes through remove, so the listener hears exact rows instead of a full
  // refresh.
  if (contiguous(rows)) {
    remove(parent, rows.front(), rows.size());
    return;
  }
  // Reported as one batch: the removed rows are not contiguous.
  Batch batch(*this);
  NodeList taken = takeRows(parent, rows);
  for (auto& n : taken) {
    forget(*n);
    n->parent = nullptr;
  }
  record(change::InsertRows{parent, std::move(rows), std::move(taken)});
}

// The counterpart of removeRows. The rows are those of the finished list: B and D at rows 1 and 3
// put into A C E give A B C D E. Each row has to be below the combined size, or the merge would
// read past the old list.
void Document::insertRows(Node* parent, std::vector<size_t> rows, NodeList nodes) {
  if (rows.empty()) return;
  assert(rows.size() == nodes.size());
  if (contiguous(rows)) {
    insertMany(parent, rows.front(), std::move(nodes));
    return;
  }
  Batch batch(*this);
  NodeList& list = siblings(parent);
  const size_t total = list.size() + nodes.size();
  NodeList merged;
  merged.reserve(total);
  size_t from = 0;
  size_t next = 0;
  for (size_t pos = 0; pos < total; ++pos) {
    if (next < rows.size() && rows[next] == pos) {
      // Set before the pointer is moved into merged, after which nodes[next] is null.
      nodes[next]->parent = parent;
      merged.push_back(std::move(nodes[next++]));
    } else {
      merged.push_back(std::move(list[from++]));
    }
  }
  list = std::move(merged);
  fixRows(parent, rows.front());
  record(change::RemoveRows{parent, std::move(rows)});
}

void Document::relocate(const std::vector<Node*>& nodes, const std::vector<Slot>& places) {
  assert(nodes.size() == places.size());
  if (nodes.empty()) return;
  // A single node goes through move, which notifies and records by itself.
  if (nodes.size() == 1) {
    move(nodes.front(), places.front().parent, places.front().row);
    return;
  }
  // The slots are noted before anything moves, because fixRows overwrites the rows on the way.
  std::vector<Slot> old;
  old.reserve(nodes.size());
  for (Node* n : nodes) old.push_back({n->parent, n->row});
  // One run out of one parent into one place: heard as a removal and an
  // insertion; anything else as a batch.
  bool run = true;
  for (size_t i = 1; i < nodes.size() && run; ++i)
    run = old[i].parent == old[0].parent && old[i].row == old[0].row + i && places[i].parent == places[0].parent &&
          places[i].row == places[0].row + i;
  if (run) {
    // Everything is in place already: no notice and no step that would do nothing.
    if (old == places) return;
    Node* from = old[0].parent;
    Node* to = places[0].parent;
    NodeList& src = siblings(from);
    // The nodes stay in the tree in the end, so forget is not called and a moved group remains the
    // move target or current group.
    if (notify()) m_listener->beginRemove(from, old[0].row, nodes.size());
    auto b = src.begin() + std::ptrdiff_t(old[0].row);
    auto e = b + std::ptrdiff_t(nodes.size());
    NodeList moved(std::make_move_iterator(b), std::make_move_iterator(e));
    src.erase(b, e);
    fixRows(from, old[0].row);
    if (notify()) m_listener->endRemove();
    NodeList& dst = siblings(to);
    // Counted after the removal, since places holds final rows; this matters when both parents are
    // the same.
    const size_t row = std::min(places[0].row, dst.size());
    for (auto& n : moved) n->parent = to;
    if (notify()) m_listener->beginInsert(to, row, moved.size());
    dst.insert(dst.begin() + std::ptrdiff_t(row), std::make_move_iterator(moved.begin()),
               std::make_move_iterator(moved.end()));
    fixRows(to, row);
    if (notify()) m_listener->endInsert();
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
    // Ownership waits here between the two passes, found again by node address, because takeRows
    // yields the nodes by parent and row rather than in the caller's order.
    std::unordered_map<Node*, NodePtr> owned;
    owned.reserve(nodes.size());
    for (Node* p : outParents) {
      std::vector<size_t>& rows = outRows[p];
      // takeRows needs ascending rows.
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
      NodeList& list = siblings(p);
      const size_t total = list.size() + idx.size();
      NodeList merged;
      merged.reserve(total);
      size_t from = 0;
      size_t next = 0;
      for (size_t pos = 0; pos < total; ++pos) {
        // When the old siblings run out, the remaining nodes follow even if their rows lie further
        // on. With old siblings X Y and new rows 1 and 9, the result is X, first, Y, second.
        if (next < idx.size() && (places[idx[next]].row == pos || from == list.size())) {
          Node* n = nodes[idx[next++]];
          n->parent = p;
          merged.push_back(std::move(owned[n]));
        } else {
          merged.push_back(std::move(list[from++]));
        }
      }
      list = std::move(merged);
      // Rows from 0 on, as this pass rebuilds the whole list.
      fixRows(p, 0);
    }
  }
  // The old slots go with the nodes in the same order, which is all that is needed to send them
  // back.
  record(change::Relocate{nodes, std::move(old)});
}

NodeList Document::take(Node* parent, size_t row, size_t count) {
  NodeList& list = siblings(parent);
  if (row >= list.size() || count == 0) return {};
  // Placed after the range check, so that a call that takes nothing leaves the history alone.
  unrecorded();
  if (count > list.size() - row) count = list.size() - row;
  if (notify()) m_listener->beginRemove(parent, row, count);
  auto b = list.begin() + std::ptrdiff_t(row);
  auto e = b + std::ptrdiff_t(count);
  NodeList taken(std::make_move_iterator(b), std::make_move_iterator(e));
  list.erase(b, e);
  fixRows(parent, row);
  for (auto& n : taken) {
    forget(*n);
    n->parent = nullptr;
  }
  if (notify()) m_listener->endRemove();
  return taken;
}

// Relies on the node's own parent and row, so the node must be in the tree.
NodePtr Document::take(Node* node) {
  NodeList taken = take(node->parent, node->row, 1);
  return taken.empty() ? nullptr : std::move(taken.front());
}

void Document::move(Node* node, Node* newParent, size_t row) {
  assert(!newParent || !newParent->parent);
  Node* oldParent = node->parent;
  const size_t oldRow = node->row;
  NodeList& from = siblings(oldParent);
  NodeList& to = siblings(newParent);
  // The row counts after the node is out, so under the same parent the last one is size - 1.
  const size_t limit = (oldParent == newParent) ? to.size() - 1 : to.size();
  if (row > limit) row = limit;
  if (oldParent == newParent && row == oldRow) return;
  record(change::Relocate{{node}, {{oldParent, oldRow}}});
  // The listener wants the destination as it is before the removal. Moving row 1 to 3 under one
  // parent reports 4, while moving 3 to 1 reports 1; the insertion below uses the plain row, as
  // the erase has happened by then.
  const size_t destRow = (oldParent == newParent && row > oldRow) ? row + 1 : row;
  if (notify()) m_listener->beginMove(oldParent, oldRow, newParent, destRow);
  NodePtr owned = std::move(from[oldRow]);
  from.erase(from.begin() + std::ptrdiff_t(oldRow));
  owned->parent = newParent;
  to.insert(to.begin() + std::ptrdiff_t(row), std::move(owned));
  if (oldParent == newParent) {
    // Only the rows between the two places shifted, so the lower of them is where to start.
    fixRows(oldParent, std::min(oldRow, row));
  } else {
    fixRows(oldParent, oldRow);
    fixRows(newParent, row);
  }
  if (notify()) m_listener->endMove();
}

void Document::setText(Node* node, std::string text) {
  // Set even when the text is equal; it only asks the writer for a check. The listener is told in
  // that case too.
  node->touched = true;
  if (node->text != text) {
    record(change::SetText{node, node->text});
    node->text = std::move(text);
  }
  if (notify()) m_listener->nodeChanged(node);
}

// Leaves touched alone, which speaks of the text and the record, not of the icon.
void Document::setImage(Node* node, int image) {
  if (node->image != image) {
    record(change::SetImage{node, node->image});
    node->image = image;
  }
  if (notify()) m_listener->nodeChanged(node);
}

// Parses the kept line into a separate record and carries over just the fields that differ, each
// recorded with its old value, so undoing the edit also brings back the record as it was read.
// Other records return at once, which makes the call cheap before every edit.
void Document::expandKeptLine(Node* node) {
  if (!isPristineShortLine(node->rec)) return;
  ChannelRecord fields = parseChannelFields(node->rec.verbatim());
  static constexpr Field kTexts[] = {
      Field::Name,         Field::ShortName,  Field::Provider,
      Field::Source,       Field::Frequency,  Field::Polarisation,
      Field::SymbolRate,   Field::Vpid,       Field::Pcr,
      Field::Tpid,         Field::Caid,       Field::Sid,
      Field::Nid,          Field::Tid,        Field::Rid,
      Field::Alpha,        Field::CodeRateHp, Field::CodeRateLp,
      Field::Guard,        Field::Modulation, Field::Priority,
      Field::Hierarchy,    Field::Bandwidth,  Field::Inversion,
      Field::RollOff,      Field::Transmission, Field::System,
      Field::Pilot,        Field::T2SystemId, Field::Siso,
      Field::OtherParams,  Field::IptvParams, Field::MoreFields};
  for (Field field : kTexts) {
    const std::string_view now = node->rec.field(field);
    if (now == fields.field(field)) continue;
    // Copied into a string first: now is a view into the record that the next line changes.
    record(change::SetField{node, field, std::string(now)});
    node->rec.setField(field, fields.field(field));
  }
  for (PidKind kind : {PidKind::Audio, PidKind::Dolby}) {
    const PidEntries now = node->rec.pids(kind);
    if (now == fields.pids(kind)) continue;
    record(change::SetPids{node, kind, now ? std::optional<PidList>(now->toList()) : std::nullopt});
    node->rec.setPids(kind, fields.pids(kind));
  }
  setNodeImage(node);  // the kind now follows from the fields
  setText(node, std::string(node->rec.name()));  // no longer the line as read
}

void Document::setField(Node* node, Field field, std::string value) {
  node->touched = true;
  // Writing the kept line itself needs no parsed fields; an edit of another field would otherwise
  // start from a record lacking the rest of the line.
  if (field != Field::Verbatim) expandKeptLine(node);
  // Read after the expansion, which may just have filled this field. The display text and the icon
  // do not follow the new value here; callers set them with setText and setNodeImage.
  const std::string_view now = node->rec.field(field);
  if (now != value) {
    record(change::SetField{node, field, std::string(now)});
    node->rec.setField(field, value);
  }
  if (notify()) m_listener->nodeChanged(node);
}

void Document::setPids(Node* node, PidKind kind, std::optional<PidList> value) {
  node->touched = true;
  expandKeptLine(node);
  const PidEntries now = node->rec.pids(kind);
  // An absent list and an empty one count as different: changing from none to an empty list is
  // recorded, from none to none is not.
  const bool same = now ? value && std::equal(now->begin(), now->end(), value->begin(), value->end()) : !value;
  if (!same) {
    record(change::SetPids{node, kind, now ? std::optional<PidList>(now->toList()) : std::nullopt});
    node->rec.setPids(kind, value);
  }
  if (notify()) m_listener->nodeChanged(node);
}

void Document::setNodeImage(Node* node) {
  if (node) setImage(node, nodeImageOf(node->rec));
}

void Document::recordChanged(Node* node) {
  node->touched = true;
  unrecorded();
  if (notify()) m_listener->nodeChanged(node);
}

void Document::clear() {
  Batch batch(*this);
  // The history goes before the nodes, and the kept texts last, since nodes in either place may
  // still hold views into them.
  if (m_history) m_history->clear();
  m_top.clear();
  m_currentGroup = nullptr;
  m_moveTarget = nullptr;
  m_lineEnd = "\n";
  m_blankTail.clear();
  m_finalLineEnd = true;
  m_kept.clear();
}

std::string_view Document::keepText(std::string text) {
  // The string sits in its own heap object, so the view stays valid when m_kept grows. Strings
  // stored directly in the vector could move, and short ones carry their characters with them.
  auto kept = std::make_shared<const std::string>(std::move(text));
  const std::string_view view = *kept;
  m_kept.push_back(std::move(kept));
  return view;
}

std::string_view Document::keepText(std::shared_ptr<const void> owner, std::string_view text) {
  m_kept.push_back(std::move(owner));
  return text;
}

Node* Document::addGroupLine(std::string_view line) {
  std::string text = groupTextOf(line);
  // Made before text is moved into the node in the next statement.
  ChannelRecord rec = newGroupRecord(text);
  Node* node = append(nullptr, makeNode(std::move(text), std::move(rec)));
  m_currentGroup = node;
  return node;
}

Node* Document::addChannelLine(std::string_view line) { return addChannelNode(channelNodeOf(line)); }

NodePtr Document::channelNodeOf(std::string_view line) {
  auto node = std::make_unique<Node>();
  parseChannelLineInto(line, node->rec);
  // The display name the reader took from the name field; a line kept as
  // it was read (VDR refuses it) shows as the line itself.
  if (node->rec.onlyVerbatim())
    node->text = std::string(line);
  else
    node->text = node->rec.name();
  node->image = nodeImageOf(node->rec);
  return node;
}

// The current group counts only while the last top-level node is a group. If it was reset or
// removed, the channel goes to the top level.
Node* Document::parentOfNextChannel() const {
  // Channels before a file's first group stay at the top level.
  const Node* last = lastTopLevel();
  return (last && last->isGroup()) ? m_currentGroup : nullptr;
}

Node* Document::addChannelNode(NodePtr node) { return append(parentOfNextChannel(), std::move(node)); }

void Document::addChannelNodes(NodeList nodes) {
  if (nodes.empty()) return;
  Node* parent = parentOfNextChannel();
  // One parent serves for all, as adding channels does not change where the next one goes.
  insertMany(parent, siblings(parent).size(), std::move(nodes));
}

Node* Document::insertChannelLine(std::string_view line, Node* place, bool finish) {
  // One step when no command opened one around it.
  UndoStep step(*this, Message(SENDORA_TRANSLATE_NOOP("Core", "New Channel")));
  std::string_view nameField = RawLine(line).field(LineField::Name);
  // A name in the file cannot contain the field separator ':' and has '|' in its place, so the
  // display text turns it back.
  NodePtr fresh = makeNode(replaced(nameField, '|', ':'), parseChannelLine(line));
  Node* node;
  if (!place)
    node = append(nullptr, std::move(fresh));
  else if (place->isGroup() && !place->parent)
    node = append(place, std::move(fresh));
  else
    node = insert(place->parent, place->row, std::move(fresh));
  // Without finish the caller can insert several lines and renumber once at the end.
  if (finish) {
    renumber();
    setModified(true);
  }
  return node;
}

Node* Document::newGroup(std::string_view text, Node* selected) {
  UndoStep step(*this, Message(SENDORA_TRANSLATE_NOOP("Core", "New Group")));
  // Groups live at the top level: before a grouped channel means before its group.
  Node* before = (selected && selected->parent) ? selected->parent : selected;
  NodePtr fresh = makeNode(std::string(text), newGroupRecord(text));
  Node* node = before ? insert(nullptr, before->row, std::move(fresh)) : append(nullptr, std::move(fresh));
  m_moveTarget = node;
  renumber();
  setModified(true);
  return node;
}

Node* Document::newChannel(Node* place) {
  UndoStep step(*this, Message(SENDORA_TRANSLATE_NOOP("Core", "New Channel")));
  // A new channel has SID 0, a line VDR refuses: its fields, not a kept line.
  ChannelRecord rec = parseChannelFields("New Channel:0:0:P:0:0:0:0:0:0:0:0:0");
  // The zeros and P in the line above only satisfy the parser; these fields start out empty.
  rec.setIptvParams({});
  rec.setSource({});
  rec.setPolarisation({});
  Node* parent = nullptr;
  size_t row = m_top.size();
  if (place && (place->isGroup() && !place->parent)) {
    parent = place;
    row = place->children().size();
    // In a group the source comes from its first channel, and the polarisation stays empty. Beside
    // a channel, both come from that channel.
    if (place->hasChildren()) rec.setSource(place->firstChild()->rec.source());
  } else if (place) {
    parent = place->parent;
    row = place->row;
    rec.setSource(place->rec.source());
    rec.setPolarisation(place->rec.polarisation());
  }
  Node* node = insert(parent, row, makeNode("New Channel", std::move(rec)));
  renumber();
  setModified(true);
  return node;
}

// Walks in absolute order, with i == 0 standing for the top-level node and i - 1 for its child.
// Numbers derive from the order, so they are neither recorded nor marked as touched.
void Document::renumber() {
  int32_t running = 0;
  bool numbered = false;  // a channel precedes the current node
  for (const auto& top : m_top) {
    for (size_t i = 0, n = top->children().size(); i <= n; ++i) {
      Node& node = (i == 0) ? *top : *top->children()[i - 1];
      if (node.isGroup()) {
        node.rec.number = 0;
        if (numbered && !node.text.empty() && node.text[0] == '@') {
          int32_t mark = groupNumberMark(node.text);
          // One less, because the next channel adds one: after channel 5, a mark of 100 sets
          // running to 99 and the next channel gets 100. Marks not above running are ignored, so
          // numbers never go back.
          if (mark > running) running = mark - 1;
        }
      } else {
        // A mark near the top of the range must not run the numbers over.
        if (running < std::numeric_limits<int32_t>::max()) ++running;
        node.rec.number = running;
        numbered = true;
      }
    }
  }
  if (m_listener && m_batch == 0) m_listener->renumbered();
}

NodeCounts Document::countNodes() const {
  NodeCounts c;
  // Groups are tested first, so each node lands in exactly one of the three counts.
  forEach([&](const Node& n) { n.isGroup() ? ++c.groups : n.rec.onlyVerbatim() ? ++c.refused : ++c.channels; });
  return c;
}

Message Document::countsText() const {
  NodeCounts c = countNodes();
  if (c.refused)
    return Message(SENDORA_TRANSLATE_NOOP("Core", "%1 Channels / %2 Groups / %3 lines VDR refuses"))
        .arg(c.channels)
        .arg(c.groups)
        .arg(c.refused);
  return Message(SENDORA_TRANSLATE_NOOP("Core", "%1 Channels / %2 Groups")).arg(c.channels).arg(c.groups);
}

void Document::setModified(bool modified) {
  if (m_history) {
    // Inside a step the call has no effect, which is why commands such as newGroup can call it
    // regardless; it does its work for documents without a history.
    if (m_history->inStep()) return;  // the step decides when it ends
    if (modified)
      m_history->markUnclean();
    else
      m_history->markClean();
  } else {
    m_modified = modified;
  }
  modifiedChanged();
}

bool Document::modified() const { return m_history ? !m_history->isClean() : m_modified; }

void Document::modifiedChanged() {
  if (m_listener) m_listener->modifiedChanged(modified());
}

// A channel is returned as it is; from a group the search goes backwards and may end in null. A
// null node gives null.
Node* Document::channelAtOrBefore(Node* node) const {
  while (node && node->isGroup()) node = prev(node);
  return node;
}

Node* Document::channelAtOrAfter(Node* node) const {
  while (node && node->isGroup()) node = next(node);
  return node;
}

// Starts behind node, so a group passed in is not its own answer.
Node* Document::nextGroupAfter(const Node* node) const {
  Node* n = next(node);
  while (n && !n->isGroup()) n = next(n);
  return n;
}

}  // namespace sendora
