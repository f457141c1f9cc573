// The About box: program name, version, one line on what it is, and a small
// animation that runs while the box is shown.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <vector>

class QLabel;
class QTimer;

namespace snd::ui {

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAbout(QWidget* parent = nullptr);

  int frameCounter() const { return frameCounter_; }
  const QTimer* animationTimer() const { return GifAnimTimer; }

 public slots:
  void GifAnimTimerTimer();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void FormCreate();

  std::vector<QPixmap> ilAbout;
  int frameCounter_ = 0;
  QTimer* GifAnimTimer = nullptr;
  QLabel* imCheetah = nullptr;
  QLabel* lbVersion = nullptr;
};

}  // namespace snd::ui
