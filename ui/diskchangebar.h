// SPDX-License-Identifier: GPL-2.0-or-later
// The bar above the tree that tells of a change another program (a running
// VDR) made to the list's file: Reload, Overwrite or Keep editing. Qt Widgets
// has no message bar of its own; this one is a frame with a text and three
// buttons, shown only while there is something to decide.
#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace sendora::ui {

class DiskChangeBar : public QFrame {
  Q_OBJECT
 public:
  explicit DiskChangeBar(QWidget* parent = nullptr);

  // Shows the bar for fileName (its name, not its path): changed on disk, or
  // gone from it (then Reload is not offered). Screen readers are told.
  void showChanged(const QString& fileName, bool removed);

  QLabel* label() const { return m_label; }
  // windowActivated is emitted whenever window becomes the active window
  // (the user comes back to it from another program, or a dialog closed).
  void watchActivation(QWidget* window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  void reloadRequested();
  void overwriteRequested();
  void keepRequested();
  void windowActivated();

 private:
  QLabel* m_label = nullptr;
  QPushButton* m_reload = nullptr;
  QPushButton* m_overwrite = nullptr;
  QPushButton* m_keep = nullptr;
};

}  // namespace sendora::ui
