// The open channel list: a two-level tree of groups and channels.
//
// Top-level nodes are groups and the channels before a file's first group;
// channels of a group are its children. Nothing is ever deeper. Absolute
// order (a node, then its children, then the next top-level node) is the
// order of saving, numbering and searching.
//
// Every change goes through a few primitives (insert, remove, move, set a
// text, an icon or a record's field); an optional listener hears each of
// them and the start and end of a batch, which is how a view stays in step,
// and an optional history (model/undo.h) records the way back of each.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/message.h"
#include "model/record.h"

namespace snd {

struct Node;
class UndoHistory;
using NodePtr = std::unique_ptr<Node>;
using NodeList = std::vector<NodePtr>;

struct Node {
  std::string Text;  // group text (with any "@n" mark) or the channel's display name
  int Image = -1;    // NodeImage index
  sndChannels Rec;
  Node* Parent = nullptr;  // none at the top level
  NodeList Children;       // only groups have children
  size_t Row = 0;          // position among its siblings, kept by Document

  bool IsGroup() const { return Rec.IsGroup; }
  bool HasChildren() const { return !Children.empty(); }
  Node* FirstChild() const { return Children.empty() ? nullptr : Children.front().get(); }
  Node* LastChild() const { return Children.empty() ? nullptr : Children.back().get(); }
};

// A new node with its icon set from the record.
NodePtr MakeNode(std::string text, sndChannels rec);

// Hears every primitive change. The begin/end pairs bracket the change the
// way Qt's item models expect (rows are positions among the parent's
// children; a null parent is the top level). Inside a batch only
// beginBatch/endBatch are heard: whatever changed, the view must refresh.
class DocumentListener {
 public:
  virtual ~DocumentListener() = default;
  virtual void beginInsert(Node* /*parent*/, size_t /*first*/, size_t /*count*/) {}
  virtual void endInsert() {}
  virtual void beginRemove(Node* /*parent*/, size_t /*first*/, size_t /*count*/) {}
  virtual void endRemove() {}
  // destRow is the row in the destination before the node is taken out (Qt's beginMoveRows).
  virtual void beginMove(Node* /*from*/, size_t /*row*/, Node* /*to*/, size_t /*destRow*/) {}
  virtual void endMove() {}
  virtual void nodeChanged(Node* /*node*/) {}  // text, icon or record
  virtual void beginBatch() {}
  virtual void endBatch() {}
  virtual void renumbered() {}  // numbers and counts text changed
  virtual void modifiedChanged(bool /*modified*/) {}
};

struct NodeCounts {
  size_t channels = 0;
  size_t groups = 0;
};

class Document {
 public:
  Document();
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document();

  // Starts keeping an undo history (once; later calls give the same one).
  UndoHistory& enableUndo();
  UndoHistory* history() const { return m_history.get(); }

  void SetListener(DocumentListener* listener) { listener_ = listener; }
  DocumentListener* Listener() const { return listener_; }

  // --- structure ---
  const NodeList& TopLevel() const { return top_; }
  const NodeList& ChildrenOf(const Node* parent) const { return parent ? parent->Children : top_; }
  bool Empty() const { return top_.empty(); }
  size_t NodeCount() const;
  Node* First() const { return top_.empty() ? nullptr : top_.front().get(); }
  Node* LastTopLevel() const { return top_.empty() ? nullptr : top_.back().get(); }
  Node* Last() const;                       // last node in absolute order
  Node* Next(const Node* node) const;  // absolute order; none after the last
  Node* Prev(const Node* node) const;
  Node* NextSibling(const Node* node) const;
  Node* PrevSibling(const Node* node) const;
  // Calls fn(Node&) for every node in absolute order.
  template <class Fn>
  void ForEach(Fn&& fn) const {
    for (const auto& top : top_) {
      fn(*top);
      for (const auto& child : top->Children) fn(*child);
    }
  }

