// SPDX-License-Identifier: GPL-2.0-or-later
// The program's pictures and colours: tree icons, the detail pages' icon
// strip, tool bar images, the application icon and the About animation.
// Everything is drawn for this program and compiled in (ui/sendora.qrc),
// so nothing shows blank on a machine without an icon theme.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace sendora::ui {

// Colour of the page headers and of the icon strip (RGB 47, 90, 117).
QColor headerColour();

// A header bar: white bold text on the header colour, as over the detail
// pages. The caller puts it at the top of a page's layout.
QLabel* makeHeader(const QString& text, const QString& objectName, QWidget* parent);

// The six 16x16 tree icons (ilTreeview), by sendora::NodeImage index; an index
// out of range gives an empty icon.
QIcon treeIcon(int index);
constexpr int kTreeIconCount = 7;

// The nine 25x18 pictures of the icon strip (ilIcons), used in pairs,
// feature absent then present: 0/1 teletext, 2/3 Dolby, 4/5 free/encrypted,
// 6/7 one/several audio tracks, 8 spare. Rendered for the screen's pixel ratio.
QPixmap stripIcon(int index);
constexpr int kStripIconCount = 9;
constexpr int kStripIconWidth = 25;
constexpr int kStripIconHeight = 18;

// Tool bar images (ilSystem2): the desktop theme's icon under the standard
// name when the theme has one, our own picture otherwise.
enum class ToolImage { Open, Save, SaveAs, Close, Copy, Cut, Paste, Search, Expand, Collapse, Undo, Redo };
QIcon toolIcon(ToolImage image);

// The application icon in 16, 32, 48, 64, 128 and 256 pixels.
QIcon appIcon();

// The About animation (ilAbout): eight frames of 137x59 pixels.
constexpr int kAboutFrameCount = 8;
constexpr int kAboutFrameWidth = 137;
constexpr int kAboutFrameHeight = 59;
QPixmap aboutFrame(int index);

}  // namespace sendora::ui
