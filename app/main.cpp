// korvet [SCHEMATIC] [--db FILE]: the main window on a P-CAD schematic.
// korvet --version: the version, without reaching the window system.

#include <QApplication>
#include <QIcon>
#include <QScreen>
#include <cstdio>
#include <cstring>

#include "app/QtMessenger.h"
#include "app/RussianQt.h"
#include "app/frmKorvet.h"
#include "naming/Message.h"
#include "naming/Version.h"

namespace {

constexpr const char* kUsage = "usage: korvet [SCHEMATIC] [--db FILE]\n       korvet --version\n";

// The arguments are read before the window system is reached, so that a
// usage error is told even where no display is available. Answers -1 when the
// program may go on, otherwise its exit status.
int ParseArguments(int argc, char* argv[], korvet::StartOptions& options) {
  bool haveSchematic = false;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(arg, "--version") == 0) {
      std::fputs("korvet " KORVET_VERSION "\n", stdout);
      return 0;
    }
    if (std::strcmp(arg, "--db") == 0 && i + 1 < argc) {
      options.dbFile = QString::fromLocal8Bit(argv[++i]);
    } else if (std::strncmp(arg, "--db=", 5) == 0) {
      options.dbFile = QString::fromLocal8Bit(arg + 5);
    } else if (arg[0] == '-' || haveSchematic) {
      std::fprintf(stderr, "korvet: unexpected argument: %s\n%s", arg, kUsage);
      return 2;
    } else {
      options.schematic = QString::fromLocal8Bit(arg);
      haveSchematic = true;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  korvet::StartOptions options;
  if (const int status = ParseArguments(argc, argv, options); status >= 0) return status;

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
