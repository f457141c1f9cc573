// SPDX-License-Identifier: GPL-2.0-or-later
// A channel file read into the open list, as a command of its history.
#pragma once

#include <string>
#include <string_view>

#include "model/io/channel_file.h"
#include "model/document/document.h"

namespace sendora {

// Reads bytes as the whole list into the emptied document (loadChannelText):
// the history starts from the list read, with nothing to undo.
bool openChannelText(Document& doc, std::string_view bytes, const SortedImport* sorted = nullptr);
// Appends the lines of the file fileName holds (bytes) to the list as one
// step, named after the file. False when memory ran out (nothing appended).
bool appendChannelText(Document& doc, std::string_view bytes, const std::string& fileName,
                       const SortedImport* sorted = nullptr);

}  // namespace sendora
