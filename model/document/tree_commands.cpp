// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/tree_commands.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/format/params.h"
#include "model/document/undo.h"
#include "model/document/utf8.h"

namespace sendora {

namespace {

// The step of Move to: named after the group the nodes go to.
Message moveToLabel(const Document& doc) {
  const Node* target = doc.moveTarget();
  return Message(SENDORA_TRANSLATE_NOOP("Core", "Move to '%1'"))
      .arg(target ? std::string_view(target->text) : std::string_view(), Message::ArgKind::ListText);
}

constexpr std::string_view kNewGroupText = "New Group";
constexpr std::string_view kSplitGroupText = "Split";

// Ends every command that changed the list.
void finishCommand(Document& doc, CommandResult& result) {
  doc.renumber();
  doc.setModified(true);
  result.changed = true;
}

// The node to select once something went away: the neighbour taken before,
// else the first node, none for an empty tree.
Node* selectionAfterDelete(const Document& doc, Node* neighbour) {
  if (doc.empty()) return nullptr;
  return neighbour ? neighbour : doc.first();
}

// Where a pasted channel goes for the insertion point c: at the end of a
// group, or just before a channel under the channel's parent.
struct Place {
  Node* parent;
  size_t row;
};

Place channelPlace(Node* c) {
  if (c->isGroup()) return {c, c->children().size()};
  return {c->parent, c->row};
}

}  // namespace

// --- node operations ---

ChannelRecord copyRecord(const Node& node) {
  ChannelRecord rec = node.rec;
  // A group is saved under its node text, so that is the name its copy carries.
  if (node.isGroup()) rec.setName(node.text);
  return rec;
}

void emptyClipboard(Clipboard& clipboard) { clipboard.clear(); }

Node* neighbourAfterDelete(const Document& doc, const Node* node) {
  if (!node) return nullptr;
  const Node* group = node->parent;
  if (!group) {
    return node->row > 0 ? doc.prevSibling(node) : doc.nextSibling(node);
  }
  if (node->row == 0 && group->children().size() > 1) return group->children()[1].get();
  return doc.prev(node);
}

CommandResult deleteNode(Document& doc, Node* node, bool finish) {
  CommandResult result;
  if (!node) return result;
  Node* neighbour = neighbourAfterDelete(doc, node);
  doc.remove(node);  // the node, its channels and every reference to them go
  if (!finish) return result;
  result.select = selectionAfterDelete(doc, neighbour);
  finishCommand(doc, result);
  return result;
}

CommandResult deleteChildren(Document& doc, Node* group) {
  CommandResult result;
  if (!group) return result;
  Node* neighbour = neighbourAfterDelete(doc, group);
  if (group->hasChildren()) doc.remove(group, 0, group->children().size());
  result.select = selectionAfterDelete(doc, neighbour);
  finishCommand(doc, result);
  return result;
}

CommandResult moveNodeInto(Document& doc, Node* channel, Node* group, const IsExpandedFn& expanded) {
  CommandResult result;
  if (!channel || !group || channel->isGroup() || !group->isGroup()) return result;
  std::optional<TreeState> state;
  if (expanded) state = saveTreeState(doc, expanded);
  if (channel->parent != group) {
    doc.move(channel, group, group->children().size());
  } else if (channel->row + 1 != group->children().size()) {
    doc.move(channel, group, group->children().size() - 1);
  }
  if (state) result.treeState = restoreTreeState(doc, *state);
  finishCommand(doc, result);
  return result;
}

std::string treeStateKey(const Node& node) {
  // Length-prefixed texts from the top down: no text can fake another path.
  std::string key;
  if (node.parent) key = treeStateKey(*node.parent);
  key += std::to_string(node.text.size());
  key += ':';
  key += node.text;
  return key;
}

std::optional<TreeState> saveTreeState(const Document& doc, const IsExpandedFn& expanded) {
  if (doc.empty()) return std::nullopt;
  TreeState state;
  doc.forEach([&](const Node& node) {
    if (node.hasChildren() && expanded && expanded(node)) state.expanded.insert(treeStateKey(node));
  });
  return state;
}

TreeStateApply restoreTreeState(const Document& doc, const TreeState& state) {
  TreeStateApply apply;
  doc.forEach([&](Node& node) {
    if (!node.hasChildren()) return;
    if (state.expanded.count(treeStateKey(node))) {
      apply.expand.push_back(&node);
    } else {
      apply.collapse.push_back(&node);
    }
  });
  return apply;
}

Node* groupOf(Node* node) {
  if (!node) return nullptr;
  return node->isGroup() ? node : node->parent;
}

bool isFirstChild(const Node* node) {
  return node && !node->isGroup() && node->parent && node->row == 0;
}

bool clipboardHasGroup(const Clipboard& clipboard) {
  for (const ChannelRecord& rec : clipboard.records()) {
    if (rec.isGroup) return true;
  }
  return false;
}

Node* findAutoSortGroup(const Document& doc, const Node* channel) {
  if (!channel || channel->isGroup()) return nullptr;
  const ChannelRecord& rec = channel->rec;
  std::optional<std::string> type;  // worked out only when a candidate needs it
  for (const NodePtr& top : doc.topLevel()) {
    Node* group = top.get();
    if (!group->isGroup() || !group->hasChildren() || group == channel->parent) continue;
    if (group->text != rec.provider()) continue;
    const Node* first = group->firstChild();
    if (first->rec.source() != rec.source()) continue;
    if (!type) type = channelTypeName(rec);
    if (channelTypeName(first->rec) == *type) return group;
  }
  return nullptr;
}

bool canAutoSort(const Document& doc, const Node* channel) { return findAutoSortGroup(doc, channel) != nullptr; }

bool isUniqueChannel(const Document& doc, const Node* channel) {
  if (!channel || channel->isGroup()) return true;
  const ChannelRecord& rec = channel->rec;
  const std::string id = channelId(rec);
  // An id ends in "-SID-RID": while neither SID nor RID holds a "-", ids can
  // only be equal when those two are, which rules out most channels without
  // building their ids.
  auto plain = [](const ChannelRecord& r) {
    return r.sid().find('-') == std::string::npos && r.rid().find('-') == std::string::npos;
  };
  const bool plainSelf = plain(rec);
  auto same = [&](const Node& other) {
    if (&other == channel || other.isGroup()) return false;
    const ChannelRecord& o = other.rec;
    if (plainSelf && plain(o) && (o.sid() != rec.sid() || o.rid() != rec.rid())) return false;
    return channelId(o) == id;
  };
  for (const NodePtr& top : doc.topLevel()) {
    if (same(*top)) return false;
    for (const NodePtr& child : top->children()) {
      if (same(*child)) return false;
    }
  }
  return true;
}

std::string abbreviate(std::string_view text, size_t n) {
  // Counted in characters where the text is UTF-8: a cut never splits one.
  const bool utf8 = isValidUtf8(text);
  size_t chars = 0;
  size_t cut = text.size();  // byte offset of character n - 1
  const size_t keep = n > 0 ? n - 1 : 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (utf8 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == keep) cut = i;
    ++chars;
  }
  if (chars <= n) return std::string(text);
  std::string out(text.substr(0, cut));
  out += "..";
  return out;
}

