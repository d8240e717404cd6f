// SPDX-License-Identifier: Apache-2.0
#pragma once
// The program's arguments as text before any Qt application object exists, and the
// console set up for Russian text. On Windows argv holds only the ANSI code page's
// letters, so the arguments are read from the wide command line instead, and the
// console is switched to UTF-8, the encoding every message is written in.

#include <QStringList>

namespace korvet {

// The arguments, the program's own name first, as QCoreApplication::arguments() will give them.
QStringList CommandLineArguments(int argc, char** argv);

// Makes the console show the UTF-8 output as Cyrillic (Windows); nothing elsewhere.
void UseUtf8Console();

}  // namespace korvet
