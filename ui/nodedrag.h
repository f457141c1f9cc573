// SPDX-License-Identifier: GPL-2.0-or-later
// What a drag of nodes between the trees carries: the process it started
// in and where each dragged node sits (its group's row and its own row), so
// a drop finds the same nodes again in constant time each. Both the
// document's tree model and the twin view's sorted list write it.
#pragma once

#include <QModelIndexList>
#include <QStringList>
#include <vector>

#include "model/document/document.h"

class QMimeData;

namespace sendora::ui {

// The mime type of a drag of nodes; only drags of this process are dropped.
inline constexpr char kNodeMimeType[] = "application/x-sendora-node";

// The nodes of the indexes (internal pointers, see ui/nodeindex.h), each
// once, in list order. Invalid indexes are left out.
QMimeData* nodeMimeData(const QModelIndexList& indexes);
// The nodes a drag of this process carries, in list order; empty for any
// other drag (another program, another run of this one, places gone).
std::vector<sendora::Node*> nodesOfMimeData(const sendora::Document& doc, const QMimeData* mime);
QStringList nodeMimeTypes();

}  // namespace sendora::ui
