// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/diskchangebar.h"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sendora::ui {

// Builds a message bar that starts hidden and turns its button clicks and window activations into
// signals; it takes no decision itself. showChanged sets the text and brings the bar up, and the
// owner answers the request signals. No click hides the bar here: it stays until hide() is called
// from outside.
DiskChangeBar::DiskChangeBar(QWidget* parent) : QFrame(parent) {
  setObjectName("pnDiskChange");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  // The warning colours of the desktop's message bars: a light amber field
  // with the palette's own text colour over it.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(255, 236, 179));
  pal.setColor(QPalette::WindowText, QColor(32, 32, 32));
  setPalette(pal);
  setAccessibleName(tr("File changed on disk"));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 4, 8, 4);
  m_label = new QLabel(this);
  m_label->setObjectName("lbDiskChange");
  m_label->setWordWrap(true);
  row->addWidget(m_label, 1);
  auto button = [this, row](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    row->addWidget(b);
    return b;
  };
  m_reload = button(tr("&Reload"), "btDiskReload");
  m_overwrite = button(tr("&Overwrite"), "btDiskOverwrite");
  m_keep = button(tr("&Keep editing"), "btDiskKeep");
  connect(m_reload, &QPushButton::clicked, this, &DiskChangeBar::reloadRequested);
  connect(m_overwrite, &QPushButton::clicked, this, &DiskChangeBar::overwriteRequested);
  connect(m_keep, &QPushButton::clicked, this, &DiskChangeBar::keepRequested);
  // Hidden explicitly, so showing the parent does not bring the bar up with it, and showChanged
  // finds isHidden() true the first time.
  hide();
}

void DiskChangeBar::watchActivation(QWidget* window) { window->installEventFilter(this); }

bool DiskChangeBar::eventFilter(QObject* watched, QEvent* event) {
  // The event is only reported, never swallowed: the base class's answer is returned, so the
  // window still handles its own activation.
  if (event->type() == QEvent::WindowActivate) emit windowActivated();
  return QFrame::eventFilter(watched, event);
}

void DiskChangeBar::showChanged(const QString& fileName, bool removed) {
  m_label->setText(removed ? tr("%1 was removed from the disk (probably by VDR)").arg(fileName)
                           : tr("%1 was changed on disk (probably by VDR)").arg(fileName));
  setAccessibleDescription(m_label->text());
  m_reload->setVisible(!removed);
  // isHidden() reads the bar's own flag, so a bar already up inside a parent not yet shown does
  // not count as new. A second change replaces the text without another alert.
  const bool wasShown = !isHidden();
  show();
  if (!wasShown) {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
  }
}

}  // namespace sendora::ui
