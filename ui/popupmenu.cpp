/*
 * Builds the tree's context menu, sets the state of its items whenever it opens, and runs a
 * command on the document when one is clicked. A handler works on several() if that gives nodes
 * and the command has a form for many, otherwise on selected_(). Commands that change the list go
 * through step, which wraps them in an undo step; Copy and the unique channel query skip it.
 * Results reach the window through finish and done_. Commands that take channels out ask
 * allowRemoval first, and a refusal ends the click with no undo step and no result.
 */
#include "ui/popupmenu.h"

#include <QAction>
#include <QMenu>

#include "model/undo.h"
#include "ui/textcodec.h"
#include "ui/translation.h"

namespace snd::ui {

namespace {

// The core's caption names a group: its "&" are text, and the item's own
// mnemonic is its first letter.
// "&" marks the item's mnemonic; an "&" in the group's name shows as such.
QString MoveToCaption(const snd::Message& caption) { return "&" + translated(caption, ArgsIn::MenuCaption); }

}  // namespace

// The document, clipboard and codec are kept as references and must outlive this object. The menu
// is a child of menuParent, which deletes it, while this object belongs to parent.
TreePopup::TreePopup(snd::Document& doc, snd::Clipboard& clipboard, const TextCodec& codec, QWidget* menuParent,
                     std::function<snd::Node*()> selected, snd::IsExpandedFn expanded,
                     std::function<void(const snd::CommandResult&)> done, QObject* parent)
    : QObject(parent),
      doc_(doc),
      clipboard_(clipboard),
      codec_(codec),
      selected_(std::move(selected)),
      expanded_(std::move(expanded)),
      done_(std::move(done)),
      menu_(new QMenu(menuParent)) {
  menu_->setObjectName("PopupMenu1");
  add("piCopy", tr("&Copy"), &TreePopup::piCopyClick);
  add("piCut", tr("Cu&t"), &TreePopup::piCutClick);
  add("piCutChOnly", tr("Cut (c&hannels only)"), &TreePopup::piCutChOnlyClick);
  add("piPaste", tr("&Paste"), &TreePopup::piPasteClick);
  add("piPasteChOnly", tr("Paste (ch&annels only)"), &TreePopup::piPasteChOnlyClick);
  menu_->addSeparator();
  add("piAutoSort", tr("Aut&osort"), &TreePopup::piAutoSortClick);
  add("piMoveTo", MoveToCaption(snd::Message(snd::kMoveToInitialCaption)), &TreePopup::piMoveToClick);
  menu_->addSeparator();
  add("piNewGroup", tr("New &Group"), &TreePopup::piNewGroupClick);
  add("piSplit", tr("&Split here"), &TreePopup::piSplitClick);
  add("piNewChannel", tr("&New Channel"), &TreePopup::piNewChannelClick);
  menu_->addSeparator();
  add("piDelete", tr("&Delete"), &TreePopup::piDeleteClick);
  menu_->addSeparator();
  add("piUniqueChannel", tr("Uni&que Channel?"), &TreePopup::piUniqueChannelClick);
  // aboutToShow fires before the menu is drawn, so the states and the caption are up to date when
  // the user sees them.
  connect(menu_, &QMenu::aboutToShow, this, &TreePopup::PopupMenu1Popup);
}

// The object name is the key by which item() and the state table in PopupMenu1Popup find the
// action again, so a name changed here must change there too. Captions are translated and cannot
// serve as keys.
QAction* TreePopup::add(const char* name, const QString& caption, void (TreePopup::*handler)()) {
  QAction* action = menu_->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  action->setEnabled(false);  // until the menu first opens
  connect(action, &QAction::triggered, this, handler);
  return action;
}

// Searches the menu's actions in order; separators are among them but were given no name by add().
QAction* TreePopup::item(const char* name) const {
  for (QAction* action : menu_->actions())
    if (action->objectName() == QLatin1String(name)) return action;
  return nullptr;
}

void TreePopup::PopupMenu1Popup() {
  // The rule for the single selected node comes first and also fills in everything the block for
  // several nodes leaves alone, such as Copy, Paste and Delete.
  snd::PopupState s = snd::PopupMenu1Popup(doc_, selected_(), clipboard_);
  if (const std::vector<snd::Node*> nodes = several(); !nodes.empty()) {
    // Several nodes: an item is on when it does something for one of them.
    const snd::Node* target = doc_.MoveTarget();
    // Each flag turns on as soon as one node qualifies. With two channels selected, one already in
    // the target group and one elsewhere, movable is true because of the second.
    bool groupWithChannels = false, channel = false, movable = false;
    for (const snd::Node* n : nodes) {
      groupWithChannels = groupWithChannels || (n->IsGroup() && n->HasChildren());
      channel = channel || !n->IsGroup();
      movable = movable || (!n->IsGroup() && target && n->Parent != target);
    }
    s.piCutChOnly = groupWithChannels;
    s.piAutoSort = channel;
    s.piMoveTo = movable;
    // movable can only be true when target is set, so target->Text is not reached through a null
    // pointer. The name is cut by Abbreviate with a limit of 13 to keep the item narrow.
    s.moveToCaption = movable ? snd::Message(SENDORA_TRANSLATE_NOOP("Core", "Move to '%1'"))
                                    .arg(snd::Abbreviate(target->Text, 13), snd::Message::ArgKind::ListText)
                              : snd::Message(snd::kMoveToInitialCaption);
  }
  const std::pair<const char*, bool> states[] = {
      {"piCopy", s.piCopy},         {"piCut", s.piCut},         {"piCutChOnly", s.piCutChOnly},
      {"piPaste", s.piPaste},       {"piPasteChOnly", s.piPasteChOnly}, {"piAutoSort", s.piAutoSort},
      {"piMoveTo", s.piMoveTo},     {"piNewGroup", s.piNewGroup}, {"piSplit", s.piSplit},
      {"piNewChannel", s.piNewChannel}, {"piDelete", s.piDelete}, {"piUniqueChannel", s.piUniqueChannel},
  };
  for (const auto& [name, enabled] : states)
    if (QAction* a = item(name)) a->setEnabled(enabled && m_listShown);
  // A menu caption treats "&" as a mnemonic mark: a group named "A&B" must show as such.
  if (s.moveToCaption) item("piMoveTo")->setText(MoveToCaption(*s.moveToCaption));
}

// Without a done_ callback the result is dropped, though the command has already run.
void TreePopup::finish(const snd::CommandResult& result) {
  if (done_) done_(result);
}

// The inner block destroys undoStep before finish runs, so whatever done_ does to the window or
// the document falls outside this undo step. The result is declared outside the block to survive
// it.
template <class Command>
void TreePopup::step(const QString& label, Command command) {
  snd::CommandResult result;
  {
    snd::UndoStep undoStep(doc_, label.toStdString());
    result = command();
  }
  finish(result);
}

// No node means nothing to ask about, so the command still runs and receives the null node. An
// unset confirmRemoval counts as consent.
bool TreePopup::allowRemoval(const snd::Node* node) const {
  return !node || !confirmRemoval || confirmRemoval({node});
}

bool TreePopup::allowRemoval(const std::vector<snd::Node*>& nodes) const {
  return !confirmRemoval || confirmRemoval({nodes.begin(), nodes.end()});
}

// With 0 or 1 selected nodes the list comes back empty and callers fall back to selected_(); with
// 2 or more it holds them all. An unset selectedNodes hook therefore makes every command act on
// one node.
std::vector<snd::Node*> TreePopup::several() const {
  std::vector<snd::Node*> nodes = selectedNodes ? selectedNodes() : std::vector<snd::Node*>();
  if (nodes.size() < 2) nodes.clear();
  return nodes;
}

void TreePopup::piCopyClick() {
  const std::vector<snd::Node*> nodes = several();
  finish(nodes.empty() ? snd::Copy(doc_, clipboard_, selected_()) : snd::CopyNodes(doc_, clipboard_, nodes));
}
void TreePopup::piCutClick() {
  if (const std::vector<snd::Node*> nodes = several(); !nodes.empty()) {
    if (allowRemoval(nodes)) step(tr("Cut"), [&] { return snd::CutNodes(doc_, clipboard_, nodes); });
    return;
  }
  // Read once, so the node the user is asked about is the node that is cut.
  snd::Node* node = selected_();
  if (allowRemoval(node)) step(tr("Cut"), [&] { return snd::Cut(doc_, clipboard_, node); });
}
void TreePopup::piCutChOnlyClick() {
  if (const std::vector<snd::Node*> nodes = several(); !nodes.empty()) {
    if (allowRemoval(nodes))
      step(tr("Cut (channels only)"), [&] { return snd::CutChannelsOnlyNodes(doc_, clipboard_, nodes); });
    return;
  }
  snd::Node* node = selected_();
  // Only a group with channels gives any up; the group itself stays.
  if (node && node->IsGroup() && node->HasChildren() && !allowRemoval(node)) return;
  step(tr("Cut (channels only)"), [&] { return snd::CutChannelsOnly(doc_, clipboard_, node); });
}
// Takes a single target even when several nodes are selected. It only adds to the list, so no
// removal question is asked.
void TreePopup::piPasteClick() {
  step(tr("Paste"), [&] { return snd::Paste(doc_, clipboard_, selected_()); });
}
void TreePopup::piPasteChOnlyClick() {
  step(tr("Paste (channels only)"), [&] { return snd::PasteChannelsOnly(doc_, clipboard_, selected_()); });
}
// expanded_ is handed on so that the command can ask which groups are open.
void TreePopup::piAutoSortClick() {
  if (const std::vector<snd::Node*> nodes = several(); !nodes.empty()) {
    step(tr("Autosort"), [&] { return snd::AutoSortNodes(doc_, nodes, expanded_); });
    return;
  }
  step(tr("Autosort"), [&] { return snd::AutoSort(doc_, selected_(), expanded_); });
}
void TreePopup::piMoveToClick() {
  const snd::Node* target = doc_.MoveTarget();
  // The undo label carries the full group name, unlike the shortened menu caption. It is decoded
  // first because step turns the label into UTF-8, while the node's text is in the list's own
  // encoding. Without a target the name stays empty.
  const QString name = target ? codec_.decode(target->Text) : QString();
  if (const std::vector<snd::Node*> nodes = several(); !nodes.empty()) {
    step(tr("Move to '%1'").arg(name), [&] { return snd::MoveToNodes(doc_, nodes, expanded_); });
    return;
  }
  step(tr("Move to '%1'").arg(name), [&] { return snd::MoveTo(doc_, selected_(), expanded_); });
}
void TreePopup::piNewGroupClick() {
  step(tr("New Group"), [&] { return snd::NewGroup(doc_, selected_()); });
}
void TreePopup::piSplitClick() {
  step(tr("Split here"), [&] { return snd::Split(doc_, selected_()); });
}
void TreePopup::piNewChannelClick() {
  step(tr("New Channel"), [&] { return snd::NewChannel(doc_, selected_()); });
}
void TreePopup::piDeleteClick() {
  if (const std::vector<snd::Node*> nodes = several(); !nodes.empty()) {
    if (allowRemoval(nodes)) step(tr("Delete"), [&] { return snd::DeleteNodes(doc_, nodes); });
    return;
  }
  // Same order as in Cut: fetch the node, ask, then delete it inside the undo step.
  snd::Node* node = selected_();
  if (allowRemoval(node)) step(tr("Delete"), [&] { return snd::Delete(doc_, node); });
}
void TreePopup::piUniqueChannelClick() { finish(snd::UniqueChannel(doc_, selected_())); }

}  // namespace snd::ui

#include "moc_popupmenu.cpp"
