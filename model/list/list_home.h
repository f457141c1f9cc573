// SPDX-License-Identifier: GPL-2.0-or-later
// Where an open channel list lives: a file today. A home is read, gives a
// stamp of what was read, is written from the list as read to the list now,
// and is compared afterwards with what was written. A running VDR fits the
// same shape: LSTC reads it, the listing's hash is its stamp, the writer
// sends the commands that take VDR's list as read to the list now
// (model/vdr/svdrp_plan.h), and the comparison lists it again.
#pragma once

#include <string>

#include "model/document/document.h"
#include "model/io/textio.h"

namespace sendora {

// Equal bytes, equal stamps (sameBytes). A file's stamp also names the file
// and its time, so that a look can tell "not written since" without reading.
using ListStamp = FileStamp;

// Whether two stamps are of the same bytes, whatever the time: a bare
// `touch` changes nothing.
inline bool sameBytes(const ListStamp& a, const ListStamp& b) {
  return a.known && b.known && a.size == b.size && a.hash == b.hash;
}

class ListHome {
 public:
  // What a quick look at the home tells about the list there.
  enum class Look {
    Unchanged,  // certainly what stamp describes
    MayDiffer,  // to be read to tell
    Gone,       // no list there any more
  };

  virtual ~ListHome() = default;

  // The home as the user names it (a file's path, in the file system's bytes).
  virtual const std::string& where() const = 0;
  // The list there now, and the stamp of what was read.
  virtual Status read(FileBytes& bytes, ListStamp& stamp) = 0;
  virtual Look look(const ListStamp& stamp) = 0;
  // Writes doc there, from the list as read (asRead; unknown for a home the
  // list never came from) to the list now; written: the stamp of what is
  // there afterwards. Only on success is doc's modified flag cleared.
  virtual Status write(Document& doc, const ListStamp& asRead, ListStamp& written) = 0;
  // After write: whether the home holds what was written (stamp written).
  virtual bool holds(const ListStamp& written) = 0;
};

// A channels.conf in the file system.
class FileHome : public ListHome {
 public:
  explicit FileHome(std::string path) : m_path(std::move(path)) {}

  const std::string& where() const override { return m_path; }
  Status read(FileBytes& bytes, ListStamp& stamp) override;
  // Unchanged while the file, its size and its time are those of stamp.
  Look look(const ListStamp& stamp) override;
  // Atomically, in VDR's current format: the whole file anew.
  Status write(Document& doc, const ListStamp& asRead, ListStamp& written) override;
  bool holds(const ListStamp& written) override { return look(written) == Look::Unchanged; }

 private:
  std::string m_path;
};

}  // namespace sendora
