// SPDX-License-Identifier: GPL-2.0-or-later
// The bytes of each list file as this program last saved it, kept in the
// user's state folder, so that a later open can tell what another program
// (a running VDR) changed since.
#pragma once

#include <string>
#include <string_view>

#include "model/io/textio.h"

namespace sendora {

// logDir() + "saved/": one copy per list file, for the user alone.
std::string savedCopiesDir();
// The copy's path for a list file: savedCopiesDir() and 16 hex digits of a
// hash (FNV-1a, 64 bits, the same in every run) of the file's absolute path
// with its links resolved as far as it exists.
std::string savedCopyPath(const std::string& file);
// Replaces the copy of file by bytes (folders made 0700, the copy 0600,
// written atomically; a link planted under its name is replaced).
Status keepSavedCopy(const std::string& file, std::string_view bytes);
// The copy of file into out; false when there is none or it cannot be read.
bool readSavedCopy(const std::string& file, std::string& out);

}  // namespace sendora
