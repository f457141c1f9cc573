// SPDX-License-Identifier: GPL-2.0-or-later
#include "catalogue.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QXmlStreamReader>
#include <iostream>

namespace sendora::test {

// Walks the XML once and adds an entry at each translation element, so a message without one
// yields none. A file that won't open or is malformed fails the running test, yet the entries
// gathered so far are still returned.
std::vector<CatalogueEntry> readCatalogue(const QString& path) {
  std::vector<CatalogueEntry> entries;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot read " << path.toStdString();
    return entries;
  }
  QXmlStreamReader xml(&file);
  QString context;
  CatalogueEntry entry;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    const auto name = xml.name();
    if (name == u"name") {
      context = xml.readElementText();
    } else if (name == u"message") {
      // Starting afresh keeps the source or type of the previous message from leaking into this
      // one; the context carries over until the next name element.
      entry = CatalogueEntry{context, {}, {}, {}};
    } else if (name == u"source") {
      entry.source = xml.readElementText();
    } else if (name == u"translation") {
      entry.type = xml.attributes().value(QLatin1String("type")).toString();
      // Plural translations hold child elements, which the default mode would report as an XML
      // error; here their texts are joined into one string.
      entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
      entries.push_back(entry);
    }
  }
  if (xml.hasError()) ADD_FAILURE() << path.toStdString() << ": " << xml.errorString().toStdString();
  return entries;
}

bool refreshCatalogue(const QString& catalogue, const QStringList& extraSources) {
  QProcess script;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LUPDATE", SENDORA_LUPDATE);
  script.setProcessEnvironment(env);
  QStringList args{QStringLiteral(SENDORA_SOURCE_DIR "/tools/update-translations.sh"), catalogue};
  if (!extraSources.isEmpty()) args << "--" << extraSources;
  script.start("bash", args);
  // Waits up to two minutes (120000 ms); a bash that could not be started also ends here as false.
  if (!script.waitForFinished(120000)) return false;
  const QByteArray errors = script.readAllStandardError();
  if (!errors.isEmpty()) std::cerr << errors.constData();
  // The exit code means something only after a normal exit, so a crash is ruled out first.
  return script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

QStringList untranslated(const std::vector<CatalogueEntry>& entries) {
  QStringList missing;
  for (const CatalogueEntry& e : entries)
    if (!e.finished()) missing << e.context + " / " + e.source;
  return missing;
}

QString committedCatalogue() { return QStringLiteral(SENDORA_SOURCE_DIR "/translations/sendora_de.ts"); }

}  // namespace sendora::test
