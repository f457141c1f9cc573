// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/resources.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QSvgRenderer>
#include <QtMath>

#include <array>

// The resource file lives in a static library; this pulls it in.
static void initSendoraResources() { Q_INIT_RESOURCE(sendora); }

namespace sendora::ui {

namespace {

// The static's initialiser runs once, on the first call, and later calls cost next to nothing.
// Call this before using any ":/" path.
void ensureResources() {
  static const bool kDone = [] {
    initSendoraResources();
    return true;
  }();
  (void)kDone;
}

// The cast gives null without an application object or with a console-only one, and the ratio is
// then 1.
qreal pixelRatio() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  return app ? app->devicePixelRatio() : 1.0;
}

// size is in logical units. For 25x18 at ratio 2 the pixmap gets 50x36 real pixels, so the drawing
// stays sharp.
QPixmap renderSvg(const QString& path, QSize size, qreal ratio) {
  ensureResources();
  QPixmap pixmap(size * ratio);
  // A new pixmap has undefined contents, and whatever the SVG leaves unpainted would show them.
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  painter.end();
  // Set only after painting, so the renderer fills the whole pixmap in plain pixels. From here on
  // the 50x36 pixels count as 25x18 units.
  pixmap.setDevicePixelRatio(ratio);
  return pixmap;
}

// SVG icons scale to any size the view asks for.
QIcon svgIcon(const QString& path) {
  ensureResources();
  return QIcon(path);
}

}  // namespace

QColor headerColour() { return QColor(47, 90, 117); }

QLabel* makeHeader(const QString& text, const QString& objectName, QWidget* parent) {
  auto* header = new QLabel(text, parent);
  header->setObjectName(objectName);
  // A label normally lets its parent's background show through; without this the Window colour set
  // below would not be painted.
  header->setAutoFillBackground(true);
  QPalette pal = header->palette();
  pal.setColor(QPalette::Window, headerColour());
  pal.setColor(QPalette::WindowText, Qt::white);
  header->setPalette(pal);
  QFont font = header->font();
  font.setBold(true);
  header->setFont(font);
  header->setContentsMargins(8, 4, 8, 4);
  header->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return header;
}

// Icons are loaded on first request and kept for the program's life, so repeated calls from a view
// do not read the file again.
QIcon treeIcon(int index) {
  static const std::array<const char*, kTreeIconCount> kFiles = {
      ":/icons/tree/group.svg", ":/icons/tree/tv.svg",    ":/icons/tree/tv-encrypted.svg",
      ":/icons/tree/radio.svg", ":/icons/tree/radio-encrypted.svg", ":/icons/tree/data.svg",
      ":/icons/tree/refused.svg"};
  static std::array<QIcon, kTreeIconCount> icons;
  // Must come before the array accesses below, which do no range check of their own.
  if (index < 0 || index >= kTreeIconCount) return QIcon();
  if (icons[size_t(index)].isNull()) icons[size_t(index)] = svgIcon(kFiles[size_t(index)]);
  return icons[size_t(index)];
}

// The pictures are those the detail pages draw on their strip (ui/details.qrc).
QPixmap stripIcon(int index) {
  if (index < 0 || index >= kStripIconCount) return QPixmap();
  // Rendered afresh on each call, so a changed pixel ratio takes effect the next time. Index 3
  // reads ":/details/3.svg".
  return renderSvg(QStringLiteral(":/details/%1.svg").arg(index), QSize(kStripIconWidth, kStripIconHeight),
                   pixelRatio());
}

QIcon toolIcon(ToolImage image) {
  struct Entry {
    const char* theme;  // freedesktop standard name, or null
    const char* file;
  };
  // The entries stand in the order of ToolImage, whose value is the index: Expand is 8 and finds
  // the first entry without a theme name. A new enumerator needs its entry at the same position,
  // as the lookup has no range check.
  static const Entry kEntries[] = {
      {"document-open", ":/icons/tool/open.svg"},  {"document-save", ":/icons/tool/save.svg"},
      {"document-save-as", ":/icons/tool/save-as.svg"}, {"document-close", ":/icons/tool/close.svg"},
      {"edit-copy", ":/icons/tool/copy.svg"},      {"edit-cut", ":/icons/tool/cut.svg"},
      {"edit-paste", ":/icons/tool/paste.svg"},    {"edit-find", ":/icons/tool/search.svg"},
      {nullptr, ":/icons/tool/expand.svg"},        {nullptr, ":/icons/tool/collapse.svg"},
      {"edit-undo", ":/icons/tool/undo.svg"},      {"edit-redo", ":/icons/tool/redo.svg"},
  };
  const Entry& e = kEntries[int(image)];
  // Made first because it serves twice: as the result when the theme lacks the icon, and as the
  // fallback handed to fromTheme().
  QIcon own = svgIcon(e.file);
  if (e.theme && QIcon::hasThemeIcon(e.theme)) return QIcon::fromTheme(e.theme, own);
  return own;
}

QIcon appIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    // Only the 16 pixel size has a drawing of its own; the larger ones share a single file.
    const char* file = size <= 16 ? ":/icons/app/sendora-16.svg" : ":/icons/app/sendora.svg";
    // A ratio of 1 keeps each pixmap at exactly the named number of pixels.
    icon.addPixmap(renderSvg(file, QSize(size, size), 1.0));
  }
  return icon;
}