// --- commands ---

CommandResult copy(Document& /*doc*/, Clipboard& clipboard, Node* selected) {
  if (!selected) return {};
  emptyClipboard(clipboard);
  clipboard.append(copyRecord(*selected));
  if (selected->isGroup()) {
    for (const NodePtr& child : selected->children()) clipboard.append(copyRecord(*child));
  }
  return {};
}

CommandResult cut(Document& doc, Clipboard& clipboard, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Cut")));
  if (!selected) return {};
  copy(doc, clipboard, selected);
  return deleteNode(doc, selected, true);
}

CommandResult cutChannelsOnly(Document& doc, Clipboard& clipboard, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Cut (channels only)")));
  // Only a group with channels has anything to cut; anything else would just
  // lose the clipboard.
  if (!selected || !selected->isGroup() || !selected->hasChildren()) return {};
  emptyClipboard(clipboard);
  for (const NodePtr& child : selected->children()) clipboard.append(copyRecord(*child));
  return deleteChildren(doc, selected);
}

CommandResult paste(Document& doc, const Clipboard& clipboard, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Paste")));
  CommandResult result;
  if (!selected) return result;
  Node* c = selected;  // the insertion point
  // Consecutive channels go to one place; they are inserted together.
  Place pending{nullptr, 0};
  NodeList batch;
  auto flush = [&] {
    if (batch.empty()) return;
    doc.insertMany(pending.parent, pending.row, std::move(batch));
    batch = NodeList();
  };
  // The first group goes before the selected one, each further group after
  // the group pasted before it: the groups keep their order, and with it
  // the channel numbers VDR gives.
  Node* lastGroup = nullptr;
  for (const ChannelRecord& rec : clipboard.records()) {
    if (rec.isGroup) {
      flush();
      if (!c->isGroup() && c->parent) c = c->parent;
      const size_t row = lastGroup ? lastGroup->row + 1 : c->row;
      c = lastGroup = doc.insert(c->parent, row, makeNode(std::string(rec.name()), rec));
    } else {
      if (batch.empty()) pending = channelPlace(c);
      batch.push_back(makeNode(std::string(rec.name()), rec));
    }
  }
  flush();
  doc.renumber();
  doc.setMoveTarget(groupOf(c));
  if (!clipboard.empty()) {
    doc.setModified(true);
    result.changed = true;
  }
  return result;
}

