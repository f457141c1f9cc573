// Answers the window's questions from a script and records what was asked.
#pragma once

#include <QString>
#include <deque>
#include <ostream>
#include <vector>

#include "ui/prompts_interim.h"

namespace snd::ui::test {

class ScriptedPrompts : public Prompts {
 public:
  std::deque<bool> answers;  // for okCancel, in order; Cancel when it runs out
  std::vector<QString> asked;     // "caption|text" of every okCancel
  std::vector<QString> messages;  // text of every information

  void information(QWidget*, const QString&, const QString& text) override { messages.push_back(text); }
  bool okCancel(QWidget*, const QString& caption, const QString& text) override {
    asked.push_back(caption + "|" + text);
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
};

}  // namespace snd::ui::test

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
