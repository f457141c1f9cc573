// SPDX-License-Identifier: GPL-2.0-or-later
// Building the Info and Expert pages and the public face of DetailPages.
#include "ui/detailpages.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "model/format/message.h"
#include "model/format/positions.h"
#include "ui/detailpages_impl.h"
#include "ui/textcodec.h"

// Resources of a static library must be registered by name, outside any namespace.
static void initDetailResources() { Q_INIT_RESOURCE(details); }

namespace sendora::ui {
namespace {

// Words among the value tables' item texts, listed so that the translation
// tools find them; the rest ("1/2", "QAM64", "DVB-S2") are technical names.
[[maybe_unused]] constexpr const char* kChoiceWords[] = {
    QT_TRANSLATE_NOOP("ParamChoice", "none"),
    QT_TRANSLATE_NOOP("ParamChoice", "auto"),
    QT_TRANSLATE_NOOP("ParamChoice", "off"),
    QT_TRANSLATE_NOOP("ParamChoice", "on"),
    QT_TRANSLATE_NOOP("ParamChoice", "unknown"),
    QT_TRANSLATE_NOOP("ParamChoice", "Horizontal"),
    QT_TRANSLATE_NOOP("ParamChoice", "Vertical"),
    QT_TRANSLATE_NOOP("ParamChoice", "Left Circular"),
    QT_TRANSLATE_NOOP("ParamChoice", "Right Circular"),
    QT_TRANSLATE_NOOP("ParamChoice", "IPTV"),
    QT_TRANSLATE_NOOP("Positions", "Cable"),
    QT_TRANSLATE_NOOP("Positions", "Terrestrial"),
};

// The view need not end in a NUL, which translate() needs, so a QByteArray copy supplies one; it
// lives until the call returns. A text without a translation, such as "QAM64", comes back
// unchanged.
QString choiceText(std::string_view text) {
  return QCoreApplication::translate("ParamChoice", QByteArray(text.data(), qsizetype(text.size())).constData());
}

// An item of a parameter box; a value VDR 2.6 does not tune says so.
QString choiceText(const ParamChoice& choice) {
  QString text = choiceText(choice.text);
  // The note is added after the translation of the value itself, so the tables hold the bare text
  // only. Callers that pass c.text instead of the whole choice get the overload above and never
  // this note.
  if (!choice.tuned) text = DetailPages::tr("%1 (not tuned by VDR 2.6)").arg(text);
  return text;
}

QLabel* headerPanel(const QString& text, const char* name) {
  return makeHeader(text, QString::fromLatin1(name), nullptr);
}

// How a box of the pages differs from an editable box with a frame.
enum EditStyle { kReadOnly = 0x1, kFrameless = 0x2 };
// Gives edit() a typed set of styles: the default {} is an editable box with a frame, and
// kReadOnly | kFrameless stays an EditStyles instead of decaying to int.
Q_DECLARE_FLAGS(EditStyles, EditStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(EditStyles)

QLineEdit* edit(const char* name, EditStyles style = {}) {
  // Made without a parent. Adding the box to a layout of a page hands it to that page, which then
  // deletes it; a box made here but never laid out would have no owner.
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  edit->setReadOnly(style.testFlag(kReadOnly));
  edit->setFrame(!style.testFlag(kFrameless));
  return edit;
}

// The caption of a value shown as a label, for assistive technology.
constexpr char kValueCaption[] = "sendoraValueCaption";

// A value label as assistive technology sees it: "Language: deu" as its
// name, the value as its description, whatever text it shows now.
class CaptionedValue : public QAccessibleWidget {
 public:
  // The role is plain static text; only what text() answers differs from Qt's own interface.
  explicit CaptionedValue(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  // Reads the label at each call, so nobody has to report a new value here. With the caption
  // "Language" and the text "deu" the name is "Language: deu"; with an empty text it is "Language"
  // alone, without a dangling colon. Both arguments go into one arg() call, so a "%1" or "%2"
  // inside the caption is not replaced by the value.
  QString text(QAccessible::Text kind) const override {
    const auto* label = static_cast<const QLabel*>(widget());
    const QString caption = label->property(kValueCaption).toString();
    const QString value = label->text();
    if (kind == QAccessible::Name) return value.isEmpty() ? caption : DetailPages::tr("%1: %2").arg(caption, value);
    if (kind == QAccessible::Description) return value;
    return QAccessibleWidget::text(kind);
  }
};

// Qt offers an object to the installed factories by class name, and nullptr passes it on, so
// labels without the caption property keep Qt's own interface. Qt keeps the interface it once made
// for an object, so the property has to be set before the label is first asked about, as
// captionLabel() does while the page is being built.
QAccessibleInterface* captionedValueFactory(const QString& key, QObject* object) {
  if (key != QLatin1String("QLabel") || !object || !object->property(kValueCaption).isValid()) return nullptr;
  // The key has been checked to be QLabel, which makes the cast valid. Qt's accessibility cache
  // takes ownership of the interface.
  return new CaptionedValue(static_cast<QLabel*>(object));
}

// A caption label that names its control for screen readers as well. A
// label shown as the value keeps its text for them too.
QLabel* captionLabel(const QString& text, QWidget* buddy, const QString& name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setBuddy(buddy);
  // An accessible name set on a value label would hide its text from a screen reader, so such a
  // label only gets the caption as a property and CaptionedValue joins the two. Boxes and lists
  // report their content separately from their name and can simply be named.
  if (qobject_cast<QLabel*>(buddy)) {
    // Factories are registered for the whole process, so the first value label installs this one
    // and later labels, those of another DetailPages too, find it in place.
    static bool factoryInstalled = false;
    if (!factoryInstalled) QAccessible::installFactory(captionedValueFactory);
    factoryInstalled = true;
    buddy->setProperty(kValueCaption, QString(text).trimmed());
  } else {
    buddy->setAccessibleName(QString(text).trimmed());
  }
  return label;
}

QComboBox* dropDown(const char* name) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(false);
  // The width follows the eight characters set below, not the longest item; otherwise an entry
  // with the "not tuned" note would widen the whole page.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(8);
  return box;
}

QTableWidget* pidGrid(const char* name, const QString& accessibleName) {
  // The cells start without items, so item(row, column) is null until fillPidGrid() has run; the
  // constructor calls it before it connects the grid.
  auto* grid = new QTableWidget(4, 2);
  grid->setObjectName(QString::fromLatin1(name));
  grid->setAccessibleName(accessibleName);
  grid->setHorizontalHeaderLabels({DetailPages::tr("PID"), DetailPages::tr("Language")});
  grid->verticalHeader()->setVisible(false);
  // The row height comes from the font plus 8 pixels, so it follows a larger desktop font.
  grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 8);
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  // A single click only selects a cell. Editing starts with a double click, the platform's edit
  // key or simply by typing.
  grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                        QAbstractItemView::AnyKeyPressed);
  // Tab leaves the grid for the next control instead of walking through its cells, so the keyboard
  // can get out of it.
  grid->setTabKeyNavigation(false);
  return grid;
}

QWidget* innerPage(const char* name) {
  auto* page = new QWidget;
  page->setObjectName(QString::fromLatin1(name));
  return page;
}

// The common look of the forms; callers that need other margins or spacing set them again
// afterwards. Growth and wrapping are fixed here because their defaults depend on the desktop
// style.
QFormLayout* newFormLayout() {
  auto* form = new QFormLayout;
  form->setContentsMargins(8, 8, 8, 8);
  form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
  form->setRowWrapPolicy(QFormLayout::DontWrapRows);
  return form;
}

}  // namespace

