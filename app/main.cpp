// korvet [SCHEMATIC] [--db FILE]: the main window on a P-CAD schematic.

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <cstdio>

#include "app/QtMessenger.h"
#include "app/frmKorvet.h"
#include "naming/Message.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Korvet"));
  QApplication::setApplicationName(QStringLiteral("Korvet"));
  QApplication::setApplicationVersion(QStringLiteral("1.05"));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Корвет: перечень элементов и спецификация по схеме P-CAD"));
  parser.addHelpOption();
  const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("The project database to use."),
                              QStringLiteral("FILE"));
  parser.addOption(db);
  parser.addPositionalArgument(QStringLiteral("SCHEMATIC"),
                               QStringLiteral("The P-CAD ASCII schematic (.sch)."),
                               QStringLiteral("[SCHEMATIC]"));
  if (!parser.parse(QApplication::arguments()) || parser.positionalArguments().size() > 1) {
    const QString error =
        parser.errorText().isEmpty() ? QStringLiteral("too many arguments") : parser.errorText();
    std::fprintf(stderr, "korvet: %s\nusage: korvet [SCHEMATIC] [--db FILE]\n", error.toUtf8().constData());
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);

  korvet::QtMessenger messenger;
  korvet::setMessenger(&messenger);

  korvet::StartOptions options;
  options.schematic = parser.positionalArguments().value(0);
  options.dbFile = parser.value(db);

  korvet::frmKorvet window;
  messenger.setParent(&window);
  if (!window.StartUp(options)) {
    korvet::setMessenger(nullptr);
    return 0;
  }
  // The window opens centred on the screen.
  if (const QScreen* screen = window.screen()) {
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
  }
  window.show();
  const int status = QApplication::exec();
  korvet::setMessenger(nullptr);
  return status;
}
