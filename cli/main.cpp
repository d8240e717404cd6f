// SPDX-License-Identifier: Apache-2.0
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cli/Command.h"
#include "naming/CommandLine.h"
#include "naming/Deployment.h"
#include "naming/Message.h"
#include "naming/Version.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/kicad/FieldConvention.h"
#include "sch/kicad/KicadFields.h"

namespace korvet::cli {

std::map<QString, Command>& commands() {
  static std::map<QString, Command> all;
  return all;
}

int fail(const QString& file, const QString& fault) {
  std::fprintf(stderr, "korvet-cli: %s: %s\n", file.toUtf8().constData(), fault.toUtf8().constData());
  return kBadInput;
}

void warn(const QString& file, const QString& text) {
  std::fprintf(stderr, "korvet-cli: %s: предупреждение: %s\n", file.toUtf8().constData(),
               text.toUtf8().constData());
}

QString SaveFaultText(int status) {
  const QString fault = LastEditorFault().fault;
  return fault.isEmpty() ? DbxStatusText(status) : fault;
}

int usage(const QString& name) {
  std::fprintf(stderr, "usage:\n");
  for (const auto& [n, c] : commands()) {
    if (name.isEmpty() || n == name)
      std::fprintf(stderr, "  korvet-cli %s\n", c.synopsis.toUtf8().constData());
  }
  if (name.isEmpty()) std::fprintf(stderr, "  korvet-cli --version\n");
  return kUsage;
}

namespace {

// Splits the arguments after the subcommand; false on an unknown or incomplete option.
bool parse(const QStringList& in, const Command& command, Args& args) {
  for (qsizetype i = 0; i < in.size(); ++i) {
    const QString& a = in[i];
    auto value = [&](QString& into) {
      if (i + 1 >= in.size()) return false;
      into = in[++i];
      return true;
    };
    if (a == "-o") {
      if (!value(args.out)) return false;
    } else if (a == "--db") {
      if (!value(args.db)) return false;
    } else if (a == "--kind") {
      if (!value(args.kind)) return false;
    } else if (a == "--fields") {
      // A name follows unless the next argument is an option or the schematic itself;
      // alone the flag asks which convention reads the design.
      const bool named =
          i + 1 < in.size() && !in[i + 1].startsWith(QLatin1Char('-')) &&
          (korvet::kicad::ConventionByName(in[i + 1]) != nullptr || !QFileInfo::exists(in[i + 1]));
      if (named) {
        args.fields = in[++i];
      } else {
        args.showFields = true;
      }
    } else if (command.valueOptions.contains(a)) {
      if (!value(args.options[a])) return false;
    } else if (a == "--yes") {
      args.yes = true;
    } else if (a == "--verbose") {
      SetVerboseDetails(true);  // a library's own words after the Russian message
    } else if (a.startsWith("--") && a.size() > 2) {
      return false;
    } else {
      args.positional << a;
    }
  }
  return true;
}

// A PDF document is set in real fonts, which need the font database of a
// graphical application; every other command stays a console one. No window is
// ever shown, so the off-screen platform serves without a display.
bool WritesPdf(const QStringList& args) {
  for (qsizetype i = 1; i + 1 < args.size(); ++i) {
    if (args[i] == QLatin1String("-o") && args[i + 1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
      return true;
  }
  return false;
}

// stderr carries the command's own messages only: Qt's note that a session without a
// runtime folder (a cron job, ssh) gets a default one is not the user's concern.
QtMessageHandler qtDefaultHandler = nullptr;
void QuietRuntimeFolderNote(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
    return;
  qtDefaultHandler(type, context, text);
}

std::unique_ptr<QCoreApplication> MakeApplication(int& argc, char** argv) {
  if (!WritesPdf(korvet::CommandLineArguments(argc, argv)))
    return std::make_unique<QCoreApplication>(argc, argv);
#ifndef _WIN32
  // Windows always has a desktop: its own platform serves a console program there.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  qtDefaultHandler = qInstallMessageHandler(QuietRuntimeFolderNote);
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace
}  // namespace korvet::cli

int main(int argc, char** argv) {
  using namespace korvet::cli;
  korvet::UseUtf8Console();
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::fputs("korvet-cli " KORVET_VERSION "\n", stdout);
    return 0;
  }
  if (const QString plugin = korvet::MissingPlatformPlugin();
      !plugin.isEmpty() && WritesPdf(korvet::CommandLineArguments(argc, argv))) {
    return fail(
        plugin,
        QStringLiteral("не найден рядом с программой; без него PDF не составить, переустановите Корвет"));
  }
  const std::unique_ptr<QCoreApplication> app = MakeApplication(argc, argv);
  QCoreApplication::setOrganizationName("Korvet");
  QCoreApplication::setApplicationName("Korvet");
  QStringList rest = QCoreApplication::arguments().mid(1);
  if (rest.isEmpty()) return usage();
  const QString name = rest.takeFirst();
  const auto it = commands().find(name);
  if (it == commands().end()) return usage();
  Args args;
  if (!parse(rest, it->second, args)) return usage(name);
  if (!args.fields.isEmpty()) {
    if (korvet::kicad::ConventionByName(args.fields) == nullptr) {
      return fail(QStringLiteral("--fields"),
                  QStringLiteral("соглашение полей «%1» неизвестно; есть: %2")
                      .arg(args.fields, korvet::kicad::ConventionNames().join(QStringLiteral(", "))));
    }
    korvet::kicad::ForceConvention(args.fields);
  }
  korvet::StderrMessenger messages(args.yes);
  korvet::setMessenger(&messages);
  const int status = it->second.run(args);
  korvet::setMessenger(nullptr);
  return status;
}
