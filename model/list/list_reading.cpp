// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/list/list_reading.h"

#include "model/document/undo.h"

namespace sendora {

bool openChannelText(Document& doc, std::string_view bytes, const SortedImport* sorted) {
  UndoHistory* history = doc.history();
  // Nothing read is recorded: the memory a step of every line would take is
  // never needed, and running out of it halfway cannot happen.
  if (history) history->setReading(true);
  const bool loaded = loadChannelText(doc, bytes, sorted);
  if (history) history->restart();
  return loaded;
}

bool appendChannelText(Document& doc, std::string_view bytes, const std::string& fileName,
                       const SortedImport* sorted) {
  const size_t slash = fileName.rfind('/');
  UndoStep step(doc, Message(SENDORA_TRANSLATE_NOOP("Core", "Append '%1'"))
                         .arg(slash == std::string::npos ? fileName : fileName.substr(slash + 1), Message::ArgKind::Path));
  if (!loadChannelText(doc, bytes, sorted)) return false;
  doc.setModified(true);
  return true;
}

}  // namespace sendora