CommandResult pasteChannelsOnly(Document& doc, const Clipboard& clipboard, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Paste (channels only)")));
  CommandResult result;
  if (!selected) return result;
  NodeList batch;
  for (const ChannelRecord& rec : clipboard.records()) {
    if (!rec.isGroup) batch.push_back(makeNode(std::string(rec.name()), rec));
  }
  const bool any = !batch.empty();
  if (any) {
    const Place place = channelPlace(selected);
    doc.insertMany(place.parent, place.row, std::move(batch));
  }
  doc.renumber();
  doc.setMoveTarget(groupOf(selected));
  if (any) {
    doc.setModified(true);
    result.changed = true;
  }
  return result;
}

CommandResult newGroup(Document& doc, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "New Group")));
  CommandResult result;
  // Without a selection the group goes to the end of the list.
  if (selected && !selected->isGroup() && selected->parent) selected = selected->parent;
  result.select = doc.newGroup(kNewGroupText, selected);  // renumbers and marks modified
  result.focusName = true;
  result.changed = true;
  return result;
}

namespace {

// A new channel is a line VDR reads: a source (the channel's neighbour's,
// else the first one the list uses, else Astra 19.2E), a parameter field
// that is not empty, a transponder VDR takes for an ID (the frequency of a
// channel of that source; a satellite's polarisation is enough), and a SID
// no other channel has (SID 0 makes VDR refuse the line, an ID it has
// already deletes it).
void makeReadable(Document& doc, Node& channel) {
  const ChannelRecord& rec = channel.rec;
  int64_t highestSid = 0;
  const Node* anyChannel = nullptr;
  doc.forEach([&](const Node& n) {
    if (n.isGroup() || &n == &channel) return;
    int32_t sid = 0;
    if (toInt32(n.rec.sid(), sid)) highestSid = std::max<int64_t>(highestSid, sid);
    if (!anyChannel && !trimLine(n.rec.source()).empty()) anyChannel = &n;
  });
  if (trimLine(rec.source()).empty())
    doc.setField(&channel, Field::Source, anyChannel ? std::string(anyChannel->rec.source()) : std::string("S19.2E"));
  const std::string source(rec.source());
  const Node* sameSource = nullptr;
  doc.forEach([&](const Node& n) {
    if (!sameSource && !n.isGroup() && &n != &channel && n.rec.source() == source) sameSource = &n;
  });
  if (rec.frequency() == "0" && sameSource) {
    doc.setField(&channel, Field::Frequency, std::string(sameSource->rec.frequency()));
    doc.setField(&channel, Field::SymbolRate, std::string(sameSource->rec.symbolRate()));
  }
  if (keepsWholeParameterField(source)) {
    if (rec.iptvParams().empty())
      doc.setField(&channel, Field::IptvParams, sameSource ? std::string(sameSource->rec.iptvParams()) : "0");
  } else if (source.starts_with('S')) {
    if (rec.polarisation().empty()) doc.setField(&channel, Field::Polarisation, "H");
    if (rec.system().empty()) doc.setField(&channel, Field::System, "0");
  } else if (source.starts_with('T')) {
    if (rec.system().empty()) doc.setField(&channel, Field::System, "0");
  } else if (rec.inversion().empty()) {
    doc.setField(&channel, Field::Inversion, "999");  // auto, which every DVB source carries
  }
  // Off a satellite, NID, TID and frequency all 0 give VDR no ID: a TID
  // until the user gives the transponder.
  if (!source.starts_with('S') && rec.frequency() == "0" && rec.nid() == "0" && rec.tid() == "0")
    doc.setField(&channel, Field::Tid, "1");
  // Within what every source takes for a SID (1 to 65535 on DVB).
  doc.setField(&channel, Field::Sid, std::to_string(highestSid < 65535 ? highestSid + 1 : 1));
}

}  // namespace

