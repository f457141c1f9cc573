// SPDX-License-Identifier: GPL-2.0-or-later
// Moving nodes by drag and drop, renaming in place, and removing every
// channel of one kind or one source at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/document/document.h"
#include "model/document/field_edit.h"
#include "model/document/tree_commands.h"

namespace sendora {

// What a drop of dragged on target does.
enum class DropAction {
  None,         // nothing happens
  IntoGroup,    // a channel becomes the target group's last channel
  BeforeGroup,  // a group, with its channels, goes just before the target (a group or an ungrouped channel)
  BeforeChannel,  // a channel goes just before the target channel, as its sibling
};

// The rule alone: a drop on nothing or on the dragged node itself, and a
// group dropped on a channel inside a group, do nothing.
DropAction dropActionFor(const Node* dragged, const Node* target);

// Decides and performs the move, then marks the list modified and
// renumbers. result.changed tells whether anything moved; the dragged node
// stays what the window selects.
CommandResult dropNode(Document& doc, Node* dragged, Node* target);

// A drop of several nodes (in list order, the channels of groups among them
// left out) keeps their order: channels on a group become its last
// channels; on a channel they go just before it; groups go just before a
// group or an ungrouped channel and stay where they are on a channel inside a
// group. A drop on one of the dragged nodes (or inside a dragged group)
// moves nothing. The dragged nodes stay selected.
CommandResult dropNodes(Document& doc, const std::vector<Node*>& dragged, Node* target);

// The in-place rename, one step: when text differs from the node's text,
// the record's name takes it (the node shows it) and the list is marked
// modified (a group with a number mark is renumbered). Nothing happens for
// the same text, nor for a text the name rule (checkNameText, field_edit.h)
// refuses; why then says why.
CommandResult renameNode(Document& doc, Node* node, std::string_view text, EditRefusal* why = nullptr);

enum class ChannelKind { TV, Radio, Data, Encrypted };

// "TV", "Radio", "Data", "Encrypted" (any letter case).
std::optional<ChannelKind> channelKindFromName(std::string_view name);
bool isKind(const ChannelRecord& rec, ChannelKind kind);

// A removal planned: the channels to delete (in tree order) and the groups
// that lose their last channel that way. Groups empty before stay. The plan
// refers to nodes of the document it was made from: it is applied to that
// document, unchanged since, or not at all.
struct RemovalPlan {
  std::vector<const Node*> channels;
  std::vector<const Node*> groups;
};

// Every channel of the kind, or whose Source equals source exactly; changes
// nothing.
RemovalPlan planRemoveKind(const Document& doc, ChannelKind kind);
RemovalPlan planRemoveSource(const Document& doc, std::string_view source);
// Deletes what the plan names in one batch and one pass over the list, as
// one step named label, then renumbers and marks the list modified, also
// when the plan is empty. Returns how many channels went.
size_t applyRemoval(Document& doc, const RemovalPlan& plan, const Message& label);
// The steps' names: "Remove Radio", "Remove S19.2E".
Message removeKindLabel(ChannelKind kind);
Message removeSourceLabel(std::string_view source);

// Plan and apply in one go.
size_t removeKind(Document& doc, ChannelKind kind);
size_t removeSource(Document& doc, std::string_view source);

// The distinct non-blank sources of the list's channels in order of first
// appearance; two sources differing in letter case only count once (the
// first spelling is kept).
std::vector<std::string> collectSources(const Document& doc);

}  // namespace sendora
