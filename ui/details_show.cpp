// Filling the Info and Expert pages from a node's record, and emptying them.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>

#include "model/channel_line.h"
#include "model/classify.h"
#include "model/document.h"
#include "model/positions.h"
#include "ui/details_impl.h"
#include "ui/textcodec.h"

namespace sendora::ui {
namespace {

// Turns the fields of a channel record into what the two detail pages display, and resets the
// pages when there is no node. The info half handles groups and channels separately; the expert
// half fills the plain boxes, then the parameter lists, then the audio grids. Both halves store
// the line's encoding in lineUtf8 before decoding, and a call to text before that would use the
// encoding of the line shown earlier. The table here lists strings for translation under the
// contexts that showInfoPage passes to translated.
[[maybe_unused]] constexpr const char* kTypeNames[] = {
    QT_TRANSLATE_NOOP("ChannelType", "Group"),      QT_TRANSLATE_NOOP("ChannelType", "Television"),
    QT_TRANSLATE_NOOP("ChannelType", "Radio"),      QT_TRANSLATE_NOOP("ChannelType", "Data"),
    QT_TRANSLATE_NOOP("DeliverySystem", "unknown"),
};

// QCoreApplication::translate finds an entry by context and source text together, so the context
// must match the one the string was marked with. A text without an entry comes back unchanged.
QString translated(const char* context, const std::string& text) {
  return QCoreApplication::translate(context, text.c_str());
}

// Makes the item on first use, since an empty QTableWidget cell has none. setItem passes its
// ownership to the grid, which deletes it when the row goes.
QTableWidgetItem* cellOf(QTableWidget* grid, int row, int column) {
  QTableWidgetItem* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  return item;
}

// Keeps the undecoded bytes beside the text, so the stored value need not be rebuilt from what the
// cell displays. The explicit length keeps the whole string even if it holds a zero byte.
void setCell(QTableWidgetItem* item, const QString& text, const std::string& bytes) {
  item->setText(text);
  item->setData(kShownRole, text);
  item->setData(kBytesRole, QByteArray(bytes.data(), qsizetype(bytes.size())));
}

}  // namespace

// Depends on lineUtf8, so the caller must have set it for the line whose bytes are passed.
QString DetailPages::Impl::text(std::string_view bytes) const { return TextCodec::decode(bytes, lineUtf8); }

void DetailPages::Impl::setIcon(QLabel* image, int index, const QString& state) {
  image->setPixmap(icons[size_t(index)]);
  image->setAccessibleDescription(state);
}

void DetailPages::Impl::clearIcons() {
  for (QLabel* image : {imTeletext, imDolby, imMulti, imEncrypted}) {
    image->clear();
    image->setAccessibleDescription(QString());
  }
}

// The description is emptied for every colour but kHdtvOn, so a "yes" from the channel shown
// before does not linger.
void DetailPages::Impl::setHdtvColour(const QColor& colour) {
  QPalette pal = lbHDTV->palette();
  pal.setColor(QPalette::WindowText, colour);
  lbHDTV->setPalette(pal);
  lbHDTV->setAccessibleDescription(colour == kHdtvOn ? DetailPages::tr("yes") : QString());
}

// The group branch returns early, after replacing the record's number with the child count: a
// group of 12 reads "Contains" and "12 Channels". The channel branch sets the label and the
// enabled state back, as the same controls serve both.
void DetailPages::Impl::showInfoPage(Node* shown) {
  if (!shown) return;
  lineUtf8 = codec.utf8(*shown);
  const ChannelRecord& r = shown->rec;
  edName->setText(text(r.name));
  edShort->setText(text(r.shortName));
  edProvider->setText(text(r.provider));
  edNumber->setText(QString::number(r.number));
  edType->setText(translated("ChannelType", channelTypeName(r)));
  if (isGroupNode(r)) {
    cbSource->setEnabled(false);
    lbNumber->setText(DetailPages::tr("Contains"));
    // The group's own count: no walk over the list.
    edNumber->setText(DetailPages::tr("%1 Channels").arg(shown->children.size()));
    clearIcons();
    setHdtvColour(headerColour());
    for (QLineEdit* box : {edShort, edProvider, edSource, edKind}) box->clear();
    lbEdLanguage->clear();
    lbEdEncryption->clear();
    lbEdTimers->clear();
    return;
  }
  lbNumber->setText(DetailPages::tr("Number"));
  cbSource->setEnabled(true);
  // A channel without a source names no delivery system: the box shows none
  // rather than what the channel shown before had.
  std::optional<std::string> kind = deliverySystemName(r);
  edKind->setText(kind ? translated("DeliverySystem", *kind) : QString());
  lbEdLanguage->setText(text(audioLanguages(r)));
  // These names are read as UTF-8 whatever lineUtf8 says, unlike the languages, which go through
  // text.
  lbEdEncryption->setText(QString::fromStdString(caSystemNames(r)));
  showTimerCount(shown);
  const QString yes = DetailPages::tr("yes"), no = DetailPages::tr("no");
  // Each flag picks one icon of a pair, the higher index meaning present. With Dolby the second
  // call uses icon 3 and "yes", without it icon 2 and "no".
  bool teletext = r.tpid != "0", dolby = hasDolby(r), multi = hasMultiAudio(r), encrypted = isEncrypted(r);
  setIcon(imTeletext, teletext ? 1 : 0, teletext ? yes : no);
  setIcon(imDolby, dolby ? 3 : 2, dolby ? yes : no);
  setIcon(imMulti, multi ? 7 : 6, multi ? yes : no);
  setIcon(imEncrypted, encrypted ? 5 : 4, encrypted ? yes : no);
  // The DVB-S2 mark means something for satellite channels only (System
  // "0" or "1"); for the others it stays out of sight.
  if (r.system == "1")
    setHdtvColour(kHdtvOn);
  else if (r.system == "0")
    setHdtvColour(kHdtvOff);
  else
    setHdtvColour(headerColour());
}

void DetailPages::Impl::showExpertPage(Node* shown) {
  if (!shown) return;
  lineUtf8 = codec.utf8(*shown);
  const ChannelRecord& r = shown->rec;
  edNameExp->setText(text(r.name));
  edShortExp->setText(text(r.shortName));
  edProviderExp->setText(text(r.provider));
  edFrequencyExp->setText(text(r.frequency));
  edSymbolrateExp->setText(text(r.symbolRate));
  int position = positionIndex(r.source);
  // Selecting an item also replaces the edit text of an editable list, so the index goes first and
  // the record's own source second.
  cbSourceExp->setCurrentIndex(position);
  cbSourceExp->setEditText(text(r.source));
  cbSource->setCurrentIndex(position);
  // A known position shows the list's text for it, which is why cbSource is set one step earlier;
  // an unknown one shows the raw source.
  edSource->setText(position >= 0 ? cbSource->currentText() : text(r.source));
  cbPol->setCurrentIndex(shownPolarisation(r));
  edVid->setText(text(r.vpid));
  edPcr->setText(text(r.pcr));
  edTeletext->setText(text(r.tpid));
  edSid->setText(text(r.sid));
  edNit->setText(text(r.nid));
  edca->setText(text(r.caid));
  edTid->setText(text(r.tid));
  edRad->setText(text(r.rid));
  edChanId->setText(text(channelId(r)));
  showParameterChoices(shown);
  fillPidGrid(sgAudio, r.apids);
  fillPidGrid(sgDolby, r.dpids);
}

void DetailPages::Impl::showParameterChoices(Node* shown) {
  if (!shown) return;
  lineUtf8 = codec.utf8(*shown);
  const ChannelRecord& r = shown->rec;
  for (ParameterBox& row : parameterBoxes) {
    // The items follow the source: the system box of a terrestrial channel
    // offers DVB-T and DVB-T2.
    std::span<const ParamChoice> choices = choicesOf(r, row.letter);
    // Comparing addresses avoids refilling a list whose choice set is the same as for the last
    // node.
    if (choices.data() != row.filledFrom) fillParameterBox(row, choices);
    const int shown = shownChoice(r, row.letter);
    row.box->setCurrentIndex(shown);
    // A stored value outside the choices still has to be visible. The field is reached through the
    // member pointer in the letter's table entry, and a letter without an entry leaves the text
    // empty.
    if (row.box->isEditable() && shown < 0) {
      const ParamLetter* letter = paramLetterOf(row.letter);
      row.box->setEditText(letter ? text(r.*letter->field) : QString());
    }
  }
  cbSourceExp->setEditText(text(r.source));
}

// filling covers the blanking as well as the filling, since both change cells. Rows are resized
// before they are written, and cellOf supplies the items that added rows lack.
void DetailPages::Impl::fillPidGrid(QTableWidget* grid, const std::optional<PidList>& list) {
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

// The counter may be unset, so it is tested before the call. One has its own wording because "%1
// timers" fits only the plural: 3 gives "3 timers".
void DetailPages::Impl::showTimerCount(const Node* shown) {
  const std::optional<size_t> count = timersOn ? timersOn(shown) : std::nullopt;
  if (!count)
    lbEdTimers->setText(DetailPages::tr("no timers.conf"));
  else if (*count == 0)
    lbEdTimers->setText(DetailPages::tr("none"));
  else if (*count == 1)
    lbEdTimers->setText(DetailPages::tr("1 timer"));
  else
    lbEdTimers->setText(DetailPages::tr("%1 timers").arg(*count));
}

// Clearing node first means that refresh does nothing from here on, and hiding the picker brings
// the plain source box back before it is cleared.
void DetailPages::Impl::emptyDetailViews() {
  node = nullptr;
  oldText.clear();
  hideSourcePicker();
  for (QLineEdit* box : {edName,    edShort,    edProvider,    edNumber,       edType,          edKind,   edSource,
                         edNameExp, edShortExp, edProviderExp, edFrequencyExp, edSymbolrateExp, edChanId, edVid,
                         edPcr,     edTeletext, edTid,         edSid,          edNit,           edRad,    edca})
    box->clear();
  std::vector<QComboBox*> lists{cbSource, cbSourceExp, cbPol};
  for (const ParameterBox& row : parameterBoxes) lists.push_back(row.box);
  for (QComboBox* list : lists) {
    list->setCurrentIndex(-1);
    if (list->isEditable()) list->setEditText(QString());
  }
  // No list is passed, so the cells are blanked through the same path that fills them, under the
  // same flag.
  fillPidGrid(sgAudio, std::nullopt);
  fillPidGrid(sgDolby, std::nullopt);

  lbEdEncryption->clear();
  lbEdLanguage->clear();
  lbEdTimers->clear();
  clearIcons();
  setHdtvColour(headerColour());
}

// Does nothing without a node; it does not empty the pages, which is the task of emptyDetailViews.
void DetailPages::Impl::refresh() {
  if (!node) return;
  showInfoPage(node);
  showExpertPage(node);
}

}  // namespace sendora::ui
