// SPDX-License-Identifier: Apache-2.0
#include "naming/Deployment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifdef _WIN32
#include <windows.h>
#endif

namespace korvet {

namespace {

#ifdef _WIN32
// The program's folder from the system, as no QCoreApplication may exist yet.
QString programFolder() {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      break;
    }
    name.resize(name.size() * 2);
  }
  return QFileInfo(QString::fromStdWString(name)).absolutePath();
}
#endif

}  // namespace

QString MissingPlatformPlugin() {
#ifdef _WIN32
  // Searched by Qt both in plugins\ (qt.conf) and straight beside the program.
  const QDir dir(programFolder());
  const QString plugin = QStringLiteral("platforms/qwindows.dll");
  if (dir.exists(plugin) || dir.exists(QStringLiteral("plugins/") + plugin)) return {};
  if (!qEnvironmentVariableIsEmpty("QT_PLUGIN_PATH")) return {};
  return QDir::toNativeSeparators(QStringLiteral("plugins/") + plugin);
#else
  return {};
#endif
}

QString SqlDriverFile(const QString& driver) {
  const QString base =
      driver == QLatin1String("QPSQL") ? QStringLiteral("qsqlpsql") : QStringLiteral("qsqlite");
#ifdef _WIN32
  return QStringLiteral("plugins\\sqldrivers\\%1.dll").arg(base);
#else
  return QStringLiteral("lib%1.so").arg(base);
#endif
}

QString SqliteDriverFile() {
  return SqlDriverFile(QStringLiteral("QSQLITE"));
}

QString BundledFontsFolder() {
  if (QCoreApplication::instance() == nullptr) return {};
  return QCoreApplication::applicationDirPath() + QStringLiteral("/fonts");
}

QString FontSourceHint(const QString& fontFile) {
#ifdef _WIN32
  return QStringLiteral("файл fonts\\%1 рядом с программой").arg(fontFile);
#else
  Q_UNUSED(fontFile);
  return QStringLiteral("пакет fonts-liberation2");
#endif
}

}  // namespace korvet
