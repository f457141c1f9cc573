// SPDX-License-Identifier: GPL-2.0-or-later
#include "model/list/list_home.h"

#include <sys/stat.h>

#include "model/io/channel_file.h"

namespace sendora {

Status FileHome::read(FileBytes& bytes, ListStamp& stamp) { return readWholeFile(m_path, bytes, &stamp); }

ListHome::Look FileHome::look(const ListStamp& stamp) {
  struct stat st {};
  if (::stat(m_path.c_str(), &st) != 0) return Look::Gone;
  // Same file, size and time: nothing was written (the bytes are not read again).
  if (stamp.known && st.st_dev == stamp.device && st.st_ino == stamp.inode && uint64_t(st.st_size) == stamp.size &&
      st.st_mtim.tv_sec == stamp.modified.tv_sec && st.st_mtim.tv_nsec == stamp.modified.tv_nsec)
    return Look::Unchanged;
  return Look::MayDiffer;
}

Status FileHome::write(Document& doc, const ListStamp& /*asRead*/, ListStamp& written) {
  return saveChannelFile(doc, m_path, LineForm::Current, &written);
}

}  // namespace sendora
