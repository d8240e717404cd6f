// SPDX-License-Identifier: Apache-2.0
// korvet [SCHEMATIC] [--db FILE]: the main window on a P-CAD schematic.
// korvet --version: the version, without reaching the window system.

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#endif

#include "app/QtMessenger.h"
#include "app/RussianQt.h"
#include "app/frmKorvet.h"
#include "naming/CommandLine.h"
#include "naming/Deployment.h"
#include "naming/Message.h"
#include "naming/Version.h"

namespace {

constexpr const char* kUsage = "usage: korvet [SCHEMATIC] [--db FILE]\n       korvet --version\n";

// The arguments are read before the window system is reached, so that a
// usage error is told even where no display is available. Answers -1 when the
// program may go on, otherwise its exit status.
int ParseArguments(const QStringList& args, korvet::StartOptions& options) {
  bool haveSchematic = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == QLatin1String("--version")) {
      std::fputs("korvet " KORVET_VERSION "\n", stdout);
      return 0;
    }
    if (arg == QLatin1String("--db") && i + 1 < args.size()) {
      options.dbFile = args[++i];
    } else if (arg.startsWith(QLatin1String("--db="))) {
      options.dbFile = arg.mid(5);
    } else if (arg.startsWith(u'-') || haveSchematic) {
      std::fprintf(stderr, "korvet: unexpected argument: %s\n%s", arg.toLocal8Bit().constData(), kUsage);
      return 2;
    } else {
      options.schematic = arg;
      haveSchematic = true;
    }
  }
  return -1;
}

// Without its platform plugin Qt stops with an English message of its own; the user is
// told in Russian which file of the installation is missing.
bool PlatformPluginPresent() {
  const QString plugin = korvet::MissingPlatformPlugin();
  if (plugin.isEmpty()) return true;
  const QString text =
      QStringLiteral("Не найден файл %1 рядом с программой. Переустановите Корвет.").arg(plugin);
#ifdef _WIN32
  ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Корвет", MB_OK | MB_ICONERROR);
#else
  std::fprintf(stderr, "korvet: %s\n", text.toLocal8Bit().constData());
#endif
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  korvet::StartOptions options;
  if (const int status = ParseArguments(korvet::CommandLineArguments(argc, argv), options); status >= 0)
    return status;
  if (!PlatformPluginPresent()) return 1;

  korvet::RussianDates russianDates;
  QApplication app(argc, argv);
  russianDates.restore();
  korvet::InstallRussianQt(app);
  QApplication::setOrganizationName(QStringLiteral("Korvet"));
  QApplication::setApplicationName(QStringLiteral("Korvet"));
  QApplication::setApplicationVersion(QStringLiteral(KORVET_VERSION));
  // The installed menu entry and icon (korvet.desktop, hicolor "korvet") name the window in the task bar.
  QGuiApplication::setDesktopFileName(QStringLiteral("korvet"));
  QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("korvet")));

  korvet::QtMessenger messenger;
  korvet::setMessenger(&messenger);

  int status = 0;
  {
    korvet::frmKorvet window;
    messenger.setParent(&window);
    if (window.StartUp(options)) {
      // The window opens where it was closed last, or centred on the screen; never off it.
      const bool restored = window.restoreGeometryFromSettings();
      if (const QScreen* screen = window.screen()) {
        const QRect room = screen->availableGeometry();
        if (!restored || !room.contains(window.frameGeometry())) {
          window.resize(window.size().boundedTo(room.size()).expandedTo(window.minimumSizeHint()));
          QRect frame = window.frameGeometry();
          frame.moveCenter(room.center());
          window.move(frame.topLeft());
        }
      }
      window.show();
      status = QApplication::exec();
    }
  }
  korvet::setMessenger(nullptr);
  return status;
}
