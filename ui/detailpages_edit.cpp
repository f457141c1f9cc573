// SPDX-License-Identifier: GPL-2.0-or-later
// Committing edits made in the Info and Expert pages. Edit boxes commit when
// the user leaves them (or presses Enter), lists the moment a choice is
// made, grid cells when their editing is done. Every commit goes through
// the rules of model/document/field_edit.h and ends by showing the record again, so
// a refused input shows the stored value.
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

#include "model/document/document.h"
#include "model/format/positions.h"
#include "ui/detailpages_impl.h"
#include "ui/editmessages.h"
#include "ui/textcodec.h"

namespace sendora::ui {

void DetailPages::Impl::editFieldEnter(QLineEdit* box, Qt::FocusReason reason) {
  if (!node) return;
  oldText = box->text();
  if (box != sourceEdit || node->isGroup()) {
    hideSourcePicker();
    return;
  }
  // On a channel the position is picked from the satellite names, in the
  // place of the box. Switched after this focus change has finished.
  QPointer<QLineEdit> entered(box);
  QTimer::singleShot(0, q, [this, entered, reason] {
    if (!entered || !entered->hasFocus() || !node || node->isGroup()) return;
    sourceStack->setCurrentWidget(sourceBox);  // the focus follows to the list
    sourceBox->setFocus(Qt::OtherFocusReason);
    if (reason == Qt::MouseFocusReason) sourceBox->showPopup();
  });
}

std::optional<std::string> DetailPages::Impl::encodeFor(const Node& line, const QString& typed) {
  std::optional<std::string> bytes = codec.encode(line, typed);
  if (!bytes) emit q->editRefused(EditMessages::notInLatin1(typed));
  return bytes;
}

bool DetailPages::Impl::commitFieldEdit(QLineEdit* box) {
  if (!node) return false;
  const QString typed = box->text();
  if (typed == oldText) return false;
  Node* edited = node;
  const EditField field = fieldOf.value(box);
  if (edited->isGroup() && field != EditField::Name) {
    refresh();  // a group has no such field
    return false;
  }
  // What the line's encoding or the field's rule cannot take is refused
  // before anything changes; the user is told why.
  EditResult result = EditResult::Refused;
  EditRefusal why = EditRefusal::None;
  if (std::optional<std::string> bytes = encodeFor(*edited, typed)) {
    result = commitEdit(doc, *edited, field, *bytes, &why);
    if (result == EditResult::Dropped) {
      refresh();
      return false;
    }
  }
  if (result == EditResult::Refused) box->setText(oldText);
  refresh();
  oldText.clear();
  if (result == EditResult::Stored) emit q->nodeEdited(edited);
  if (why != EditRefusal::None)
    emit q->editRefused(EditMessages::refusal(why, typed, numberRangeOf(field, edited->rec)));
  return result == EditResult::Refused;
}

void DetailPages::Impl::commitBox(QLineEdit* box) {
  const QString typed = box->text();
  const bool refused = commitFieldEdit(box);
  if (!node) return;
  oldText = box->text();  // still in the box: it starts over from the stored value
  // What was refused stays to be corrected; leaving the box without a
  // correction shows the stored value again.
  if (refused) box->setText(typed);
}

void DetailPages::Impl::parameterChosen(QComboBox* list, int index) {
  applyParameterChoice(list, index);
  focusTree();
  hideSourcePicker();
}

void DetailPages::Impl::applyParameterChoice(QComboBox* list, int index) {
  if (!node || index < 0) return;
  Node* edited = node;
  const ChannelRecord& r = edited->rec;
  bool stored = false;
  if (list == expertSourceBox || list == sourceBox) {
    std::optional<std::string> source = list == sourceBox ? std::string(positions()[size_t(index)].code)
                                                         : encodeFor(*edited, expertSourceBox->itemText(index));
    if (source && upperAscii(*source) != r.source()) stored = applySourceChoice(doc, *edited, *source);
  } else {
    // Choosing the item already shown changes nothing.
    if (const ParameterBox* row = parameterBoxOf(list)) {
      if (index != shownChoice(r, row->letter)) stored = sendora::applyParameterChoice(doc, *edited, row->letter, index);
    } else if (index != shownPolarisation(r)) {
      stored = applyPolarisationChoice(doc, *edited, index);
    }
  }
  refresh();
  if (stored) emit q->nodeEdited(edited);
}

ParameterBox* DetailPages::Impl::parameterBoxOf(QComboBox* list) {
  for (ParameterBox& row : parameterBoxes)
    if (row.box == list) return &row;
  return nullptr;
}

void DetailPages::Impl::parameterTyped(QComboBox* list) {
  const ParameterBox* row = parameterBoxOf(list);
  if (!node || !row) return;
  const ParamLetter* letter = paramLetterOf(row->letter);
  const std::string typed = codec.encode(list->currentText());
  if (!letter || typed == node->rec.field(letter->field)) return;
  Node* edited = node;
  // A text the box does not take is refused: the box shows the stored value
  // again and the user is told why (an emptied box just shows it again).
  const EditRefusal why = typed.empty() ? EditRefusal::None : checkParameterText(row->letter, typed);
  bool stored = false;
  if (!typed.empty() && why == EditRefusal::None) stored = applyParameterText(doc, *edited, row->letter, typed);
  const QString shown = list->currentText();
  refresh();
  if (stored) emit q->nodeEdited(edited);
  if (why != EditRefusal::None) emit q->editRefused(EditMessages::refusal(why, shown, {0, letter->typedMax}));
}

void DetailPages::Impl::sourceTyped() {
  if (!node) return;
  std::optional<std::string> source = encodeFor(*node, expertSourceBox->currentText());
  if (!source) {
    refresh();
    return;
  }
  if (upperAscii(*source) == node->rec.source()) return;
  Node* edited = node;
  const bool stored = applySourceChoice(doc, *edited, *source);
  refresh();
  if (stored) emit q->nodeEdited(edited);
}

void DetailPages::Impl::stringGridEditingDone(QTableWidget* grid, QTableWidgetItem* item) {
  if (filling) return;
  const QString typed = item->text();
  const QString shown = item->data(kShownRole).toString();
  if (typed == shown) return;
  auto putBack = [this, item, &shown] {
    filling = true;
    item->setText(shown);
    filling = false;
  };
  // Without a channel shown the cell has no line: the list's own encoding.
  const bool utf8 = node ? codec.utf8(*node) : codec.asciiLinesUtf8();
  std::optional<std::string> encoded = node ? encodeFor(*node, typed) : TextCodec::encode(typed, utf8);
  if (!encoded) {
    putBack();
    return;
  }
  const std::string& bytes = *encoded;
  if (EditRefusal why = checkPidCell(item->column(), bytes, utf8); why != EditRefusal::None) {
    putBack();
    emit q->editRefused(EditMessages::refusal(why, typed));
    return;
  }
  // Only a channel's lists take the cell; otherwise it is left as typed, unstored.
  if (!node || node->isGroup() || !(grid == dolbyGrid ? node->rec.dpids() : node->rec.apids())) return;
  item->setData(kShownRole, typed);
  item->setData(kBytesRole, QByteArray(bytes.data(), qsizetype(bytes.size())));
  rebuildPidList(grid);
}

void DetailPages::Impl::rebuildPidList(QTableWidget* grid) {
  if (!node) return;
  std::vector<PidRow> rows(size_t(grid->rowCount()));
  auto bytesOf = [this](const QTableWidgetItem* item) {
    if (!item) return std::string();
    // A cell nobody changed gives back the bytes it was filled from.
    if (item->text() == item->data(kShownRole).toString()) {
      QByteArray b = item->data(kBytesRole).toByteArray();
      return std::string(b.constData(), size_t(b.size()));
    }
    // Checked when the cell was left, in the same encoding.
    return codec.encode(*node, item->text()).value_or(std::string());
  };
  for (int row = 0; row < grid->rowCount(); ++row)
    rows[size_t(row)] = {bytesOf(grid->item(row, 0)), bytesOf(grid->item(row, 1))};
  Node* edited = node;
  if (!sendora::rebuildPidList(doc, *edited, grid == dolbyGrid, rows)) return;
  showInfoPage(edited);  // language line and icons follow at once
  emit q->nodeEdited(edited);
}

void DetailPages::Impl::hideSourcePicker() {
  if (sourceStack->currentWidget() != sourceEdit) sourceStack->setCurrentWidget(sourceEdit);
}

bool DetailPages::Impl::undoKeyForTheList(QObject* box, const QKeyEvent* key) const {
  const bool undoKey = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                       key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
                       key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y);
  if (!undoKey) return false;
  if (auto* edit = qobject_cast<QLineEdit*>(box); edit && fieldOf.contains(edit)) return edit->text() == oldText;
  // An editable list: what it shows was set by the pages unless typed since.
  if (auto* list = qobject_cast<QComboBox*>(box); list && list->lineEdit()) return !list->lineEdit()->isModified();
  return false;
}

void DetailPages::Impl::focusTree() {
  if (tree) tree->setFocus(Qt::OtherFocusReason);
}

}  // namespace sendora::ui