CommandResult newChannel(Document& doc, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "New Channel")));
  CommandResult result;
  // Without a selection the channel becomes the last one: the last group's
  // last channel, or an ungrouped channel of a list without groups (a
  // channel after a group line belongs to that group when it is read again).
  if (!selected) {
    Node* last = doc.lastTopLevel();
    if (last && last->isGroup()) selected = last;
  }
  result.select = doc.newChannel(selected);  // renumbers and marks modified
  if (result.select) makeReadable(doc, *result.select);
  result.focusName = true;
  result.changed = true;
  return result;
}

CommandResult split(Document& doc, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Split here")));
  CommandResult result;
  if (!selected || selected->isGroup() || isFirstChild(selected)) return result;
  Node* parent = selected->parent;
  const size_t first = selected->row;
  size_t count = 0;
  size_t groupRow = 0;
  if (parent) {
    // From the channel to the end of its group; the new group follows the old.
    count = parent->children().size() - first;
    groupRow = parent->row + 1;
  } else {
    // Ungrouped channels from this one up to the next group.
    const NodeList& top = doc.topLevel();
    while (first + count < top.size() && !top[first + count]->isGroup()) ++count;
    groupRow = first;
  }
  std::vector<Node*> moved;
  moved.reserve(count);
  for (size_t i = 0; i < count; ++i) moved.push_back(doc.childrenOf(parent)[first + i].get());
  Node* group = doc.insert(nullptr, groupRow, makeNode(std::string(kSplitGroupText), newGroupRecord(kSplitGroupText)));
  std::vector<Document::Slot> places;
  places.reserve(count);
  for (size_t i = 0; i < count; ++i) places.push_back({group, i});
  doc.relocate(moved, places);
  doc.setMoveTarget(group);
  result.select = group;
  result.expand = true;
  result.refresh = true;
  finishCommand(doc, result);
  return result;
}

CommandResult deleteSelected(Document& doc, Node* selected) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Delete")));
  return deleteNode(doc, selected, true);
}

namespace {

// Moves a channel into a group, keeping the selection at its old place.
CommandResult moveChannel(Document& doc, Node* channel, Node* group, const IsExpandedFn& expanded) {
  Node* neighbour = neighbourAfterDelete(doc, channel);
  CommandResult result = moveNodeInto(doc, channel, group, expanded);
  if (result.changed) result.select = neighbour ? neighbour : channel;
  return result;
}

// After Move to: the target group opens and the moved channels are selected there.
void showInTarget(CommandResult& result, Node* target, const std::vector<Node*>& moved) {
  result.select = moved.front();
  result.alsoSelect.assign(moved.begin() + 1, moved.end());
  if (!result.treeState) result.treeState.emplace();
  std::vector<Node*>& collapse = result.treeState->collapse;
  collapse.erase(std::remove(collapse.begin(), collapse.end(), target), collapse.end());
  result.treeState->expand.push_back(target);
}

}  // namespace

