// SPDX-License-Identifier: GPL-2.0-or-later
// The Info and Expert pages: what they show for groups and channels, and
// what editing in them does to the record, the tree text and the saved line.
#include "ui/detailpages.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "model/document/document.h"
#include "model/format/params.h"
#include "tests/ui/qt_test_main.h"
#include "ui/textcodec.h"

// Readable failures for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace sendora::ui {
namespace {

// Tests below lean on this exact shape: one channel ahead of the groups, then a group starting at
// 100 with two channels, then a group with two more. Channel numbers therefore run 1, 100, 101,
// 102, 103. Reordering or adding lines breaks the index-based accessors of the fixture as well as
// the expected numbers.
constexpr std::string_view kList =
    "Das Erste HD,ERSTE;ARD:11494:HC23M5O35S1:S19.2E:22000:5101:5102=deu,5103=mis;5106=deu:5104:0:10301:1:1019:0\n"
    ":@100 Sport\n"
    "Sport Eins:12480:VC34M2S0:S19.2E:27500:2101:2102=deu:0:1702,1722:2100:1:1101:0\n"
    "Far Away:11000:H:S45.0W:27500:0:301=eng:0:0:300:2:2:0\n"
    ":News\n"
    "Kabel Info:330000:C0M64:C:6900:401:402=deu,0,403=eng:0:0:400:1:1:0\n"
    "Antenne T2:538000:B8G16P0S1T32:T:0:1201:1202=deu:0:0:11:8468:258:0\n";

// The application must exist before the fixture's window does.
struct WithApp {
  WithApp() { test::ensureApp(); }
};

// Base classes are constructed before members, so inheriting WithApp is what puts the application
// in place ahead of m_window. Making it a member declared after the window would build a QWidget
// without an application.
class DetailPagesTest : public ::testing::Test, private WithApp {
 protected:
  // The object names set here are what the tests look widgets up by. Waiting for the window to
  // become active matters because hasFocus() is true only inside the active window, and edit()
  // commits its text by moving the focus.
  void SetUp() override {
    m_window.setObjectName("frmMain");
    auto* layout = new QVBoxLayout(&m_window);
    m_tree = new QLineEdit;  // stands in for mainTree: somewhere for the focus to go
    layout->addWidget(m_tree);
    auto* pages = new QTabWidget;
    m_info = new QWidget;
    m_info->setObjectName("tsInfo");
    m_expert = new QWidget;
    m_expert->setObjectName("tsExpert");
    pages->addTab(m_info, "Info");
    pages->addTab(m_expert, "Expert");
    pages->setObjectName("pcMain");
    layout->addWidget(pages);
    loadChannelText(m_doc, kList);
    m_pages = new DetailPages(m_doc, m_codec, m_info, m_expert, m_tree, &m_window);
    // Records each announced edit in order, so a test can check that an accepted edit is reported
    // and that a refused one stays silent.
    QObject::connect(m_pages, &DetailPages::nodeEdited, [this](Node* node) { m_edited.push_back(node); });
    m_window.resize(360, 560);
    m_window.show();
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
  }

  // The document goes before the window: the pages must let go of it first.
  void TearDown() override { m_pages->forgetNode(); }

