// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a Qt Linguist catalogue (.ts) and refreshing one from the sources
// with tools/update-translations.sh.
#pragma once

#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace sendora::test {

struct CatalogueEntry {
  QString context;
  QString source;
  QString translation;
  QString type;  // "" (finished), "unfinished", "vanished", "obsolete"
  bool finished() const { return type.isEmpty() && !translation.isEmpty(); }
};

// Every message of the catalogue; an unreadable file gives none and a
// failure of the calling test.
std::vector<CatalogueEntry> readCatalogue(const QString& path);

// Runs tools/update-translations.sh on catalogue (with further source files
// when given); false when it failed.
bool refreshCatalogue(const QString& catalogue, const QStringList& extraSources = {});

// "context / source" of every entry without a finished translation.
QStringList untranslated(const std::vector<CatalogueEntry>& entries);

QString committedCatalogue();  // translations/sendora_de.ts of the sources

}  // namespace sendora::test
