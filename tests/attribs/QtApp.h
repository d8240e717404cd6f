// SPDX-License-Identifier: Apache-2.0
#pragma once
// One QApplication for a test executable (widgets need it; GoogleTest's main does not make one).

#include <QApplication>

namespace korvet::test {

inline QApplication& EnsureApp() {
  static int argc = 1;
  static char name[] = "attribs_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: the database module's shutdown routine runs in ~QApplication and
  // needs Qt SQL's own statics, which are gone by the time function statics die.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace korvet::test