void DetailPages::Impl::loadIcons() {
  // Has to come before the first ":/details/" path is opened: the resources sit in a static
  // library and are not found until they are registered.
  initDetailResources();
  // The icons are drawn in device pixels: at a ratio of 2 the 25 x 18 icon becomes a pixmap of 50
  // x 36. Without an application object the ratio is 1.
  const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  for (size_t i = 0; i < icons.size(); ++i) {
    // The index is the file name, so icons[0] comes from "0.svg"; the order of the array and the
    // numbering of the files have to change together.
    QSvgRenderer svg(QStringLiteral(":/details/%1.svg").arg(i));
    QPixmap pixmap(QSize(25, 18) * ratio);
    // A new pixmap has undefined content, and the SVG paints only its own shapes.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    svg.render(&painter);
    // The painter must let go of the pixmap before it is changed further and copied into the
    // array.
    painter.end();
    // Set after painting, so the drawing filled the real pixels; from here on the pixmap counts as
    // 25 x 18 again, the size of the labels in the icon strip.
    pixmap.setDevicePixelRatio(ratio);
    icons[i] = pixmap;
  }
}

// Builds the white overview panel with one row for each value and, below it, the strip of icons.
// The value widgets are made before the form because captionLabel() needs the finished widget as
// its buddy. Nothing is filled in here; that is left to showNode().
void DetailPages::Impl::buildInfoPage(QWidget* page) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);

  auto* overview = new QFrame;
  overview->setObjectName(QStringLiteral("pnOverview"));
  // Without this the Window colour set below would not be painted, as a child widget normally lets
  // its parent show through.
  overview->setAutoFillBackground(true);
  QPalette white = overview->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  // Dark text on the white panel whatever the desktop's colour scheme.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    white.setColor(role, QColor(32, 32, 32));
  overview->setPalette(white);
  outer->addWidget(overview);

  auto* column = new QVBoxLayout(overview);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(headerPanel(DetailPages::tr("Overview"), "pnHeader"));

  nameEdit = edit("edName", kFrameless);
  shortNameEdit = edit("edShort", kFrameless);
  providerEdit = edit("edProvider", kFrameless);
  numberEdit = edit("edNumber", kReadOnly | kFrameless);
  typeEdit = edit("edType", kReadOnly | kFrameless);
  kindEdit = edit("edKind", kReadOnly | kFrameless);
  sourceEdit = edit("edSource", kFrameless);
  sourceBox = dropDown("cbSource");
  for (const Position& p : positions())
    sourceBox->addItem(QCoreApplication::translate("Positions", std::string(p.name).c_str()));
  // Adding the first item made it the current one; -1 takes that back, so the list does not claim
  // a position before a channel is shown.
  sourceBox->setCurrentIndex(-1);
  // The text box and the list share one place in the form. The box was added first and is
  // therefore the page shown at the start; the list is the second page.
  sourceStack = new QStackedWidget;
  sourceStack->setObjectName(QStringLiteral("stSource"));
  sourceStack->addWidget(sourceEdit);
  sourceStack->addWidget(sourceBox);
  sourceStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  languageLabel = new QLabel;
  languageLabel->setObjectName(QStringLiteral("lbEdLanguage"));
  encryptionLabel = new QLabel;
  encryptionLabel->setObjectName(QStringLiteral("lbEdEncryption"));
  timersLabel = new QLabel;
  timersLabel->setObjectName(QStringLiteral("lbEdTimers"));
  // These three values are labels rather than boxes because their text may run over several lines;
  // it can still be selected and copied.
  for (QLabel* label : {languageLabel, encryptionLabel, timersLabel}) {
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }

  auto* form = newFormLayout();
  form->setContentsMargins(10, 10, 10, 10);
  form->setVerticalSpacing(6);
  form->setHorizontalSpacing(14);
  form->addRow(captionLabel(DetailPages::tr("Name"), nameEdit, "lbName"), nameEdit);
  form->addRow(captionLabel(DetailPages::tr("Short"), shortNameEdit, "lbShort"), shortNameEdit);
  form->addRow(captionLabel(DetailPages::tr("Provider"), providerEdit, "lbProvider"), providerEdit);
  numberLabel = captionLabel(DetailPages::tr("Number"), numberEdit, "lbNumber");
  form->addRow(numberLabel, numberEdit);
  form->addRow(captionLabel(DetailPages::tr("Type"), typeEdit, "lbType"), typeEdit);
  // Mind the names: the row captioned Source shows kindEdit, while sourceEdit and sourceBox belong
  // to the row captioned Position.
  form->addRow(captionLabel(DetailPages::tr("Source"), kindEdit, "lbKind"), kindEdit);
  // A caption has one buddy only, here the text box; the list that shares its place is therefore
  // given its accessible name separately below.
  QLabel* position = captionLabel(DetailPages::tr("Position"), sourceEdit, "lbSource");
  sourceBox->setAccessibleName(DetailPages::tr("Position"));
  form->addRow(position, sourceStack);
  QLabel* language = captionLabel(DetailPages::tr("Language"), languageLabel, "lbLanguage");
  QLabel* encryption = captionLabel(DetailPages::tr("Encryption"), encryptionLabel, "lbEncryption");
  QLabel* timers = captionLabel(DetailPages::tr("Timers"), timersLabel, "lbTimers");
  form->addRow(language, languageLabel);
  form->addRow(encryption, encryptionLabel);
  form->addRow(timers, timersLabel);
  // Even rows: every value as high as the Position list that can take its
  // place; the word-wrapped labels start level with their captions and grow.
  const int rowHeight = sourceBox->sizeHint().height();
  // Half of what a row has left beside one line of text: a row of 26 pixels and a font of 16 give
  // 5 above and 5 below. A font higher than the row would make this negative, hence the lower
  // limit of 0.
  const int topGap = std::max(0, (rowHeight - languageLabel->fontMetrics().height()) / 2);
  for (QWidget* value :
       std::initializer_list<QWidget*>{nameEdit, shortNameEdit, providerEdit, numberEdit, typeEdit, kindEdit, sourceStack})
    value->setMinimumHeight(rowHeight);
  for (QLabel* value : {languageLabel, encryptionLabel, timersLabel}) {
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setContentsMargins(2, topGap, 2, topGap);
    value->setMinimumHeight(rowHeight);
  }
  for (QLabel* caption : {language, encryption, timers}) {
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The same gap as above the value, so the caption stays level with the value's first line when
    // the value wraps.
    caption->setContentsMargins(0, topGap, 0, 0);
  }
  column->addLayout(form);
  column->addStretch(1);

  auto* strip = new QFrame;
  strip->setObjectName(QStringLiteral("pnIcons"));
  strip->setAutoFillBackground(true);
  QPalette stripPal = strip->palette();
  stripPal.setColor(QPalette::Window, headerColour());
  strip->setPalette(stripPal);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(10, 5, 10, 5);
  row->setSpacing(8);
  // Makes one icon label and appends it to the strip, so the order of the calls is the order on
  // screen. The hint is only marked for translation by the caller and looked up here. The label
  // has no picture yet.
  auto image = [&](const char* name, const char* hint) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setFixedSize(25, 18);
    label->setToolTip(DetailPages::tr(hint));
    // A picture has no text a screen reader could read, so the hint serves as its name too.
    label->setAccessibleName(DetailPages::tr(hint));
    row->addWidget(label);
    return label;
  };
  teletextIcon = image("imTeletext", QT_TRANSLATE_NOOP("DetailPages", "Teletext"));
  dolbyIcon = image("imDolby", QT_TRANSLATE_NOOP("DetailPages", "Dolby"));
  multiIcon = image("imMulti", QT_TRANSLATE_NOOP("DetailPages", "Multilingual"));
  encryptedIcon = image("imEncrypted", QT_TRANSLATE_NOOP("DetailPages", "Encrypted"));
  // The stretch takes up the free width: the icons added before it stay left, the label added
  // after it goes to the right edge.
  row->addStretch(1);
  hdtvLabel = new QLabel(DetailPages::tr("DVB-S2"));
  hdtvLabel->setObjectName(QStringLiteral("lbHDTV"));
  hdtvLabel->setToolTip(DetailPages::tr("HDTV"));
  hdtvLabel->setAccessibleName(DetailPages::tr("HDTV"));
  QFont bold = hdtvLabel->font();
  bold.setBold(true);
  hdtvLabel->setFont(bold);
  row->addWidget(hdtvLabel);
  column->addWidget(strip);
  // This is the colour the strip's background was given above.
  setHdtvColour(headerColour());
}

