// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/treecontextmenu.h"

#include <QAction>
#include <QMenu>

#include "ui/textcodec.h"
#include "ui/translation.h"

namespace sendora::ui {

namespace {

// The core's caption names a group: its "&" are text, and the item's own
// mnemonic is its first letter.
// "&" marks the item's mnemonic; an "&" in the group's name shows as such.
QString moveToCaption(const sendora::Message& caption) { return "&" + translated(caption, ArgsIn::MenuCaption); }

}  // namespace

// Ties each item to its handler; the order of the add() calls is the order in the menu. A handler
// reads the selection afresh, runs one core command and hands the result to done through finish().
// selected is called without a check, so it must not be empty, whereas done may be. The document
// and the clipboard are held by reference and must outlive this object.
TreeContextMenu::TreeContextMenu(sendora::Document& doc, sendora::Clipboard& clipboard, const TextCodec& codec, QWidget* menuParent,
                     std::function<sendora::Node*()> selected, sendora::IsExpandedFn expanded,
                     std::function<void(const sendora::CommandResult&)> done, QObject* parent)
    : QObject(parent),
      m_doc(doc),
      m_clipboard(clipboard),
      m_codec(codec),
      m_selected(std::move(selected)),
      m_expanded(std::move(expanded)),
      m_done(std::move(done)),
      m_menu(new QMenu(menuParent)) {
  m_menu->setObjectName("treeContextMenu");
  add("piCopy", tr("&Copy"), &TreeContextMenu::copyNode);
  add("piCut", tr("Cu&t"), &TreeContextMenu::cutNode);
  add("piCutChOnly", tr("Cut (c&hannels only)"), &TreeContextMenu::cutChannels);
  add("piPaste", tr("&Paste"), &TreeContextMenu::pasteNode);
  add("piPasteChOnly", tr("Paste (ch&annels only)"), &TreeContextMenu::pasteChannels);
  m_menu->addSeparator();
  add("piAutoSort", tr("Aut&osort"), &TreeContextMenu::sortGroup);
  add("piMoveTo", moveToCaption(sendora::Message(sendora::kMoveToInitialCaption)), &TreeContextMenu::moveToTarget);
  m_menu->addSeparator();
  add("piNewGroup", tr("New &Group"), &TreeContextMenu::addGroup);
  add("piSplit", tr("&Split here"), &TreeContextMenu::splitGroup);
  add("piNewChannel", tr("&New Channel"), &TreeContextMenu::addChannel);
  m_menu->addSeparator();
  add("piDelete", tr("&Delete"), &TreeContextMenu::deleteSelected);
  m_menu->addSeparator();
  add("piUniqueChannel", tr("Uni&que Channel?"), &TreeContextMenu::makeChannelUnique);
  // aboutToShow comes before the menu is drawn, so the states fit the selection at that moment.
  connect(m_menu, &QMenu::aboutToShow, this, &TreeContextMenu::updateItems);
}

// The object name is the key by which item() finds the action again, so it has to be the same text
// in the constructor and in updateItems().
QAction* TreeContextMenu::add(const char* name, const QString& caption, void (TreeContextMenu::*handler)()) {
  QAction* action = m_menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(false);  // until the menu first opens
  connect(action, &QAction::triggered, this, handler);
  return action;
}

// Walks all actions of the menu, separators included; those carry no object name and so match none
// of the item names.
QAction* TreeContextMenu::item(const char* name) const {
  for (QAction* action : m_menu->actions())
    if (action->objectName() == QLatin1String(name)) return action;
  return nullptr;
}

// The core first works out the states for the single selected node. With two or more nodes
// selected, the channel cut, Autosort, and "Move to" with its caption are then decided again over
// all of them, while the other items keep the single node's answer.
void TreeContextMenu::updateItems() {
  sendora::PopupState s = sendora::updateItems(m_doc, m_selected(), m_clipboard);
  if (const std::vector<sendora::Node*> nodes = several(); !nodes.empty()) {
    // Several nodes: an item is on when it does something for one of them.
    const sendora::Node* target = m_doc.moveTarget();
    // One fitting node is enough. With channel A already in the target and channel B in another
    // group, A leaves movable false and B sets it, so "Move to" is on. Without a target it stays
    // false.
    bool groupWithChannels = false, channel = false, movable = false;
    for (const sendora::Node* n : nodes) {
      groupWithChannels = groupWithChannels || (n->isGroup() && n->hasChildren());
      channel = channel || !n->isGroup();
      movable = movable || (!n->isGroup() && target && n->parent != target);
    }
    s.canCutChannels = groupWithChannels;
    // Autosort only where a channel among them has a group to go to.
    s.canSortGroup = channel && sendora::canAutoSortNodes(m_doc, nodes);
    s.canMoveTo = movable;
    // movable is true only when there is a target, so target->text is not read through a null
    // pointer.
    s.moveToCaption = movable ? sendora::Message(SENDORA_TRANSLATE_NOOP("Core", "Move to '%1'"))
                                    .arg(sendora::abbreviate(target->text, 13), sendora::Message::ArgKind::ListText)
                              : sendora::Message(sendora::kMoveToInitialCaption);
  }
  const std::pair<const char*, bool> states[] = {
      {"piCopy", s.canCopy},         {"piCut", s.canCut},         {"piCutChOnly", s.canCutChannels},
      {"piPaste", s.canPaste},       {"piPasteChOnly", s.canPasteChannels}, {"piAutoSort", s.canSortGroup},
      {"piMoveTo", s.canMoveTo},     {"piNewGroup", s.canAddGroup}, {"piSplit", s.canSplit},
      {"piNewChannel", s.canAddChannel}, {"piDelete", s.canDelete}, {"piUniqueChannel", s.canMakeUnique},
  };
  // A name that matches no item is passed over silently. setListShown() changes no item itself;
  // its value counts from the next run of this loop.
  for (const auto& [name, enabled] : states)
    if (QAction* a = item(name)) a->setEnabled(enabled && m_listShown);
  // A menu caption treats "&" as a mnemonic mark: a group named "A&B" must show as such.
  if (s.moveToCaption) item("piMoveTo")->setText(moveToCaption(*s.moveToCaption));
}

void TreeContextMenu::finish(const sendora::CommandResult& result) {
  if (m_done) m_done(result);
}

// Nothing selected, or no confirmRemoval set, counts as consent; the command then runs unasked.
bool TreeContextMenu::allowRemoval(const sendora::Node* node) const {
  return !node || !confirmRemoval || confirmRemoval({node});
}

// Asks once for the whole selection, not once per node.
bool TreeContextMenu::allowRemoval(const std::vector<sendora::Node*>& nodes) const {
  return !confirmRemoval || confirmRemoval({nodes.begin(), nodes.end()});
}

// One selected node gives an empty list just as none does, so callers take an empty result as the
// sign to use m_selected() instead.
std::vector<sendora::Node*> TreeContextMenu::several() const {
  std::vector<sendora::Node*> nodes = selectedNodes ? selectedNodes() : std::vector<sendora::Node*>();
  if (nodes.size() < 2) nodes.clear();
  return nodes;
}

void TreeContextMenu::copyNode() {
  const std::vector<sendora::Node*> nodes = several();
  finish(nodes.empty() ? sendora::copy(m_doc, m_clipboard, m_selected()) : sendora::copyNodes(m_doc, m_clipboard, nodes));
}
void TreeContextMenu::cutNode() {
  // The return stands outside the inner if: a refused removal must not fall through to the
  // single-node cut below. After a refusal finish() is not called, so done hears nothing.
  if (const std::vector<sendora::Node*> nodes = several(); !nodes.empty()) {
    if (allowRemoval(nodes)) finish(sendora::cutNodes(m_doc, m_clipboard, nodes));
    return;
  }
  // The pointer is fetched before the question and used after it, so confirmRemoval must not
  // delete the node.
  sendora::Node* node = m_selected();
  if (allowRemoval(node)) finish(sendora::cut(m_doc, m_clipboard, node));
}
void TreeContextMenu::cutChannels() {
  if (const std::vector<sendora::Node*> nodes = several(); !nodes.empty()) {
    if (allowRemoval(nodes))
      finish(sendora::cutChannelsOnlyNodes(m_doc, m_clipboard, nodes));
    return;
  }
  sendora::Node* node = m_selected();
  // Only a group with channels gives any up; the group itself stays.
  if (node && node->isGroup() && node->hasChildren() && !allowRemoval(node)) return;
  // Reached without a question when the node is null, a channel or an empty group; the core
  // command still runs and its result still goes to done.
  finish(sendora::cutChannelsOnly(m_doc, m_clipboard, node));
}
// Paste goes by the one node m_selected() returns, even when several are selected.
void TreeContextMenu::pasteNode() {
  finish(sendora::paste(m_doc, m_clipboard, m_selected()));
}
void TreeContextMenu::pasteChannels() {
  finish(sendora::pasteChannelsOnly(m_doc, m_clipboard, m_selected()));
}
// m_expanded goes along with the sort and move commands, for several nodes and for one, so that
// they can ask which groups are open.
void TreeContextMenu::sortGroup() {
  if (const std::vector<sendora::Node*> nodes = several(); !nodes.empty()) {
    finish(sendora::autoSortNodes(m_doc, nodes, m_expanded));
    return;
  }
  finish(sendora::autoSort(m_doc, m_selected(), m_expanded));
}
void TreeContextMenu::moveToTarget() {
  if (const std::vector<sendora::Node*> nodes = several(); !nodes.empty()) {
    finish(sendora::moveToNodes(m_doc, nodes, m_expanded));
    return;
  }
  finish(sendora::moveTo(m_doc, m_selected(), m_expanded));
}
// This command, the split, the new channel and the unique channel have no variant for several
// nodes and act on m_selected() alone.
void TreeContextMenu::addGroup() {
  finish(sendora::newGroup(m_doc, m_selected()));
}
void TreeContextMenu::splitGroup() {
  finish(sendora::split(m_doc, m_selected()));
}
void TreeContextMenu::addChannel() {
  finish(sendora::newChannel(m_doc, m_selected()));
}
// Same order as cutNode(): several nodes first, then the single one, with consent asked before
// either command; the clipboard is not passed on here.
void TreeContextMenu::deleteSelected() {
  if (const std::vector<sendora::Node*> nodes = several(); !nodes.empty()) {
    if (allowRemoval(nodes)) finish(sendora::deleteNodes(m_doc, nodes));
    return;
  }
  sendora::Node* node = m_selected();
  if (allowRemoval(node)) finish(sendora::deleteSelected(m_doc, node));
}
void TreeContextMenu::makeChannelUnique() { finish(sendora::uniqueChannel(m_doc, m_selected())); }

}  // namespace sendora::ui

#include "moc_treecontextmenu.cpp"
