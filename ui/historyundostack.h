// SPDX-License-Identifier: GPL-2.0-or-later
// Edit > Undo and Redo of the open list through Qt's undo framework: a
// QUndoStack whose commands stand for the steps of the document's history
// (model/document/undo.h). The history records and runs the steps; the stack only
// mirrors them, so the actions (QUndoStack::createUndoAction) carry the
// step's name and are on while there is a step, and cleanChanged tells the
// window when the list reaches or leaves its saved state.
#pragma once

#include <QObject>
#include <QUndoStack>
#include <functional>
#include <vector>

class QAction;

namespace sendora {
class UndoHistory;
struct Node;
}  // namespace sendora

namespace sendora::ui {

class HistoryUndoStack : public QObject {
  Q_OBJECT

 public:
  // Hears every change of history's steps until it goes.
  HistoryUndoStack(sendora::UndoHistory& history, QObject* parent);
  ~HistoryUndoStack() override;

  QUndoStack& stack() { return m_stack; }
  // "&Undo <step>" and "&Redo <step>", triggered: the step taken back or
  // brought again after beforeStep ran.
  QAction* undoAction() const { return m_undoAction; }
  QAction* redoAction() const { return m_redoAction; }
  // Runs before a step is taken back or brought again; it may still add a
  // step (a pending edit), which is then the one taken back.
  std::function<void()> beforeStep;

  void undo();
  void redo();

 signals:
  // A step is about to be taken back or brought again.
  void aboutToStep();
  // After undo or redo: the nodes the step touched (UndoHistory::undo).
  void stepped(const std::vector<sendora::Node*>& touched);

 private:
  class StepCommand;
  friend class StepCommand;

  void step(bool back);
  void run(bool back);          // a command's undo()/redo()
  void follow();                // the history changed: the stack follows
  void rebuild();
  QUndoCommand* commandFor(size_t step);

  sendora::UndoHistory& m_history;
  QUndoStack m_stack;
  QAction* m_undoAction = nullptr;
  QAction* m_redoAction = nullptr;
  bool m_mirroring = false;  // the stack moves to follow the history: its commands run nothing
  bool m_running = false;    // a command runs a step of the history
  std::vector<sendora::Node*> m_touched;
};

}  // namespace sendora::ui
