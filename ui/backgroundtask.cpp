// SPDX-License-Identifier: GPL-2.0-or-later
#include "ui/backgroundtask.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <memory>

namespace sendora::ui {

bool BackgroundTask::run(QWidget* parent, const QString& label, OnCancel onCancel,
                         std::function<void(TaskControl&)> work) {
  // Shared with the thread, which may outlive this call (Abandon).
  auto control = std::make_shared<TaskControl>();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  QThread* thread = QThread::create([control, finished, work = std::move(work)] {
    work(*control);
    *finished = true;
  });

  QProgressDialog dialog(label, tr("Cancel"), 0, 0, parent);
  dialog.setObjectName("dlgVdrProgress");
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAutoClose(false);
  dialog.setAutoReset(false);
  dialog.setMinimumDuration(400);
  QEventLoop loop;
  bool abandoned = false;
  QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
    control->cancelled = true;
    if (onCancel == OnCancel::Abandon) {
      abandoned = true;
      loop.quit();
    } else {
      // The dialog hid itself on Cancel; it stays until the work ends. (The
      // button is in the middle of its click: disabled, not deleted.)
      dialog.setLabelText(tr("Stopping after the command on its way…"));
      if (auto* button = dialog.findChild<QPushButton*>()) button->setEnabled(false);
      dialog.show();
    }
  });
  // The thread only counts; the dialog shows the counts.
  QTimer poll;
  poll.setInterval(100);
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    const int total = int(control->total.load());
    if (dialog.maximum() != total) dialog.setMaximum(total);
    if (total > 0) dialog.setValue(int(control->done.load()));
  });
  poll.start();
  thread->start();
  if (!*finished) loop.exec();
  poll.stop();
  if (abandoned) {
    // It ends on its own and then goes (asked twice when it has ended already: harmless).
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished()) thread->deleteLater();
    return false;
  }
  thread->wait();
  delete thread;
  return true;
}

}  // namespace sendora::ui
