// What the tree pieces' tests read from the scripted prompts.
#pragma once

#include <QString>
#include <ostream>
#include <vector>

#include "tree_test_support.h"

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace snd::ui::test {

// A fixture whose widget members need the application before they are built.
class AppTest : public ::testing::Test {
 protected:
  AppTest() { App(); }
};

// "caption|text" of every OK/Cancel question, in order.
inline std::vector<QString> Questions(const ScriptedPrompts& p) {
  std::vector<QString> out;
  for (const Asked& a : p.of("okCancel")) out.push_back(a.caption + "|" + a.text);
  return out;
}

inline std::vector<QString> Messages(const ScriptedPrompts& p) {
  std::vector<QString> out;
  for (const Asked& a : p.of("information")) out.push_back(a.text);
  return out;
}

}  // namespace snd::ui::test
