// SPDX-License-Identifier: GPL-2.0-or-later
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
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/message.h"
#include "model/channel_record.h"

namespace sendora {

struct Node;
class UndoHistory;
using NodePtr = std::unique_ptr<Node>;
using NodeList = std::vector<NodePtr>;

// A line as the file had it (untrimmed, without its line end), right after
// the blank lines that stood before it (with their own line ends), in text
// the document keeps (Document::keepText): a view, not a copy.
class ReadText {
 public:
  ReadText() = default;
  // The blanks bytes from begin, then the line's lineBytes.
  ReadText(const char* begin, size_t blankBytes, size_t lineBytes)
      : m_begin(begin), m_blankBytes(uint32_t(blankBytes)), m_lineBytes(uint32_t(lineBytes)) {}
  // Whether a text of these sizes can be held: a line and its blank lines
  // take up to 4 GiB.
  static bool fits(size_t blankBytes, size_t lineBytes) {
    return blankBytes <= UINT32_MAX && lineBytes <= UINT32_MAX;
  }

  bool empty() const { return m_blankBytes == 0 && m_lineBytes == 0; }
  std::string_view blanks() const { return {m_begin, m_blankBytes}; }
  std::string_view line() const { return {m_begin + m_blankBytes, m_lineBytes}; }

 private:
  const char* m_begin = nullptr;
  uint32_t m_blankBytes = 0;
  uint32_t m_lineBytes = 0;
};

struct Node {
  std::string text;  // group text (with any "@n" mark) or the channel's display name
  ChannelRecord rec;
  Node* parent = nullptr;  // none at the top level
  uint32_t row = 0;        // position among its siblings, kept by Document
  int16_t image = -1;      // NodeImage index
  // Read as the file's last line, which had no line end: written without
  // one for as long as it is the last line.
  bool lastInFile = false;
  // Its text or record was changed since it was read (and maybe changed
  // back): only then does the writer check that it still reads as asRead.
  bool touched = false;
  // The line as the file had it, and the blank lines before it; empty for
  // a node the program made. While the node still reads as that line, the
  // line is written back as it stands (model/channel_file.h).
  ReadText asRead;

  // Only groups have children: a channel holds no list at all.
  const NodeList& children() const { return m_children ? *m_children : kNoChildren; }
  // The list to change (Document's primitives), made on first use.
  NodeList& ownChildren() {
    if (!m_children) m_children = std::make_unique<NodeList>();
    return *m_children;
  }

  bool isGroup() const { return rec.isGroup; }
  bool hasChildren() const { return !children().empty(); }
  Node* firstChild() const { return children().empty() ? nullptr : children().front().get(); }
  Node* lastChild() const { return children().empty() ? nullptr : children().back().get(); }

 private:
  static const NodeList kNoChildren;
  std::unique_ptr<NodeList> m_children;
};

// A new node with its icon set from the record.
NodePtr makeNode(std::string text, ChannelRecord rec);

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
  size_t refused = 0;  // lines VDR refuses, kept as read: no channels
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

  void setListener(DocumentListener* listener) { m_listener = listener; }
  DocumentListener* listener() const { return m_listener; }

  // --- structure ---
  const NodeList& topLevel() const { return m_top; }
  const NodeList& childrenOf(const Node* parent) const { return parent ? parent->children() : m_top; }
  bool empty() const { return m_top.empty(); }
  size_t nodeCount() const;
  Node* first() const { return m_top.empty() ? nullptr : m_top.front().get(); }
  Node* lastTopLevel() const { return m_top.empty() ? nullptr : m_top.back().get(); }
  Node* last() const;                       // last node in absolute order
  Node* next(const Node* node) const;  // absolute order; none after the last
  Node* prev(const Node* node) const;
  Node* nextSibling(const Node* node) const;
  Node* prevSibling(const Node* node) const;
  // Calls fn(Node&) for every node in absolute order.
  template <class Fn>
  void forEach(Fn&& fn) const {
    for (const auto& top : m_top) {
      fn(*top);
      for (const auto& child : top->children()) fn(*child);
    }
  }

  // --- primitives ---
  // Nodes that leave the tree go to the undo history while a step records,
  // else they are destroyed. References to them (MoveTarget, the current
  // group) are cleared.
  Node* insert(Node* parent, size_t row, NodePtr node);
  void insertMany(Node* parent, size_t row, NodeList nodes);
  Node* append(Node* parent, NodePtr node) { return insert(parent, childrenOf(parent).size(), std::move(node)); }
  void remove(Node* parent, size_t row, size_t count);
  void remove(Node* node) { remove(node->parent, node->row, 1); }
  // Removes the children of parent at rows (ascending) in one pass.
  void removeRows(Node* parent, std::vector<size_t> rows);
  // Puts nodes in at their final rows (ascending) in one pass.
  void insertRows(Node* parent, std::vector<size_t> rows, NodeList nodes);
  // Removes every child of parent for which pred(const Node&) holds, in one
  // pass. Returns how many went.
  template <class Pred>
  size_t removeChildrenIf(Node* parent, Pred&& pred);
  // Makes node the child of newParent at row (row counted after taking it out).
  void move(Node* node, Node* newParent, size_t row);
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
  void setText(Node* node, std::string text);
  void setImage(Node* node, int image);
  void setNodeImage(Node* node);  // icon from the record's kind
  void setField(Node* node, Field field, std::string value);
  void setPids(Node* node, PidKind kind, std::optional<PidList> value);
  // Takes nodes out for the caller to keep. No history can take that back:
  // it is dropped. Commands use remove().
  NodeList take(Node* parent, size_t row, size_t count);
  NodePtr take(Node* node);
  // After node->Rec was changed in place: heard by the listener, but no
  // history can take it back (it is dropped). Commands use setField().
  void recordChanged(Node* node);
  // Empties the list and forgets the undo history, and the texts kept.
  void clear();
  // Keeps text for as long as the document's nodes may point into it (the
  // lines as read, Node::asRead): until clear() or the document's end.
  std::string_view keepText(std::string text);
  // The same for bytes owner holds (text points into them), which are
  // kept as they are.
  std::string_view keepText(std::shared_ptr<const void> owner, std::string_view text);
  // True when node is in the tree (a node the history keeps is not).
  bool contains(const Node* node) const;

