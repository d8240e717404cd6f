#pragma once
// One QApplication for a test executable (widgets need it; GoogleTest's main does not make one).

#include <QApplication>

namespace korvet::test {

inline QApplication& EnsureApp() {
  static int argc = 1;
  static char name[] = "attribs_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

}  // namespace korvet::test
