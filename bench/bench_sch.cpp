// SPDX-License-Identifier: Apache-2.0
// Schematic reading and writing on generated boards: reading and writing back must grow
// linearly with the components (20,000 under 0.3 s), RefDesList of 5,000 under 0.1 s.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "naming/Message.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "sch/pcad/Cp1251.h"
#include "sch/pcad/PcadDesign.h"
#include "sch/pcad/PcadEditor.h"

namespace {

// A board of n components in the shape P-CAD writes: netlist entries with attrs and one
// placed symbol each, designators in a shuffled order across a few groups.
QByteArray Board(int n) {
  static const char* const kGroups[] = {"R", "C", "VD", "DA", "L", "XS"};
  QString s = QStringLiteral("ACCEL_ASCII \"gen.sch\"\r\n\r\n(asciiHeader\r\n  (asciiVersion 3 0)\r\n)\r\n");
  s += QStringLiteral("(netlist \"Netlist_1\"\r\n");
  QString symbols;
  for (int i = 0; i < n; ++i) {
    const QString ref = QString::fromLatin1(kGroups[i % 6]) + QString::number((i * 7919) % n + 1);
    s += QStringLiteral(
             "  (compInst \"%1\"\r\n    (compRef \"PART_%2\")\r\n    (originalName \"PART\")\r\n"
             "    (compValue \"%3K\")\r\n    (patternName \"R0805\")\r\n"
             "    (attr \"Title\" \"Резистор\" (pt 0.0 0.0) (textStyleRef \"(Default)\"))\r\n"
             "    (attr \"Docum\" \"ОЖО.467.180 ТУ\" (pt 0.0 0.0) (textStyleRef \"(Default)\"))\r\n  )\r\n")
             .arg(ref)
             .arg(i % 13)
             .arg(i % 100);
    symbols += QStringLiteral(
                   "    (symbol (symbolRef \"S\") (refDesRef \"%1\") (partNum 1) (pt 100.0 200.0)\r\n"
                   "      (attr \"RefDes\" \"%1\" (pt 1.0 1.0) (isVisible True) )\r\n"
                   "      (attr \"Value\" \"%2K\" (pt 1.0 1.0) (isVisible True) )\r\n    )\r\n")
                   .arg(ref)
                   .arg(i % 100);
  }
  s += QStringLiteral(")\r\n(schematicDesign \"SchDesign_1\"\r\n  (sheet \"S1\" (sheetNum 1)\r\n") + symbols +
       QStringLiteral("  )\r\n)\r\n");
  return korvet::pcad::ToCp1251(s).value();
}

void BM_ReadEditWrite(benchmark::State& state) {
  const QByteArray bytes = Board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::optional<korvet::pcad::PcadDesign> d = korvet::pcad::PcadDesign::Parse(bytes, nullptr);
    const int n = static_cast<int>(d->components().size());
    for (int c = 0; c < n; c += 10) d->modify(c, 1, QStringLiteral("4,7K"));
    for (int c = 0; c < n; c += 10) d->add(c, QStringLiteral("Note"), QStringLiteral(" "));
    benchmark::DoNotOptimize(d->render());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadEditWrite)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// The whole way through the editor: open the file, complete every component, save.
void BM_OpenCompleteSave(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("gen.sch"));
  const QByteArray bytes = Board(static_cast<int>(state.range(0)));
  korvet::ScriptedMessenger quiet;
  for (auto _ : state) {
    state.PauseTiming();
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
      state.SkipWithError("cannot write the board");
      return;
    }
    f.close();
    state.ResumeTiming();
    korvet::OpenInEditor(path);
    korvet::AttribsAdd(korvet::SchematicName());
    if (korvet::SaveSchematic() != 0) state.SkipWithError("save failed");
  }
  korvet::CloseInEditor();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenCompleteSave)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RefDesList(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("gen.sch"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(Board(static_cast<int>(state.range(0)))) < 0) {
    state.SkipWithError("cannot write the board");
    return;
  }
  f.close();
  korvet::OpenInEditor(path);
  for (auto _ : state) benchmark::DoNotOptimize(korvet::RefDesList(QStringLiteral("gen.sch")));
  korvet::CloseInEditor();
}
BENCHMARK(BM_RefDesList)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