  // Groups several primitives; the listener hears one beginBatch/endBatch.
  class Batch {
   public:
    explicit Batch(Document& doc) : m_doc(doc) { m_doc.beginBatch(); }
    ~Batch() { m_doc.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Document& m_doc;
  };

  // --- building from lines ---
  void resetCurrentGroup() { m_currentGroup = nullptr; }
  Node* currentGroup() const { return m_currentGroup; }
  Node* addGroupLine(std::string_view line);
  Node* addChannelLine(std::string_view line);
  // addChannelLine in two steps: the node of a line (on any thread; it
  // touches no document) and its place after the nodes read before.
  static NodePtr channelNodeOf(std::string_view line);
  Node* addChannelNode(NodePtr node);
  // addChannelNode for each of nodes in turn, at once.
  void addChannelNodes(NodeList nodes);
  // Inserts before place, or as last child when place is a group. With
  // finish: renumbers and marks modified (the caller selects the result).
  Node* insertChannelLine(std::string_view line, Node* place, bool finish);
  // Inserts a group before selected (at its level); it becomes MoveTarget.
  Node* newGroup(std::string_view text, Node* selected);
  Node* newChannel(Node* place);

  // --- numbering, counts, state ---
  void renumber();
  NodeCounts countNodes() const;
  Message countsText() const;  // "5 Channels / 3 Groups"
  // Whether the list differs from the saved one. With an undo history the
  // history alone knows (modified unless it is at the saved state): a step
  // decides when it ends, and outside a step false marks the list as it is
  // now as the saved one, true as one no step leads back to.
  void setModified(bool modified);
  bool modified() const;
  // Tells the listener the flag as it is now, for the history.
  void modifiedChanged();
  // The line end the list is written with: that of the first line of the
  // file loaded into the empty list ("\r\n" or "\n"); "\n" for a new list.
  std::string_view lineEnd() const { return m_lineEnd; }
  void setLineEnd(std::string_view end) { m_lineEnd = end == "\r\n" ? "\r\n" : "\n"; }
  // The blank lines after the list's last node as the file had them, each
  // ended by "\n"; and whether the last of them had a line end in the file.
  const std::string& blankTail() const { return m_blankTail; }
  void setBlankTail(std::string tail) { m_blankTail = std::move(tail); }
  bool finalLineEnd() const { return m_finalLineEnd; }
  void setFinalLineEnd(bool ended) { m_finalLineEnd = ended; }
  Node* moveTarget() const { return m_moveTarget; }
  void setMoveTarget(Node* group) { m_moveTarget = group; }

  Node* channelAtOrBefore(Node* node) const;
  Node* channelAtOrAfter(Node* node) const;
  Node* nextGroupAfter(const Node* node) const;

 private:
  NodeList& siblings(Node* parent) { return parent ? parent->ownChildren() : m_top; }
  Node* parentOfNextChannel() const;  // where a channel line read next goes
  // Before the first edit of a line the reader kept as it is: its fields
  // go into the record (as steps of the history), so the edit keeps them.
  void expandKeptLine(Node* node);
  void fixRows(Node* parent, size_t from);
  void forget(const Node& node);  // clears references into a node that leaves the tree
  void beginBatch();
  void endBatch();
  bool notify() const { return m_listener && m_batch == 0; }
  template <class C>
  void record(C&& change);
  void unrecorded();  // a change no history can take back
  NodeList takeRows(Node* parent, const std::vector<size_t>& rows);

  // First, so that they go last: the nodes and the history point into them.
  std::vector<std::shared_ptr<const void>> m_kept;
  NodeList m_top;
  DocumentListener* m_listener = nullptr;
  Node* m_currentGroup = nullptr;
  Node* m_moveTarget = nullptr;
  bool m_modified = false;  // without a history
  int m_batch = 0;
  std::unique_ptr<UndoHistory> m_history;
  std::string_view m_lineEnd = "\n";
  std::string m_blankTail;
  bool m_finalLineEnd = true;
};

template <class Pred>
size_t Document::removeChildrenIf(Node* parent, Pred&& pred) {
  const NodeList& list = siblings(parent);
  std::vector<size_t> rows;
  for (size_t i = 0; i < list.size(); ++i)
    if (pred(static_cast<const Node&>(*list[i]))) rows.push_back(i);
  const size_t removed = rows.size();
  if (removed > 0) removeRows(parent, std::move(rows));
  return removed;
}

}  // namespace sendora
