// SPDX-License-Identifier: GPL-2.0-or-later
// Undo and redo of every change of a Document.
//
// While a step is open, each primitive of the document (insert, remove,
// move, set text, set icon, set a record's field) hands the history the
// primitive that takes it back: removed nodes themselves (never copies),
// the old text of a field, the old place of a moved node. A step holds only
// what it changed. Taking a step back runs its primitives in reverse order
// through the same document calls, which record the way forward again; so
// nodes keep their identity through any number of undos and redos, and what
// later steps know of them stays true.
//
//   UndoHistory& history = doc.enableUndo();
//   deleteSelected(doc, node);  // the command is one step, named "Delete"
//   history.undo();             // the node is back, the same node
//
// The commands of the core open their own step (UndoStep) with the name the
// user sees in Edit > Undo; steps opened inside a step join it. A primitive
// that arrives while no step is open is a step of its own, so no change is
// ever made that the history cannot take back.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/document/document.h"

namespace sendora {

// The primitives a step can run, each the way back of one change.
namespace change {
struct InsertRange {  // put nodes back at row (removed together)
  Node* parent;
  size_t row;
  NodeList nodes;
};
struct RemoveRange {  // take out what was inserted together
  Node* parent;
  size_t row;
  size_t count;
};
struct InsertRows {  // put nodes back at their rows, ascending (removed apart)
  Node* parent;
  std::vector<size_t> rows;
  NodeList nodes;
};
struct RemoveRows {  // take out the nodes at these rows, ascending
  Node* parent;
  std::vector<size_t> rows;
};
struct Relocate {  // move nodes (in list order) to these places
  std::vector<Node*> nodes;
  std::vector<Document::Slot> places;
};
struct SetText {
  Node* node;
  std::string text;
};
struct SetImage {
  Node* node;
  int image;
};
struct SetField {
  Node* node;
  Field field;
  std::string value;
};
struct SetPids {
  Node* node;
  PidKind kind;
  std::optional<PidList> value;
};
}  // namespace change

using Change = std::variant<change::InsertRange, change::RemoveRange, change::InsertRows, change::RemoveRows,
                            change::Relocate, change::SetText, change::SetImage, change::SetField,
                            change::SetPids>;

class UndoHistory {
 public:
  explicit UndoHistory(Document& doc) : m_doc(doc) {}
  UndoHistory(const UndoHistory&) = delete;
  UndoHistory& operator=(const UndoHistory&) = delete;

  bool canUndo() const { return m_index > 0; }
  bool canRedo() const { return m_index < m_steps.size(); }
  // The name of the step undo (or redo) would take, to be translated;
  // empty when there is none.
  Message undoMessage() const { return canUndo() ? m_steps[m_index - 1].label : Message(); }
  Message redoMessage() const { return canRedo() ? m_steps[m_index].label : Message(); }
  // The same in English.
  std::string undoLabel() const { return undoMessage().english(); }
  std::string redoLabel() const { return redoMessage().english(); }
  // Steps that can be undone, and all steps held.
  size_t index() const { return m_index; }
  size_t count() const { return m_steps.size(); }
  // The name of a step (0 .. count() - 1).
  Message label(size_t step) const { return step < m_steps.size() ? m_steps[step].label : Message(); }
  // The primitives held by a step (0 .. count() - 1); its memory is theirs.
  size_t changeCount(size_t step) const { return step < m_steps.size() ? m_steps[step].changes.size() : 0; }

  // Takes back the last step (brings back the next one), renumbers, restores
  // the move target, sets the modified flag from the clean state and gives
  // the nodes the step touched, in list order: the nodes it brought back,
  // moved or edited; when it only took nodes out, the node now at their
  // place. Empty when there was nothing to do.
  std::vector<Node*> undo();
  std::vector<Node*> redo();

  // Forgets every step (a list closed or replaced).
  void clear();
  // Forgets every step and takes the list as it is now as the saved one:
  // where the history of a list just read starts.
  void restart();
  // While a list is read into the emptied document nothing is recorded:
  // its history starts from the list read (restart() after it).
  void setReading(bool reading) { m_reading = reading; }
  // The list as it is now is the saved one (after a save or an open).
  void markClean();
  // No step leads back to the saved list any more.
  void markUnclean();
  bool isClean() const { return m_clean == m_index; }
  // How many steps were undoable when the list was saved; none when no
  // step leads back to the saved list.
  std::optional<size_t> cleanIndex() const {
    return m_clean == kNowhere ? std::nullopt : std::optional<size_t>(m_clean);
  }

  // Called after every change of the steps, their labels or the clean state.
  void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

  // --- used by UndoStep and the document ---
  void beginStep(Message label);
  void beginStep(std::string label) { beginStep(Message::verbatim(std::move(label))); }
  void endStep();
  bool inStep() const { return m_depth > 0; }
  // The step's name, when it is only known once the step has run.
  void setStepLabel(Message label);
  // One primitive's way back.
  void record(Change change, bool batched);

 private:
  struct Step {
    Message label;
    std::vector<Change> changes;  // run from the last to the first
    bool batched = false;         // ran inside a batch of the document
    Node* moveTargetBefore = nullptr;
    Node* moveTargetAfter = nullptr;
    // A load into an empty list sets the line end the list is written with;
    // a load keeps the blank lines after the file's last line.
    std::string lineEndBefore;
    std::string lineEndAfter;
    std::string blankTailBefore;
    std::string blankTailAfter;
    bool finalLineEndBefore = true;
    bool finalLineEndAfter = true;
  };
  static constexpr size_t kNowhere = static_cast<size_t>(-1);

  // Runs step's changes backwards; the changes they record replace them.
  std::vector<Node*> run(Step& step, bool back);
  void changed() {
    if (m_onChange) m_onChange();
  }

  Document& m_doc;
  std::vector<Step> m_steps;  // below m_index: to undo; from m_index on: to redo
  size_t m_index = 0;
  size_t m_clean = 0;
  Step m_open;               // the step being recorded
  int m_depth = 0;
  bool m_poisoned = false;   // the open step met a change it cannot take back
  bool m_reading = false;
  Step* m_target = nullptr;  // where record() goes: m_open, or the step being run
  std::function<void()> m_onChange;
};

// The name of a step made of one primitive that arrived outside any step.
inline constexpr const char* kChangeStepLabel = SENDORA_TRANSLATE_NOOP("Core", "Change");

// Everything the document does while this lives is one step. Nested steps
// join the outer one (its name stays). Nothing happens when the document
// keeps no history. Opened by the core's commands, not by their callers.
class UndoStep {
 public:
  UndoStep(Document& doc, Message label);
  UndoStep(Document& doc, std::string label) : UndoStep(doc, Message::verbatim(std::move(label))) {}
  ~UndoStep();
  UndoStep(const UndoStep&) = delete;
  UndoStep& operator=(const UndoStep&) = delete;
  void setLabel(Message label);
  void setLabel(std::string label) { setLabel(Message::verbatim(std::move(label))); }

 private:
  UndoHistory* m_history;
};

}  // namespace sendora
