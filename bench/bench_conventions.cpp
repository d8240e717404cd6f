// SPDX-License-Identifier: Apache-2.0
// Field conventions of KiCad designs: choosing a design's convention and expanding its
// templates must add under 10 % to the parts list (open to written .xlsx). Measured on
// the cynthion design (judged by its fields, against the convention forced by name)
// and on a generated design of N resistors in the template convention, against the
// same design with the composed names already in Korvet's own fields.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "excel/WorkWithExcel.h"
#include "naming/Message.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/kicad/KicadFields.h"

namespace {

const QString kCynthion = QStringLiteral(KORVET_SHARED_DATA "/kicad/cynthion");

QByteArray Property(const QString& name, const QString& value) {
  return QStringLiteral(
             "    (property \"%1\" \"%2\" (at 0 0 0)\n      (effects (font (size 1.27 1.27)) hide)\n    )\n")
      .arg(name, value)
      .toUtf8();
}

// A KiCad 7 sheet of n resistors, in the template convention or with the same names
// already composed in Korvet's fields.
QByteArray Design(int n, bool templated) {
  const QString root = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
  QByteArray s = "(kicad_sch (version 20230121) (generator eeschema)\n  (uuid " + root.toUtf8() +
                 ")\n  (paper \"A4\")\n  (lib_symbols)\n";
  for (int i = 1; i <= n; ++i) {
    const QString ref = QStringLiteral("R%1").arg(i);
    const QString value = QStringLiteral("%1k").arg(1 + i % 97);
    s += "  (symbol (lib_id \"Device:R\") (at 0 0 0) (unit 1) (in_bom yes) (on_board yes) (dnp no)\n    "
         "(uuid " +
         QStringLiteral("1a000000-0000-0000-0000-%1").arg(i, 12, 10, QLatin1Char('0')).toUtf8() + ")\n";
    s += Property(QStringLiteral("Reference"), ref) + Property(QStringLiteral("Value"), value);
    if (templated) {
      s += Property(QStringLiteral("Тип"), QStringLiteral("Резистор {Резисторы}")) +
           Property(QStringLiteral("Наименование"), QStringLiteral("МЛТ-0,125-${Значение}±5%-В")) +
           Property(QStringLiteral("Документ"), QStringLiteral("ОЖО.467.180 ТУ"));
    } else {
      s += Property(QStringLiteral("Title"), QStringLiteral("Резистор")) +
           Property(QStringLiteral("Addit"), QStringLiteral("МЛТ-0,125-%1кОм±5%-В").arg(1 + i % 97)) +
           Property(QStringLiteral("Docum"), QStringLiteral("ОЖО.467.180 ТУ"));
    }
    s += "    (instances (project \"p\" (path \"/" + root.toUtf8() + "\" (reference \"" + ref.toUtf8() +
         "\") (unit 1))))\n  )\n";
  }
  return s + ")\n";
}

void PartsList(benchmark::State& state, const QString& schematic, const QString& out) {
  for (auto _ : state) {
    QFile::remove(out);
    if (!korvet::OpenInEditor(schematic)) state.SkipWithError("the design did not open");
    if (!korvet::DocToExcel(korvet::SchematicName(), true, korvet::kKindPe, out))
      state.SkipWithError("the parts list was not written");
    korvet::CloseInEditor();
  }
}

// Arg 1: judged by its fields; 0: Korvet's own convention forced by name.
void BM_CynthionPartsList(benchmark::State& state) {
  korvet::ScriptedMessenger quiet;
  QTemporaryDir dir;
  const QStringList files = QDir(kCynthion).entryList({QStringLiteral("*.kicad_sch")}, QDir::Files);
  if (files.isEmpty()) {
    state.SkipWithError("no cynthion design beside the project");
    return;
  }
  for (const QString& f : files) QFile::copy(kCynthion + "/" + f, dir.filePath(f));
  korvet::kicad::ForceConvention(state.range(0) == 1 ? QString() : QStringLiteral("korvet"));
  PartsList(state, dir.filePath(QStringLiteral("cynthion.kicad_sch")),
            dir.filePath(QStringLiteral("pe.xlsx")));
  korvet::kicad::ForceConvention(QString());
}
BENCHMARK(BM_CynthionPartsList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Args: components, 1 for the template convention, 0 for the same names in Korvet's fields.
void BM_TemplatePartsList(benchmark::State& state) {
  korvet::ScriptedMessenger quiet;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("gen.kicad_sch"));
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) ||
      f.write(Design(static_cast<int>(state.range(0)), state.range(1) == 1)) < 0) {
    state.SkipWithError("the design was not written");
    return;
  }
  f.close();
  PartsList(state, path, dir.filePath(QStringLiteral("pe.xlsx")));
}
BENCHMARK(BM_TemplatePartsList)->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