// Builds the three name boxes and the four tabs below them. Three tabs have fixed rows; the rows
// of the Parameters tab come from the table passed in, one for each of its letters, in the table's
// order.
void DetailPages::Impl::buildExpertPage(QWidget* page, const ParamTable& letters) {
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->setSpacing(6);

  expertNameEdit = edit("edNameExp");
  expertShortNameEdit = edit("edShortExp");
  expertProviderEdit = edit("edProviderExp");
  auto* names = newFormLayout();
  names->setContentsMargins(2, 2, 2, 2);
  names->addRow(captionLabel(DetailPages::tr("Name"), expertNameEdit, "lbNameExp"), expertNameEdit);
  names->addRow(captionLabel(DetailPages::tr("Short"), expertShortNameEdit, "lbShortExp"), expertShortNameEdit);
  names->addRow(captionLabel(DetailPages::tr("Provider"), expertProviderEdit, "lbProviderExp"), expertProviderEdit);
  outer->addLayout(names);

  expertTabs = new QTabWidget;
  expertTabs->setObjectName(QStringLiteral("pcExpert"));
  expertTabs->setUsesScrollButtons(false);  // all four pages in sight
  outer->addWidget(expertTabs, 1);

  // Transponder
  QWidget* transponder = innerPage("tsTransponder");
  auto* tpColumn = new QVBoxLayout(transponder);
  tpColumn->setContentsMargins(0, 0, 0, 0);
  tpColumn->addWidget(headerPanel(DetailPages::tr("Transponder"), "pnTransponder"));
  expertFrequencyEdit = edit("edFrequencyExp");
  expertSymbolRateEdit = edit("edSymbolrateExp");
  expertSourceBox = new QComboBox;
  expertSourceBox->setObjectName(QStringLiteral("cbSourceExp"));
  // A source may be typed as well as picked. NoInsert keeps a typed text from being added to the
  // list, whose indexes have to go on matching positions().
  expertSourceBox->setEditable(true);
  expertSourceBox->setInsertPolicy(QComboBox::NoInsert);
  expertSourceBox->setMaxVisibleItems(16);
  // These items are the codes, those of sourceBox the translated names, but both lists follow the
  // order of positions(), so an index means the same position in either.
  for (const Position& p : positions())
    expertSourceBox->addItem(QString::fromLatin1(p.code.data(), qsizetype(p.code.size())));
  expertSourceBox->setCurrentIndex(-1);
  expertSourceBox->setEditText(QString());
  polarisationBox = dropDown("cbPol");
  // Passes the bare text and so picks the overload without the note about tuning.
  for (const ParamChoice& c : polarisationChoices()) polarisationBox->addItem(choiceText(c.text));
  polarisationBox->setCurrentIndex(-1);
  // Display only: it is read-only and absent from the constructor's table of boxes, so nothing is
  // ever committed from it.
  channelIdEdit = edit("edChanId", kReadOnly | kFrameless);
  auto* tpForm = newFormLayout();
  tpForm->addRow(captionLabel(DetailPages::tr("Frequency"), expertFrequencyEdit, "lbFrequencyExp"), expertFrequencyEdit);
  tpForm->addRow(captionLabel(DetailPages::tr("Symbol Rate"), expertSymbolRateEdit, "lbSymbolrateExp"), expertSymbolRateEdit);
  tpForm->addRow(captionLabel(DetailPages::tr("Source"), expertSourceBox, "lbSourceExp"), expertSourceBox);
  tpForm->addRow(captionLabel(DetailPages::tr("Pol"), polarisationBox, "lbPol"), polarisationBox);
  tpForm->addRow(captionLabel(DetailPages::tr("Channel ID"), channelIdEdit, "lbChanId"), channelIdEdit);
  tpColumn->addLayout(tpForm);
  tpColumn->addStretch(1);
  expertTabs->addTab(transponder, DetailPages::tr("Transponder"));

  // Pids
  QWidget* pids = innerPage("tsPids");
  auto* pidColumn = new QVBoxLayout(pids);
  pidColumn->setContentsMargins(0, 0, 0, 0);
  pidColumn->addWidget(headerPanel(DetailPages::tr("PIDs"), "pnPids"));
  videoPidEdit = edit("edVid");
  pcrEdit = edit("edPcr");
  teletextEdit = edit("edTeletext");
  tidEdit = edit("edTid");
  sidEdit = edit("edSid");
  nidEdit = edit("edNit");
  radioPidEdit = edit("edRad");
  edca = edit("edca");
  auto* pidForm = newFormLayout();
  pidForm->addRow(captionLabel(DetailPages::tr("Video PID"), videoPidEdit, "lbVid"), videoPidEdit);
  pidForm->addRow(captionLabel(DetailPages::tr("PCR PID"), pcrEdit, "lbPcr"), pcrEdit);
  pidForm->addRow(captionLabel(DetailPages::tr("Teletext PID"), teletextEdit, "lbTeletext"), teletextEdit);
  pidForm->addRow(captionLabel(DetailPages::tr("Transport Stream ID"), tidEdit, "lbTid"), tidEdit);
  pidForm->addRow(captionLabel(DetailPages::tr("Service ID"), sidEdit, "lbSid"), sidEdit);
  pidForm->addRow(captionLabel(DetailPages::tr("Network ID"), nidEdit, "lbNit"), nidEdit);
  pidForm->addRow(captionLabel(DetailPages::tr("Radio ID"), radioPidEdit, "lbRad"), radioPidEdit);
  pidForm->addRow(captionLabel(DetailPages::tr("CA"), edca, "lbca"), edca);
  pidColumn->addLayout(pidForm);
  pidColumn->addStretch(1);
  expertTabs->addTab(pids, DetailPages::tr("PIDs"));

  // Parameters
  QWidget* params = innerPage("tsParameters");
  auto* parColumn = new QVBoxLayout(params);
  parColumn->setContentsMargins(0, 0, 0, 0);
  parColumn->addWidget(headerPanel(DetailPages::tr("Parameters"), "pnParameters"));
  auto* parForm = newFormLayout();
  parForm->setVerticalSpacing(4);
  // The rows are collected in parameterBoxes, which the constructor goes through later to connect
  // them; a box left out of it would be shown but would change nothing.
  for (const ParamLetter& letter : letters.letters()) {
    ParameterBox& row = parameterBoxes.emplace_back();
    row.letter = letter.letter;
    row.box = dropDown(QByteArray(letter.boxName.data(), qsizetype(letter.boxName.size())).constData());
    // With a typedMax of 0 the box stays a plain list and has no line edit, which is why the
    // constructor asks isEditable() before it connects one.
    if (letter.typedMax > 0) {
      // A number from 0 to typedMax is typed in; the list offers the usual
      // ones. Typed as it comes (no validator swallowing keys): a number the
      // field cannot hold is refused with a message when it is committed.
      row.box->setEditable(true);
      row.box->setInsertPolicy(QComboBox::NoInsert);
    }
    // Comes after setEditable(), because fillParameterBox() empties the typed text only of a box
    // that is already editable.
    fillParameterBox(row, choicesFor(letter, {}));
    // The captions are looked up in the context of sendora::Message, not in that of DetailPages; a
    // translation entered under the latter would not be found.
    const QString caption = QCoreApplication::translate(
        sendora::Message::kContext, QByteArray(letter.caption.data(), qsizetype(letter.caption.size())).constData());
    // The caption's object name is derived from the box's: mid(2) drops the first two characters,
    // so a box "cbX" gets the caption "lbX".
    parForm->addRow(captionLabel(caption, row.box, "lb" + row.box->objectName().mid(2)), row.box);
  }
  // The rest of the field from where VDR's parameter reader stops: shown,
  // written back as read, never edited.
  ignoredParamsEdit = edit("edIgnoredParams", kReadOnly);
  ignoredParamsEdit->setToolTip(
      DetailPages::tr("VDR stops reading the parameters where this text begins and ignores all of it"));
  parForm->addRow(captionLabel(DetailPages::tr("Ignored by VDR"), ignoredParamsEdit, "lbIgnoredParams"),
                  ignoredParamsEdit);
  parColumn->addLayout(parForm);
  parColumn->addStretch(1);
  expertTabs->addTab(params, DetailPages::tr("Parameters"));

  // Language
  QWidget* language = innerPage("tsLanguage");
  auto* lanColumn = new QVBoxLayout(language);
  lanColumn->setContentsMargins(0, 0, 0, 0);
  lanColumn->setSpacing(0);
  // Two grids of the same form; the equal stretch factors below let them share the height of the
  // tab evenly.
  audioGrid = pidGrid("sgAudio", DetailPages::tr("Audio"));
  dolbyGrid = pidGrid("sgDolby", DetailPages::tr("AC3"));
  lanColumn->addWidget(headerPanel(DetailPages::tr("Audio"), "pnAudio"));
  lanColumn->addWidget(audioGrid, 1);
  lanColumn->addSpacing(6);
  lanColumn->addWidget(headerPanel(DetailPages::tr("AC3"), "pnDolby"));
  lanColumn->addWidget(dolbyGrid, 1);
  expertTabs->addTab(language, DetailPages::tr("Language"));
}

