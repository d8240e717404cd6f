// SPDX-License-Identifier: Apache-2.0
#pragma once
// korvet-cli: each subcommand lives in its own Cmd*.cpp and registers itself here.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace korvet::cli {

// Exit statuses of korvet-cli.
inline constexpr int kOk = 0;
inline constexpr int kBadInput = 1;
inline constexpr int kUsage = 2;

// The command line after the subcommand: positional arguments and the options
// "-o FILE", "--db FILE", "--kind K", "--fields [NAME]" and the flag "--yes".
struct Args {
  QStringList positional;
  QString out;   // -o
  QString db;    // --db
  QString kind;  // --kind
  bool yes = false;
  QString fields;                      // --fields NAME: the field convention a KiCad design is read in
  bool showFields = false;             // --fields alone: say which convention reads it
  std::map<QString, QString> options;  // the command's own options (Command::valueOptions) and their values
};

struct Command {
  QString synopsis;  // one usage line, without the program name
  std::function<int(const Args&)> run;
  QStringList valueOptions = {};  // options of this command alone that take a value ("--qty")
};

std::map<QString, Command>& commands();

// Registers a subcommand at static-initialisation time.
struct Registrar {
  Registrar(const QString& name, Command c) { commands().emplace(name, std::move(c)); }
};

// Prints "korvet-cli: FILE: FAULT" on stderr and answers kBadInput.
int fail(const QString& file, const QString& fault);
// Prints "korvet-cli: FILE: предупреждение: TEXT" on stderr; the command goes on.
void warn(const QString& file, const QString& text);
// Warns, naming them, of designators that several components of the open design carry.
void WarnOfDuplicateRefDes(const QString& file);
// Why a save of the open design failed, in the link's own Russian words (the file's
// fault) where it gave them, else the editor's status text.
QString SaveFaultText(int status);
// Prints the usage of one command (or all) on stderr and answers kUsage.
int usage(const QString& name = {});

}  // namespace korvet::cli
