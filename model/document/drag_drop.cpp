// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/drag_drop.h"

#include <unordered_set>
#include <utility>

#include "model/format/classify.h"
#include "model/document/field_edit.h"
#include "model/document/undo.h"
#include "model/format/channel_record.h"

namespace sendora {

namespace {

// Moves node to just before target (same level as target), unless it is
// already there.
void moveBefore(Document& doc, Node* node, Node* target) {
  // A null parent stands for the top level here, so one path serves grouped channels, ungrouped
  // channels and groups alike.
  Node* parent = target->parent;
  size_t row = target->row;
  if (node->parent == parent) {
    if (node->row + 1 == target->row) return;
    // With node at row 1 and target at row 4, the target sits at row 3 once node is out, so node
    // goes in at 3. A node from below the target leaves the target's row as it was.
    if (node->row < target->row) --row;  // rows count after taking the node out
  }
  doc.move(node, parent, row);
}

void moveToEnd(Document& doc, Node* node, Node* group) {
  if (node->parent == group) {
    // Within the same group the node leaves first, so the last free row is one less than the
    // present count: with 5 children it goes to row 4. From elsewhere, as at the end of this
    // method, the count itself is the row.
    if (node->row + 1 != group->children().size()) doc.move(node, group, group->children().size() - 1);
    return;
  }
  doc.move(node, group, group->children().size());
}

// The channels for which match(record) holds and the groups they leave
// empty. Groups that were empty before stay.
template <class Match>
RemovalPlan planRemovalIf(const Document& doc, Match match) {
  // The walk appends channels and groups in tree order, and applyRemoval depends on that order to
  // match the plan in a single pass.
  RemovalPlan plan;
  for (const NodePtr& top : doc.topLevel()) {
    const Node* group = top.get();
    if (!group->isGroup()) {
      if (match(group->rec)) plan.channels.push_back(group);
      continue;
    }
    if (!group->hasChildren()) continue;
    size_t going = 0;
    for (const NodePtr& child : group->children()) {
      // A child that is itself a group is not counted, so it keeps going below the child count and
      // the enclosing group stays.
      if (child->isGroup() || !match(child->rec)) continue;
      plan.channels.push_back(child.get());
      ++going;
    }
    // A group of three channels is planned when all three match; with two matching, it stays and
    // just those two go.
    if (going > 0 && going == group->children().size() && isGroupNode(group->rec)) plan.groups.push_back(group);
  }
  return plan;
}

// What Remove calls the channels of a kind.
const char* kindCaption(ChannelKind kind) {
  switch (kind) {
    case ChannelKind::TV:
      return SENDORA_TRANSLATE_NOOP("Core", "TV Channels");
    case ChannelKind::Radio:
      return SENDORA_TRANSLATE_NOOP("Core", "Radio Channels");
    case ChannelKind::Data:
      return SENDORA_TRANSLATE_NOOP("Core", "Data Channels");
    case ChannelKind::Encrypted:
      return SENDORA_TRANSLATE_NOOP("Core", "Encrypted Channels");
  }
  // The switch handles each enumerator, so this is reached only by a value cast from outside the
  // enum.
  return "";
}

}  // namespace

DropAction dropActionFor(const Node* dragged, const Node* target) {
  if (!dragged || !target || dragged == target) return DropAction::None;
  // Channels are settled here, so the two lines below deal with dragged groups alone. A target
  // without a parent is at the top level, the one place where a group may be put beside it.
  if (!dragged->isGroup()) return target->isGroup() ? DropAction::IntoGroup : DropAction::BeforeChannel;
  if (target->isGroup() || !target->parent) return DropAction::BeforeGroup;
  return DropAction::None;  // a group never goes inside a group
}

CommandResult dropNode(Document& doc, Node* dragged, Node* target) {
  CommandResult result;
  // This test has to come before the step, whose label reads dragged->text.
  if (!dragged) return result;
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Move '%1'")).arg(dragged->text, Message::ArgKind::ListText));
  switch (dropActionFor(dragged, target)) {
    case DropAction::None:
      return result;
    case DropAction::IntoGroup:
      moveToEnd(doc, dragged, target);
      break;
    case DropAction::BeforeGroup:
    // Both cases share one call because moveBefore takes the level from the target: a group or an
    // ungrouped channel gives a null parent, a grouped channel gives its group.
    case DropAction::BeforeChannel:
      moveBefore(doc, dragged, target);
      break;
  }
  doc.setModified(true);
  doc.renumber();
  result.select = dragged;
  result.changed = true;
  return result;
}

CommandResult dropNodes(Document& doc, const std::vector<Node*>& draggedIn, Node* target) {
  const std::vector<Node*> dragged = selectionInListOrder(doc, draggedIn);
  if (dragged.empty() || !target) return {};
  // A single node takes the simpler path, which also names it in the step's label instead of
  // giving a count.
  if (dragged.size() == 1) return dropNode(doc, dragged.front(), target);
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Move %1 nodes")).arg(dragged.size()));
  const std::unordered_set<const Node*> set(dragged.begin(), dragged.end());
  // Onto the dragged nodes themselves: nothing moves.
  if (set.count(target) || (target->parent && set.count(target->parent))) return {};
  // Where channels and groups go; groups never into a group.
  Node* channelParent = target->isGroup() ? target : target->parent;
  const bool channelsToEnd = target->isGroup();
  const bool groupsMove = target->isGroup() || !target->parent;
  // Groups dropped on a channel inside a group are left out here, yet they remain in dragged and
  // so stay selected at the end.
  std::vector<Node*> movers;
  for (Node* n : dragged)
    if (!n->isGroup() || groupsMove) movers.push_back(n);
  if (movers.empty()) return {};
  // Rows count after the movers left their parents.
  auto leftBefore = [&](const Node* parent, size_t row) {
    // Subtracting this count turns a row of the present tree into the row after all movers are
    // out. With movers at rows 1, 3 and 6 of the target's level and the target at row 5, two leave
    // from above it and it ends up at row 3.
    size_t k = 0;
    for (const Node* m : movers)
      if (m->parent == parent && m->row < row) ++k;
    return k;
  };
  // Groups (and channels onto an ungrouped channel) go just before the target.
  const size_t topRow = target->parent ? 0 : target->row - leftBefore(nullptr, target->row);
  size_t channelRow = 0;
  if (channelsToEnd) {
    // Movers that already belong to the target group do not count towards its end: with 5
    // children, 2 of them dragged, the first channel is placed at row 3.
    channelRow = target->children().size() - leftBefore(target, target->children().size());
  } else {
    // For an ungrouped target the parent is null, so this gives the same row as topRow; the shared
    // run of groups and channels below relies on that.
    channelRow = target->row - leftBefore(target->parent, target->row);
  }
  std::vector<Document::Slot> places;
  places.reserve(movers.size());
  // Separate counters keep each destination's rows consecutive. When channels also land at the top
  // level they use topPlaced too: a channel, a group and a channel dropped at row 5 get rows 5, 6
  // and 7 and keep their order.
  size_t topPlaced = 0, channelPlaced = 0;
  for (Node* m : movers) {
    if (m->isGroup())
      places.push_back({nullptr, topRow + topPlaced++});
    else if (!channelParent)
      places.push_back({nullptr, channelRow + topPlaced++});  // before an ungrouped channel, in one run with groups
    else
      places.push_back({channelParent, channelRow + channelPlaced++});
  }
  // places holds one slot for each mover at the same index, with rows that already assume every
  // mover has been taken out.
  doc.relocate(movers, places);
  doc.setModified(true);
  doc.renumber();
  CommandResult result;
  result.select = dragged.front();
  result.alsoSelect.assign(dragged.begin() + 1, dragged.end());
  result.changed = true;
  return result;
}

CommandResult renameNode(Document& doc, Node* node, std::string_view text, EditRefusal* why) {
  CommandResult result;
  if (why) *why = EditRefusal::None;
  if (!node || node->text == text) return result;
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Rename '%1'")).arg(node->text, Message::ArgKind::ListText));
  // The name box's rule and store: what the line cannot carry is refused.
  const std::string before = node->text;
  // The old text is kept as a copy because commitField may replace node->text. Comparing
  // afterwards catches input that is reduced to the present name, such as "News" typed with blanks
  // around it, which then does not count as a change.
  if (!commitField(doc, *node, EditField::Name, text, why) || node->text == before) return result;
  doc.setModified(true);
  result.refresh = true;
  result.changed = true;
  return result;
}

std::optional<ChannelKind> channelKindFromName(std::string_view name) {
  const std::string upper = upperAscii(name);
  if (upper == "TV") return ChannelKind::TV;
  if (upper == "RADIO") return ChannelKind::Radio;
  if (upper == "DATA") return ChannelKind::Data;
  if (upper == "ENCRYPTED") return ChannelKind::Encrypted;
  return std::nullopt;
}

bool isKind(const ChannelRecord& rec, ChannelKind kind) {
  switch (kind) {
    case ChannelKind::TV:
      return isTv(rec);
    case ChannelKind::Radio:
      return isRadio(rec);
    case ChannelKind::Data:
      return isData(rec);
    case ChannelKind::Encrypted:
      return isEncrypted(rec);
  }
  return false;
}

RemovalPlan planRemoveKind(const Document& doc, ChannelKind kind) {
  return planRemovalIf(doc, [kind](const ChannelRecord& rec) { return isKind(rec, kind); });
}

RemovalPlan planRemoveSource(const Document& doc, std::string_view source) {
  // The view is captured without a copy, which is enough because planRemovalIf uses the match
  // before it returns.
  return planRemovalIf(doc, [source](const ChannelRecord& rec) { return rec.source() == source; });
}

Message removeKindLabel(ChannelKind kind) {
  return Message(SENDORA_TRANSLATE_NOOP("Core", "Remove %1")).arg(Message(kindCaption(kind)));
}

Message removeSourceLabel(std::string_view source) {
  return Message(SENDORA_TRANSLATE_NOOP("Core", "Remove %1")).arg(source, Message::ArgKind::ListText);
}

size_t applyRemoval(Document& doc, const RemovalPlan& plan, const Message& label) {
  UndoStep step(doc, label);
  {
    // The plan is in tree order and removeChildrenIf visits in order: a
    // cursor over the plan tells each node. The top level's channels are
    // picked out first, while every node of the plan is still there.
    std::vector<const Node*> topChannels;
    // plan.channels mixes grouped and ungrouped channels. Reading node->parent after the first
    // removals would touch nodes that are already gone.
    for (const Node* node : plan.channels)
      if (!node->parent) topChannels.push_back(node);
    // The cursor compares addresses only, and advances only on a hit. With A and C planned,
    // visiting A, B, C gives yes, no, yes. A planned node that is not met in order would hold the
    // cursor there, and what follows it in the plan would stay.
    const auto cursor = [](const std::vector<const Node*>& nodes, size_t& next) {
      return [&nodes, &next](const Node& node) {
        if (next == nodes.size() || nodes[next] != &node) return false;
        ++next;
        return true;
      };
    };
    // The batch ends with this block, before the renumbering below.
    Document::Batch batch(doc);
    size_t next = 0;
    // next is shared between this predicate and the loop, so both move along the same plan.
    const auto inGroup = cursor(plan.channels, next);
    for (const NodePtr& node : doc.topLevel()) {
      if (!node->isGroup()) {
        // Without this step the cursor would wait at the ungrouped channel and match nothing in
        // the groups after it.
        if (next < plan.channels.size() && plan.channels[next] == node.get()) ++next;  // goes below
      } else if (node->hasChildren()) {
        // This changes the children of one group, not the top level being iterated.
        doc.removeChildrenIf(node.get(), inGroup);
      }
    }
    size_t nextChannel = 0;
    size_t nextGroup = 0;
    const auto channelGoes = cursor(topChannels, nextChannel);
    const auto groupGoes = cursor(plan.groups, nextGroup);
    // Emptied groups and ungrouped channels are interleaved at the top level but lie in two lists,
    // so each kind has its own cursor. The groups go last, after their channels have been removed.
    doc.removeChildrenIf(nullptr, [&](const Node& node) { return node.isGroup() ? groupGoes(node) : channelGoes(node); });
  }
  doc.renumber();
  doc.setModified(true);
  return plan.channels.size();
}

size_t removeKind(Document& doc, ChannelKind kind) {
  return applyRemoval(doc, planRemoveKind(doc, kind), removeKindLabel(kind));
}

size_t removeSource(Document& doc, std::string_view source) {
  return applyRemoval(doc, planRemoveSource(doc, source), removeSourceLabel(source));
}

std::vector<std::string> collectSources(const Document& doc) {
  std::vector<std::string> sources;
  std::unordered_set<std::string> seen;  // upper-cased
  doc.forEach([&](const Node& node) {
    if (node.isGroup() || trimLine(node.rec.source()).empty()) return;
    // insert reports true only for the first spelling of a source, so "S19.2E" followed by
    // "s19.2e" yields the one entry "S19.2E".
    if (seen.insert(upperAscii(node.rec.source())).second) sources.emplace_back(node.rec.source());
  });
  return sources;
}

}  // namespace sendora
