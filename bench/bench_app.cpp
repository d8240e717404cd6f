// SPDX-License-Identifier: Apache-2.0
// Start-up of the main window on a 2,000-component schematic with a DATABASE
// file: from the load sequence to a filled grid (goal: under 1 s).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <string>

#include "app/frmKorvet.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "sch/pcad/Cp1251.h"
#include "sch/pcad/PcadEditor.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_app";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);  // lives to the end of the process
  return *app;
}

// A schematic of `count` components over the usual groups, each with the seven attributes.
QByteArray Board(int count) {
  static const char* const kinds[][3] = {{"R", "RES", "10K 5%"}, {"C", "CAP", "0.1uF 50V"},
                                         {"VD", "DIODE", ""},    {"DA", "MCU", ""},
                                         {"XS", "CONN", ""},     {"L", "IND", "10uH"}};
  std::string s = "ACCEL_ASCII \"bench.sch\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits mil)\n)\n";
  s += "(netlist \"Netlist_1\"\n";
  for (int i = 0; i < count; ++i) {
    const auto& k = kinds[i % 6];
    const std::string ref = std::string(k[0]) + std::to_string(i / 6 + 1);
    s += "  (compInst \"" + ref + "\"\n    (compRef \"" + k[1] + "\")\n";
    if (*k[2]) s += "    (compValue \"" + std::string(k[2]) + "\")\n";
    s += "    (attr \"Title\" \"Элемент\")\n    (attr \"SType\" \"\")\n    (attr \"Addit\" \"\")\n";
    s += "    (attr \"Docum\" \"ОЖ0.467.093 ТУ\")\n    (attr \"Note\" \"\")\n  )\n";
  }
  s += ")\n(schematicDesign \"SchDesign_1\"\n  (sheet \"S1\" (sheetNum 1)\n  )\n)\n";
  return korvet::pcad::ToCp1251(QString::fromStdString(s)).value();
}

void BM_StartUpToFilledGrid(benchmark::State& state) {
  App();
  QTemporaryDir dir;
  const QString sch = dir.filePath(QStringLiteral("bench.sch"));
  {
    QFile f(sch);
    if (!f.open(QIODevice::WriteOnly)) {
      state.SkipWithError("cannot write the schematic");
      return;
    }
    f.write(Board(static_cast<int>(state.range(0))));
  }
  if (!korvet::CreateDB(dir.filePath(korvet::kDatabaseFileName), korvet::DbKind::Database)) {
    state.SkipWithError("cannot create the database");
    return;
  }
  korvet::StartOptions options;
  options.schematic = sch;
  options.dbFolders = {dir.path()};
  for (auto _ : state) {
    korvet::ScriptedMessenger messages;
    messages.answer(korvet::MsgAnswer::Yes);  // register the schematic the first time
    korvet::frmKorvet window;
    if (!window.StartUp(options)) state.SkipWithError("start-up ended");
    const auto* grid = window.findChild<QTableWidget*>(QStringLiteral("Grid"));
    if (grid->rowCount() != state.range(0)) state.SkipWithError("grid not filled");
    benchmark::DoNotOptimize(grid->rowCount());
    korvet::CloseInEditor();
    korvet::CloseDB();
  }
}
BENCHMARK(BM_StartUpToFilledGrid)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
