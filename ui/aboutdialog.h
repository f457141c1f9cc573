// SPDX-License-Identifier: GPL-2.0-or-later
// The About box: program name, version, one line on what it is, and a small
// animation that runs while the box is shown.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <vector>

class QLabel;
class QTimer;

namespace sendora::ui {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  int frameCounter() const { return m_frameCounter; }
  const QTimer* animationTimer() const { return m_animationTimer; }

 public slots:
  void nextFrame();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void initialize();

  std::vector<QPixmap> m_animationFrames;
  int m_frameCounter = 0;
  QTimer* m_animationTimer = nullptr;
  QLabel* m_animationLabel = nullptr;
  QLabel* m_versionLabel = nullptr;
};

}  // namespace sendora::ui
