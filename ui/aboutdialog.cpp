// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/aboutdialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/version.h"
#include "ui/resources.h"

namespace sendora::ui {

namespace {

// Builds the About box in code and runs its small animation. The constructor creates the labels,
// the Close button and the timer, loads the frames, and calls initialize last because that writes
// into the version label. Showing the box starts the timer and hiding it stops it. Each tick calls
// nextFrame, which advances the shared frame counter and puts that frame on the animation label.
QLabel* centredLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// font() gives a copy, so the changed font has to be set back to take effect. Only the look
// changes: no click handling comes with it.
void underline(QLabel* label) {
  QFont f = label->font();
  f.setUnderline(true);
  label->setFont(f);
}

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAbout");
  setWindowTitle(tr("About"));
  // A dialog border with only a close box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 8, 16, 12);

  auto* aboutPanel = new QFrame(this);
  aboutPanel->setObjectName("pnAbout");
  // A child widget does not fill its own background by default; without this the white set below
  // would not show.
  aboutPanel->setAutoFillBackground(true);
  QPalette pal = aboutPanel->palette();
  pal.setColor(QPalette::Window, Qt::white);
  // Labels without colours of their own inherit this, so their text stays dark on the white panel
  // under a dark desktop theme too.
  pal.setColor(QPalette::WindowText, QColor(30, 30, 30));
  aboutPanel->setPalette(pal);
  outer->addWidget(aboutPanel);

  auto* col = new QVBoxLayout(aboutPanel);
  col->setContentsMargins(0, 0, 0, 10);
  col->setSpacing(6);

  QLabel* headerLabel = makeHeader(tr("sendora"), "pnHeader", aboutPanel);
  headerLabel->setAlignment(Qt::AlignCenter);
  headerLabel->setMinimumHeight(36);
  QFont headerFont = headerLabel->font();
  headerFont.setPixelSize(16);
  headerLabel->setFont(headerFont);
  col->addWidget(headerLabel);
  col->addSpacing(6);

  // Stays empty until initialize writes the version into it.
  m_versionLabel = centredLabel(QString(), "lbVersion", aboutPanel);
  QFont bold = m_versionLabel->font();
  bold.setBold(true);
  m_versionLabel->setFont(bold);
  col->addWidget(m_versionLabel);
  col->addSpacing(14);

  QLabel* vdrLabel = centredLabel(
      tr("An editor for the channel lists (channels.conf) of VDR, the video disk recorder."), "lbVdr", aboutPanel);
  vdrLabel->setContentsMargins(18, 0, 18, 0);
  col->addWidget(vdrLabel);
  col->addWidget(centredLabel(tr("Written by the sendora developers"), "lbAuthor", aboutPanel));
  col->addWidget(centredLabel(tr("Free software under the GNU General Public License, version 2 or later (GPL-2.0-or-later)"), "lbEmail", aboutPanel));
  QLabel* urlLabel = centredLabel(tr("Report bugs at %1").arg(QString::fromLatin1(SENDORA_BUG_URL)), "lbUrl", aboutPanel);
  underline(urlLabel);
  col->addWidget(urlLabel);
  col->addSpacing(14);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(16, 0, 16, 0);
  QLabel* poweredByLabel = centredLabel(tr("Built with the Qt toolkit"), "lbPower", aboutPanel);
  poweredByLabel->setMinimumWidth(104);
  row->addWidget(poweredByLabel, 1);
  m_animationLabel = new QLabel(aboutPanel);
  m_animationLabel->setObjectName("imCheetah");
  // The fixed size keeps the place in the row while the label has no picture, which is so until
  // the first nextFrame.
  m_animationLabel->setFixedSize(kAboutFrameWidth, kAboutFrameHeight);
  m_animationLabel->setAccessibleName(tr("Animation"));
  row->addWidget(m_animationLabel);
  col->addLayout(row);
  QLabel* qtUrlLabel = centredLabel(tr("https://www.qt.io"), "lbQtUrl", aboutPanel);
  underline(qtUrlLabel);
  col->addWidget(qtUrlLabel);
  col->addStretch(1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->setObjectName("bbAbout");
  buttons->button(QDialogButtonBox::Close)->setText(tr("&Close"));
  // The Close button has the reject role, so a click on it arrives as rejected.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);

  resize(326, 342);
  setMinimumSize(326, 342);

  m_animationTimer = new QTimer(this);
  m_animationTimer->setObjectName("GifAnimTimer");
  m_animationTimer->setInterval(100);
  connect(m_animationTimer, &QTimer::timeout, this, &AboutDialog::nextFrame);

  // Loaded once up front, so a tick only swaps a ready pixmap. nextFrame indexes this list without
  // a check of its own, so there must be at least one frame.
  for (int i = 0; i < kAboutFrameCount; ++i) m_animationFrames.push_back(aboutFrame(i));
  initialize();
}

void AboutDialog::initialize() {
  m_versionLabel->setText(tr("Version %1 ").arg(QString::fromLatin1(sendora::kVersion)));
  m_frameCounter = 0;
}

// The timer runs from here and not from the constructor, so a box that was built but not shown
// uses no ticks.
void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_animationTimer->start();
}

void AboutDialog::hideEvent(QHideEvent* event) {
  m_animationTimer->stop();
  QDialog::hideEvent(event);
}

// The frames run 1, 2, ... 7, 0, 1, ...; showing the box again continues
// where the last showing stopped.
void AboutDialog::nextFrame() {
  ++m_frameCounter;
  // With 8 frames the last index is 7, so a counter of 8 goes back to 0.
  if (m_frameCounter > int(m_animationFrames.size()) - 1) m_frameCounter = 0;
  m_animationLabel->setPixmap(m_animationFrames[size_t(m_frameCounter)]);
}

}  // namespace sendora::ui
