// SPDX-License-Identifier: GPL-2.0-or-later
// Work that would block the window (talking to a VDR over the network) runs
// on a thread of its own while a progress dialog with Cancel shows; the
// window keeps painting meanwhile.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <atomic>
#include <cstddef>
#include <functional>

class QWidget;

namespace sendora::ui {

// What the work sees: whether the user cancelled, and where to tell how far it got.
struct TaskControl {
  std::atomic<bool> cancelled{false};
  std::atomic<size_t> done{0};
  std::atomic<size_t> total{0};  // 0: not known (a busy bar)
};

class BackgroundTask {
  Q_DECLARE_TR_FUNCTIONS(BackgroundTask)

 public:
  enum class OnCancel {
    Abandon,  // return at once; whatever the work gives later is dropped
    Wait,     // the work sees cancelled and stops where it may; its result counts
  };
  // Runs work on its own thread and returns when it ended (true) or, with
  // Abandon, when the user cancelled (false). work must own what it uses:
  // after Abandon it may run on after this returns.
  static bool run(QWidget* parent, const QString& label, OnCancel onCancel,
                  std::function<void(TaskControl&)> work);
};

}  // namespace sendora::ui