// Replaces all items of one box, so that item i stands for choices[i], and leaves nothing chosen.
// It does not touch the record: the constructor listens to activated and editingFinished, which
// come from the user's actions and not from filling a box by code.
void DetailPages::Impl::fillParameterBox(ParameterBox& row, std::span<const ParamChoice> choices) {
  // The address of the first choice marks which table the items were taken from; it must be
  // updated with every refill.
  row.filledFrom = choices.data();
  row.box->clear();
  for (const ParamChoice& c : choices) row.box->addItem(choiceText(c));
  row.box->setCurrentIndex(-1);
  if (row.box->isEditable()) row.box->setEditText(QString());
}

// The pages are built first, since everything after that connects widgets they created,
// parameterBoxes included. The widgets belong to infoPage and expertPage through their layouts;
// this object owns only m_d.
DetailPages::DetailPages(sendora::Document& doc, const TextCodec& codec, QWidget* infoPage, QWidget* expertPage,
                         QWidget* tree, QObject* parent, const sendora::ParamTable& params)
    : QObject(parent), m_d(new Impl(this, doc, codec, tree)) {
  m_d->loadIcons();
  m_d->buildInfoPage(infoPage);
  m_d->buildExpertPage(expertPage, params);

  // Ties each text box to the field of the record it edits. Name, short name and provider appear
  // twice, once for each page. A box that is not listed here gets no event filter and no commit,
  // which is what keeps the read-only ones out; a new editable box needs its entry.
  const std::pair<QLineEdit*, EditField> boxes[] = {
      {m_d->nameEdit, EditField::Name},
      {m_d->shortNameEdit, EditField::ShortName},
      {m_d->providerEdit, EditField::Provider},
      {m_d->sourceEdit, EditField::Position},
      {m_d->expertNameEdit, EditField::Name},
      {m_d->expertShortNameEdit, EditField::ShortName},
      {m_d->expertProviderEdit, EditField::Provider},
      {m_d->expertFrequencyEdit, EditField::Frequency},
      {m_d->expertSymbolRateEdit, EditField::SymbolRate},
      {m_d->videoPidEdit, EditField::VPID},
      {m_d->pcrEdit, EditField::PCR},
      {m_d->teletextEdit, EditField::TPID},
      {m_d->tidEdit, EditField::TID},
      {m_d->sidEdit, EditField::SID},
      {m_d->nidEdit, EditField::NID},
      {m_d->radioPidEdit, EditField::RID},
      {m_d->edca, EditField::CAID},
  };
  for (const auto& [box, field] : boxes) {
    m_d->fieldOf.insert(box, field);
    box->installEventFilter(this);
    // Return commits while the box keeps the focus; leaving the box is handled in eventFilter().
    // The pointer is captured by copy because the table is gone when the constructor ends.
    connect(box, &QLineEdit::returnPressed, this, [this, edit = box] { m_d->commitBox(edit); });
  }
  m_d->sourceBox->installEventFilter(this);

  // A list changes the record the moment it changes, so the mouse wheel
  // passing over one must not choose anything unless the list has the focus.
  for (const ParameterBox& row : m_d->parameterBoxes) {
    // A combo box takes the focus from the wheel by default. It would then have the focus by the
    // time eventFilter() asks, and the wheel would change the record after all; StrongFocus allows
    // only Tab and click.
    row.box->setFocusPolicy(Qt::StrongFocus);
    row.box->installEventFilter(this);
  }
  for (QComboBox* list : {m_d->polarisationBox, m_d->sourceBox, m_d->expertSourceBox}) {
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(this);
  }
  for (const ParameterBox& row : m_d->parameterBoxes) {
    QComboBox* list = row.box;
    // activated is sent only for a choice the user makes, unlike currentIndexChanged, so showing
    // another channel does not write its own values back.
    connect(list, &QComboBox::activated, this, [this, list](int index) { m_d->parameterChosen(list, index); });
    if (list->isEditable())
      connect(list->lineEdit(), &QLineEdit::editingFinished, this, [this, list] { m_d->parameterTyped(list); });
  }
  for (QComboBox* list : {m_d->polarisationBox, m_d->sourceBox, m_d->expertSourceBox})
    connect(list, &QComboBox::activated, this, [this, list](int index) { m_d->parameterChosen(list, index); });
  // This list can be typed into as well, so it needs a second way in: a pick arrives through
  // activated above, a typed text when Return is pressed or the focus leaves.
  connect(m_d->expertSourceBox->lineEdit(), &QLineEdit::editingFinished, this, [this] { m_d->sourceTyped(); });

  for (QTableWidget* grid : {m_d->audioGrid, m_d->dolbyGrid}) {
    // Filled before itemChanged is connected, because that signal also reports items set by code
    // and the first filling would pass for an edit.
    m_d->fillPidGrid(grid, PidEntries());
    // Remembers the text of the cell just entered, in the same oldText the line boxes use. When no
    // cell is current, row and column are -1, item() gives null and oldText stays as it was.
    connect(grid, &QTableWidget::currentCellChanged, this, [this, grid](int row, int column) {
      if (QTableWidgetItem* item = grid->item(row, column)) m_d->oldText = item->text();
    });
    // Sent for a finished edit and for any other change of an item, so code that refills a grid
    // later also ends up in stringGridEditingDone().
    connect(grid, &QTableWidget::itemChanged, this,
            [this, grid](QTableWidgetItem* item) { m_d->stringGridEditingDone(grid, item); });
  }
}

