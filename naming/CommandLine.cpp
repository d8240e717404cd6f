// SPDX-License-Identifier: Apache-2.0
#include "naming/CommandLine.h"

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs
// clang-format on
#endif

namespace korvet {

QStringList CommandLineArguments(int argc, char** argv) {
  QStringList args;
#ifdef _WIN32
  Q_UNUSED(argc);
  Q_UNUSED(argv);
  int count = 0;
  wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (wide != nullptr) {
    for (int i = 0; i < count; ++i) args << QString::fromWCharArray(wide[i]);
    ::LocalFree(wide);
  }
#else
  for (int i = 0; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
#endif
  return args;
}

void UseUtf8Console() {
#ifdef _WIN32
  ::SetConsoleOutputCP(CP_UTF8);
#endif
}

}  // namespace korvet
