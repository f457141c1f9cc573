// SPDX-License-Identifier: GPL-2.0-or-later
// The looks at every line on several threads against the same looks on
// one: the same decision always, and for the look before Open the same
// counts whenever the file is no channel list (they go into the question
// the user is asked).
#include <gtest/gtest.h>

#include <string>

#include "model/io/channel_file.h"
#include "model/document/document.h"
#include "model/vdr/line_count.h"
#include "model/document/utf8.h"

namespace sendora {
namespace {

constexpr const char* kChannel =
    "Das Erste HD;ARD:11494:HC23M5O35P0S1:S19.2E:22000:5101=27:5102=deu@3;5106=deu@106:5104;5105=deu:0:10301:1:1019:0";
constexpr const char* kRefused = "hello world";

// lines lines; line i is refused when refused(i), blank when blank(i).
template <class Refused, class Blank>
std::string makeText(size_t lines, Refused refused, Blank blank) {
  std::string text;
  for (size_t i = 0; i < lines; ++i) {
    text += blank(i) ? "  " : refused(i) ? kRefused : kChannel;
    text += i % 3 ? "\n" : "\r\n";
  }
  return text;
}

TEST(LineCountTest, ManyThreadsAnswerAsOne) {
  constexpr size_t kLines = 60000;  // enough for four threads
  const auto never = [](size_t) { return false; };
  struct Case {
    const char* what;
    std::string text;
    bool mostlyNot;
  } cases[] = {
      {"all channels", makeText(kLines, never, never), false},
      {"all refused", makeText(kLines, [](size_t) { return true; }, never), true},
      {"11 of 20 refused, spread", makeText(kLines, [](size_t i) { return i % 20 < 11; }, never), true},
      {"9 of 20 refused, spread", makeText(kLines, [](size_t i) { return i % 20 < 9; }, never), false},
      {"the first 60% refused", makeText(kLines, [](size_t i) { return i < kLines * 6 / 10; }, never), true},
      {"the last 40% refused", makeText(kLines, [](size_t i) { return i >= kLines * 6 / 10; }, never), false},
      {"exactly half refused", makeText(kLines, [](size_t i) { return i % 2 == 0; }, never), false},
      // Blank lines count for neither side: 3 of 5 non-blank lines refused.
      {"blank lines between", makeText(kLines, [](size_t i) { return i % 10 < 3; }, [](size_t i) { return i % 10 >= 5; }),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ChannelLineCounts one = countChannelLines(c.text);
    const ChannelLineCounts many = countChannelLinesInParallel(c.text, 4);
    ASSERT_EQ(one.mostlyNotChannels(), c.mostlyNot);
    EXPECT_EQ(many.mostlyNotChannels(), c.mostlyNot);
    EXPECT_EQ(many.lines, one.lines);
    if (c.mostlyNot) {
      EXPECT_EQ(many.notChannel, one.notChannel);
    }
  }
}

// Which encoding the ASCII lines take: the one more lines use, UTF-8 on a
// tie. The lines of each encoding sit together, in groups and outside.
TEST(LineCountTest, ManyThreadsChooseTheEncodingAsOne) {
  const auto line = [](const char* name) {
    return std::string(name) + ":11494:HC23M5O35P0S1:S19.2E:22000:5101=27:5102=deu@3:5104:0:10301:1:1019:0";
  };
  struct Case {
    const char* what;
    size_t utf8, latin1;  // lines of each, after 40000 ASCII lines
    bool utf8Wins;
  } cases[] = {
      {"ASCII only", 0, 0, true},
      {"more UTF-8", 3000, 2999, true},
      {"a tie", 2000, 2000, true},
      {"more Latin-1", 2999, 3000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = line("Loose") + "\n";
    for (size_t i = 0; i < 40000; ++i) text += (i % 50 == 0 ? ":Group " + std::to_string(i) : line("Plain")) + "\n";
    for (size_t i = 0; i < c.utf8; ++i) text += line("Caf\xC3\xA9") + "\n";
    text += ":Latin\n";
    for (size_t i = 0; i < c.latin1; ++i) text += line("Caf\xE9") + "\n";
    Document doc;
    ASSERT_TRUE(loadChannelText(doc, text));
    ASSERT_EQ(asciiLinesTakeUtf8(doc), c.utf8Wins);
    EXPECT_EQ(asciiLinesTakeUtf8InParallel(doc, 4), c.utf8Wins);
  }
}

}  // namespace
}  // namespace sendora
