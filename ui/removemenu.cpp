// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/removemenu.h"

#include <QAction>
#include <QMenu>

#include "ui/channeltreeview.h"
#include "ui/textcodec.h"

namespace sendora::ui {

namespace {

// Looks only at the menu's direct items and compares object names, not captions. An item found
// keeps its own caption, and caption is used just for a new one, which the menu then owns.
QAction* findOrAdd(QMenu* menu, const char* name, const QString& caption) {
  for (QAction* a : menu->actions())
    if (a->objectName() == QLatin1String(name)) return a;
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

// doc and codec are kept by reference and must outlive this object. removeMenu must not be null,
// while sourceMenu and tree may be.
RemoveMenu::RemoveMenu(sendora::Document& doc, const TextCodec& codec, QMenu* removeMenu, QMenu* sourceMenu,
                       ChannelTreeView* tree, QObject* parent)
    : QObject(parent), m_doc(doc), m_codec(codec), m_removeMenu(removeMenu), m_sourceMenu(sourceMenu), m_tree(tree) {
  connect(findOrAdd(m_removeMenu, "miRemTV", tr("&TV Channels")), &QAction::triggered, this, &RemoveMenu::removeTv);
  connect(findOrAdd(m_removeMenu, "miRemRadio", tr("&Radio Channels")), &QAction::triggered, this,
          &RemoveMenu::removeRadio);
  connect(findOrAdd(m_removeMenu, "miRemData", tr("&Data Channels")), &QAction::triggered, this,
          &RemoveMenu::removeData);
  connect(findOrAdd(m_removeMenu, "miRemEncrypted", tr("&Encrypted Channels")), &QAction::triggered, this,
          &RemoveMenu::removeEncrypted);
  // Only a submenu made here is added to removeMenu. One passed in is taken to have its place
  // already.
  if (!m_sourceMenu) {
    m_sourceMenu = new QMenu(tr("&Source"), m_removeMenu);
    m_sourceMenu->setObjectName("miRemSource");
    m_removeMenu->addMenu(m_sourceMenu);
  }
  // The sources depend on the document's present contents, so they are collected at each opening
  // and not once here.
  connect(m_removeMenu, &QMenu::aboutToShow, this, &RemoveMenu::rebuildSourceMenu);
}

void RemoveMenu::rebuildSourceMenu() {
  m_sourceMenu->clear();  // deletes the old items
  for (const std::string& source : sendora::collectSources(m_doc)) {
    QString caption = m_codec.decode(source);
    // A single ampersand would mark a mnemonic and vanish from the caption: "A&B" is passed as
    // "A&&B" and shows as "A&B".
    QAction* item = m_sourceMenu->addAction(QString(caption).replace('&', "&&"));
    // source is captured by value, because the collected list is gone by the time the item is
    // clicked. It holds the undecoded bytes, which planRemoveSource() gets, not the caption.
    connect(item, &QAction::triggered, this, [this, source] { removeSource(source); });
  }
}

// The order matters: before() lets others commit pending input, so the plan is made from the
// document as it is after that. A refusal returns before anything is applied, and removed() is not
// emitted.
void RemoveMenu::removeKind(sendora::ChannelKind kind) {
  before();
  const sendora::RemovalPlan plan = sendora::planRemoveKind(m_doc, kind);
  if (!allowed(plan)) return;
  sendora::applyRemoval(m_doc, plan, sendora::removeKindLabel(kind));
  finish();
}

void RemoveMenu::removeTv() { removeKind(sendora::ChannelKind::TV); }
void RemoveMenu::removeRadio() { removeKind(sendora::ChannelKind::Radio); }
void RemoveMenu::removeData() { removeKind(sendora::ChannelKind::Data); }
void RemoveMenu::removeEncrypted() { removeKind(sendora::ChannelKind::Encrypted); }

void RemoveMenu::removeSource(const std::string& source) {
  before();
  const sendora::RemovalPlan plan = sendora::planRemoveSource(m_doc, source);
  if (!allowed(plan)) return;
  sendora::applyRemoval(m_doc, plan, sendora::removeSourceLabel(source));
  finish();
}

// Without a tree there is nobody to ask, and an empty plan takes no channels out. Both count as
// allowed, so the removal steps and removed() still run.
bool RemoveMenu::allowed(const sendora::RemovalPlan& plan) {
  if (!m_tree || plan.channels.empty()) return true;
  return m_tree->confirmRemoval({plan.channels.begin(), plan.channels.end()});
}

void RemoveMenu::before() { emit aboutToRemove(); }

// The selection is repaired before removed() is emitted, so listeners already see the node that is
// now selected. With no tree or an empty document only the signal remains.
void RemoveMenu::finish() {
  // The selected node survives unless it was removed; then the first node.
  if (m_tree && !m_tree->selectedNode() && !m_doc.empty()) m_tree->selectNode(m_doc.first());
  emit removed();
}

}  // namespace sendora::ui
