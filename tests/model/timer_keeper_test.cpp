// SPDX-License-Identifier: GPL-2.0-or-later
// The timers' binding kept by a listener of the document: after every kind
// of change it answers as a binding made anew from the whole list.
#include "model/vdr/timer_keeper.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/io/channel_file.h"
#include "model/document/drag_drop.h"
#include "model/document/field_edit.h"
#include "model/document/listener_fan.h"

namespace sendora {
namespace {

// Drives one document through a chain of edits, moves, insertions and removals while a TimerKeeper
// listens, and after each step compares the keeper's binding with one that bindTimers makes from
// scratch on the same list. The document is given a single listener, a ListenerFan, which stands
// in for both the keeper and a plain second listener. The steps share the document, so each starts
// from the list the previous one left and their order matters.
TEST(TimerKeeper, AnswersAsABindingMadeAnewAfterEveryChange) {
  Document doc;
  loadChannelText(doc,
                  "Loose:11836:HC34M2S0:S19.2E:27500:101:102:104:0:900:1:1089:0\n"
                  ":Group\n"
                  "Timed:11836:HC34M2S0:S19.2E:27500:101:102:104:0:100:1:1089:0\n"
                  "Other:11836:HC34M2S0:S19.2E:27500:0:102:104:0:200:1:1089:0\n"
                  ":Second\n"
                  "Third:12188:HC34M2S0:S19.2E:27500:101:102:104:0:300:0:0:0\n");
  const VdrTimersFile timers = readTimersText(
      "1:S19.2E-1-1089-100:2026-12-30:2015:2145:50:99:Exact:\n"
      "1:S19.2E-1-1089-200:2026-12-30:2015:2145:50:99:Second:\n"
      "1:S19.2E-1-1089-900:2026-12-30:2015:2145:50:99:Loose:\n");
  TimerKeeper keeper(doc);
  DocumentListener other;  // the place of a view's model
  ListenerFan fan{&other, &keeper};
  doc.setListener(&fan);
  keeper.setTimers(timers, "timers.conf");
  // Searches when a step runs, not when the table is built. A text missing by then gives null,
  // which the edit steps dereference, so a step may name only nodes that earlier steps left in the
  // list.
  const auto node = [&doc](const char* text) {
    Node* found = nullptr;
    doc.forEach([&](Node& n) {
      if (!found && n.text == text) found = &n;
    });
    return found;
  };
  // The first two edits hand a timer over: Loose goes from SID 900 to 100 and shares that ID with
  // Timed, then Timed goes to 101 and leaves it to Loose. The inserted channel brings back SID 900
  // for the third timer.
  struct Step {
    const char* what;
    std::function<void()> change;
  } steps[] = {
      {"nothing yet", [] {}},
      {"an edit onto a timer's ID", [&] { commitEdit(doc, *node("Loose"), EditField::SID, "100"); }},
      {"an edit away from it", [&] { commitEdit(doc, *node("Timed"), EditField::SID, "101"); }},
      {"a channel moved to another group", [&] { doc.move(node("Loose"), node("Second"), 0); }},
      {"a channel inserted", [&] { doc.insertChannelLine("New:11836:HC34M2S0:S19.2E:27500:101:102:104:0:900:1:1089:0", node("Group"), false); }},
      {"a channel removed", [&] { doc.remove(node("Loose")); }},
      {"a batch", [&] { removeKind(doc, ChannelKind::Radio); }},
      {"a group removed with its channels", [&] { doc.remove(node("Group")); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    keeper.binding();  // made before the change, followed or forgotten through it
    step.change();
    const TimerBinding fresh = bindTimers(doc, timers);
    EXPECT_EQ(keeper.binding().channelOf, fresh.channelOf);
    doc.forEach([&](const Node& n) { EXPECT_EQ(keeper.binding().timersOn(&n), fresh.timersOn(&n)) << n.text; });
  }
  // No timer names SID 300, so taking Third away would cost none.
  EXPECT_EQ(keeper.losing({node("Third")}), std::vector<size_t>{});
  // The document is declared before the fan and the keeper and so outlives them; it must let go of
  // the fan first.
  doc.setListener(nullptr);
}

}  // namespace
}  // namespace sendora
