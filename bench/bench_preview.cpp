// SPDX-License-Identifier: Apache-2.0
// «Предпросмотр» of the example board's parts list: from the menu action to the
// dialog shown with its first sheet painted (goal: under 0.5 s).

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>

#include "app/PreviewDialog.h"
#include "app/frmKorvet.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "sch/Editor.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_preview";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);  // lives to the end of the process
  return *app;
}

QAction* MenuAction(const korvet::frmKorvet& window, const QString& text) {
  for (QAction* action : window.findChild<QMenuBar*>()->findChildren<QAction*>()) {
    if (action->text() == text) return action;
  }
  return nullptr;
}

void BM_PreviewExampleBoard(benchmark::State& state) {
  App();
  QTemporaryDir dir;
  const QString sch = dir.filePath(QStringLiteral("board.sch"));
  if (!QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), sch) ||
      !korvet::CreateDB(dir.filePath(korvet::kDatabaseFileName), korvet::DbKind::Database)) {
    state.SkipWithError("cannot set up the example board");
    return;
  }
  korvet::ScriptedMessenger messages;
  messages.answer(korvet::MsgAnswer::Yes);  // register the schematic the first time
  korvet::StartOptions options;
  options.schematic = sch;
  options.dbFolders = {dir.path()};
  {
    korvet::frmKorvet window;
    if (!window.StartUp(options)) {
      state.SkipWithError("start-up ended");
      return;
    }
    window.show();
    QAction* preview = MenuAction(window, QStringLiteral("Предпросмотр п&еречня элементов…"));
    if (!preview) {
      state.SkipWithError("no preview action");
      return;
    }
    for (auto _ : state) {
      preview->trigger();
      auto* dialog = window.findChild<korvet::PreviewDialog*>();
      if (!dialog || dialog->pageCount() != 2) {
        state.SkipWithError("preview not opened");
        break;
      }
      // Shown and painted: the sheet rendered at the fitted zoom.
      benchmark::DoNotOptimize(dialog->grab());
      state.PauseTiming();
      delete dialog;
      state.ResumeTiming();
    }
  }
  korvet::CloseInEditor();
  korvet::CloseDB();
}
BENCHMARK(BM_PreviewExampleBoard)->Unit(benchmark::kMillisecond);

}  // namespace