DetailPages::~DetailPages() { delete m_d; }

// The node is stored before anything is drawn and is not owned. Null empties the views; otherwise
// both pages are filled, whichever of them is in sight.
void DetailPages::showNode(sendora::Node* node) {
  m_d->node = node;
  if (!node) {
    m_d->emptyDetailViews();
    return;
  }
  m_d->showInfoPage(node);
  m_d->showExpertPage(node);
  // A box keeping the focus across a change of node starts over from what it shows now.
  if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && m_d->fieldOf.contains(box))
    m_d->oldText = box->text();
}

void DetailPages::emptyDetailViews() { m_d->emptyDetailViews(); }

sendora::Node* DetailPages::shownNode() const { return m_d->node; }

QLineEdit* DetailPages::nameEdit() const { return m_d->nameEdit; }

// Drops the pointer only and leaves the boxes as they are, whereas showNode(nullptr) empties them
// too. Meant for a node that can no longer be used.
void DetailPages::forgetNode() { m_d->node = nullptr; }

// Just stores the function; a page already shown is not drawn again by this call.
void DetailPages::setTimerCounter(std::function<std::optional<size_t>(const sendora::Node*)> count) {
  m_d->timersOn = std::move(count);
}

// For actions that do not take the focus away, such as a shortcut, so that no FocusOut has
// committed the text. It covers the boxes listed in fieldOf; the line edit inside a combo box and
// the editor of a grid cell are not among them, and without a focused widget nothing happens.
void DetailPages::commitPendingEdit() {
  if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget()); box && m_d->fieldOf.contains(box))
    m_d->commitBox(box);
}

