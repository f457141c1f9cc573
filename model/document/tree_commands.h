// SPDX-License-Identifier: GPL-2.0-or-later
// Restructuring the channel tree: the internal clipboard, new groups and
// channels, split, delete, move, autosort and the uniqueness check, and the
// rule that switches the tree's popup items on and off.
//
// Commands take the node the user acts on (none when nothing is selected),
// change the document and say what the window should do next; they never
// touch selection, focus or message boxes themselves. Every command that
// changes the list ends with the channels renumbered and the document marked
// modified. No command leaves the move target or anything else pointing at a
// node that has left the tree: the clipboard holds copies of records, never
// nodes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/document/document.h"
#include "model/format/message.h"
#include "model/format/channel_record.h"

namespace sendora {

// Copies of records, in order. One content can be pasted any number of times.
class Clipboard {
 public:
  const std::vector<ChannelRecord>& records() const { return m_records; }
  bool empty() const { return m_records.empty(); }
  size_t size() const { return m_records.size(); }
  void append(ChannelRecord rec) { m_records.push_back(std::move(rec)); }
  void clear() { m_records.clear(); }

 private:
  std::vector<ChannelRecord> m_records;
};

// Which groups are expanded, each recognised by its own text and the texts of
// its ancestors, so that the state survives the nodes being rebuilt.
struct TreeState {
  std::unordered_set<std::string> expanded;  // keys made by treeStateKey
};

// What the window applies after a snapshot is restored.
struct TreeStateApply {
  std::vector<Node*> expand;    // nodes found in the snapshot
  std::vector<Node*> collapse;  // every other node with children
};

using IsExpandedFn = std::function<bool(const Node&)>;

// What the window does after a command.
struct CommandResult {
  Node* select = nullptr;  // node to select; none: keep the selection (none left when the list is empty)
  bool expand = false;     // expand `select`
  bool focusName = false;  // put the focus into the name box, its text selected (Info page only)
  bool refresh = false;    // show the selected node's details again
  bool changed = false;    // the list changed (renumbered and marked modified)
  Message message;         // to show to the user; empty: nothing
  // Set by moves made with a tree state snapshot: expand and collapse these.
  std::optional<TreeStateApply> treeState;
  // Commands on several nodes: further nodes to select along with `select`.
  std::vector<Node*> alsoSelect;
};

// --- node operations ---

ChannelRecord copyRecord(const Node& node);
void emptyClipboard(Clipboard& clipboard);
// The node to select when node goes away; none when it leaves nothing behind.
Node* neighbourAfterDelete(const Document& doc, const Node* node);
// Deletes node with its children. With finish, also renumbers, marks the list
// modified and names the node to select (the neighbour, else the first node).
// Nothing happens for none.
CommandResult deleteNode(Document& doc, Node* node, bool finish);
// Deletes a group's channels and keeps the group; the selection goes to the
// group's neighbour.
CommandResult deleteChildren(Document& doc, Node* group);
// Makes channel the last child of group. With expanded, the expanded groups
// are kept through the move (result.treeState).
CommandResult moveNodeInto(Document& doc, Node* channel, Node* group, const IsExpandedFn& expanded = {});
// None for an empty tree.
std::optional<TreeState> saveTreeState(const Document& doc, const IsExpandedFn& expanded);
TreeStateApply restoreTreeState(const Document& doc, const TreeState& state);
std::string treeStateKey(const Node& node);

Node* groupOf(Node* node);
bool isFirstChild(const Node* node);
// True when the clipboard holds a group record.
bool clipboardHasGroup(const Clipboard& clipboard);
// The group named after the channel's provider whose first channel has the
// channel's source and type, unless the channel is in it already; the first
// such group in list order. One pass over the top level.
Node* findAutoSortGroup(const Document& doc, const Node* channel);
bool canAutoSort(const Document& doc, const Node* channel);
// No other channel of the list has the channel's channelId. One pass.
bool isUniqueChannel(const Document& doc, const Node* channel);
// The text itself when it has at most n characters, else its first n - 1
// characters and "..". Characters are UTF-8 sequences when the text is valid
// UTF-8, bytes otherwise.
std::string abbreviate(std::string_view text, size_t n);

// --- commands of the popup menu and the tool buttons ---

CommandResult copy(Document& doc, Clipboard& clipboard, Node* selected);
CommandResult cut(Document& doc, Clipboard& clipboard, Node* selected);
CommandResult cutChannelsOnly(Document& doc, Clipboard& clipboard, Node* selected);
CommandResult paste(Document& doc, const Clipboard& clipboard, Node* selected);
CommandResult pasteChannelsOnly(Document& doc, const Clipboard& clipboard, Node* selected);
// Without a selected node (an empty list) both add at the end of the list.
CommandResult newGroup(Document& doc, Node* selected);
CommandResult newChannel(Document& doc, Node* selected);
CommandResult split(Document& doc, Node* selected);
CommandResult deleteSelected(Document& doc, Node* selected);
// The channel becomes the move target's last one; the target opens
// (result.treeState) and the channel stays selected there.
CommandResult moveTo(Document& doc, Node* selected, const IsExpandedFn& expanded = {});
CommandResult autoSort(Document& doc, Node* selected, const IsExpandedFn& expanded = {});
// result.message is "Channel is unique" or "Channel is NOT unique".
CommandResult uniqueChannel(const Document& doc, Node* selected);

// --- several nodes at once ---
//
// Each acts on the nodes in list order, whatever order they come in. A
// channel whose group is among them is left out: the group brings it
// along (copied, cut, deleted or dragged with the group, once). With one
// node left, each is the command for that node above.

// The nodes in list order, each once, without the channels of groups among them.
std::vector<Node*> selectionInListOrder(const Document& doc, const std::vector<Node*>& nodes);
CommandResult copyNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes);
// The nodes go; the node selected then is the first one after the last of
// them that stays, else the last one before them.
CommandResult cutNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes);
// The channels of every group among the nodes, in list order; the groups stay, selected.
CommandResult cutChannelsOnlyNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes);
CommandResult deleteNodes(Document& doc, const std::vector<Node*>& nodes);
// The channels among the nodes that are not in the move target yet become
// its last channels, in list order; groups among them stay where they are.
// As for one channel, the target opens with the moved channels selected.
CommandResult moveToNodes(Document& doc, const std::vector<Node*>& nodes, const IsExpandedFn& expanded = {});
// Every channel among them that has an autosort group (as the list was
// before) goes to the end of that group, in list order.
CommandResult autoSortNodes(Document& doc, const std::vector<Node*>& nodes, const IsExpandedFn& expanded = {});
// Whether autoSortNodes moves any of them.
bool canAutoSortNodes(const Document& doc, const std::vector<Node*>& nodes);

// --- the popup menu ---

struct PopupState {
  bool canCopy = false;
  bool canCut = false;
  bool canCutChannels = false;
  bool canPaste = false;
  bool canPasteChannels = false;
  bool canSortGroup = false;
  bool canMoveTo = false;
  bool canAddGroup = false;
  bool canSplit = false;
  bool canAddChannel = false;
  bool canDelete = false;
  bool canMakeUnique = false;
  // The new caption of canMoveTo; none: leave it as it is.
  std::optional<Message> moveToCaption;
};

inline constexpr const char* kMoveToInitialCaption = SENDORA_TRANSLATE_NOOP("Core", "Move to ...");

// Without a selected node only New Group and New Channel are on.
PopupState updateItems(const Document& doc, const Node* selected, const Clipboard& clipboard);

// Puts channel lines in as new channels, in order, where a dropped channel
// goes: as the last channels of target when it is a group, else just before
// the target channel (one step). Renumbers and marks the list modified; the
// new channels are selected. Nothing happens without lines or a target.
CommandResult insertChannelLines(Document& doc, const std::vector<std::string>& lines, Node* target);

}  // namespace sendora
