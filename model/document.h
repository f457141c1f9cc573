// The open channel list: a two-level tree of groups and channels.
//
// Top-level nodes are groups and the channels before a file's first group;
// channels of a group are its children. Nothing is ever deeper. Absolute
// order (a node, then its children, then the next top-level node) is the
// order of saving, numbering and searching.
//
// Every change goes through a few primitives (Insert, Take, Move, SetText,
// SetImage, RecordChanged); an optional listener hears each of them and the
// start and end of a batch, which is how a view stays in step.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/message.h"
#include "model/record.h"

namespace snd {

struct Node;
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
  Document() = default;
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  ~Document();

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
  Node* Insert(Node* parent, size_t row, NodePtr node);
  void InsertMany(Node* parent, size_t row, NodeList nodes);
  Node* Append(Node* parent, NodePtr node) { return Insert(parent, ChildrenOf(parent).size(), std::move(node)); }
  // Takes count nodes out at row; references to them (MoveTarget, the
  // current group) are cleared.
  NodeList Take(Node* parent, size_t row, size_t count);
  NodePtr Take(Node* node);
  // Removes every child of parent for which pred(const Node&) holds, in one
  // pass; the removed nodes are destroyed. Returns how many went.
  template <class Pred>
  size_t RemoveChildrenIf(Node* parent, Pred&& pred);
  // Makes node the child of newParent at row (row counted after taking it out).
  void Move(Node* node, Node* newParent, size_t row);
  void SetText(Node* node, std::string text);
  void SetImage(Node* node, int image);
  void SetNodeImage(Node* node);  // icon from the record's kind
  void RecordChanged(Node* node);  // after node->Rec was changed in place
  void Clear();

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
  void SetModified(bool modified);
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

  NodeList top_;
  DocumentListener* listener_ = nullptr;
  Node* currentGroup_ = nullptr;
  Node* moveTarget_ = nullptr;
  bool modified_ = false;
  int batch_ = 0;
  std::string_view m_lineEnd = "\n";
};

template <class Pred>
size_t Document::RemoveChildrenIf(Node* parent, Pred&& pred) {
  NodeList& list = Siblings(parent);
  size_t keep = 0;
  size_t removed = 0;
  // Reported as one batch: the removed rows need not be contiguous.
  size_t first = 0;
  while (first < list.size() && !pred(static_cast<const Node&>(*list[first]))) ++first;
  if (first == list.size()) return 0;
  Batch batch(*this);
  keep = first;
  for (size_t i = first; i < list.size(); ++i) {
    if (pred(static_cast<const Node&>(*list[i]))) {
      Forget(*list[i]);
      list[i].reset();
      ++removed;
    } else {
      if (keep != i) list[keep] = std::move(list[i]);
      ++keep;
    }
  }
  list.resize(keep);
  FixRows(parent, first);
  return removed;
}

}  // namespace snd
