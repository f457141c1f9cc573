// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/document/undo.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace sendora {

namespace {

// A step this long is run as one batch of the document: the view refreshes
// once instead of once per primitive.
constexpr size_t kBatchChanges = 64;

// What running the changes touched: nodes brought in, moved or edited, and
// the places nodes left.
struct Touched {
  std::vector<Node*> nodes;
  std::vector<Document::Slot> places;
};

void apply(Document& doc, Change& c, Touched& touched) {
  std::visit(
      [&](auto& ch) {
        using T = std::decay_t<decltype(ch)>;
        if constexpr (std::is_same_v<T, change::InsertRange>) {
          for (const NodePtr& n : ch.nodes) touched.nodes.push_back(n.get());
          doc.insertMany(ch.parent, ch.row, std::move(ch.nodes));
        } else if constexpr (std::is_same_v<T, change::RemoveRange>) {
          touched.places.push_back({ch.parent, ch.row});
          doc.remove(ch.parent, ch.row, ch.count);
        } else if constexpr (std::is_same_v<T, change::InsertRows>) {
          for (const NodePtr& n : ch.nodes) touched.nodes.push_back(n.get());
          doc.insertRows(ch.parent, std::move(ch.rows), std::move(ch.nodes));
        } else if constexpr (std::is_same_v<T, change::RemoveRows>) {
          touched.places.push_back({ch.parent, ch.rows.front()});
          doc.removeRows(ch.parent, std::move(ch.rows));
        } else if constexpr (std::is_same_v<T, change::Relocate>) {
          touched.nodes.insert(touched.nodes.end(), ch.nodes.begin(), ch.nodes.end());
          doc.relocate(ch.nodes, ch.places);
        } else if constexpr (std::is_same_v<T, change::SetText>) {
          touched.nodes.push_back(ch.node);
          doc.setText(ch.node, std::move(ch.text));
        } else if constexpr (std::is_same_v<T, change::SetImage>) {
          touched.nodes.push_back(ch.node);
          doc.setImage(ch.node, ch.image);
        } else if constexpr (std::is_same_v<T, change::SetField>) {
          touched.nodes.push_back(ch.node);
          doc.setField(ch.node, ch.field, std::move(ch.value));
        } else if constexpr (std::is_same_v<T, change::SetPids>) {
          touched.nodes.push_back(ch.node);
          doc.setPids(ch.node, ch.kind, std::move(ch.value));
        }
      },
      c);
}

// The node at a place nodes left: the one now at the row, else the last
// one before it, else the parent.
Node* nodeAtPlace(const Document& doc, const Document::Slot& place) {
  if (place.parent && !doc.contains(place.parent)) return nullptr;
  const NodeList& list = doc.childrenOf(place.parent);
  if (place.row < list.size()) return list[place.row].get();
  if (!list.empty()) return list.back().get();
  return place.parent;
}

// The touched nodes still in the tree, each once, in list order.
std::vector<Node*> inListOrder(const Document& doc, const Touched& touched) {
  std::vector<Node*> out;
  std::unordered_set<const Node*> seen;
  for (Node* n : touched.nodes)
    if (doc.contains(n) && seen.insert(n).second) out.push_back(n);
  auto key = [](const Node* n) {
    return n->parent ? std::pair<size_t, size_t>(n->parent->row, n->row + 1) : std::pair<size_t, size_t>(n->row, 0);
  };
  if (out.size() <= 64) {
    std::sort(out.begin(), out.end(), [&](const Node* a, const Node* b) { return key(a) < key(b); });
  } else {
    // Many nodes: one walk of the list keeps this linear.
    out.clear();
    doc.forEach([&](Node& n) {
      if (seen.count(&n)) out.push_back(&n);
    });
  }
  if (out.empty()) {
    for (const Document::Slot& place : touched.places) {
      if (Node* n = nodeAtPlace(doc, place)) {
        out.push_back(n);
        break;
      }
    }
  }
  return out;
}

}  // namespace

void UndoHistory::beginStep(Message label) {
  if (m_depth++ > 0) return;
  m_open = Step{};
  m_open.label = std::move(label);
  m_open.moveTargetBefore = m_doc.moveTarget();
  m_open.lineEndBefore = std::string(m_doc.lineEnd());
  m_open.blankTailBefore = m_doc.blankTail();
  m_open.finalLineEndBefore = m_doc.finalLineEnd();
  m_poisoned = false;
  m_target = &m_open;
}

void UndoHistory::setStepLabel(Message label) {
  if (m_depth > 0) m_open.label = std::move(label);
}

