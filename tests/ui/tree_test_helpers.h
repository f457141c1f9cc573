// SPDX-License-Identifier: GPL-2.0-or-later
// What the tree pieces' tests read from the scripted prompts.
#pragma once

#include <QString>
#include <ostream>
#include <vector>

#include "tree_test_support.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace sendora::ui::test {

// A fixture whose widget members need the application before they are built.
class AppTest : public ::testing::Test {
 protected:
  AppTest() { app(); }
};

// "caption|text" of every OK/Cancel question, in order.
inline std::vector<QString> questions(const ScriptedPrompts& p) {
  std::vector<QString> out;
  for (const Asked& a : p.of("okCancel")) out.push_back(a.caption + "|" + a.text);
  return out;
}

inline std::vector<QString> messages(const ScriptedPrompts& p) {
  std::vector<QString> out;
  for (const Asked& a : p.of("information")) out.push_back(a.text);
  return out;
}

}  // namespace sendora::ui::test