CommandResult moveTo(Document& doc, Node* selected, const IsExpandedFn& expanded) {
  UndoStep step(doc, moveToLabel(doc));
  Node* target = doc.moveTarget();
  if (!selected || !target || selected->isGroup()) return {};
  CommandResult result = moveNodeInto(doc, selected, target, expanded);
  if (result.changed) showInTarget(result, target, {selected});
  return result;
}

CommandResult autoSort(Document& doc, Node* selected, const IsExpandedFn& expanded) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Autosort")));
  Node* group = findAutoSortGroup(doc, selected);
  if (!group) return {};
  return moveChannel(doc, selected, group, expanded);
}

CommandResult uniqueChannel(const Document& doc, Node* selected) {
  CommandResult result;
  if (!selected || selected->isGroup()) return result;
  result.message = Message(isUniqueChannel(doc, selected) ? SENDORA_TRANSLATE_NOOP("Core", "Channel is unique")
                                                          : SENDORA_TRANSLATE_NOOP("Core", "Channel is NOT unique"));
  return result;
}

// --- several nodes at once ---

namespace {

std::pair<size_t, size_t> listKey(const Node* n) {
  return n->parent ? std::pair<size_t, size_t>(n->parent->row, n->row + 1) : std::pair<size_t, size_t>(n->row, 0);
}

// The node to select once the nodes (in list order) left their places: the
// first one after the last of them that stays, else the last one before them.
Node* selectionAfterLeaving(const Document& doc, const std::vector<Node*>& leaving) {
  std::unordered_set<const Node*> gone(leaving.begin(), leaving.end());
  auto goes = [&](const Node* n) { return gone.count(n) || (n->parent && gone.count(n->parent)); };
  auto after = [&](const Node* n) { return !n->parent && gone.count(n) ? doc.nextSibling(n) : doc.next(n); };
  Node* n = after(leaving.back());
  while (n && goes(n)) n = after(n);
  if (n) return n;
  n = doc.prev(leaving.front());
  while (n && goes(n)) n = doc.prev(n);
  return n;
}

// Takes the nodes (in list order) out: one pass over each parent's children.
void removeAll(Document& doc, const std::vector<Node*>& leaving) {
  std::vector<Node*> parents;
  std::unordered_map<Node*, std::vector<size_t>> rows;
  for (Node* n : leaving) {
    auto [it, fresh] = rows.try_emplace(n->parent);
    if (fresh) parents.push_back(n->parent);
    it->second.push_back(n->row);
  }
  std::optional<Document::Batch> batch;
  if (parents.size() > 1) batch.emplace(doc);
  // Channels first: the rows of the top level stay put meanwhile.
  for (Node* p : parents)
    if (p) doc.removeRows(p, std::move(rows[p]));
  if (rows.count(nullptr)) doc.removeRows(nullptr, std::move(rows[nullptr]));
}

// Moves channels so that those going to one group become its last ones, in
// the order given; the selection goes as for a deletion.
CommandResult moveChannelsTo(Document& doc, const std::vector<Node*>& channels, const std::vector<Node*>& groups) {
  CommandResult result;
  Node* next = selectionAfterLeaving(doc, channels);
  std::unordered_map<const Node*, size_t> leavingFrom;  // group -> channels that leave it
  for (const Node* c : channels)
    if (c->parent) ++leavingFrom[c->parent];
  std::unordered_map<const Node*, size_t> placed;  // group -> channels given a place so far
  std::vector<Document::Slot> places;
  places.reserve(channels.size());
  for (Node* g : groups) {
    const size_t base = g->children().size() - leavingFrom[g];
    places.push_back({g, base + placed[g]++});
  }
  doc.relocate(channels, places);
  result.select = next ? next : channels.front();
  finishCommand(doc, result);
  return result;
}

}  // namespace

