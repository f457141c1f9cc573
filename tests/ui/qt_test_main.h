// SPDX-License-Identifier: GPL-2.0-or-later
// The one QApplication the GUI tests share, created on first use on the
// offscreen platform (gtest_main owns main()).
#pragma once

#include <QApplication>

namespace sendora::test {

inline QApplication& ensureApp() {
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace sendora::test
