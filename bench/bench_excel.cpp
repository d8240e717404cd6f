// SPDX-License-Identifier: Apache-2.0
// The worksheet model under the load of the document passes: whole-row inserts
// and deletes while walking down a long sheet, and writing a long sheet to .xlsx.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "excel/Worksheet.h"
#include "excel/XlsxWriter.h"

using namespace korvet::excel;

namespace {

Worksheet FilledSheet(int rows) {
  Worksheet sh;
  sh.cells().setFontName("Arial Cyr");
  sh.cells().setRowHeight(26);
  sh.cells().setNumberFormat("@");
  sh.columns(3).setHorizontalAlignment(HAlign::Left);
  for (int r = 3; r < rows + 3; ++r) {
    sh.cells(r, 2).setValue(QStringLiteral("C%1").arg(r));
    sh.cells(r, 3).setValue(QStringLiteral("Конденсатор К10-17б 0,1 мкФ ±10%"));
    sh.cells(r, 4).setValue(1);
    sh.cells(r, 5).setValue(QStringLiteral("примечание"));
  }
  return sh;
}

// A blank row before every fifth row, then every other row joined away, walking down.
void BM_RowInsertDelete(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Worksheet sh = FilledSheet(rows);
    state.ResumeTiming();
    for (int r = 3; r < sh.usedRows(); r += 6) sh.rows(r).insert();
    for (int r = 3; r < sh.usedRows(); ++r) sh.rows(r + 1).remove();
    benchmark::DoNotOptimize(sh.usedRows());
  }
  state.SetComplexityN(rows);
}
BENCHMARK(BM_RowInsertDelete)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// Framed pages: three merges per row and frame lines, then written.
void BM_WriteXlsx(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Worksheet sh = FilledSheet(rows);
  for (int r = 3; r < rows + 3; ++r) {
    sh.range(r, 4, r, 6).merge();
    sh.range(r, 7, r, 11).merge();
    sh.range(r, 13, r, 15).merge();
  }
  sh.range(1, 3, rows + 2, 15).setBorders(LineStyle::Continuous);
  sh.range(2, 3, rows + 2, 15)
      .setBorder(BorderKind::InsideHorizontal, LineStyle::Continuous, LineWeight::Hairline);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bench.xlsx"));
  for (auto _ : state) {
    const XlsxResult result = WriteXlsx(sh, file);
    if (!result) state.SkipWithError(result.error.toUtf8().constData());
  }
}
BENCHMARK(BM_WriteXlsx)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