std::vector<Node*> selectionInListOrder(const Document& doc, const std::vector<Node*>& nodes) {
  std::unordered_set<Node*> chosen;
  for (Node* n : nodes)
    if (n && doc.contains(n)) chosen.insert(n);
  auto keep = [&](const Node* n) { return !(n->parent && chosen.count(n->parent)); };
  std::vector<Node*> out;
  if (chosen.size() <= 64) {
    for (Node* n : chosen)
      if (keep(n)) out.push_back(n);
    std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return listKey(a) < listKey(b); });
  } else {
    // Many nodes: one walk of the list keeps this linear.
    doc.forEach([&](Node& n) {
      if (chosen.count(&n) && keep(&n)) out.push_back(&n);
    });
  }
  return out;
}

CommandResult copyNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes) {
  const std::vector<Node*> list = selectionInListOrder(doc, nodes);
  if (list.empty()) return {};
  emptyClipboard(clipboard);
  for (Node* n : list) {
    clipboard.append(copyRecord(*n));
    for (const NodePtr& child : n->children()) clipboard.append(copyRecord(*child));
  }
  return {};
}

CommandResult cutNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Cut")));
  const std::vector<Node*> list = selectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : cut(doc, clipboard, list.front());
  copyNodes(doc, clipboard, list);
  return deleteNodes(doc, list);
}

CommandResult cutChannelsOnlyNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Cut (channels only)")));
  const std::vector<Node*> list = selectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : cutChannelsOnly(doc, clipboard, list.front());
  std::vector<Node*> groups;
  for (Node* n : list)
    if (n->isGroup() && n->hasChildren()) groups.push_back(n);
  if (groups.empty()) return {};
  emptyClipboard(clipboard);
  for (Node* g : groups)
    for (const NodePtr& child : g->children()) clipboard.append(copyRecord(*child));
  {
    std::optional<Document::Batch> batch;
    if (groups.size() > 1) batch.emplace(doc);
    for (Node* g : groups) doc.remove(g, 0, g->children().size());
  }
  CommandResult result;
  result.select = groups.front();
  result.alsoSelect.assign(groups.begin() + 1, groups.end());
  finishCommand(doc, result);
  return result;
}

CommandResult deleteNodes(Document& doc, const std::vector<Node*>& nodes) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Delete")));
  const std::vector<Node*> list = selectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : deleteSelected(doc, list.front());
  Node* next = selectionAfterLeaving(doc, list);
  removeAll(doc, list);
  CommandResult result;
  result.select = selectionAfterDelete(doc, next);
  finishCommand(doc, result);
  return result;
}

CommandResult moveToNodes(Document& doc, const std::vector<Node*>& nodes, const IsExpandedFn& expanded) {
  UndoStep step(doc, moveToLabel(doc));
  const std::vector<Node*> list = selectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : moveTo(doc, list.front(), expanded);
  Node* target = doc.moveTarget();
  if (!target) return {};
  std::vector<Node*> channels;
  for (Node* n : list)
    if (!n->isGroup() && n->parent != target) channels.push_back(n);
  if (channels.empty()) return {};
  CommandResult result = moveChannelsTo(doc, channels, std::vector<Node*>(channels.size(), target));
  showInTarget(result, target, channels);
  return result;
}

