#include "model/tree_commands.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "model/channel_line.h"
#include "model/classify.h"
#include "model/utf8.h"

namespace snd {

namespace {

constexpr std::string_view kNewGroupText = "New Group";
constexpr std::string_view kSplitGroupText = "Split";

// Ends every command that changed the list.
void Finish(Document& doc, CommandResult& result) {
  doc.Renumber();
  doc.SetModified(true);
  result.changed = true;
}

// The node to select once something went away: the neighbour taken before,
// else the first node, none for an empty tree.
Node* SelectionAfterDelete(const Document& doc, Node* neighbour) {
  if (doc.Empty()) return nullptr;
  return neighbour ? neighbour : doc.First();
}

// Where a pasted channel goes for the insertion point c: at the end of a
// group, or just before a channel under the channel's parent.
struct Place {
  Node* parent;
  size_t row;
};

Place ChannelPlace(Node* c) {
  if (c->IsGroup()) return {c, c->Children.size()};
  return {c->Parent, c->Row};
}

}  // namespace

// --- node operations ---

sndChannels CopyRecord(const Node& node) {
  sndChannels rec = node.Rec;
  // A group is saved under its node text, so that is the name its copy carries.
  if (node.IsGroup()) rec.Name = node.Text;
  return rec;
}

void EmptyClipboard(Clipboard& clipboard) { clipboard.Clear(); }

Node* NeighbourAfterDelete(const Document& doc, const Node* node) {
  if (!node) return nullptr;
  const Node* group = node->Parent;
  if (!group) {
    return node->Row > 0 ? doc.PrevSibling(node) : doc.NextSibling(node);
  }
  if (node->Row == 0 && group->Children.size() > 1) return group->Children[1].get();
  return doc.Prev(node);
}

CommandResult DeleteNode(Document& doc, Node* node, bool finish) {
  CommandResult result;
  if (!node) return result;
  Node* neighbour = NeighbourAfterDelete(doc, node);
  doc.remove(node);  // the node, its channels and every reference to them go
  if (!finish) return result;
  result.select = SelectionAfterDelete(doc, neighbour);
  Finish(doc, result);
  return result;
}

CommandResult DeleteChildren(Document& doc, Node* group) {
  CommandResult result;
  if (!group) return result;
  Node* neighbour = NeighbourAfterDelete(doc, group);
  if (group->HasChildren()) doc.remove(group, 0, group->Children.size());
  result.select = SelectionAfterDelete(doc, neighbour);
  Finish(doc, result);
  return result;
}

CommandResult MoveNodeInto(Document& doc, Node* channel, Node* group, const IsExpandedFn& expanded) {
  CommandResult result;
  if (!channel || !group || channel->IsGroup() || !group->IsGroup()) return result;
  std::optional<TreeState> state;
  if (expanded) state = SaveTreeState(doc, expanded);
  if (channel->Parent != group) {
    doc.Move(channel, group, group->Children.size());
  } else if (channel->Row + 1 != group->Children.size()) {
    doc.Move(channel, group, group->Children.size() - 1);
  }
  if (state) result.treeState = RestoreTreeState(doc, *state);
  Finish(doc, result);
  return result;
}

std::string TreeStateKey(const Node& node) {
  // Length-prefixed texts from the top down: no text can fake another path.
  std::string key;
  if (node.Parent) key = TreeStateKey(*node.Parent);
  key += std::to_string(node.Text.size());
  key += ':';
  key += node.Text;
  return key;
}

std::optional<TreeState> SaveTreeState(const Document& doc, const IsExpandedFn& expanded) {
  if (doc.Empty()) return std::nullopt;
  TreeState state;
  doc.ForEach([&](const Node& node) {
    if (node.HasChildren() && expanded && expanded(node)) state.expanded.insert(TreeStateKey(node));
  });
  return state;
}

TreeStateApply RestoreTreeState(const Document& doc, const TreeState& state) {
  TreeStateApply apply;
  doc.ForEach([&](Node& node) {
    if (!node.HasChildren()) return;
    if (state.expanded.count(TreeStateKey(node))) {
      apply.expand.push_back(&node);
    } else {
      apply.collapse.push_back(&node);
    }
  });
  return apply;
}

Node* GroupOf(Node* node) {
  if (!node) return nullptr;
  return node->IsGroup() ? node : node->Parent;
}

bool IsFirstChild(const Node* node) {
  return node && !node->IsGroup() && node->Parent && node->Row == 0;
}

bool ClipboardHasGroup(const Clipboard& clipboard) {
  for (const sndChannels& rec : clipboard.Records()) {
    if (rec.IsGroup) return true;
  }
  return false;
}

Node* FindAutoSortGroup(const Document& doc, const Node* channel) {
  if (!channel || channel->IsGroup()) return nullptr;
  const sndChannels& rec = channel->Rec;
  std::optional<std::string> type;  // worked out only when a candidate needs it
  for (const NodePtr& top : doc.TopLevel()) {
    Node* group = top.get();
    if (!group->IsGroup() || !group->HasChildren() || group == channel->Parent) continue;
    if (group->Text != rec.Provider) continue;
    const Node* first = group->FirstChild();
    if (first->Rec.Source != rec.Source) continue;
    if (!type) type = ChannelTypeName(rec);
    if (ChannelTypeName(first->Rec) == *type) return group;
  }
  return nullptr;
}

bool CanAutoSort(const Document& doc, const Node* channel) { return FindAutoSortGroup(doc, channel) != nullptr; }

bool IsUniqueChannel(const Document& doc, const Node* channel) {
  if (!channel || channel->IsGroup()) return true;
  const sndChannels& rec = channel->Rec;
  const std::string id = ChannelID(rec);
  // An id ends in "-SID-RID": while neither SID nor RID holds a "-", ids can
  // only be equal when those two are, which rules out most channels without
  // building their ids.
  auto plain = [](const sndChannels& r) {
    return r.SID.find('-') == std::string::npos && r.RID.find('-') == std::string::npos;
  };
  const bool plainSelf = plain(rec);
  auto same = [&](const Node& other) {
    if (&other == channel || other.IsGroup()) return false;
    const sndChannels& o = other.Rec;
    if (plainSelf && plain(o) && (o.SID != rec.SID || o.RID != rec.RID)) return false;
    return ChannelID(o) == id;
  };
  for (const NodePtr& top : doc.TopLevel()) {
    if (same(*top)) return false;
    for (const NodePtr& child : top->Children) {
      if (same(*child)) return false;
    }
  }
  return true;
}

std::string Abbreviate(std::string_view text, size_t n) {
  // Counted in characters where the text is UTF-8: a cut never splits one.
  const bool utf8 = IsValidUtf8(text);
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

CommandResult Copy(Document& /*doc*/, Clipboard& clipboard, Node* selected) {
  if (!selected) return {};
  EmptyClipboard(clipboard);
  clipboard.Append(CopyRecord(*selected));
  if (selected->IsGroup()) {
    for (const NodePtr& child : selected->Children) clipboard.Append(CopyRecord(*child));
  }
  return {};
}

CommandResult Cut(Document& doc, Clipboard& clipboard, Node* selected) {
  if (!selected) return {};
  Copy(doc, clipboard, selected);
  return DeleteNode(doc, selected, true);
}

CommandResult CutChannelsOnly(Document& doc, Clipboard& clipboard, Node* selected) {
  // Only a group with channels has anything to cut; anything else would just
  // lose the clipboard.
  if (!selected || !selected->IsGroup() || !selected->HasChildren()) return {};
  EmptyClipboard(clipboard);
  for (const NodePtr& child : selected->Children) clipboard.Append(CopyRecord(*child));
  return DeleteChildren(doc, selected);
}

CommandResult Paste(Document& doc, const Clipboard& clipboard, Node* selected) {
  CommandResult result;
  if (!selected) return result;
  Node* c = selected;  // the insertion point
  // Consecutive channels go to one place; they are inserted together.
  Place pending{nullptr, 0};
  NodeList batch;
  auto flush = [&] {
    if (batch.empty()) return;
    doc.InsertMany(pending.parent, pending.row, std::move(batch));
    batch = NodeList();
  };
  for (const sndChannels& rec : clipboard.Records()) {
    if (rec.IsGroup) {
      flush();
      if (!c->IsGroup() && c->Parent) c = c->Parent;
      c = doc.Insert(c->Parent, c->Row, MakeNode(rec.Name, rec));
    } else {
      if (batch.empty()) pending = ChannelPlace(c);
      batch.push_back(MakeNode(rec.Name, rec));
    }
  }
  flush();
  doc.Renumber();
  doc.SetMoveTarget(GroupOf(c));
  if (!clipboard.Empty()) {
    doc.SetModified(true);
    result.changed = true;
  }
  return result;
}

CommandResult PasteChannelsOnly(Document& doc, const Clipboard& clipboard, Node* selected) {
  CommandResult result;
  if (!selected) return result;
  NodeList batch;
  for (const sndChannels& rec : clipboard.Records()) {
    if (!rec.IsGroup) batch.push_back(MakeNode(rec.Name, rec));
  }
  const bool any = !batch.empty();
  if (any) {
    const Place place = ChannelPlace(selected);
    doc.InsertMany(place.parent, place.row, std::move(batch));
  }
  doc.Renumber();
  doc.SetMoveTarget(GroupOf(selected));
  if (any) {
    doc.SetModified(true);
    result.changed = true;
  }
  return result;
}

CommandResult NewGroup(Document& doc, Node* selected) {
  CommandResult result;
  // Without a selection the group goes to the end of the list.
  if (selected && !selected->IsGroup() && selected->Parent) selected = selected->Parent;
  result.select = doc.NewGroup(kNewGroupText, selected);  // renumbers and marks modified
  result.focusName = true;
  result.changed = true;
  return result;
}

CommandResult NewChannel(Document& doc, Node* selected) {
  CommandResult result;
  // Without a selection the channel becomes the last one: the last group's
  // last channel, or an ungrouped channel of a list without groups (a
  // channel after a group line belongs to that group when it is read again).
  if (!selected) {
    Node* last = doc.LastTopLevel();
    if (last && last->IsGroup()) selected = last;
  }
  result.select = doc.NewChannel(selected);  // renumbers and marks modified
  result.focusName = true;
  result.changed = true;
  return result;
}

CommandResult Split(Document& doc, Node* selected) {
  CommandResult result;
  if (!selected || selected->IsGroup() || IsFirstChild(selected)) return result;
  Node* parent = selected->Parent;
  const size_t first = selected->Row;
  size_t count = 0;
  size_t groupRow = 0;
  if (parent) {
    // From the channel to the end of its group; the new group follows the old.
    count = parent->Children.size() - first;
    groupRow = parent->Row + 1;
  } else {
    // Ungrouped channels from this one up to the next group.
    const NodeList& top = doc.TopLevel();
    while (first + count < top.size() && !top[first + count]->IsGroup()) ++count;
    groupRow = first;
  }
  std::vector<Node*> moved;
  moved.reserve(count);
  for (size_t i = 0; i < count; ++i) moved.push_back(doc.ChildrenOf(parent)[first + i].get());
  Node* group = doc.Insert(nullptr, groupRow, MakeNode(std::string(kSplitGroupText), NewGroupRecord(kSplitGroupText)));
  std::vector<Document::Slot> places;
  places.reserve(count);
  for (size_t i = 0; i < count; ++i) places.push_back({group, i});
  doc.relocate(moved, places);
  doc.SetMoveTarget(group);
  result.select = group;
  result.expand = true;
  result.refresh = true;
  Finish(doc, result);
  return result;
}

CommandResult Delete(Document& doc, Node* selected) { return DeleteNode(doc, selected, true); }

namespace {

// Moves a channel into a group, keeping the selection at its old place.
CommandResult MoveChannel(Document& doc, Node* channel, Node* group, const IsExpandedFn& expanded) {
  Node* neighbour = NeighbourAfterDelete(doc, channel);
  CommandResult result = MoveNodeInto(doc, channel, group, expanded);
  if (result.changed) result.select = neighbour ? neighbour : channel;
  return result;
}

}  // namespace

CommandResult MoveTo(Document& doc, Node* selected, const IsExpandedFn& expanded) {
  Node* target = doc.MoveTarget();
  if (!selected || !target || selected->IsGroup()) return {};
  return MoveChannel(doc, selected, target, expanded);
}

CommandResult AutoSort(Document& doc, Node* selected, const IsExpandedFn& expanded) {
  Node* group = FindAutoSortGroup(doc, selected);
  if (!group) return {};
  return MoveChannel(doc, selected, group, expanded);
}

CommandResult UniqueChannel(const Document& doc, Node* selected) {
  CommandResult result;
  if (!selected || selected->IsGroup()) return result;
  result.message = Message(IsUniqueChannel(doc, selected) ? SENDORA_TRANSLATE_NOOP("Core", "Channel is unique")
                                                          : SENDORA_TRANSLATE_NOOP("Core", "Channel is NOT unique"));
  return result;
}

// --- several nodes at once ---

namespace {

std::pair<size_t, size_t> ListKey(const Node* n) {
  return n->Parent ? std::pair<size_t, size_t>(n->Parent->Row, n->Row + 1) : std::pair<size_t, size_t>(n->Row, 0);
}

// The node to select once the nodes (in list order) left their places: the
// first one after the last of them that stays, else the last one before them.
Node* SelectionAfterLeaving(const Document& doc, const std::vector<Node*>& leaving) {
  std::unordered_set<const Node*> gone(leaving.begin(), leaving.end());
  auto goes = [&](const Node* n) { return gone.count(n) || (n->Parent && gone.count(n->Parent)); };
  auto after = [&](const Node* n) { return !n->Parent && gone.count(n) ? doc.NextSibling(n) : doc.Next(n); };
  Node* n = after(leaving.back());
  while (n && goes(n)) n = after(n);
  if (n) return n;
  n = doc.Prev(leaving.front());
  while (n && goes(n)) n = doc.Prev(n);
  return n;
}

// Takes the nodes (in list order) out: one pass over each parent's children.
void RemoveAll(Document& doc, const std::vector<Node*>& leaving) {
  std::vector<Node*> parents;
  std::unordered_map<Node*, std::vector<size_t>> rows;
  for (Node* n : leaving) {
    auto [it, fresh] = rows.try_emplace(n->Parent);
    if (fresh) parents.push_back(n->Parent);
    it->second.push_back(n->Row);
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
CommandResult MoveChannelsTo(Document& doc, const std::vector<Node*>& channels, const std::vector<Node*>& groups) {
  CommandResult result;
  Node* next = SelectionAfterLeaving(doc, channels);
  std::unordered_map<const Node*, size_t> leavingFrom;  // group -> channels that leave it
  for (const Node* c : channels)
    if (c->Parent) ++leavingFrom[c->Parent];
  std::unordered_map<const Node*, size_t> placed;  // group -> channels given a place so far
  std::vector<Document::Slot> places;
  places.reserve(channels.size());
  for (Node* g : groups) {
    const size_t base = g->Children.size() - leavingFrom[g];
    places.push_back({g, base + placed[g]++});
  }
  doc.relocate(channels, places);
  result.select = next ? next : channels.front();
  Finish(doc, result);
  return result;
}

}  // namespace

std::vector<Node*> SelectionInListOrder(const Document& doc, const std::vector<Node*>& nodes) {
  std::unordered_set<Node*> chosen;
  for (Node* n : nodes)
    if (n && doc.contains(n)) chosen.insert(n);
  auto keep = [&](const Node* n) { return !(n->Parent && chosen.count(n->Parent)); };
  std::vector<Node*> out;
  if (chosen.size() <= 64) {
    for (Node* n : chosen)
      if (keep(n)) out.push_back(n);
    std::sort(out.begin(), out.end(), [](const Node* a, const Node* b) { return ListKey(a) < ListKey(b); });
  } else {
    // Many nodes: one walk of the list keeps this linear.
    doc.ForEach([&](Node& n) {
      if (chosen.count(&n) && keep(&n)) out.push_back(&n);
    });
  }
  return out;
}

CommandResult CopyNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes) {
  const std::vector<Node*> list = SelectionInListOrder(doc, nodes);
  if (list.empty()) return {};
  EmptyClipboard(clipboard);
  for (Node* n : list) {
    clipboard.Append(CopyRecord(*n));
    for (const NodePtr& child : n->Children) clipboard.Append(CopyRecord(*child));
  }
  return {};
}

CommandResult CutNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes) {
  const std::vector<Node*> list = SelectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : Cut(doc, clipboard, list.front());
  CopyNodes(doc, clipboard, list);
  return DeleteNodes(doc, list);
}

CommandResult CutChannelsOnlyNodes(Document& doc, Clipboard& clipboard, const std::vector<Node*>& nodes) {
  const std::vector<Node*> list = SelectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : CutChannelsOnly(doc, clipboard, list.front());
  std::vector<Node*> groups;
  for (Node* n : list)
    if (n->IsGroup() && n->HasChildren()) groups.push_back(n);
  if (groups.empty()) return {};
  EmptyClipboard(clipboard);
  for (Node* g : groups)
    for (const NodePtr& child : g->Children) clipboard.Append(CopyRecord(*child));
  {
    std::optional<Document::Batch> batch;
    if (groups.size() > 1) batch.emplace(doc);
    for (Node* g : groups) doc.remove(g, 0, g->Children.size());
  }
  CommandResult result;
  result.select = groups.front();
  result.alsoSelect.assign(groups.begin() + 1, groups.end());
  Finish(doc, result);
  return result;
}

CommandResult DeleteNodes(Document& doc, const std::vector<Node*>& nodes) {
  const std::vector<Node*> list = SelectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : Delete(doc, list.front());
  Node* next = SelectionAfterLeaving(doc, list);
  RemoveAll(doc, list);
  CommandResult result;
  result.select = SelectionAfterDelete(doc, next);
  Finish(doc, result);
  return result;
}

CommandResult MoveToNodes(Document& doc, const std::vector<Node*>& nodes, const IsExpandedFn& expanded) {
  const std::vector<Node*> list = SelectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : MoveTo(doc, list.front(), expanded);
  Node* target = doc.MoveTarget();
  if (!target) return {};
  std::vector<Node*> channels;
  for (Node* n : list)
    if (!n->IsGroup() && n->Parent != target) channels.push_back(n);
  if (channels.empty()) return {};
  return MoveChannelsTo(doc, channels, std::vector<Node*>(channels.size(), target));
}

CommandResult AutoSortNodes(Document& doc, const std::vector<Node*>& nodes, const IsExpandedFn& expanded) {
  const std::vector<Node*> list = SelectionInListOrder(doc, nodes);
  if (list.size() <= 1) return list.empty() ? CommandResult{} : AutoSort(doc, list.front(), expanded);
  // The groups a channel may go to, by name, first channel's source and
  // type: the first two in list order (the first may be the channel's own).
  auto key = [](std::string_view name, const sndChannels& rec) {
    std::string k(name);
    k += '\0';
    k += rec.Source;
    k += '\0';
    k += ChannelTypeName(rec);
    return k;
  };
  std::unordered_map<std::string, std::pair<Node*, Node*>> candidates;
  for (const NodePtr& top : doc.TopLevel()) {
    if (!top->IsGroup() || !top->HasChildren()) continue;
    auto [it, fresh] = candidates.try_emplace(key(top->Text, top->FirstChild()->Rec), top.get(), nullptr);
    if (!fresh && !it->second.second) it->second.second = top.get();
  }
  std::vector<Node*> channels, groups;
  for (Node* n : list) {
    if (n->IsGroup()) continue;
    auto it = candidates.find(key(n->Rec.Provider, n->Rec));
    if (it == candidates.end()) continue;
    Node* g = it->second.first != n->Parent ? it->second.first : it->second.second;
    if (!g) continue;
    channels.push_back(n);
    groups.push_back(g);
  }
  if (channels.empty()) return {};
  return MoveChannelsTo(doc, channels, groups);
}

PopupState PopupMenu1Popup(const Document& doc, const Node* selected, const Clipboard& clipboard) {
  PopupState state;
  if (doc.Empty() || !selected) {
    // A new group or channel goes to the end: the way to start an empty list.
    state.piNewGroup = true;
    state.piNewChannel = true;
    return state;
  }
  const bool group = selected->IsGroup();
  const Node* target = doc.MoveTarget();
  state.piCopy = true;
  state.piCut = true;
  state.piCutChOnly = group && selected->HasChildren();
  state.piPaste = !clipboard.Empty();
  state.piPasteChOnly = state.piPaste && ClipboardHasGroup(clipboard);
  state.piAutoSort = CanAutoSort(doc, selected);
  state.piMoveTo = target && !group && selected->Parent != target;
  state.piNewGroup = true;
  state.piSplit = !group && !IsFirstChild(selected);
  state.piNewChannel = true;
  state.piDelete = true;
  state.piUniqueChannel = !group;
  if (state.piMoveTo) {
    state.moveToCaption =
        Message(SENDORA_TRANSLATE_NOOP("Core", "Move to '%1'")).arg(Abbreviate(target->Text, 13), Message::ArgKind::ListText);
  } else {
    state.moveToCaption = Message(kMoveToInitialCaption);
  }
  return state;
}

}  // namespace snd
