// SPDX-License-Identifier: GPL-2.0-or-later
// Lines in two encodings, and what an edit may put into a line: through the
// window's edit boxes, its in-place rename, its search and Save.
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>

#include "model/io/channel_file.h"
#include "model/format/channel_line.h"
#include "ui/detailpages.h"
#include "ui/channeltreeview.h"
#include "ui/channeltreemodel.h"
#include "ui_test_support.h"

namespace sendora::ui::test {
namespace {

// Two UTF-8 lines, a Latin-1 line ("S\xfc" "d") and an ASCII line, each as
// Save writes it, so that a save of the untouched list gives these bytes.
const std::string kMixed =
    ":Th\xc3\xbcringen\r\n"
    "MDR Th\xc3\xbcringen;ARD:12110:HC34M2S0:S19.2E:27500:2331=2:2332=deu@3:2335:0:28232:1:1101:0\r\n"
    ":Bayern\r\n"
    "BR S\xfc" "d;ARD:11582:HC34M2S0:S19.2E:22000:1201=2:1202=deu@3:1204:0:28107:1:1073:0\r\n"
    "ZDF;ZDFvision:11953:HC34M2S0:S19.2E:27500:110=2:120=deu@3:130:0:28006:1:1079:0\r\n";

class Encodings : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    m_list = scratch("mixed.conf");
    writeFile(m_list, kMixed);
    open(m_list);
  }
  QString shown(const Node* node) const {
    return ChannelTreeModel::indexOfNode(find<QTreeView>("tvMain")->model(), node).data().toString();
  }
  // Types into a box of the detail pages and leaves it, as a user does.
  void type(const char* box, const QString& text) {
    auto* edit = find<QLineEdit>(box);
    ASSERT_NE(edit, nullptr) << box;
    edit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    edit->setText(text);
    find<QTreeView>("tvMain")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }
  // Searches the main tree for text in names (as part, case ignored) and
  // stops at the first hit; the hit is then selected.
  void search(const QString& text) {
    m_prompts.dialogScripts.push_back([text](QDialog& d) {
      d.findChild<QLineEdit*>("edSearch")->setText(text);
      d.findChild<QRadioButton*>("rgIn0")->setChecked(true);
      d.findChild<QRadioButton*>("rgMatch1")->setChecked(true);
      d.findChild<QRadioButton*>("rgStart0")->setChecked(true);
      d.findChild<QPushButton*>("btSearchOk")->click();
      return d.result();
    });
    m_prompts.okCancelAnswers.push_back(false);  // "Search again?" no
    m_win->findChild<QAction*>("miSearch")->trigger();
    m_prompts.okCancelAnswers.clear();
  }
  std::string saved() {
    m_win->findChild<QAction*>("miSave")->trigger();
    return readFile(m_list);
  }

  QString m_list;
};

TEST_F(Encodings, EachLineShowsAndIsSearchedInItsOwnEncoding) {
  EXPECT_EQ(shown(named("Th\xc3\xbcringen")), QString::fromUtf8("Thüringen"));
  EXPECT_EQ(shown(named("MDR Th\xc3\xbcringen")), QString::fromUtf8("MDR Thüringen"));
  EXPECT_EQ(shown(named("BR S\xfc" "d")), QString::fromUtf8("BR Süd"));
  treeView()->selectNode(named("BR S\xfc" "d"));
  EXPECT_EQ(find<QLineEdit>("edName")->text(), QString::fromUtf8("BR Süd"));

  search(QString::fromUtf8("thüringen"));
  EXPECT_EQ(treeView()->currentNode(), named("Th\xc3\xbcringen"));
  search(QString::fromUtf8("SÜD"));
  EXPECT_EQ(treeView()->currentNode(), named("BR S\xfc" "d"));

  // Nobody edited anything: the bytes written are the bytes read.
  document().setModified(true);
  EXPECT_EQ(saved(), kMixed);
}

