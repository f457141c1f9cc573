#include "ui/aboutdialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "model/version.h"
#include "ui/resources.h"

namespace sendora::ui {

namespace {

QLabel* centredLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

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

  auto* pnAbout = new QFrame(this);
  pnAbout->setObjectName("pnAbout");
  pnAbout->setAutoFillBackground(true);
  QPalette pal = pnAbout->palette();
  pal.setColor(QPalette::Window, Qt::white);
  pal.setColor(QPalette::WindowText, QColor(30, 30, 30));
  pnAbout->setPalette(pal);
  outer->addWidget(pnAbout);

  auto* col = new QVBoxLayout(pnAbout);
  col->setContentsMargins(0, 0, 0, 10);
  col->setSpacing(6);

  QLabel* pnHeader = makeHeader(tr("sendora"), "pnHeader", pnAbout);
  pnHeader->setAlignment(Qt::AlignCenter);
  pnHeader->setMinimumHeight(36);
  QFont headerFont = pnHeader->font();
  headerFont.setPixelSize(16);
  pnHeader->setFont(headerFont);
  col->addWidget(pnHeader);
  col->addSpacing(6);

  m_lbVersion = centredLabel(QString(), "lbVersion", pnAbout);
  QFont bold = m_lbVersion->font();
  bold.setBold(true);
  m_lbVersion->setFont(bold);
  col->addWidget(m_lbVersion);
  col->addSpacing(14);

  QLabel* lbVdr = centredLabel(
      tr("An editor for the channel lists (channels.conf) of VDR, the video disk recorder."), "lbVdr", pnAbout);
  lbVdr->setContentsMargins(18, 0, 18, 0);
  col->addWidget(lbVdr);
  col->addWidget(centredLabel(tr("Written by the sendora developers"), "lbAuthor", pnAbout));
  col->addWidget(centredLabel(tr("Free software under the terms of its licence"), "lbEmail", pnAbout));
  QLabel* lbUrl = centredLabel(tr("Questions and bug reports: see README.md"), "lbUrl", pnAbout);
  underline(lbUrl);
  col->addWidget(lbUrl);
  col->addSpacing(14);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(16, 0, 16, 0);
  QLabel* lbPower = centredLabel(tr("Built with the Qt toolkit"), "lbPower", pnAbout);
  lbPower->setMinimumWidth(104);
  row->addWidget(lbPower, 1);
  m_imCheetah = new QLabel(pnAbout);
  m_imCheetah->setObjectName("imCheetah");
  m_imCheetah->setFixedSize(kAboutFrameWidth, kAboutFrameHeight);
  m_imCheetah->setAccessibleName(tr("Animation"));
  row->addWidget(m_imCheetah);
  col->addLayout(row);
  QLabel* lbQtUrl = centredLabel(tr("https://www.qt.io"), "lbQtUrl", pnAbout);
  underline(lbQtUrl);
  col->addWidget(lbQtUrl);
  col->addStretch(1);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->setObjectName("bbAbout");
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  outer->addWidget(buttons);

  resize(326, 342);
  setMinimumSize(326, 342);

  m_gifAnimTimer = new QTimer(this);
  m_gifAnimTimer->setObjectName("GifAnimTimer");
  m_gifAnimTimer->setInterval(100);
  connect(m_gifAnimTimer, &QTimer::timeout, this, &AboutDialog::nextFrame);

  for (int i = 0; i < kAboutFrameCount; ++i) m_ilAbout.push_back(aboutFrame(i));
  initialize();
}

void AboutDialog::initialize() {
  m_lbVersion->setText(tr("Version %1 ").arg(QString::fromLatin1(sendora::kVersion)));
  m_frameCounter = 0;
}

void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  m_gifAnimTimer->start();
}

void AboutDialog::hideEvent(QHideEvent* event) {
  m_gifAnimTimer->stop();
  QDialog::hideEvent(event);
}

// The frames run 1, 2, ... 7, 0, 1, ...; showing the box again continues
// where the last showing stopped.
void AboutDialog::nextFrame() {
  ++m_frameCounter;
  if (m_frameCounter > int(m_ilAbout.size()) - 1) m_frameCounter = 0;
  m_imCheetah->setPixmap(m_ilAbout[size_t(m_frameCounter)]);
}

}  // namespace sendora::ui
