// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/channellines.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace sendora::ui {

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
    if (in.status() != QDataStream::Ok) return {};
    lines.emplace_back(line.constData(), size_t(line.size()));
  }
  return lines;
}

sendora::CommandResult insertChannelLines(sendora::Document& doc, const std::vector<std::string>& lines,
                                          sendora::Node* target) {
  sendora::CommandResult result;
  if (lines.empty() || !target) return result;
  // A group takes them as its last channels; a channel has them before it.
  const bool intoGroup = target->isGroup() && !target->parent;
  sendora::Node* parent = intoGroup ? target : target->parent;
  const size_t row = intoGroup ? target->children().size() : target->row;
  sendora::NodeList nodes;
  nodes.reserve(lines.size());
  for (const std::string& line : lines) nodes.push_back(sendora::Document::channelNodeOf(line));
  doc.insertMany(parent, row, std::move(nodes));
  doc.renumber();
  doc.setModified(true);
  const sendora::NodeList& siblings = doc.childrenOf(parent);
  result.select = siblings[row].get();
  for (size_t i = 1; i < lines.size(); ++i) result.alsoSelect.push_back(siblings[row + i].get());
  result.expand = false;
  result.changed = true;
  return result;
}

}  // namespace sendora::ui