namespace {

// Which of the nodes (in list order) autosort moves, and to which group.
struct AutoSortPlan {
  std::vector<Node*> channels;
  std::vector<Node*> groups;
};

AutoSortPlan planAutoSort(const Document& doc, const std::vector<Node*>& list) {
  // The groups a channel may go to, by name, first channel's source and
  // type: the first two in list order (the first may be the channel's own).
  auto key = [](std::string_view name, const ChannelRecord& rec) {
    std::string k(name);
    k += '\0';
    k += rec.source();
    k += '\0';
    k += channelTypeName(rec);
    return k;
  };
  std::unordered_map<std::string, std::pair<Node*, Node*>> candidates;
  for (const NodePtr& top : doc.topLevel()) {
    if (!top->isGroup() || !top->hasChildren()) continue;
    auto [it, fresh] = candidates.try_emplace(key(top->text, top->firstChild()->rec), top.get(), nullptr);
    if (!fresh && !it->second.second) it->second.second = top.get();
  }
  AutoSortPlan plan;
  for (Node* n : list) {
    if (n->isGroup()) continue;
    auto it = candidates.find(key(n->rec.provider(), n->rec));
    if (it == candidates.end()) continue;
    Node* g = it->second.first != n->parent ? it->second.first : it->second.second;
    if (!g) continue;
    plan.channels.push_back(n);
    plan.groups.push_back(g);
  }
  return plan;
}

}  // namespace

bool canAutoSortNodes(const Document& doc, const std::vector<Node*>& nodes) {
  const std::vector<Node*> list = selectionInListOrder(doc, nodes);
  if (list.size() <= 1) return !list.empty() && canAutoSort(doc, list.front());
  return !planAutoSort(doc, list).channels.empty();
}

CommandResult autoSortNodes(Document& doc, const std::vector<Node*>& nodes, const IsExpandedFn& expanded) {
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Autosort")));
  const std::vector<Node*> list = selectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : autoSort(doc, list.front(), expanded);
  const AutoSortPlan plan = planAutoSort(doc, list);
  if (plan.channels.empty()) return {};
  return moveChannelsTo(doc, plan.channels, plan.groups);
}

PopupState updateItems(const Document& doc, const Node* selected, const Clipboard& clipboard) {
  PopupState state;
  if (doc.empty() || !selected) {
    // A new group or channel goes to the end: the way to start an empty list.
    state.canAddGroup = true;
    state.canAddChannel = true;
    return state;
  }
  const bool group = selected->isGroup();
  const Node* target = doc.moveTarget();
  state.canCopy = true;
  state.canCut = true;
  state.canCutChannels = group && selected->hasChildren();
  state.canPaste = !clipboard.empty();
  // "Channels only" differs from Paste when the clipboard holds a group and channels.
  const auto& records = clipboard.records();
  state.canPasteChannels = state.canPaste && clipboardHasGroup(clipboard) &&
                           std::any_of(records.begin(), records.end(), [](const ChannelRecord& r) { return !r.isGroup; });
  state.canSortGroup = canAutoSort(doc, selected);
  state.canMoveTo = target && !group && selected->parent != target;
  state.canAddGroup = true;
  state.canSplit = !group && !isFirstChild(selected);
  state.canAddChannel = true;
  state.canDelete = true;
  state.canMakeUnique = !group;
  if (state.canMoveTo) {
    state.moveToCaption =
        Message(SENDORA_TRANSLATE_NOOP("Core", "Move to '%1'")).arg(abbreviate(target->text, 13), Message::ArgKind::ListText);
  } else {
    state.moveToCaption = Message(kMoveToInitialCaption);
  }
  return state;
}

CommandResult insertChannelLines(Document& doc, const std::vector<std::string>& lines,
                                          Node* target) {
  CommandResult result;
  if (lines.empty() || !target) return result;
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Insert %1 channels")).arg(lines.size()));
  // A group takes them as its last channels; a channel has them before it.
  const bool intoGroup = target->isGroup() && !target->parent;
  Node* parent = intoGroup ? target : target->parent;
  const size_t row = intoGroup ? target->children().size() : target->row;
  NodeList nodes;
  nodes.reserve(lines.size());
  for (const std::string& line : lines) nodes.push_back(Document::channelNodeOf(line));
  doc.insertMany(parent, row, std::move(nodes));
  doc.renumber();
  doc.setModified(true);
  const NodeList& siblings = doc.childrenOf(parent);
  result.select = siblings[row].get();
  for (size_t i = 1; i < lines.size(); ++i) result.alsoSelect.push_back(siblings[row + i].get());
  result.expand = false;
  result.changed = true;
  return result;
}


}  // namespace sendora
