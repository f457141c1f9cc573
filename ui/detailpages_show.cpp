// SPDX-License-Identifier: GPL-2.0-or-later
// Filling the Info and Expert pages from a node's record, and emptying them.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>

#include "model/format/channel_line.h"
#include "model/format/classify.h"
#include "model/document/document.h"
#include "model/format/positions.h"
#include "ui/detailpages_impl.h"
#include "ui/textcodec.h"

namespace sendora::ui {
namespace {

// Copies a node's record into the controls of the Info and Expert pages, and blanks them again.
// refresh runs showInfoPage, then showExpertPage, which passes on to showParameterChoices for the
// parameter boxes and fillPidGrid for the two audio grids. The three methods that take a node's
// text first set lineUtf8 from it, because text decodes every field with that shared setting. The
// flag filling marks grid writes made here, so that the edit handler ignores them. The strings
// below are marked for the translation tools and looked up through translated.
[[maybe_unused]] constexpr const char* kTypeNames[] = {
    QT_TRANSLATE_NOOP("ChannelType", "Group"),      QT_TRANSLATE_NOOP("ChannelType", "Television"),
    QT_TRANSLATE_NOOP("ChannelType", "Radio"),      QT_TRANSLATE_NOOP("ChannelType", "Data"),
    QT_TRANSLATE_NOOP("DeliverySystem", "unknown"),
};

// The tools cannot see a text that arrives at run time, so it has to be marked under the same
// context elsewhere, as in the table above. Without a translation Qt hands back the text itself.
QString translated(const char* context, const std::string& text) {
  return QCoreApplication::translate(context, text.c_str());
}

// A cell not set yet has no item and reads as null. The grid owns the item from setItem on, so
// callers write through the pointer but do not delete it.
QTableWidgetItem* cellOf(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  return item;
}

// rebuildPidList gives back kBytesRole for a cell whose text still equals kShownRole. Between
// these writes the two can differ, which stringGridEditingDone would take for typing, so filling
// must be true during the call.
void setCell(QTableWidgetItem* item, const QString& text, const std::string& bytes) {
  item->setText(text);
  item->setData(kShownRole, text);
  item->setData(kBytesRole, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

}  // namespace

QString DetailPages::Impl::text(std::string_view bytes) const { return TextCodec::decode(bytes, lineUtf8); }

// The index must lie within icons, 0 to 8. The description tells screen readers the state that the
// picture shows.
void DetailPages::Impl::setIcon(QLabel* image, int index, const QString& state) {
  image->setPixmap(icons[size_t(index)]);
  image->setAccessibleDescription(state);
}

void DetailPages::Impl::clearIcons() {
  for (QLabel* image : {teletextIcon, dolbyIcon, multiIcon, encryptedIcon}) {
    image->clear();
    image->setAccessibleDescription(QString());
  }
}

void DetailPages::Impl::setHdtvColour(const QColor& colour) {
  QPalette pal = hdtvLabel->palette();
  pal.setColor(QPalette::WindowText, colour);
  hdtvLabel->setPalette(pal);
  hdtvLabel->setAccessibleDescription(colour == kHdtvOn ? DetailPages::tr("yes") : QString());
}

// The controls are reused from node to node, so the group branch clears what a channel left
// behind. For a channel sourceEdit is not set here; showExpertPage fills it.
void DetailPages::Impl::showInfoPage(Node* shown) {
  if (!shown) return;
  lineUtf8 = codec.utf8(*shown);
  const ChannelRecord& r = shown->rec;
  nameEdit->setText(text(r.name()));
  shortNameEdit->setText(text(r.shortName()));
  providerEdit->setText(text(r.provider()));
  numberEdit->setText(QString::number(r.number));
  typeEdit->setText(translated("ChannelType", channelTypeName(r)));
  if (isGroupNode(r)) {
    sourceBox->setEnabled(false);
    numberLabel->setText(DetailPages::tr("Contains"));
    // The group's own count: no walk over the list.
    numberEdit->setText(DetailPages::tr("%1 Channels").arg(shown->children().size()));
    clearIcons();
    setHdtvColour(headerColour());
    for (QLineEdit* box : {shortNameEdit, providerEdit, sourceEdit, kindEdit}) box->clear();
    languageLabel->clear();
    encryptionLabel->clear();
    timersLabel->clear();
    return;
  }
  numberLabel->setText(DetailPages::tr("Number"));
  sourceBox->setEnabled(true);
  // A channel without a source names no delivery system: the box shows none
  // rather than what the channel shown before had.
  std::optional<std::string> kind = deliverySystemName(r);
  kindEdit->setText(kind ? translated("DeliverySystem", *kind) : QString());
  languageLabel->setText(text(audioLanguages(r)));
  encryptionLabel->setText(QString::fromStdString(caSystemNames(r)));
  showTimerCount(shown);
  const QString yes = DetailPages::tr("yes"), no = DetailPages::tr("no");
  // The icons come in pairs, absent on the even index and present on the odd one: tpid "32" gives
  // icon 1 and "yes", tpid "0" gives icon 0 and "no".
  bool teletext = r.tpid() != "0", dolby = hasDolby(r), multi = hasMultiAudio(r), encrypted = isEncrypted(r);
  setIcon(teletextIcon, teletext ? 1 : 0, teletext ? yes : no);
  setIcon(dolbyIcon, dolby ? 3 : 2, dolby ? yes : no);
  setIcon(multiIcon, multi ? 7 : 6, multi ? yes : no);
  setIcon(encryptedIcon, encrypted ? 5 : 4, encrypted ? yes : no);
  // The DVB-S2 mark means something for satellite channels only (System
  // "0" or "1", none being DVB-S); for the others it stays out of sight.
  const std::string_view system = systemAsVdr(r.source(), r.system());
  if (system == "1")
    setHdtvColour(kHdtvOn);
  else if (system == "0")
    setHdtvColour(kHdtvOff);
  else
    setHdtvColour(headerColour());
}

void DetailPages::Impl::showExpertPage(Node* shown) {
  if (!shown) return;
  lineUtf8 = codec.utf8(*shown);
  const ChannelRecord& r = shown->rec;
  expertNameEdit->setText(text(r.name()));
  expertShortNameEdit->setText(text(r.shortName()));
  expertProviderEdit->setText(text(r.provider()));
  expertFrequencyEdit->setText(text(r.frequency()));
  expertSymbolRateEdit->setText(text(r.symbolRate()));
  int position = positionIndex(r.source());
  // An index of -1, for a source not in the list, empties the edit text, so the raw source is
  // written afterwards. sourceTyped compares that text with the record to see whether anything was
  // typed.
  expertSourceBox->setCurrentIndex(position);
  expertSourceBox->setEditText(text(r.source()));
  sourceBox->setCurrentIndex(position);
  // Reads the text of sourceBox, which therefore has to stand on position already.
  sourceEdit->setText(position >= 0 ? sourceBox->currentText() : text(r.source()));
  polarisationBox->setCurrentIndex(shownPolarisation(r));
  videoPidEdit->setText(text(r.vpid()));
  pcrEdit->setText(text(r.pcr()));
  teletextEdit->setText(text(r.tpid()));
  sidEdit->setText(text(r.sid()));
  nidEdit->setText(text(r.nid()));
  edca->setText(text(r.caid()));
  tidEdit->setText(text(r.tid()));
  radioPidEdit->setText(text(r.rid()));
  channelIdEdit->setText(text(channelId(r)));
  showParameterChoices(shown);
  fillPidGrid(audioGrid, r.apids());
  fillPidGrid(dolbyGrid, r.dpids());
}

void DetailPages::Impl::showParameterChoices(Node* shown) {
  if (!shown) return;
  lineUtf8 = codec.utf8(*shown);
  const ChannelRecord& r = shown->rec;
  for (ParameterBox& row : parameterBoxes) {
    // The items follow the source: the system box of a terrestrial channel
    // offers DVB-T and DVB-T2.
    std::span<const ParamChoice> choices = choicesOf(r, row.letter);
    // A choice set is recognised by the address of its first choice, not by its content; the items
    // are rebuilt when that address changes.
    if (choices.data() != row.filledFrom) fillParameterBox(row, choices);
    // Only what the line's source writes is offered.
    row.box->setEnabled(carriesParameter(r, row.letter));
    // Here shown is an index and hides the node parameter. When it is negative no item matches the
    // stored value, and an editable box gets the raw field, after setCurrentIndex has emptied it.
    const int shown = shownChoice(r, row.letter);
    row.box->setCurrentIndex(shown);
    if (row.box->isEditable() && shown < 0) {
      const ParamLetter* letter = paramLetterOf(row.letter);
      row.box->setEditText(letter ? text(r.field(letter->field)) : QString());
    }
  }
  ignoredParamsEdit->setText(text(r.otherParams()));
  expertSourceBox->setEditText(text(r.source()));
  polarisationBox->setEnabled(carriesPolarisation(r));
}

// Blanking comes first, so when pidRowsOf gives nothing the grid keeps its size with empty cells.
// Otherwise the row count follows the list: going from five rows to two drops the last three.
void DetailPages::Impl::fillPidGrid(QTableWidget* grid, const PidEntries& list) {
  filling = true;
  for (int row = 0; row < grid->rowCount(); ++row)
    for (int column = 0; column < grid->columnCount(); ++column) setCell(cellOf(grid, row, column), {}, {});
  if (std::optional<std::vector<PidRow>> rows = pidRowsOf(list)) {
    grid->setRowCount(int(rows->size()));
    for (int row = 0; row < grid->rowCount(); ++row) {
      const PidRow& entry = (*rows)[size_t(row)];
      setCell(cellOf(grid, row, 0), text(entry.pid), entry.pid);
      setCell(cellOf(grid, row, 1), text(entry.language), entry.language);
    }
  }
  filling = false;
}

// A missing counter and a counter without an answer read the same; zero is a real answer and reads
// "none".
void DetailPages::Impl::showTimerCount(const Node* shown) {
  const std::optional<size_t> count = timersOn ? timersOn(shown) : std::nullopt;
  if (!count)
    timersLabel->setText(DetailPages::tr("no timers.conf"));
  else if (*count == 0)
    timersLabel->setText(DetailPages::tr("none"));
  else if (*count == 1)
    timersLabel->setText(DetailPages::tr("1 timer"));
  else
    timersLabel->setText(DetailPages::tr("%1 timers").arg(*count));
}

// The node is dropped before any control changes, so a box that loses the focus on the way commits
// nothing: commitFieldEdit returns at once without a node.
void DetailPages::Impl::emptyDetailViews() {
  node = nullptr;
  oldText.clear();
  hideSourcePicker();
  for (QLineEdit* box : {nameEdit,    shortNameEdit,    providerEdit,    numberEdit,       typeEdit,          kindEdit,   sourceEdit,
                         expertNameEdit, expertShortNameEdit, expertProviderEdit, expertFrequencyEdit, expertSymbolRateEdit, channelIdEdit, ignoredParamsEdit, videoPidEdit,
                         pcrEdit,     teletextEdit, tidEdit,         sidEdit,          nidEdit,           radioPidEdit,    edca})
    box->clear();
  std::vector<QComboBox*> lists{sourceBox, expertSourceBox, polarisationBox};
  for (const ParameterBox& row : parameterBoxes) lists.push_back(row.box);
  for (QComboBox* list : lists) {
    list->setCurrentIndex(-1);
    if (list->isEditable()) list->setEditText(QString());
  }
  fillPidGrid(audioGrid, PidEntries());
  fillPidGrid(dolbyGrid, PidEntries());

  encryptionLabel->clear();
  languageLabel->clear();
  timersLabel->clear();
  clearIcons();
  setHdtvColour(headerColour());
}

// showExpertPage runs second and so has the last word on sourceEdit, which showInfoPage clears for
// a group.
void DetailPages::Impl::refresh() {
  if (!node) return;
  showInfoPage(node);
  showExpertPage(node);
}

}  // namespace sendora::ui