  // Searches the whole window by object name, with a line edit as the default type. ASSERT macros
  // need a void function, so a missing widget is recorded by name here and null goes back to the
  // caller.
  template <class W = QLineEdit>
  W* get(const char* name) {
    W* w = m_window.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  QString text(const char* name) { return get(name)->text(); }
  QString label(const char* name) { return get<QLabel>(name)->text(); }
  QString choice(const char* name) { return get<QComboBox>(name)->currentText(); }

  // Types into a box the way a user does: enter it, change it, leave it.
  void edit(const char* name, const QString& typed) {
    // Setting the text by code does not emit textEdited, so it is the move of the focus to m_tree
    // that hands the text to the page. After this a refused text has already been replaced by the
    // stored one, unlike after commitPendingEdit(), which leaves it in the box.
    QLineEdit* box = get(name);
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->hasFocus()) << name;
    box->setText(typed);
    m_tree->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  void choose(const char* name, const QString& item) {
    auto* box = get<QComboBox>(name);
    // The match covers the whole item text, so a value marked as not tuned has to be named with
    // its suffix, as in "OQPSK (not tuned by VDR 2.6)".
    int index = box->findText(item, Qt::MatchExactly);
    ASSERT_GE(index, 0) << item.toStdString();
    box->setCurrentIndex(index);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(), so
    // the signal is sent by hand to stand for the click.
    emit box->activated(index);
  }
  void editCell(const char* grid, int row, int column, const QString& typed) {
    // Changing the item's text raises the table's change signal, as a finished cell edit would.
    // The cell must already hold an item, because item() returns null for a cell without one.
    auto* sg = get<QTableWidget>(grid);
    sg->setCurrentCell(row, column);
    sg->item(row, column)->setText(typed);
  }
  QString cell(const char* grid, int row, int column) {
    // A cell without an item reads as empty, so an expected "" does not tell a blank item from a
    // missing one.
    QTableWidgetItem* item = get<QTableWidget>(grid)->item(row, column);
    return item ? item->text() : QString();
  }
  // The mark's state is read from its text colour: yellow (255, 255, 0) for DVB-S2, grey (77, 77,
  // 77) for DVB-S, and (47, 90, 117), the colour of the strip itself, when the mark does not
  // apply.
  QColor hdtvColour() { return get<QLabel>("lbHDTV")->palette().color(QPalette::WindowText); }
  bool hasIcon(const char* name) { return !get<QLabel>(name)->pixmap().isNull(); }

  // These accessors follow the line order of kList and return pointers to nodes the document owns,
  // so they hold only while m_doc keeps those nodes.
  Node* first() { return m_doc.topLevel()[0].get(); }
  Node* sport() { return m_doc.topLevel()[1].get(); }
  Node* sportEins() { return sport()->children()[0].get(); }
  Node* farAway() { return sport()->children()[1].get(); }
  Node* kabel() { return m_doc.topLevel()[2]->children()[0].get(); }
  Node* antenne() { return m_doc.topLevel()[2]->children()[1].get(); }
  QStringList items(const char* name) {
    QStringList out;
    auto* box = get<QComboBox>(name);
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
  }

  // Members are destroyed in reverse order, so m_doc and m_codec are gone before m_window takes
  // its child widgets down. That is why TearDown() has to detach the pages from their node first.
  QWidget m_window;
  QLineEdit* m_tree = nullptr;
  QWidget* m_info = nullptr;
  QWidget* m_expert = nullptr;
  Document m_doc;
  TextCodec m_codec;
  DetailPages* m_pages = nullptr;
  std::vector<Node*> m_edited;
};

TEST_F(DetailPagesTest, ShowsSatelliteChannel) {
  m_pages->showNode(first());
  EXPECT_EQ(text("edName"), "Das Erste HD");
  EXPECT_EQ(text("edShort"), "ERSTE");
  EXPECT_EQ(text("edProvider"), "ARD");
  EXPECT_EQ(label("lbNumber"), "Number");
  EXPECT_EQ(text("edNumber"), "1");
  EXPECT_EQ(text("edType"), "Television");
  EXPECT_EQ(text("edKind"), "DVB-S2");
  EXPECT_EQ(text("edSource"), "Astra 1B/C/E/F/G/H/2C");
  // The three tracks carry deu, mis and, for Dolby, deu again; a language that occurs twice is
  // listed once.
  EXPECT_EQ(label("lbEdLanguage"), "deu, mis");
  EXPECT_EQ(label("lbEdEncryption"), "");
  EXPECT_EQ(hdtvColour(), QColor(255, 255, 0));
  // The encryption picture is present for an unencrypted channel too. The yes or no is carried by
  // the accessible description, so having a pixmap does not mean that the channel is encrypted.
  for (const char* icon : {"imTeletext", "imDolby", "imMulti", "imEncrypted"}) EXPECT_TRUE(hasIcon(icon)) << icon;
  EXPECT_EQ(get<QLabel>("imEncrypted")->accessibleDescription(), "no");
  EXPECT_EQ(get<QLabel>("imMulti")->accessibleDescription(), "yes");

  EXPECT_EQ(text("edNameExp"), "Das Erste HD");
  EXPECT_EQ(text("edFrequencyExp"), "11494");
  EXPECT_EQ(text("edSymbolrateExp"), "22000");
  EXPECT_EQ(choice("cbSourceExp"), "S19.2E");
  EXPECT_EQ(choice("cbPol"), "Horizontal");
  // The identifier is put together in another order than the saved line: the line ends in
  // 10301:1:1019:0, and the box shows the source followed by 1, 1019, 10301 and 0.
  EXPECT_EQ(text("edChanId"), "S19.2E-1-1019-10301-0");
  EXPECT_EQ(text("edVid"), "5101");
  // The video field is plain 5101 without a "+" part, so the PCR box shows 0 and not a copy of the
  // video PID.
  EXPECT_EQ(text("edPcr"), "0");
  EXPECT_EQ(text("edTeletext"), "5104");
  EXPECT_EQ(text("edca"), "0");
  EXPECT_EQ(choice("cbCodeRH"), "2/3");
  EXPECT_EQ(choice("cbMod"), "8PSK");
  EXPECT_EQ(choice("cbRolloff"), "0.35");
  EXPECT_EQ(choice("cbSystem"), "DVB-S2");
  // The parameters HC23M5O35S1 hold no value for these two, which shows as no selection and not as
  // the first item.
  EXPECT_EQ(get<QComboBox>("cbGuard")->currentIndex(), -1);
  EXPECT_EQ(get<QComboBox>("cbAlpha")->currentIndex(), -1);
  EXPECT_EQ(get<QTableWidget>("sgAudio")->rowCount(), 2);
  EXPECT_EQ(cell("sgAudio", 1, 0), "5103");
  EXPECT_EQ(cell("sgAudio", 1, 1), "mis");
  EXPECT_EQ(get<QTableWidget>("sgDolby")->rowCount(), 1);
  EXPECT_EQ(cell("sgDolby", 0, 0), "5106");
}

TEST_F(DetailPagesTest, ShowsGroupAndOtherSources) {
  // A channel with many filled boxes is shown first, so that the group has something to clear; the
  // empty values expected below would otherwise pass on untouched boxes.
  m_pages->showNode(first());
  m_pages->showNode(sport());
  EXPECT_EQ(text("edName"), "@100 Sport");
  EXPECT_EQ(text("edType"), "Group");
  EXPECT_EQ(label("lbNumber"), "Contains");
  EXPECT_EQ(text("edNumber"), "2 Channels");
  for (const char* box : {"edShort", "edProvider", "edSource", "edKind", "edFrequencyExp", "edVid"})
    EXPECT_EQ(text(box), "") << box;
  EXPECT_EQ(label("lbEdLanguage"), "");
  EXPECT_EQ(label("lbEdEncryption"), "");
  for (const char* icon : {"imTeletext", "imDolby", "imMulti", "imEncrypted"}) EXPECT_FALSE(hasIcon(icon)) << icon;
  EXPECT_EQ(hdtvColour(), QColor(47, 90, 117));
  EXPECT_FALSE(get<QComboBox>("cbSource")->isEnabled());
  EXPECT_EQ(text("edNameExp"), "@100 Sport");
  EXPECT_EQ(text("edChanId"), "----");
  EXPECT_EQ(get<QComboBox>("cbPol")->currentIndex(), -1);
  EXPECT_EQ(get<QComboBox>("cbSystem")->currentIndex(), -1);
  EXPECT_EQ(cell("sgAudio", 0, 0), "");
  EXPECT_EQ(cell("sgDolby", 0, 0), "");

  m_pages->showNode(sportEins());
  // The first channel of the group takes its number from the "@100" in the group's name, although
  // it is the second channel in the list.
  EXPECT_EQ(text("edNumber"), "100");
  // The two identifiers 1702 and 1722 belong to the same system, so its name appears once.
  EXPECT_EQ(label("lbEdEncryption"), "BetaCrypt");
  EXPECT_EQ(hdtvColour(), QColor(77, 77, 77));
  EXPECT_EQ(text("edTeletext"), "0");

  m_pages->showNode(farAway());
  EXPECT_EQ(text("edKind"), "DVB-S");  // no S: DVB-S to VDR
  EXPECT_EQ(choice("cbSystem"), "DVB-S");
  EXPECT_EQ(hdtvColour(), QColor(77, 77, 77));
  // The DVB-S shown above is only how the missing value is displayed. Showing a channel must not
  // write that default into the record, or the saved line would change without an edit.
  EXPECT_EQ(farAway()->rec.system(), "");
  EXPECT_EQ(text("edSource"), "S45.0W");
  // This position is not among the items, so nothing is selected, yet the editable box still shows
  // the code as text. Looking at the index alone would make the source seem empty.
  EXPECT_EQ(get<QComboBox>("cbSourceExp")->currentIndex(), -1);
  EXPECT_EQ(choice("cbSourceExp"), "S45.0W");
  // The video PID is 0 while an audio PID is set, which makes this a radio channel.
  EXPECT_EQ(text("edType"), "Radio");

  m_pages->showNode(kabel());
  EXPECT_EQ(text("edSource"), "Cable");
  EXPECT_EQ(text("edKind"), "DVB-C");
  EXPECT_EQ(choice("cbMod"), "QAM64");
  EXPECT_EQ(get<QComboBox>("cbPol")->currentIndex(), -1);
  EXPECT_EQ(hdtvColour(), QColor(47, 90, 117));  // no DVB-S2 mark off the satellite
  // An entry "0" ends what the grid shows: three rows, only the first filled.
  EXPECT_EQ(get<QTableWidget>("sgAudio")->rowCount(), 3);
  EXPECT_EQ(cell("sgAudio", 0, 1), "deu");
  // The third entry, 403=eng, exists in the record but lies behind the "0", so its row stays
  // blank.
  EXPECT_EQ(cell("sgAudio", 2, 0), "");
  // No Dolby entries: the grid keeps its rows, emptied.
  EXPECT_EQ(get<QTableWidget>("sgDolby")->rowCount(), 1);
  EXPECT_EQ(cell("sgDolby", 0, 0), "");
}

TEST_F(DetailPagesTest, EditBoxesStoreOrRefuse) {
  struct Case {
    const char* box;
    const char* typed;
    Field field;
    const char* stored;  // what the record holds afterwards
    bool accepted;
  };
  // The cases build on each other, since all of them edit the same record: a refused case must
  // find the value left by the case before it. The pair 65535 and 65536 marks the upper limit of
  // the SID. For the CA field, G is no hexadecimal digit, and a0 is stored in capitals. The comma
  // in the short name is refused, and blanks around the provider are trimmed.
  const Case cases[] = {
      {"edFrequencyExp", "12.5", Field::Frequency, "11494", false},
      {"edFrequencyExp", "11836", Field::Frequency, "11836", true},
      {"edSymbolrateExp", "27500", Field::SymbolRate, "27500", true},
      {"edVid", "x", Field::Vpid, "5101", false},
      {"edPcr", "5100", Field::Pcr, "5100", true},
      {"edSid", "-1", Field::Sid, "10301", false},
      {"edSid", "65536", Field::Sid, "10301", false},
      {"edSid", "65535", Field::Sid, "65535", true},
      {"edca", "17G2", Field::Caid, "0", false},
      {"edca", "", Field::Caid, "0", false},
      {"edca", "1702, 0500", Field::Caid, "1702, 0500", true},
      {"edca", "a0", Field::Caid, "A0", true},
      {"edShort", "A,B", Field::ShortName, "ERSTE", false},
      {"edProviderExp", "  ARD Digital ", Field::Provider, "ARD Digital", true},
  };
  m_pages->showNode(first());
  for (const Case& c : cases) {
    // Both traces of an edit are reset for each case, so that the flag and the single notification
    // checked below come from this edit alone.
    m_doc.setModified(false);
    m_edited.clear();
    edit(c.box, QString::fromUtf8(c.typed));
    EXPECT_EQ(first()->rec.field(c.field), c.stored) << c.box << " " << c.typed;
    EXPECT_EQ(m_doc.modified(), c.accepted) << c.box << " " << c.typed;
    EXPECT_EQ(m_edited.size(), c.accepted ? 1u : 0u) << c.box << " " << c.typed;
    // The box is compared with the stored text and not the typed one: after a refusal it returns
    // to the old value, and after an accepted edit it shows the normalised form, such as A0 for
    // a0.
    EXPECT_EQ(text(c.box), QString::fromUtf8(c.stored)) << c.box << " " << c.typed;
  }
  EXPECT_EQ(label("lbEdEncryption"), "TV-analog");
  // The accepted edits end up together in one line. The PCR has no field of its own and is joined
  // to the video PID, giving 5101+5100.
  EXPECT_EQ(formatChannelLine(first()->rec),
            "Das Erste HD,ERSTE;ARD Digital:11836:HC23M5O35S1:S19.2E:27500:5101+5100:5102=deu,5103=mis;5106=deu:"
            "5104:A0:65535:1:1019:0");
}

TEST_F(DetailPagesTest, NameEditsFollowTheTreeAndUtf8) {
  m_pages->showNode(first());
  // The leading ":@" is dropped before storing, and the three umlauts become two UTF-8 bytes each.
  // The tree text and both name boxes have to follow, whichever box was typed into.
  edit("edName", ":@Das Erste ÄÖÜ");
  EXPECT_EQ(first()->rec.name(), "Das Erste \xc3\x84\xc3\x96\xc3\x9c");
  EXPECT_EQ(first()->text, first()->rec.name());
  EXPECT_EQ(text("edName"), "Das Erste ÄÖÜ");
  EXPECT_EQ(text("edNameExp"), "Das Erste ÄÖÜ");
  EXPECT_TRUE(m_doc.modified());

  m_doc.setModified(false);
  // A comma separates the name from the short name in the saved line, so a name containing one is
  // turned down and the box goes back to the stored name.
  edit("edNameExp", "News, HD");
  EXPECT_EQ(text("edNameExp"), "Das Erste ÄÖÜ");
  EXPECT_FALSE(m_doc.modified());

  // Enter commits without leaving the box.
  QLineEdit* freq = get("edFrequencyExp");
  freq->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  freq->setText("10714");
  QTest::keyClick(freq, Qt::Key_Return);
  EXPECT_EQ(first()->rec.frequency(), "10714");
  EXPECT_TRUE(freq->hasFocus());

  // A command run from a menu first takes what is being typed.
  freq->setText("10729");
  m_pages->commitPendingEdit();
  EXPECT_EQ(first()->rec.frequency(), "10729");
  // A refused text stays in the box to be corrected; the record keeps its value.
  freq->setText("bad");
  m_pages->commitPendingEdit();
  EXPECT_EQ(freq->text(), "bad");
  EXPECT_EQ(first()->rec.frequency(), "10729");
}

TEST_F(DetailPagesTest, GroupEdits) {
  m_pages->showNode(sport());
  // A group has no provider. The text is discarded, and the record must still equal a freshly made
  // group record, so that nothing typed here can reach the file.
  edit("edProvider", "Someone");
  EXPECT_EQ(text("edProvider"), "");
  EXPECT_FALSE(m_doc.modified());
  EXPECT_EQ(sport()->rec, newGroupRecord("@100 Sport"));

  // Dropping the "@100" from this group's name is refused as a whole; the name, the tree text and
  // the modified flag stay as they were.
  edit("edName", "Sport");
  EXPECT_EQ(text("edName"), "@100 Sport");
  EXPECT_EQ(sport()->text, "@100 Sport");
  EXPECT_FALSE(m_doc.modified());

  edit("edName", "@200 Sport");
  EXPECT_EQ(sport()->text, "@200 Sport");
  // A new start number moves the channels of later groups too: this group's two channels take 200
  // and 201, so the next group begins at 202.
  EXPECT_EQ(sportEins()->rec.number, 200);
  EXPECT_EQ(kabel()->rec.number, 202);
  EXPECT_TRUE(m_doc.modified());
  // The list was not cleared during this test, so it also proves that the two refused edits
  // announced nothing and that the renumbered channels are not reported one by one.
  EXPECT_EQ(m_edited, std::vector<Node*>{sport()});
  EXPECT_NE(formatDocument(m_doc).find("\n:@200 Sport\n"), std::string::npos);
}

// The boxes show what VDR reads; the rest of the field from where VDR stops
// reading is shown as text VDR ignores, and an edit keeps it last.
TEST_F(DetailPagesTest, ShowsTheTailVdrIgnores) {
  Document doc;
  // VDR reads h and C23 and stops at E, so the ignored tail is E35M8, including the M8 that looks
  // like a modulation.
  loadChannelText(doc, "Tail:11494:hC23E35M8:S19.2E:22000:5101:5102=deu:0:0:10301:1:1019:0\n");
  QWidget other;
  // Without a parent this object lives on the stack. It is declared after the document and the
  // widgets, so it is destroyed before them.
  DetailPages pages(doc, m_codec, new QWidget(&other), new QWidget(&other), nullptr);
  Node* node = doc.topLevel()[0].get();
  pages.showNode(node);
  auto find = [&](const char* name) { return other.findChild<QWidget*>(QString::fromLatin1(name)); };
  auto* tail = qobject_cast<QLineEdit*>(find("edIgnoredParams"));
  ASSERT_NE(tail, nullptr);
  EXPECT_EQ(tail->text(), "E35M8");
  EXPECT_TRUE(tail->isReadOnly());
  EXPECT_EQ(qobject_cast<QLabel*>(find("lbIgnoredParams"))->text(), "Ignored by VDR");
  auto* modulation = qobject_cast<QComboBox*>(find("cbMod"));
  EXPECT_EQ(qobject_cast<QComboBox*>(find("cbCodeRH"))->currentText(), "2/3");
  EXPECT_EQ(modulation->currentIndex(), -1);  // M8 is never read
  EXPECT_EQ(qobject_cast<QComboBox*>(find("cbSystem"))->currentText(), "DVB-S");

  const int psk8 = modulation->findText("8PSK");
  ASSERT_GE(psk8, 0);
  modulation->setCurrentIndex(psk8);
  emit modulation->activated(psk8);
  // The new M5 goes in front of the tail, where VDR still reads it; placed after E35 it would have
  // no effect. The old M8 is kept as it was.
  EXPECT_EQ(formatDocument(doc), "Tail:11494:hC23M5E35M8:S19.2E:22000:5101:5102=deu:0:0:10301:1:1019:0\n");
  EXPECT_EQ(tail->text(), "E35M8");

  pages.showNode(m_doc.topLevel()[0].get());
  EXPECT_EQ(tail->text(), "");
  pages.forgetNode();
}

// The boxes come from the letter table: their items follow the kind of
// source, values VDR 2.6 does not tune are marked, stream id and T2 system
// id take a typed number, and a changed table changes the boxes.
TEST_F(DetailPagesTest, ParameterBoxesFollowTheLetterTable) {
  m_pages->showNode(antenne());
  // The same box offers DVB-T and DVB-T2 here and DVB-S and DVB-S2 for the satellite channel
  // further down, so an item's index has no meaning without the kind of source.
  EXPECT_EQ(items("cbSystem"), (QStringList{"DVB-T", "DVB-T2"}));
  EXPECT_EQ(choice("cbSystem"), "DVB-T2");
  EXPECT_EQ(choice("cbTransmission"), "32K");
  EXPECT_EQ(get<QComboBox>("cbStreamId")->currentText(), "0");
  EXPECT_EQ(label("lbStreamId"), "Stream ID");
  EXPECT_TRUE(items("cbBandwidth").contains("auto (not tuned by VDR 2.6)"));
  EXPECT_TRUE(items("cbAlpha").contains("2 (not tuned by VDR 2.6)"));
  EXPECT_EQ(items("cbSisoMiso"), (QStringList{"SISO", "MISO"}));

  auto* t2id = get<QComboBox>("cbT2SystemId");
  t2id->setFocus(Qt::TabFocusReason);
  // This value is typed and not picked, so it is stored when the focus leaves the box. In the
  // saved parameters it becomes Q16384, between P0 and S1.
  t2id->setEditText("16384");
  m_tree->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(antenne()->rec.t2SystemId(), "16384");
  EXPECT_EQ(formatChannelLine(antenne()->rec),
            "Antenne T2:538000:B8G16P0Q16384S1T32:T:0:1201:1202=deu:0:0:11:8468:258:0");
  EXPECT_EQ(t2id->currentText(), "16384");

  m_pages->showNode(sportEins());
  EXPECT_EQ(items("cbSystem"), (QStringList{"DVB-S", "DVB-S2"}));
  EXPECT_EQ(choice("cbSystem"), "DVB-S");
  EXPECT_EQ(get<QComboBox>("cbT2SystemId")->currentText(), "");

  static constexpr ParamChoice kZed[] = {{"5", "five"}, {"6", "six", false}};
  static constexpr ParamChoiceSet kZedSets[] = {{"", kZed}};
  std::vector<ParamLetter> table(paramLetters().begin(), paramLetters().end());
  // Swapping the X entry for an invented Z shows that the boxes are built from the table handed
  // in: cbSisoMiso must disappear and cbZed take its place. The false in the second choice is what
  // adds the "not tuned" mark to its item.
  for (ParamLetter& l : table)
    if (l.letter == 'X') l = {'Z', Field::Siso, "Zed", "Zed", "cbZed", "C", "C", 9, kZedSets, VdrValues::Table};
  const ParamTable withZed(table);
  QWidget other;
  auto* otherInfo = new QWidget(&other);
  auto* otherExpert = new QWidget(&other);
  DetailPages changed(m_doc, m_codec, otherInfo, otherExpert, nullptr, nullptr, withZed);
  EXPECT_EQ(other.findChild<QComboBox*>("cbSisoMiso"), nullptr);
  auto* zed = other.findChild<QComboBox*>("cbZed");
  ASSERT_NE(zed, nullptr);
  ASSERT_EQ(zed->count(), 2);
  EXPECT_EQ(zed->itemText(1), "six (not tuned by VDR 2.6)");
}

TEST_F(DetailPagesTest, ChoicesStoreAtOnce) {
  m_pages->showNode(sportEins());
  choose("cbSystem", "DVB-S2");
  EXPECT_EQ(sportEins()->rec.system(), "1");
  EXPECT_TRUE(m_doc.modified());
  EXPECT_EQ(hdtvColour(), QColor(255, 255, 0));
  EXPECT_EQ(text("edKind"), "DVB-S2");
  // After a choice the focus returns to the tree, so the following keys do not go on changing the
  // list just used.
  EXPECT_TRUE(m_tree->hasFocus());

  // The wheel passing over a list that has no focus chooses nothing.
  auto* mod = get<QComboBox>("cbMod");
  // One notch downwards, sent straight to the box. Without the guard it would step from QPSK to a
  // neighbouring item and change the record of a user who only meant to scroll.
  QWheelEvent wheel(QPointF(5, 5), mod->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(mod, &wheel);
  EXPECT_EQ(sportEins()->rec.modulation(), "2");
  EXPECT_EQ(choice("cbMod"), "QPSK");

  choose("cbPol", "Right Circular");
  choose("cbMod", "OQPSK (not tuned by VDR 2.6)");
  choose("cbRolloff", "0.20");
  EXPECT_EQ(sportEins()->rec.polarisation(), "r");
  EXPECT_EQ(sportEins()->rec.modulation(), "3");

  // Picking from the satellite names in the place of the Position box.
  QLineEdit* position = get("edSource");
  // The focus never stays in the Position box: the list of satellite names appears in its place
  // and takes the focus, then hides again after the choice.
  position->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  auto* picker = get<QComboBox>("cbSource");
  EXPECT_TRUE(picker->isVisible());
  EXPECT_TRUE(picker->hasFocus());
  choose("cbSource", "Cable");
  EXPECT_EQ(sportEins()->rec.source(), "C");
  EXPECT_EQ(text("edSource"), "Cable");
  EXPECT_EQ(choice("cbSourceExp"), "C");
  EXPECT_FALSE(picker->isVisible());

  // A click into the Position box opens the satellite names at once.
  m_tree->setFocus(Qt::TabFocusReason);
  QTest::mouseClick(position, Qt::LeftButton, Qt::NoModifier, QPoint(10, position->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_TRUE(picker->isVisible());
  EXPECT_TRUE(picker->view()->isVisible());
  picker->hidePopup();
  m_tree->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  // Leaving the opened list without choosing puts the Position box back and keeps the source.
  EXPECT_FALSE(picker->isVisible());
  EXPECT_EQ(sportEins()->rec.source(), "C");

  choose("cbSourceExp", "S13E");
  EXPECT_EQ(sportEins()->rec.source(), "S13E");
  EXPECT_EQ(text("edSource"), "Hotbird 1-3/6/7A");

  // A position typed into the code list.
  auto* codes = get<QComboBox>("cbSourceExp");
  codes->setFocus(Qt::TabFocusReason);
  // Typed codes are stored in capitals. No satellite name is known for this position, so the
  // Position box shows the code itself.
  codes->setEditText("s7.0e");
  m_tree->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  EXPECT_EQ(sportEins()->rec.source(), "S7.0E");
  EXPECT_EQ(text("edSource"), "S7.0E");
  EXPECT_EQ(formatChannelLine(sportEins()->rec),
            "Sport Eins:12480:rC34M3O20S1:S7.0E:27500:2101:2102=deu:0:1702,1722:2100:1:1101:0");

  // A group record stays empty.
  m_doc.setModified(false);
  m_pages->showNode(sport());
  // The choice is made as a user would make it, but there is no channel to store it in, so the box
  // must fall back to no selection.
  choose("cbSystem", "DVB-S2");
  EXPECT_EQ(sport()->rec, newGroupRecord("@100 Sport"));
  EXPECT_FALSE(m_doc.modified());
  EXPECT_EQ(get<QComboBox>("cbSystem")->currentIndex(), -1);
}

TEST_F(DetailPagesTest, AudioGridCells) {
  m_pages->showNode(kabel());
  // The language is cut to three letters, which gives the deu already stored. That counts as no
  // change, and together with the two refused PIDs it leaves the document unmodified.
  editCell("sgAudio", 0, 1, "deutsch");
  EXPECT_EQ(cell("sgAudio", 0, 1), "deu");
  editCell("sgAudio", 0, 0, "abc");
  EXPECT_EQ(cell("sgAudio", 0, 0), "402");
  editCell("sgAudio", 0, 0, "");
  EXPECT_EQ(cell("sgAudio", 0, 0), "402");
  EXPECT_FALSE(m_doc.modified());

  // The row behind the "0" entry takes a new track; the unseen entry after it stays.
  editCell("sgAudio", 1, 0, "404");
  editCell("sgAudio", 1, 1, "fra");
  // The new track replaces the "0" entry in its place. With that end mark gone, 403=eng counts
  // again, and its language appears in the label.
  EXPECT_EQ(*kabel()->rec.apids(), (PidList{"402=deu", "404=fra", "403=eng"}));
  EXPECT_TRUE(m_doc.modified());
  EXPECT_EQ(label("lbEdLanguage"), "deu, fra, eng");

  m_pages->showNode(sportEins());
  editCell("sgAudio", 0, 1, "eng");
  EXPECT_EQ(*sportEins()->rec.apids(), PidList{"2102=eng"});
  // A PID entered without a language is stored bare, with no "=" after it, and is written behind
  // the semicolon that separates Dolby from the other audio tracks.
  editCell("sgDolby", 0, 0, "2106");  // row left over from the channel before
  EXPECT_EQ(*sportEins()->rec.dpids(), PidList{"2106"});
  EXPECT_EQ(formatChannelLine(sportEins()->rec),
            "Sport Eins:12480:VC34M2S0:S19.2E:27500:2101:2102=eng;2106:0:1702,1722:2100:1:1101:0");
}

TEST_F(DetailPagesTest, EmptyingClearsEverything) {
  m_pages->showNode(first());
  m_pages->emptyDetailViews();
  EXPECT_EQ(m_pages->shownNode(), nullptr);
  for (QLineEdit* box : m_window.findChildren<QLineEdit*>())
    if (box != m_tree) {
      EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
    }
  for (QComboBox* list : m_window.findChildren<QComboBox*>()) {
    EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(list->currentText(), "") << list->objectName().toStdString();
  }
  for (QTableWidget* grid : m_window.findChildren<QTableWidget*>())
    for (int row = 0; row < grid->rowCount(); ++row) EXPECT_EQ(grid->item(row, 0)->text(), "");
  EXPECT_EQ(label("lbEdLanguage"), "");
  EXPECT_FALSE(hasIcon("imDolby"));
  EXPECT_EQ(hdtvColour(), QColor(47, 90, 117));

  // With nothing shown, typing changes nothing.
  edit("edFrequencyExp", "12345");
  EXPECT_FALSE(m_doc.modified());
}

TEST(DetailPagesTeardown, DocumentMayGoFirstOnceForgotten) {
  test::ensureApp();
  auto doc = std::make_unique<Document>();
  loadChannelText(*doc, "A:11836:H:S19.2E:27500:1:2:3:0:4:1:1:0\n");
  TextCodec codec;
  auto window = std::make_unique<QWidget>();
  auto* layout = new QVBoxLayout(window.get());
  auto* info = new QWidget;
  auto* expert = new QWidget;
  layout->addWidget(info);
  layout->addWidget(expert);
  auto* pages = new DetailPages(*doc, codec, info, expert, nullptr, window.get());
  pages->showNode(doc->first());
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* frequency = window->findChild<QLineEdit*>("edFrequencyExp");
  frequency->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  frequency->setText("12345");  // still being typed as the window goes
  // The order of these three steps is the point of the test: the pages let go of the node while
  // the document still exists, and only then may the document and the window go.
  pages->forgetNode();
  doc.reset();
  window.reset();  // the box loses the focus here: nothing may touch the document
}

TEST_F(DetailPagesTest, EveryInputCarriesAnAccessibleName) {
  const QList<QWidget*> inputs = [&] {
    QList<QWidget*> all;
    for (QWidget* page : {m_info, m_expert}) {
      for (auto* w : page->findChildren<QLineEdit*>()) all << w;
      for (auto* w : page->findChildren<QComboBox*>()) all << w;
      for (auto* w : page->findChildren<QTableWidget*>()) all << w;
    }
    return all;
  }();
  // The lower bound keeps the loop below from passing on an empty or shortened list. It counts the
  // inner edits of combo boxes too, which the loop then skips.
  EXPECT_GE(inputs.size(), 38);
  for (QWidget* w : inputs) {
    if (w->parentWidget() && qobject_cast<QComboBox*>(w->parentWidget())) continue;  // a combo's own edit
    EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
  }
  EXPECT_EQ(get("edFrequencyExp")->accessibleName(), "Frequency");
  EXPECT_EQ(get<QComboBox>("cbCodeRH")->accessibleName(), "Code Rate High");
  // The buddy ties the visible label to its box, so that a mnemonic in the label would lead to the
  // right input.
  EXPECT_EQ(get<QLabel>("lbCodeRH")->buddy(), get<QComboBox>("cbCodeRH"));
}

// Renders the pages for a look at their arrangement when SENDORA_SHOT_DIR is set.
TEST_F(DetailPagesTest, RendersPages) {
  m_pages->showNode(first());
  QCoreApplication::processEvents();
  EXPECT_FALSE(m_info->grab().isNull());
  // The grab above is checked in each run; from here on pictures are only written for a person to
  // look at, and nothing more is compared.
  QByteArray dir = qgetenv("SENDORA_SHOT_DIR");
  if (dir.isEmpty()) return;
  m_info->grab().save(QString::fromUtf8(dir) + "/info.png");
  get<QTabWidget>("pcMain")->setCurrentWidget(m_expert);
  auto* tabs = get<QTabWidget>("pcExpert");
  for (int i = 0; i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    // The switch to another tab has to be laid out and painted before the grab, so pending events
    // are handled first.
    QCoreApplication::processEvents();
    get<QTabWidget>("pcMain")->grab().save(QString::fromUtf8(dir) + QString("/expert%1.png").arg(i));
  }
  m_pages->showNode(sport());
  QCoreApplication::processEvents();
  get<QTabWidget>("pcMain")->setCurrentWidget(m_info);
  QCoreApplication::processEvents();
  get<QTabWidget>("pcMain")->grab().save(QString::fromUtf8(dir) + "/group.png");

  // The strip pictures, enlarged, on the strip's colour.
  QImage strip(9 * 110, 80, QImage::Format_ARGB32);
  strip.fill(QColor(47, 90, 117));
  QPainter painter(&strip);
  for (int i = 0; i < 9; ++i)
    QSvgRenderer(QString(":/details/%1.svg").arg(i)).render(&painter, QRectF(i * 110 + 5, 4, 100, 72));
  // The painter has to let go of the image before it is saved.
  painter.end();
  strip.save(QString::fromUtf8(dir) + "/strip.png");
}

}  // namespace
}  // namespace sendora::ui
