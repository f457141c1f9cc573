// Until the window's prompts seam is in the tree: the two questions the tree
// pieces ask, with the seam's own signatures.
#pragma once

#include <QString>

class QWidget;

namespace snd::ui {

class Prompts {
 public:
  virtual ~Prompts() = default;
  virtual void information(QWidget* parent, const QString& caption, const QString& text) = 0;
  virtual bool okCancel(QWidget* parent, const QString& caption, const QString& text) = 0;
};

}  // namespace snd::ui
