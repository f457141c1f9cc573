// Until the window's own test support is in the tree: the same QApplication
// on the offscreen platform and the same scripted prompts, as far as the
// tree pieces' tests use them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <deque>
#include <ostream>
#include <vector>

#include "qt_test_main.h"
#include "ui/prompts_interim.h"

namespace snd::ui::test {

inline QApplication& App() { return snd::test::EnsureApp(); }

struct Asked {
  QString kind;  // "information", "okCancel"
  QString caption;
  QString text;
  QString filter;
};

// Every question takes the next answer; one without a scripted answer fails
// the test and is cancelled.
class ScriptedPrompts : public Prompts {
 public:
  std::deque<bool> okCancelAnswers;
  std::vector<Asked> asked;

  void information(QWidget*, const QString& caption, const QString& text) override {
    asked.push_back({"information", caption, text, {}});
  }
  bool okCancel(QWidget*, const QString& caption, const QString& text) override {
    asked.push_back({"okCancel", caption, text, {}});
    if (okCancelAnswers.empty()) {
      ADD_FAILURE() << "unexpected question";
      return false;
    }
    bool answer = okCancelAnswers.front();
    okCancelAnswers.pop_front();
    return answer;
  }
  std::vector<Asked> of(const QString& kind) const {
    std::vector<Asked> out;
    for (const Asked& a : asked)
      if (a.kind == kind) out.push_back(a);
    return out;
  }
};

}  // namespace snd::ui::test
