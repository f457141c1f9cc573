// SPDX-License-Identifier: GPL-2.0-or-later
// The window's reading of the core's messages: arguments decoded by what
// they are, "&" doubled only where a menu caption would eat it.
#include <gtest/gtest.h>

#include "model/format/message.h"
#include "qt_test_main.h"
#include "ui/textcodec.h"
#include "ui/translation.h"

namespace sendora::ui {
namespace {

using Kind = sendora::Message::ArgKind;

TEST(Translated, ArgumentsDecodedByWhatTheyAre) {
  sendora::test::ensureApp();
  // The list's bytes by their own encoding: Latin-1 where they are no UTF-8.
  const sendora::Message m = sendora::Message("%1 in %2 (%3)").arg("Das Erste \xC4", Kind::ListText).arg("/tmp/x.conf", Kind::Path).arg(7);
  EXPECT_EQ(translated(m), QString::fromUtf8("Das Erste \xC3\x84 in /tmp/x.conf (7)"));
  EXPECT_EQ(translated(sendora::Message("'%1'").arg("\xC3\x84", Kind::ListText)), QString::fromUtf8("'\xC3\x84'"));
}

TEST(Translated, MenuCaptionDoublesTheAmpersandOfArgumentsOnly) {
  sendora::test::ensureApp();
  const sendora::Message m = sendora::Message("&Move to '%1'").arg("A&B", Kind::ListText);
  EXPECT_EQ(translated(m, ArgsIn::MenuCaption), "&Move to 'A&&B'");
  EXPECT_EQ(translated(m), "&Move to 'A&B'");
}

}  // namespace
}  // namespace sendora::ui
