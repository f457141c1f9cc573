// SPDX-License-Identifier: GPL-2.0-or-later
// A drag of channel lines that are not in the list (the channels a
// comparison found only in the other list): dropped on the tree, each line
// becomes a new channel there, read as the reader reads it.
#pragma once

#include <QStringList>
#include <string>
#include <vector>

#include "model/document/document.h"
#include "model/document/tree_commands.h"

class QMimeData;

namespace sendora::ui {

// The mime type of such a drag; only drags of this process are dropped.
inline constexpr char kChannelLinesMimeType[] = "application/x-sendora-channel-lines";

// The lines, each one channel line without a line end.
QMimeData* channelLinesMimeData(const std::vector<std::string>& lines);
// The lines a drag of this process carries; empty for any other drag.
std::vector<std::string> channelLinesOfMimeData(const QMimeData* mime);
bool hasChannelLines(const QMimeData* mime);

}  // namespace sendora::ui