TEST_F(Encodings, AnEditIsWrittenInTheEncodingOfItsLine) {
  struct Case {
    const char* line;     // the node's text, as bytes
    const char* typed;    // what the user types into its name box
    const char* written;  // the start of its line in the saved file
  };
  const Case cases[] = {
      {"BR S\xfc" "d", "BR Süd Ö", "BR S\xfc" "d \xd6;ARD:"},
      {"MDR Th\xc3\xbcringen", "MDR Thüringen €", "MDR Th\xc3\xbcringen \xe2\x82\xac;ARD:"},
      // Both encodings hold a list's ASCII lines; this list has more UTF-8 lines.
      {"ZDF", "ZDF 日本", "ZDF \xe6\x97\xa5\xe6\x9c\xac;ZDFvision:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    treeView()->selectNode(named(c.line));
    type("edName", QString::fromUtf8(c.typed));
    const std::string file = saved();
    EXPECT_NE(file.find(std::string("\r\n") + c.written), std::string::npos) << file;
  }
  EXPECT_TRUE(m_prompts.of("error").empty());
}

// What the line's encoding cannot hold is refused, saying why, before
// anything changes: in the detail pages and in the tree.
TEST_F(Encodings, CharactersTheLineCannotHoldAreRefused) {
  // A Latin-1 list: its ASCII lines take Latin-1 too.
  const std::string latin1 = ":Sender\r\nZDF;ZDFvision:11953:HC34M2S0:S19.2E:27500:110=2:120=deu@3:130:0:28006:1:1079:0\r\n"
                             "BR S\xfc" "d;ARD:11582:HC34M2S0:S19.2E:22000:1201=2:1202=deu@3:1204:0:28107:1:1073:0\r\n";
  QString other = scratch("latin1.conf");
  writeFile(other, latin1);
  open(other);
  const QString typed = QString::fromUtf8("ZDF € 日本");
  const QString why = QString::fromUtf8(
      "This line of the list is written in Latin-1 (ISO 8859-1), which cannot hold \"€\", \"日\", \"本\". "
      "Nothing was changed.");
  for (const char* line : {"ZDF", "BR S\xfc" "d"}) {
    SCOPED_TRACE(line);
    m_prompts.asked.clear();
    Node* node = named(line);
    treeView()->selectNode(node);
    type("edName", typed);
    ASSERT_EQ(m_prompts.of("error").size(), 1u);
    EXPECT_EQ(m_prompts.of("error")[0].text, why);
    EXPECT_EQ(node->text, line);
    EXPECT_EQ(find<QLineEdit>("edName")->text(), TextCodec::decode(line, false));
    EXPECT_FALSE(document().modified());

    m_prompts.asked.clear();
    EXPECT_FALSE(renameInPlace(*treeView(), node, typed));
    ASSERT_EQ(m_prompts.of("error").size(), 1u);
    EXPECT_EQ(m_prompts.of("error")[0].text, why);
    EXPECT_EQ(node->text, line);
    EXPECT_FALSE(document().modified());
  }
  EXPECT_EQ(readFile(other), latin1);
}

// What the line format cannot carry in a field is refused with a message;
// a ":" is stored the way VDR stores it and comes back.
TEST_F(Encodings, FieldEditsKeepToWhatTheLineCanCarry) {
  struct Case {
    const char* box;
    const char* typed;
    const char* message;  // the start of the message; none: stored
  };
  const Case cases[] = {
      {"edName", "ZDF: HD;Test,Kurz", "A name, short name or provider cannot hold \",\" or \";\""},
      {"edProvider", "ZDF;Mainz", "A name, short name or provider cannot hold"},
      {"edNameExp", "ZDF|HD", "A name cannot hold \"|\""},
      {"edFrequencyExp", "-11953", "VDR cannot use -11953 in this field: it takes numbers from 0 to 2147483647."},
      {"edSymbolrateExp", "-27500", "VDR cannot use -27500 in this field"},
      {"edSid", "65536", "VDR cannot use 65536 in this field: it takes numbers from 1 to 65535."},
      {"edSid", "0", "VDR cannot use 0 in this field"},
      {"edNit", "70000", "VDR cannot use 70000"},
      {"edTid", "65536", "VDR cannot use 65536"},
      {"edRad", "-1", "VDR cannot use -1"},
      {"edVid", "9000", "VDR cannot use 9000 in this field: it takes numbers from 0 to 8191."},
      {"edSid", "x1", "\"x1\" is no number"},
      {"edca", "17G2", "CA ids are hexadecimal numbers"},
      {"edName", "ZDF: HD", nullptr},
      {"edTid", "65535", nullptr},
  };
  Node* zdf = named("ZDF");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + c.typed);
    m_prompts.asked.clear();
    document().setModified(false);
    treeView()->selectNode(zdf);
    const std::string before = formatChannelLine(zdf->rec);
    type(c.box, QString::fromUtf8(c.typed));
    if (c.message) {
      ASSERT_EQ(m_prompts.of("error").size(), 1u);
      EXPECT_TRUE(m_prompts.of("error")[0].text.startsWith(QString::fromUtf8(c.message)))
          << m_prompts.of("error")[0].text.toStdString();
      EXPECT_EQ(formatChannelLine(zdf->rec), before);
      EXPECT_FALSE(document().modified());
    } else {
      EXPECT_TRUE(m_prompts.of("error").empty());
      EXPECT_TRUE(document().modified());
    }
  }
  // The ":" survives Save and Open.
  saved();
  open(m_list);
  Node* again = named("ZDF: HD");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->rec.provider(), "ZDFvision");
  EXPECT_EQ(again->rec.tid(), "65535");

  // The in-place rename keeps to the name rule as well.
  m_prompts.asked.clear();
  renameInPlace(*treeView(), again, "ZDF: HD;Test,Kurz");
  ASSERT_EQ(m_prompts.of("error").size(), 1u);
  EXPECT_TRUE(m_prompts.of("error")[0].text.startsWith("A name, short name or provider cannot hold"));
  EXPECT_EQ(again->text, "ZDF: HD");
  EXPECT_FALSE(document().modified());
}

}  // namespace
}  // namespace sendora::ui::test
