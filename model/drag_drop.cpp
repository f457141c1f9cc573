#include "model/drag_drop.h"

#include <unordered_set>
#include <utility>

#include "model/classify.h"
#include "model/field_edit.h"
#include "model/record.h"

namespace snd {

namespace {

// Moves node to just before target (same level as target), unless it is
// already there.
void MoveBefore(Document& doc, Node* node, Node* target) {
  Node* parent = target->Parent;
  size_t row = target->Row;
  if (node->Parent == parent) {
    if (node->Row + 1 == target->Row) return;
    if (node->Row < target->Row) --row;  // rows count after taking the node out
  }
  doc.Move(node, parent, row);
}

void MoveToEnd(Document& doc, Node* node, Node* group) {
  if (node->Parent == group) {
    if (node->Row + 1 != group->Children.size()) doc.Move(node, group, group->Children.size() - 1);
    return;
  }
  doc.Move(node, group, group->Children.size());
}

// Deletes the channels for which match(record) holds and the groups they
// leave empty. Groups that were empty before stay.
template <class Match>
size_t RemoveChannelsIf(Document& doc, Match match) {
  size_t removed = 0;
  {
    Document::Batch batch(doc);
    const NodeList& top = doc.TopLevel();
    std::vector<char> emptied(top.size(), 0);  // by row; rows stay put until the last pass
    size_t emptiedCount = 0;
    for (const NodePtr& node : top) {
      Node* group = node.get();
      if (!group->HasChildren()) continue;
      const size_t n = doc.RemoveChildrenIf(group, [&](const Node& c) { return !c.IsGroup() && match(c.Rec); });
      removed += n;
      if (n > 0 && !group->HasChildren() && IsGroupNode(group->Rec)) {
        emptied[group->Row] = 1;
        ++emptiedCount;
      }
    }
    const size_t n = doc.RemoveChildrenIf(
        nullptr, [&](const Node& node) { return node.IsGroup() ? emptied[node.Row] != 0 : match(node.Rec); });
    removed += n - emptiedCount;
  }
  doc.Renumber();
  doc.SetModified(true);
  return removed;
}

}  // namespace

DropAction DropActionFor(const Node* dragged, const Node* target) {
  if (!dragged || !target || dragged == target) return DropAction::None;
  if (!dragged->IsGroup()) return target->IsGroup() ? DropAction::IntoGroup : DropAction::BeforeChannel;
  if (target->IsGroup() || !target->Parent) return DropAction::BeforeGroup;
  return DropAction::None;  // a group never goes inside a group
}

CommandResult DropNode(Document& doc, Node* dragged, Node* target) {
  CommandResult result;
  switch (DropActionFor(dragged, target)) {
    case DropAction::None:
      return result;
    case DropAction::IntoGroup:
      MoveToEnd(doc, dragged, target);
      break;
    case DropAction::BeforeGroup:
    case DropAction::BeforeChannel:
      MoveBefore(doc, dragged, target);
      break;
  }
  doc.SetModified(true);
  doc.Renumber();
  result.select = dragged;
  result.changed = true;
  return result;
}

CommandResult DropNodes(Document& doc, const std::vector<Node*>& draggedIn, Node* target) {
  const std::vector<Node*> dragged = SelectionInListOrder(doc, draggedIn);
  if (dragged.empty() || !target) return {};
  if (dragged.size() == 1) return DropNode(doc, dragged.front(), target);
  const std::unordered_set<const Node*> set(dragged.begin(), dragged.end());
  // Onto the dragged nodes themselves: nothing moves.
  if (set.count(target) || (target->Parent && set.count(target->Parent))) return {};
  // Where channels and groups go; groups never into a group.
  Node* channelParent = target->IsGroup() ? target : target->Parent;
  const bool channelsToEnd = target->IsGroup();
  const bool groupsMove = target->IsGroup() || !target->Parent;
  std::vector<Node*> movers;
  for (Node* n : dragged)
    if (!n->IsGroup() || groupsMove) movers.push_back(n);
  if (movers.empty()) return {};
  // Rows count after the movers left their parents.
  auto leftBefore = [&](const Node* parent, size_t row) {
    size_t k = 0;
    for (const Node* m : movers)
      if (m->Parent == parent && m->Row < row) ++k;
    return k;
  };
  // Groups (and channels onto an ungrouped channel) go just before the target.
  const size_t topRow = target->Parent ? 0 : target->Row - leftBefore(nullptr, target->Row);
  size_t channelRow = 0;
  if (channelsToEnd) {
    channelRow = target->Children.size() - leftBefore(target, target->Children.size());
  } else {
    channelRow = target->Row - leftBefore(target->Parent, target->Row);
  }
  std::vector<Document::Slot> places;
  places.reserve(movers.size());
  size_t topPlaced = 0, channelPlaced = 0;
  for (Node* m : movers) {
    if (m->IsGroup())
      places.push_back({nullptr, topRow + topPlaced++});
    else if (!channelParent)
      places.push_back({nullptr, channelRow + topPlaced++});  // before an ungrouped channel, in one run with groups
    else
      places.push_back({channelParent, channelRow + channelPlaced++});
  }
  doc.relocate(movers, places);
  doc.SetModified(true);
  doc.Renumber();
  CommandResult result;
  result.select = dragged.front();
  result.alsoSelect.assign(dragged.begin() + 1, dragged.end());
  result.changed = true;
  return result;
}

CommandResult RenameNode(Document& doc, Node* node, std::string_view text) {
  CommandResult result;
  if (!node || node->Text == text) return result;
  // The rule of the name box: what the line cannot carry is refused.
  std::optional<std::string> name = CheckNameText(text, node->IsGroup(), node->Text, true);
  if (!name || *name == node->Text) return result;
  doc.setField(node, &sndChannels::Name, *name);
  doc.SetText(node, *name);
  // A group text may carry an "@n" mark; the numbers must follow it.
  if (node->IsGroup()) doc.Renumber();
  doc.SetModified(true);
  result.refresh = true;
  result.changed = true;
  return result;
}

std::optional<ChannelKind> ChannelKindFromName(std::string_view name) {
  const std::string upper = UpperAscii(name);
  if (upper == "TV") return ChannelKind::TV;
  if (upper == "RADIO") return ChannelKind::Radio;
  if (upper == "DATA") return ChannelKind::Data;
  if (upper == "ENCRYPTED") return ChannelKind::Encrypted;
  return std::nullopt;
}

bool IsKind(const sndChannels& rec, ChannelKind kind) {
  switch (kind) {
    case ChannelKind::TV:
      return IsTV(rec);
    case ChannelKind::Radio:
      return IsRadio(rec);
    case ChannelKind::Data:
      return IsData(rec);
    case ChannelKind::Encrypted:
      return IsEncrypted(rec);
  }
  return false;
}

size_t RemoveKind(Document& doc, ChannelKind kind) {
  return RemoveChannelsIf(doc, [kind](const sndChannels& rec) { return IsKind(rec, kind); });
}

size_t RemoveSource(Document& doc, std::string_view source) {
  return RemoveChannelsIf(doc, [source](const sndChannels& rec) { return rec.Source == source; });
}

std::vector<std::string> CollectSources(const Document& doc) {
  std::vector<std::string> sources;
  std::unordered_set<std::string> seen;  // upper-cased
  doc.ForEach([&](const Node& node) {
    if (node.IsGroup() || TrimLine(node.Rec.Source).empty()) return;
    if (seen.insert(UpperAscii(node.Rec.Source)).second) sources.push_back(node.Rec.Source);
  });
  return sources;
}

}  // namespace snd
