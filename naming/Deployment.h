// SPDX-License-Identifier: Apache-2.0
#pragma once
// What a Windows installation carries beside the program instead of getting it from the
// system: Qt's platform plugin, the SQLite driver of Qt SQL and the fonts the PDF
// documents embed. A missing piece is named to the user in Russian before Qt would stop
// with its own English message or fall back silently.

#include <QString>

namespace korvet {

// The platform plugin the window system needs, relative to the program's folder, when
// it is missing there; "" when present or when the system provides it (Linux). Callable
// before the application object exists.
QString MissingPlatformPlugin();

// The file of a Qt SQL driver (QSQLITE, QPSQL) as the user finds it in an installation.
QString SqlDriverFile(const QString& driver);

// The SQLite driver's file as the user finds it in an installation.
QString SqliteDriverFile();

// The folder beside the program whose fonts the PDF documents use before the system's
// (the Windows installation ships the Liberation fonts there).
QString BundledFontsFolder();

// Where the user can get a missing font from, for the PDF's message.
QString FontSourceHint(const QString& fontFile);

}  // namespace korvet
