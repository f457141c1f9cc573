// SPDX-License-Identifier: GPL-2.0-or-later
// ChannelTreeModel: what its drags carry and what its drops read.
#include "ui/channeltreemodel.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QStringList>
#include <algorithm>
#include <unordered_set>
#include <utility>


namespace sendora::ui {

namespace {

// A node's place: its group's row and its own, or its row and -1 at the top level.
std::pair<qint64, qint64> placeOf(const sendora::Node& node) {
  // The channel in row 4 of the group in row 2 gives 2 and 4; that group itself gives 2 and -1.
  if (node.parent) return {qint64(node.parent->row), qint64(node.row)};
  return {qint64(node.row), -1};
}

}  // namespace

QStringList ChannelTreeModel::nodeMimeTypes() { return {QString::fromLatin1(kNodeMimeType)}; }

// Writes places instead of pointers, so the reader can check each one against the tree before
// using it.
QMimeData* ChannelTreeModel::nodeMimeData(const QModelIndexList& indexes) {
  std::vector<std::pair<qint64, qint64>> places;
  std::unordered_set<const sendora::Node*> seen;
  for (const QModelIndex& index : indexes) {
    const sendora::Node* node = nodeOfIndex(index);
    // insert tells whether the node is new, so one that appears under several indexes is written
    // once.
    if (node && seen.insert(node).second) places.push_back(placeOf(*node));
  }
  std::sort(places.begin(), places.end());  // list order: a group (-1) before its channels
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The widths are fixed by the casts and must match what nodesOfMimeData reads: 64 bits for the
  // id and each row, 32 for the count.
  out << qint64(QCoreApplication::applicationPid()) << quint32(places.size());
  for (const auto& [top, child] : places) out << top << child;
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kNodeMimeType), bytes);
  return mime;
}

// Looks the places up in the tree as it stands at the time of the call. The order written by
// nodeMimeData is kept.
std::vector<sendora::Node*> ChannelTreeModel::nodesOfMimeData(const sendora::Document& doc, const QMimeData* mime) {
  if (!mime || !mime->hasFormat(QString::fromLatin1(kNodeMimeType))) return {};
  QDataStream in(mime->data(QString::fromLatin1(kNodeMimeType)));
  qint64 pid = 0;
  quint32 count = 0;
  in >> pid >> count;
  // Rows mean something only in the process that wrote them, so a foreign id ends here.
  if (in.status() != QDataStream::Ok || pid != QCoreApplication::applicationPid()) return {};
  std::vector<sendora::Node*> nodes;
  const sendora::NodeList& tops = doc.topLevel();
  for (quint32 i = 0; i < count; ++i) {
    qint64 top = -1, child = -1;
    in >> top >> child;
    // One bad place empties the whole result, so a drop does not move just part of a selection.
    if (in.status() != QDataStream::Ok || top < 0 || size_t(top) >= tops.size()) return {};
    sendora::Node* node = tops[size_t(top)].get();
    // A child of -1 means the top-level node itself. With 2 and 4, the node is first the one in
    // top row 2, then its child in row 4.
    if (child >= 0) {
      if (size_t(child) >= node->children().size()) return {};
      node = node->children()[size_t(child)].get();
    }
    nodes.push_back(node);
  }
  return nodes;
}

// Each line goes out as a byte array with its length, so its bytes pass through unchanged, with no
// text decoding.
QMimeData* ChannelTreeModel::channelLinesMimeData(const std::vector<std::string>& lines) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << qint64(QCoreApplication::applicationPid()) << quint32(lines.size());
  for (const std::string& line : lines) out << QByteArray(line.data(), qsizetype(line.size()));
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kChannelLinesMimeType), bytes);
  return mime;
}

bool ChannelTreeModel::hasChannelLines(const QMimeData* mime) {
  return mime && mime->hasFormat(QString::fromLatin1(kChannelLinesMimeType));
}

std::vector<std::string> ChannelTreeModel::channelLinesOfMimeData(const QMimeData* mime) {
  // The format test also covers a null mime.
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
    // A stream that ends before count lines were read gives no lines at all, not the ones read so
    // far.
    if (in.status() != QDataStream::Ok) return {};
    lines.emplace_back(line.constData(), size_t(line.size()));
  }
  return lines;
}

}  // namespace sendora::ui
