// SPDX-License-Identifier: Apache-2.0
// The KiCad link: the real cynthion design beside the project (17 files, 548 placed
// symbols) opened, completed and saved under 0.3 s, one attribute edit under 20 ms; and a
// generated sheet read, edited and rendered in time growing with its symbols.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "naming/Message.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/KicadSheet.h"

namespace {

const QString kCynthion = QStringLiteral(KORVET_SHARED_DATA "/kicad/cynthion");

// Copies the cynthion design into `dir`; false when it is not beside the project.
bool CopyCynthion(const QTemporaryDir& dir) {
  const QStringList files = QDir(kCynthion).entryList({QStringLiteral("*.kicad_sch")}, QDir::Files);
  if (files.isEmpty()) return false;
  for (const QString& f : files) {
    QFile::remove(dir.filePath(f));
    QFile::remove(dir.filePath(f + ".bak"));
    if (!QFile::copy(kCynthion + "/" + f, dir.filePath(f))) return false;
  }
  return true;
}

void BM_KicadOpenCompleteSave(benchmark::State& state) {
  QTemporaryDir dir;
  korvet::ScriptedMessenger quiet;
  const QString root = dir.filePath(QStringLiteral("cynthion.kicad_sch"));
  for (auto _ : state) {
    state.PauseTiming();
    if (!CopyCynthion(dir)) {
      state.SkipWithError("no cynthion design beside the project");
      return;
    }
    state.ResumeTiming();
    if (!korvet::OpenInEditor(root)) state.SkipWithError("the design did not open");
    korvet::AttribsAdd(korvet::SchematicName());
    if (korvet::SaveSchematic() != 0) state.SkipWithError("save failed");
  }
  korvet::CloseInEditor();
}
BENCHMARK(BM_KicadOpenCompleteSave)->Unit(benchmark::kMillisecond);

void BM_KicadAttributeEdit(benchmark::State& state) {
  QTemporaryDir dir;
  korvet::ScriptedMessenger quiet;
  if (!CopyCynthion(dir) || !korvet::OpenInEditor(dir.filePath(QStringLiteral("cynthion.kicad_sch")))) {
    state.SkipWithError("no cynthion design beside the project");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    const QString value = QStringLiteral("%1 кОм").arg(++i);
    if (!korvet::Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), value))
      state.SkipWithError("not written");
  }
  korvet::CloseInEditor();
}
BENCHMARK(BM_KicadAttributeEdit)->Unit(benchmark::kMillisecond);

// One sheet of n resistors in the KiCad 7 form.
QByteArray Sheet(int n) {
  QByteArray s = "(kicad_sch (version 20230121) (generator eeschema)\n\n  (uuid 0000)\n\n";
  for (int i = 0; i < n; ++i) {
    const QByteArray ref = "R" + QByteArray::number(i + 1);
    s += "  (symbol (lib_id \"Device:R\") (at 100 50 0) (unit 1)\n    (in_bom yes) (on_board yes) (dnp no)\n"
         "    (uuid " +
         QByteArray::number(i) + ")\n    (property \"Reference\" \"" + ref +
         "\" (at 1 1 0)\n      (effects (font (size 1.27 1.27)))\n    )\n    (property \"Value\" \"" +
         QByteArray::number(i % 100) + "k\" (at 1 2 0)\n      (effects (font (size 1.27 1.27)))\n    )\n" +
         "    (property \"Footprint\" \"R_0603\" (at 1 3 0)\n      (effects (font (size 1.27 1.27)) hide)\n  "
         "  )\n" +
         "    (instances\n      (project \"p\"\n        (path \"/0000\" (reference \"" + ref +
         "\") (unit 1))\n      )\n    )\n  )\n\n";
  }
  return s + ")\n";
}

void BM_KicadSheetReadEditRender(benchmark::State& state) {
  const QByteArray bytes = Sheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::optional<korvet::kicad::KicadSheet> sheet = korvet::kicad::KicadSheet::Parse(bytes, nullptr);
    const int n = static_cast<int>(sheet->symbols().size());
    for (int s = 0; s < n; s += 10) sheet->setField(s, 1, QStringLiteral("4,7 кОм"));
    for (int s = 0; s < n; s += 10) sheet->addField(s, QStringLiteral("Note"), QStringLiteral(" "));
    benchmark::DoNotOptimize(sheet->render());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KicadSheetReadEditRender)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
