/*
 * Builds the modal About box in code: a white panel with the program's name, version and notes, a
 * small frame animation and a Close button. The constructor creates the widgets and the timer,
 * loads the frames and then calls FormCreate, which fills in the version and sets the frame
 * counter to zero. Showing the box starts the timer and hiding it stops it, so the animation costs
 * nothing while out of sight. Each tick steps the counter and puts the matching frame into the
 * picture label.
 */
#include "ui/uabout.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "model/version.h"
#include "ui/resources.h"

namespace snd::ui {

namespace {

QLabel* CentredLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

void Underline(QLabel* label) {
  QFont f = label->font();
  f.setUnderline(true);
  label->setFont(f);
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(tr("About"));
  // A dialog border with only a close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 8, 16, 12);

  auto* pnAbout = new QFrame(this);
  pnAbout->setObjectName("pnAbout");
  pnAbout->setAutoFillBackground(true);
  // The background is white whatever the desktop theme, so the text colour is fixed along with it:
  // a dark theme's light text would vanish here. The labels inside inherit this palette.
  QPalette pal = pnAbout->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, QColor(30, 30, 30));
  pnAbout->setPalette(pal);
  outer->addWidget(pnAbout);

  auto* col = new QVBoxLayout(pnAbout);
  col->setContentsMargins(0, 0, 0, 10);
  col->setSpacing(6);

  QLabel* pnHeader = MakeHeader(tr("sendora"), "pnHeader", pnAbout);
  pnHeader->setAlignment(Qt::AlignCenter);
  pnHeader->setMinimumHeight(36);
  QFont headerFont = pnHeader->font();
  headerFont.setPixelSize(16);
  pnHeader->setFont(headerFont);
  col->addWidget(pnHeader);
  col->addSpacing(6);

  lbVersion = CentredLabel(QString(), "lbVersion", pnAbout);
  QFont bold = lbVersion->font();
  bold.setBold(true);
  lbVersion->setFont(bold);
  col->addWidget(lbVersion);
  col->addSpacing(14);

  QLabel* lbVdr = CentredLabel(
      tr("An editor for the channel lists (channels.conf) of VDR, the video disk recorder."), "lbVdr", pnAbout);
  lbVdr->setContentsMargins(18, 0, 18, 0);
  col->addWidget(lbVdr);
  col->addWidget(CentredLabel(tr("Written by the sendora developers"), "lbAuthor", pnAbout));
  col->addWidget(CentredLabel(tr("Free software under the terms of its licence"), "lbEmail", pnAbout));
  QLabel* lbUrl = CentredLabel(tr("Questions and bug reports: see README.md"), "lbUrl", pnAbout);
  Underline(lbUrl);
  col->addWidget(lbUrl);
  col->addSpacing(14);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(16, 0, 16, 0);
  QLabel* lbPower = CentredLabel(tr("Built with the Qt toolkit"), "lbPower", pnAbout);
  lbPower->setMinimumWidth(104);
  row->addWidget(lbPower, 1);
  imCheetah = new QLabel(pnAbout);
  imCheetah->setObjectName("imCheetah");
  imCheetah->setFixedSize(kAboutFrameWidth, kAboutFrameHeight);
  imCheetah->setAccessibleName(tr("Animation"));
  row->addWidget(imCheetah);
  col->addLayout(row);
  QLabel* lbQtUrl = CentredLabel(tr("https://www.qt.io"), "lbQtUrl", pnAbout);
  Underline(lbQtUrl);
  col->addWidget(lbQtUrl);
  col->addStretch(1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->setObjectName("bbAbout");
  // A Close button has the reject role, so the button box reports it through rejected; accepted
  // would not fire.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);

  resize(326, 342);
  setMinimumSize(326, 342);

  GifAnimTimer = new QTimer(this);
  GifAnimTimer->setObjectName("GifAnimTimer");
  GifAnimTimer->setInterval(100);
  connect(GifAnimTimer, &QTimer::timeout, this, &TfrmAbout::GifAnimTimerTimer);

  // The tick handler indexes ilAbout without checking for an empty list, so the frames must be
  // loaded before the box is first shown.
  for (int i = 0; i < kAboutFrameCount; ++i) ilAbout.push_back(AboutFrame(i));
  FormCreate();
}

void TfrmAbout::FormCreate() {
  lbVersion->setText(tr("Version %1 ").arg(QString::fromLatin1(snd::kVersion)));
  frameCounter_ = 0;
}

void TfrmAbout::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  GifAnimTimer->start();
}

void TfrmAbout::hideEvent(QHideEvent* event) {
  GifAnimTimer->stop();
  QDialog::hideEvent(event);
}

// The frames run 1, 2, ... 7, 0, 1, ...; showing the box again continues
// where the last showing stopped.
void TfrmAbout::GifAnimTimerTimer() {
  // Stepping comes before drawing, so the label stays empty until the first tick, 100 ms after the
  // first showing. With eight frames the counter goes from 7 to 8, which exceeds 7 and wraps to 0.
  ++frameCounter_;
  if (frameCounter_ > int(ilAbout.size()) - 1) frameCounter_ = 0;
  imCheetah->setPixmap(ilAbout[size_t(frameCounter_)]);
}

}  // namespace snd::ui
