// SPDX-License-Identifier: GPL-2.0-or-later
// The core's translatable messages: the English the command line prints.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "model/format/message.h"
#include "model/io/textio.h"

namespace sendora {
namespace {

// Text filled in for a place is not searched for places again, so "open %1 now" with "100%1" gives
// "open 100%1 now". Arguments count from 1 in the order of the arg() calls: "%2-%1-%2" with "a",
// then "b", gives "b-a-b", and %0 stays as it is.
TEST(Message, EnglishFillsArgumentsInOnePass) {
  struct Case {
    const char* name;
    Message message;
    std::string english;
  };
  const Case cases[] = {
      {"in order", Message("%1 Channels / %2 Groups").arg(5).arg(3), "5 Channels / 3 Groups"},
      {"reordered and repeated", Message("%2-%1-%2").arg("a").arg("b"), "b-a-b"},
      {"an argument holding %1 stays", Message("open %1 now").arg("100%1"), "open 100%1 now"},
      {"a place without argument stays", Message("%1 and %2").arg("x"), "x and %2"},
      {"percent signs that are no place", Message("50% of %0 and %"), "50% of %0 and %"},
      {"nested messages", Message("VDR refuses this line: %1").arg(Message("the %1 field is empty").arg(Message("name"))),
       "VDR refuses this line: the name field is empty"},
      {"verbatim bytes", Message::verbatim("A&B \xE4"), "A&B \xE4"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.message.english(), c.english) << c.name;
}

// The command line printed strerror's text before these were translatable.
TEST(Message, ErrnoTextsAreStrerrorsInEnglish) {
  for (int err : {ENOENT, EACCES, EPERM, EISDIR, ENOTDIR, ENOSPC, EDQUOT, EROFS, EINVAL, EIO, ENAMETOOLONG, ELOOP, EBUSY}) {
    // strerror follows the locale; a program starts in the "C" one, so this holds only while
    // nothing in the test program sets another.
    EXPECT_EQ(errnoText(err).english(), std::strerror(err)) << err;
    // EBUSY stands for the codes without a translatable message: its text is expected verbatim,
    // the other twelve not.
    EXPECT_EQ(errnoText(err).isVerbatim(), err == EBUSY) << err;
  }
}

}  // namespace
}  // namespace sendora