// Sees the events of the watched boxes and lists before they do. Returning true keeps an event
// from the widget, as for the undo keys and the wheel; focus events are only observed and always
// passed on.
bool DetailPages::eventFilter(QObject* watched, QEvent* event) {
  // Qt asks the focused widget with this event whether it wants a key for itself before a shortcut
  // may have it. A line edit would claim Undo, so the event is kept from it and left unaccepted.
  if (event->type() == QEvent::ShortcutOverride && m_d->undoKeyForTheList(watched, static_cast<QKeyEvent*>(event))) {
    event->ignore();  // the window's Undo / Redo take the key
    return true;
  }
  if (event->type() == QEvent::Wheel) {
    auto* list = qobject_cast<QComboBox*>(watched);
    if (list && !list->hasFocus()) {
      // An ignored wheel event goes on to the parent widget, so the surroundings can still scroll
      // while the pointer is over the list.
      event->ignore();
      return true;
    }
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A popup (a box's context menu, a list's drop-down) does not leave the box.
    if (reason != Qt::PopupFocusReason) {
      // The position list is no QLineEdit and is not in fieldOf, so it has its own branch: once it
      // has really lost the focus, the picker is put away.
      if (watched == m_d->sourceBox) {
        // Its own drop-down may take the window's activation on some platforms.
        if (event->type() == QEvent::FocusOut && !m_d->sourceBox->view()->isVisible()) m_d->hideSourcePicker();
      } else if (auto* box = qobject_cast<QLineEdit*>(watched); box && m_d->fieldOf.contains(box)) {
        // Entering and leaving come in pairs around an edit; popups were sorted out above, so
        // opening the context menu neither commits the text nor starts the edit anew.
        if (event->type() == QEvent::FocusIn)
          m_d->editFieldEnter(box, reason);
        else
          m_d->commitFieldEdit(box);
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace sendora::ui
