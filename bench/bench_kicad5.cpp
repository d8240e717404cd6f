// SPDX-License-Identifier: Apache-2.0
// The KiCad 5 link: a generated legacy sheet read, edited and rendered in time growing
// with its components, and a generated design opened, completed and saved.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "naming/Message.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad5/LegacySheet.h"

namespace {

// One sheet of n resistors in the form KiCad 5 writes.
QByteArray Sheet(int n) {
  QByteArray s =
      "EESchema Schematic File Version 4\nEELAYER 30 0\nEELAYER END\n$Descr A4 11693 8268\n"
      "encoding utf-8\nTitle \"Bench\"\n$EndDescr\n";
  for (int i = 0; i < n; ++i) {
    const QByteArray ref = "R" + QByteArray::number(i + 1);
    s += "$Comp\nL Device:R " + ref + "\nU 1 1 " + QByteArray::number(0x5C000000 + i, 16).toUpper() +
         "\nP 5000 3000\nF 0 \"" + ref + "\" H 5070 3046 50  0000 L CNN\nF 1 \"" +
         QByteArray::number(i % 100) +
         "k\" H 5070 2955 50  0000 L CNN\nF 2 \"Resistor_SMD:R_0603\" V 4930 3000 50  0001 C CNN\n"
         "F 3 \"~\" H 5000 3000 50  0001 C CNN\n\t1    5000 3000\n\t1    0    0    -1  \n$EndComp\n";
  }
  return s + "$EndSCHEMATC\n";
}

void BM_Kicad5SheetReadEditRender(benchmark::State& state) {
  const QByteArray bytes = Sheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::optional<korvet::kicad5::LegacySheet> sheet = korvet::kicad5::LegacySheet::Parse(bytes, nullptr);
    const int n = static_cast<int>(sheet->components().size());
    for (int c = 0; c < n; c += 10) sheet->setField(c, 1, QStringLiteral("4,7 кОм"));
    for (int c = 0; c < n; c += 10) sheet->addField(c, QStringLiteral("Note"), QStringLiteral(" "));
    benchmark::DoNotOptimize(sheet->render());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Kicad5SheetReadEditRender)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Kicad5OpenCompleteSave(benchmark::State& state) {
  QTemporaryDir dir;
  korvet::ScriptedMessenger quiet;
  const QString root = dir.filePath(QStringLiteral("bench.sch"));
  const QByteArray bytes = Sheet(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    QFile::remove(root + QStringLiteral(".bak"));
    QFile f(root);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
      state.SkipWithError("the design could not be written");
      return;
    }
    f.close();
    state.ResumeTiming();
    if (!korvet::OpenInEditor(root)) state.SkipWithError("the design did not open");
    korvet::AttribsAdd(korvet::SchematicName());
    if (korvet::SaveSchematic() != 0) state.SkipWithError("save failed");
  }
  korvet::CloseInEditor();
}
BENCHMARK(BM_Kicad5OpenCompleteSave)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