  // --- primitives ---
  // Nodes that leave the tree go to the undo history while a step records,
  // else they are destroyed. References to them (MoveTarget, the current
  // group) are cleared.
  Node* Insert(Node* parent, size_t row, NodePtr node);
  void InsertMany(Node* parent, size_t row, NodeList nodes);
  Node* Append(Node* parent, NodePtr node) { return Insert(parent, ChildrenOf(parent).size(), std::move(node)); }
  void remove(Node* parent, size_t row, size_t count);
  void remove(Node* node) { remove(node->Parent, node->Row, 1); }
  // Removes the children of parent at rows (ascending) in one pass.
  void removeRows(Node* parent, std::vector<size_t> rows);
  // Puts nodes in at their final rows (ascending) in one pass.
  void insertRows(Node* parent, std::vector<size_t> rows, NodeList nodes);
  // Removes every child of parent for which pred(const Node&) holds, in one
  // pass. Returns how many went.
  template <class Pred>
  size_t RemoveChildrenIf(Node* parent, Pred&& pred);
  // Makes node the child of newParent at row (row counted after taking it out).
  void Move(Node* node, Node* newParent, size_t row);
  // A place in the tree: the row among parent's children (none: top level).
  struct Slot {
    Node* parent;
    size_t row;
    bool operator==(const Slot&) const = default;
  };
  // Moves nodes (in list order) so that each ends at its slot; the rows are
  // final rows, ascending for each parent in the order given. Groups go to
  // the top level only.
  void relocate(const std::vector<Node*>& nodes, const std::vector<Slot>& places);
  void SetText(Node* node, std::string text);
  void SetImage(Node* node, int image);
  void SetNodeImage(Node* node);  // icon from the record's kind
  void setField(Node* node, std::string sndChannels::*field, std::string value);
  void setPids(Node* node, std::optional<PidList> sndChannels::*field, std::optional<PidList> value);
  // Takes nodes out for the caller to keep. No history can take that back:
  // it is dropped. Commands use remove().
  NodeList Take(Node* parent, size_t row, size_t count);
  NodePtr Take(Node* node);
  // After node->Rec was changed in place: heard by the listener, but no
  // history can take it back (it is dropped). Commands use setField().
  void RecordChanged(Node* node);
  // Empties the list and forgets the undo history.
  void Clear();
  // True when node is in the tree (a node the history keeps is not).
  bool contains(const Node* node) const;

  // Groups several primitives; the listener hears one beginBatch/endBatch.
  class Batch {
   public:
    explicit Batch(Document& doc) : doc_(doc) { doc_.BeginBatch(); }
    ~Batch() { doc_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Document& doc_;
  };
  bool InBatch() const { return batch_ > 0; }

  // --- building from lines ---
  void ResetCurrentGroup() { currentGroup_ = nullptr; }
  Node* CurrentGroup() const { return currentGroup_; }
  Node* AddGroupLine(std::string_view line);
  Node* AddChannelLine(std::string_view line);
  // Inserts before place, or as last child when place is a group. With
  // finish: renumbers and marks modified (the caller selects the result).
  Node* InsertChannelLine(std::string_view line, Node* place, bool finish);
  // Inserts a group before selected (at its level); it becomes MoveTarget.
  Node* NewGroup(std::string_view text, Node* selected);
  Node* NewChannel(Node* place);

  // --- numbering, counts, state ---
  void Renumber();
  NodeCounts CountNodes() const;
  Message CountsText() const;  // "5 Channels / 3 Groups"
  // With an undo history, a step decides the flag when it ends (modified
  // unless the history is back at the saved state); false outside a step
  // marks the list as it is now as the saved one.
  void SetModified(bool modified);
  // Sets the flag as it is, for the history.
  void setModifiedFlag(bool modified);
  bool Modified() const { return modified_; }
  // The line end the list is written with: that of the first line of the
  // file loaded into the empty list ("\r\n" or "\n"); "\n" for a new list.
  std::string_view lineEnd() const { return m_lineEnd; }
  void setLineEnd(std::string_view end) { m_lineEnd = end == "\r\n" ? "\r\n" : "\n"; }
  Node* MoveTarget() const { return moveTarget_; }
  void SetMoveTarget(Node* group) { moveTarget_ = group; }

  Node* ChannelAtOrBefore(Node* node) const;
  Node* ChannelAtOrAfter(Node* node) const;
  Node* NextGroupAfter(const Node* node) const;

 private:
  NodeList& Siblings(Node* parent) { return parent ? parent->Children : top_; }
  void FixRows(Node* parent, size_t from);
  void Forget(const Node& node);  // clears references into a node that leaves the tree
  void BeginBatch();
  void EndBatch();
  bool Notify() const { return listener_ && batch_ == 0; }
  template <class C>
  void record(C&& change);
  void unrecorded();  // a change no history can take back
  NodeList takeRows(Node* parent, const std::vector<size_t>& rows);

  NodeList top_;
  DocumentListener* listener_ = nullptr;
  Node* currentGroup_ = nullptr;
  Node* moveTarget_ = nullptr;
  bool modified_ = false;
  int batch_ = 0;
  std::unique_ptr<UndoHistory> m_history;
  std::string_view m_lineEnd = "\n";
};

template <class Pred>
size_t Document::RemoveChildrenIf(Node* parent, Pred&& pred) {
  const NodeList& list = Siblings(parent);
  std::vector<size_t> rows;
  for (size_t i = 0; i < list.size(); ++i)
    if (pred(static_cast<const Node&>(*list[i]))) rows.push_back(i);
  const size_t removed = rows.size();
  if (removed > 0) removeRows(parent, std::move(rows));
  return removed;
}

}  // namespace snd
