// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/channellines.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace sendora::ui {

// Packs channel lines into the mime data of a drag and reads them back. The bytes hold the process
// id, the number of lines and then each line as a byte array, and the reader must take them in
// that same order and with the same types. Data from another process gives an empty list.
QMimeData* channelLinesMimeData(const std::vector<std::string>& lines) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << qint64(QCoreApplication::applicationPid()) << quint32(lines.size());
  for (const std::string& line : lines) out << QByteArray(line.data(), qsizetype(line.size()));
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kChannelLinesMimeType), bytes);
  return mime;
}

bool hasChannelLines(const QMimeData* mime) {
  return mime && mime->hasFormat(QString::fromLatin1(kChannelLinesMimeType));
}

std::vector<std::string> channelLinesOfMimeData(const QMimeData* mime) {
  if (!hasChannelLines(mime)) return {};
  QDataStream in(mime->data(QString::fromLatin1(kChannelLinesMimeType)));
  qint64 pid = 0;
  quint32 count = 0;
  in >> pid >> count;
  if (in.status() != QDataStream::Ok || pid != QCoreApplication::applicationPid()) return {};
  std::vector<std::string> lines;
  for (quint32 i = 0; i < count; ++i) {
    QByteArray line;
    in >> line;
    // One unreadable line drops the whole drag, so a caller does not get part of it.
    if (in.status() != QDataStream::Ok) return {};
    lines.emplace_back(line.constData(), size_t(line.size()));
  }
  return lines;
}

}  // namespace sendora::ui