void UndoHistory::endStep() {
  if (m_depth == 0 || --m_depth > 0) return;
  m_target = nullptr;
  Step step = std::move(m_open);
  m_open = Step{};
  if (m_poisoned) {
    // A change in the step could not be recorded: nothing of it can be undone.
    m_poisoned = false;
    m_clean = kNowhere;
    m_doc.modifiedChanged();
    changed();
    return;
  }
  step.moveTargetAfter = m_doc.moveTarget();
  step.lineEndAfter = std::string(m_doc.lineEnd());
  step.blankTailAfter = m_doc.blankTail();
  step.finalLineEndAfter = m_doc.finalLineEnd();
  // Nothing changed: no step, the flag stays. Blank lines alone read after
  // the list's end are a change of the file the list is written as.
  if (step.changes.empty() && step.blankTailAfter == step.blankTailBefore &&
      step.finalLineEndAfter == step.finalLineEndBefore && step.lineEndAfter == step.lineEndBefore)
    return;
  // A new step ends every way forward; the nodes only those held go.
  m_steps.erase(m_steps.begin() + std::ptrdiff_t(m_index), m_steps.end());
  if (m_clean != kNowhere && m_clean > m_index) m_clean = kNowhere;
  m_steps.push_back(std::move(step));
  ++m_index;
  m_doc.modifiedChanged();
  changed();
}

void UndoHistory::record(Change change, bool batched) {
  if (m_reading) return;
  if (!m_target) {
    // Outside any step: the primitive is a step of its own.
    beginStep(Message(kChangeStepLabel));
    record(std::move(change), batched);
    endStep();
    return;
  }
  Step& step = *m_target;
  step.batched = step.batched || batched;
  // Nodes put in one after another at one place come out as one range.
  if (auto* next = std::get_if<change::RemoveRange>(&change); next && !step.changes.empty()) {
    if (auto* last = std::get_if<change::RemoveRange>(&step.changes.back());
        last && last->parent == next->parent && (next->row == last->row || next->row == last->row + last->count)) {
      last->count += next->count;
      return;
    }
  }
  step.changes.push_back(std::move(change));
}

void UndoHistory::clear() {
  if (m_target && m_target == &m_open) {
    m_open.changes.clear();
    m_poisoned = true;
  }
  m_steps.clear();
  m_index = 0;
  m_clean = 0;
  changed();
}

void UndoHistory::restart() {
  m_reading = false;
  clear();
  markClean();
  m_doc.modifiedChanged();
}

void UndoHistory::markUnclean() {
  m_clean = kNowhere;
  changed();
}

void UndoHistory::markClean() {
  m_clean = m_index;
  changed();
}

std::vector<Node*> UndoHistory::run(Step& step, bool undo) {
  Step back;
  back.label = step.label;
  back.moveTargetBefore = step.moveTargetBefore;
  back.moveTargetAfter = step.moveTargetAfter;
  back.lineEndBefore = step.lineEndBefore;
  back.lineEndAfter = step.lineEndAfter;
  back.blankTailBefore = step.blankTailBefore;
  back.blankTailAfter = step.blankTailAfter;
  back.finalLineEndBefore = step.finalLineEndBefore;
  back.finalLineEndAfter = step.finalLineEndAfter;
  m_target = &back;
  Touched touched;
  {
    std::optional<Document::Batch> batch;
    if (step.batched || step.changes.size() > kBatchChanges) batch.emplace(m_doc);
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) apply(m_doc, *it, touched);
  }
  m_target = nullptr;
  back.batched = step.batched || back.batched;
  step = std::move(back);
  m_doc.setMoveTarget(undo ? step.moveTargetBefore : step.moveTargetAfter);
  m_doc.setLineEnd(undo ? step.lineEndBefore : step.lineEndAfter);
  m_doc.setBlankTail(undo ? step.blankTailBefore : step.blankTailAfter);
  m_doc.setFinalLineEnd(undo ? step.finalLineEndBefore : step.finalLineEndAfter);
  m_doc.renumber();
  return inListOrder(m_doc, touched);
}

std::vector<Node*> UndoHistory::undo() {
  if (!canUndo() || inStep()) return {};
  Step& step = m_steps[m_index - 1];
  std::vector<Node*> touched = run(step, true);
  --m_index;
  m_doc.modifiedChanged();
  changed();
  return touched;
}

std::vector<Node*> UndoHistory::redo() {
  if (!canRedo() || inStep()) return {};
  Step& step = m_steps[m_index];
  std::vector<Node*> touched = run(step, false);
  ++m_index;
  m_doc.modifiedChanged();
  changed();
  return touched;
}

UndoStep::UndoStep(Document& doc, Message label) : m_history(doc.history()) {
  if (m_history) m_history->beginStep(std::move(label));
}

UndoStep::~UndoStep() {
  if (m_history) m_history->endStep();
}

void UndoStep::setLabel(Message label) {
  if (m_history) m_history->setStepLabel(std::move(label));
}

}  // namespace sendora