// A dish on the ground receives waves from a satellite that drifts along
// its orbit; eight frames make one loop of the waves.
QPixmap aboutFrame(int index) {
  if (index < 0 || index >= kAboutFrameCount) return QPixmap();
  const qreal ratio = pixelRatio();
  QPixmap pixmap(QSize(kAboutFrameWidth, kAboutFrameHeight) * ratio);
  // Set before painting, unlike in renderSvg(), so all coordinates below are in units of the
  // 137x59 frame whatever the screen's ratio.
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::white);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor dark(28, 57, 75);
  const QColor header = headerColour();
  // Runs from 0 to 0.875 and never reaches 1, so frame 0 follows frame 7 without a repeated
  // picture.
  const qreal phase = qreal(index) / kAboutFrameCount;

  // Orbit arc and stars.
  p.setPen(QPen(QColor(200, 214, 224), 1, Qt::DashLine));
  // QPainter counts angles in sixteenths of a degree, hence the factor 16: the arc starts at 30
  // degrees and spans 120.
  p.drawArc(QRectF(40, 2, 160, 60), 30 * 16, 120 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 180, 41));
  for (QPointF star : {QPointF(62, 8), QPointF(84, 22), QPointF(130, 44), QPointF(70, 40)}) {
    // The x position shifts the rhythm: the star at 84 is large in frames 0 and 4, the other three
    // in frames 2 and 6.
    const qreal twinkle = (index + int(star.x())) % 4 == 0 ? 1.6 : 0.9;
    p.drawEllipse(star, twinkle, twinkle);
  }

  // Satellite, bobbing on its orbit.
  const QPointF sat(112 + 4 * qSin(phase * 2 * M_PI), 14 + 2 * qCos(phase * 2 * M_PI));
  p.save();
  // Moves the origin to the satellite's centre, so its parts are drawn around (0, 0) and tilt
  // together. The restore() below brings back frame coordinates for the dish.
  p.translate(sat);
  p.rotate(-20);
  p.setPen(QPen(dark, 1));
  p.setBrush(QColor(79, 134, 171));
  p.drawRect(QRectF(-17, -4, 11, 8));
  p.drawRect(QRectF(6, -4, 11, 8));
  p.setPen(QPen(QColor(255, 255, 255, 160), 0.6));
  for (qreal x : {-14.0, -10.0, 9.0, 13.0}) p.drawLine(QPointF(x, -4), QPointF(x, 4));
  p.setPen(QPen(dark, 1));
  p.setBrush(QColor(240, 180, 41));
  p.drawRect(QRectF(-6, -5, 12, 10));
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(-3, 7), 2.5, 2.5);
  p.restore();

  // Dish on its stand.
  p.setPen(QPen(dark, 1.4));
  p.setBrush(QColor(195, 211, 222));
  QPainterPath stand;
  stand.moveTo(20, 48);
  stand.lineTo(13, 57);
  stand.lineTo(33, 57);
  stand.lineTo(26, 48);
  p.drawPath(stand);
  QPainterPath dish;
  dish.moveTo(6, 26);
  dish.quadTo(8, 52, 38, 48);
  // Closing the path draws the straight rim from (38, 48) back to (6, 26).
  dish.closeSubpath();
  p.setBrush(Qt::white);
  p.drawPath(dish);
  p.drawLine(QPointF(22, 40), QPointF(34, 29));
  p.setBrush(QColor(240, 180, 41));
  p.drawEllipse(QPointF(35, 28), 2.6, 2.6);

  // Waves travel from the satellite down to the feed of the dish.
  const QPointF from = sat + QPointF(-6, 8);
  const QPointF to(37, 27);
  const QLineF beam(from, to);
  const qreal angle = beam.angle();
  for (int w = 0; w < 3; ++w) {
    // The three waves are a third of a loop apart, and fmod wraps them to the start: at phase 0.5
    // they stand at 0.5, about 0.83 and about 0.17.
    const qreal t = std::fmod(phase + w / 3.0, 1.0);
    // Keeps the waves between 12 and 92 percent of the beam, clear of both its ends.
    const QPointF at = beam.pointAt(0.12 + 0.8 * t);
    QColor c = header;
    c.setAlphaF(float(0.35 + 0.65 * t));
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal r = 4 + 5 * t;
    // angle + 180 looks back towards the satellite. Starting 40 degrees before it and spanning 80
    // centres the arc on that direction.
    p.drawArc(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), int((angle + 180 - 40) * 16), 80 * 16);
  }

  // A little signal meter that fills as the loop runs.
  p.setPen(Qt::NoPen);
  for (int bar = 0; bar < 5; ++bar) {
    // Integer division gives 0 in frame 0, so one bar is lit; frame 4 gives 20 / 8 = 2 and lights
    // three; frame 7 gives 4 and lights all five.
    const bool lit = bar <= (index * 5) / kAboutFrameCount;
    p.setBrush(lit ? QColor(63, 143, 46) : QColor(215, 222, 228));
    // The bars are 4, 7, 10, 13 and 16 high and share the base line at y = 56.
    const qreal h = 4 + 3 * bar;
    p.drawRect(QRectF(100 + bar * 6, 56 - h, 4, h));
  }
  p.end();
  return pixmap;
}

}  // namespace sendora::ui
