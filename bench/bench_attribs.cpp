// SPDX-License-Identifier: Apache-2.0
// One attribute edit in the window on a 2,000-component design: the user leaves
// the Value row of a component, and the value goes into the schematic and the
// database and the component's grid line is composed anew.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QTemporaryDir>

#include "app/frmKorvet.h"
#include "db/DbComponentStore.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "sch/pcad/Cp1251.h"
#include "sch/pcad/PcadEditor.h"

namespace {

constexpr int kComponents = 2000;

QApplication& app() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_attribs";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: the database's shutdown routine runs in ~QApplication.
  static QApplication* instance = new QApplication(argc, argv);
  return *instance;
}

QByteArray generatedSchematic(int count) {
  QString text =
      QStringLiteral("ACCEL_ASCII \"board.sch\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n)\n(netlist \"N\"\n");
  for (int i = 1; i <= count; ++i) {
    const bool resistor = i % 2 == 0;
    text += QStringLiteral(
                "  (compInst \"%1%2\"\n    (compRef \"%3\")\n    (compValue \"%4\")\n"
                "    (attr \"Title\" \"%5\")\n    (attr \"SType\" \"0,125\")\n    (attr \"Addit\" \" \")\n"
                "    (attr \"Docum\" \"ОЖО.467.093 ТУ\")\n    (attr \"Note\" \" \")\n  )\n")
                .arg(resistor ? QStringLiteral("R") : QStringLiteral("C"))
                .arg(i)
                .arg(resistor ? QStringLiteral("С2-33Н") : QStringLiteral("К10-17б"))
                .arg(resistor ? QStringLiteral("%1 кОм 5%").arg(i % 97) : QStringLiteral("0,1uF 50V"))
                .arg(resistor ? QStringLiteral("Резистор") : QStringLiteral("Конденсатор"));
  }
  text += QStringLiteral(")\n(schematicDesign \"S\"\n)\n");
  return korvet::pcad::ToCp1251(text).value_or(QByteArray());
}

void BM_AttributeEdit(benchmark::State& state) {
  app();
  QTemporaryDir dir;
  const QString schematic = QDir(dir.path()).filePath(QStringLiteral("board.sch"));
  QFile file(schematic);
  if (!file.open(QIODevice::WriteOnly) || file.write(generatedSchematic(kComponents)) < 0) {
    state.SkipWithError("cannot write the schematic");
    return;
  }
  file.close();
  const QString database = QDir(dir.path()).filePath(korvet::kDatabaseFileName);
  if (!korvet::CreateDB(database, korvet::DbKind::Database)) {
    state.SkipWithError("cannot create the database");
    return;
  }
  korvet::ScriptedMessenger messages;  // registers the schematic in the database without asking
  messages.answer(korvet::MsgAnswer::Yes);
  korvet::DbComponentStore store;
  korvet::setComponentStore(&store);
  korvet::InstallSchematicValueSource();
  {
    korvet::frmKorvet window;
    korvet::StartOptions options;
    options.schematic = schematic;
    options.dbFile = database;
    if (!window.StartUp(options)) {
      state.SkipWithError("the window did not start");
      return;
    }
    window.show();
    auto* value = window.findChild<QComboBox*>(QStringLiteral("cboValue"));
    auto* refDes = window.findChild<QWidget*>(QStringLiteral("txtRefDes"));
    if (!value || !refDes) {
      state.SkipWithError("no Value row");
      return;
    }
    // A component half way down the grid.
    refDes->setProperty("text", QStringLiteral("R1000"));
    int n = 0;
    for (auto _ : state) {
      value->setEditText(QStringLiteral("%1 кОм 1%").arg(++n % 500));
      QFocusEvent leave(QEvent::FocusOut, Qt::MouseFocusReason);
      QApplication::sendEvent(value, &leave);
    }
    state.SetItemsProcessed(state.iterations());
    if (!messages.texts().filter(QStringLiteral("Attr2sch")).isEmpty())
      state.SkipWithError("the write failed");
  }
  korvet::setComponentStore(nullptr);
  korvet::CloseDB();
  korvet::CloseInEditor();
}
BENCHMARK(BM_AttributeEdit)->Unit(benchmark::kMillisecond);

}  // namespace
