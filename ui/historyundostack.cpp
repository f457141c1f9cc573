// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/historyundostack.h"

#include <QAction>
#include <QUndoCommand>

#include "model/document/undo.h"
#include "ui/translation.h"

namespace sendora::ui {

// One step of the history. Pushed once the history holds the step, so its
// first redo() (QUndoStack::push) runs nothing.
class HistoryUndoStack::StepCommand : public QUndoCommand {
 public:
  StepCommand(HistoryUndoStack& owner, const QString& text) : m_owner(owner) { setText(text); }
  void undo() override { m_owner.run(true); }
  void redo() override { m_owner.run(false); }

 private:
  HistoryUndoStack& m_owner;
};

HistoryUndoStack::HistoryUndoStack(sendora::UndoHistory& history, QObject* parent)
    : QObject(parent), m_history(history), m_stack(this) {
  m_undoAction = m_stack.createUndoAction(this, tr("&Undo"));
  m_redoAction = m_stack.createRedoAction(this, tr("&Redo"));
  // The window runs its own work around a step (beforeStep, stepped): the
  // actions go through step() rather than straight to the stack.
  disconnect(m_undoAction, &QAction::triggered, &m_stack, &QUndoStack::undo);
  disconnect(m_redoAction, &QAction::triggered, &m_stack, &QUndoStack::redo);
  connect(m_undoAction, &QAction::triggered, this, &HistoryUndoStack::undo);
  connect(m_redoAction, &QAction::triggered, this, &HistoryUndoStack::redo);
  // "&Undo %1" as a whole is translated (a language may put the name elsewhere).
  connect(&m_stack, &QUndoStack::undoTextChanged, m_undoAction, [this](const QString& text) {
    m_undoAction->setText(text.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(text));
  });
  connect(&m_stack, &QUndoStack::redoTextChanged, m_redoAction, [this](const QString& text) {
    m_redoAction->setText(text.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(text));
  });
  m_history.setOnChange([this] { follow(); });
  rebuild();
}

HistoryUndoStack::~HistoryUndoStack() { m_history.setOnChange({}); }

void HistoryUndoStack::undo() { step(true); }

void HistoryUndoStack::redo() { step(false); }

void HistoryUndoStack::step(bool back) {
  if (beforeStep) beforeStep();
  if (!(back ? m_stack.canUndo() : m_stack.canRedo())) return;
  emit aboutToStep();
  m_touched.clear();
  if (back)
    m_stack.undo();
  else
    m_stack.redo();
  follow();  // the clean state, when the history saw it differently
  emit stepped(m_touched);
}

void HistoryUndoStack::run(bool back) {
  if (m_mirroring) return;
  m_running = true;
  m_touched = back ? m_history.undo() : m_history.redo();
  m_running = false;
}

QUndoCommand* HistoryUndoStack::commandFor(size_t step) {
  // A step's name holds the list's texts: "&" in it is no mnemonic.
  return new StepCommand(*this, translated(m_history.label(step), ArgsIn::MenuCaption));
}

void HistoryUndoStack::follow() {
  if (m_running) return;  // the stack moves its index itself once the step ran
  const size_t count = m_history.count();
  const size_t index = m_history.index();
  const std::optional<size_t> clean = m_history.cleanIndex();
  m_mirroring = true;
  if (index == count && index == size_t(m_stack.index()) + 1) {
    // A new step: it ends every way forward, in both.
    const bool wasClean = m_stack.isClean();
    m_stack.push(commandFor(index - 1));
    if (wasClean && clean && *clean == index) m_stack.setClean();
  } else if (count != size_t(m_stack.count()) || index != size_t(m_stack.index())) {
    m_mirroring = false;
    rebuild();
    return;
  }
  if (!clean) {
    if (m_stack.cleanIndex() != -1) m_stack.resetClean();
  } else if (*clean == index) {
    if (!m_stack.isClean()) m_stack.setClean();
  } else if (int(*clean) != m_stack.cleanIndex()) {
    m_mirroring = false;
    rebuild();
    return;
  }
  m_mirroring = false;
}

void HistoryUndoStack::rebuild() {
  m_mirroring = true;
  m_stack.clear();
  const std::optional<size_t> clean = m_history.cleanIndex();
  for (size_t i = 0; i < m_history.count(); ++i) {
    if (clean && *clean == i) m_stack.setClean();
    m_stack.push(commandFor(i));
  }
  if (clean && *clean == m_history.count()) m_stack.setClean();
  if (!clean) m_stack.resetClean();
  m_stack.setIndex(int(m_history.index()));
  m_mirroring = false;
}

}  // namespace sendora::ui

#include "moc_historyundostack.cpp"
