// SPDX-License-Identifier: Apache-2.0
// The parts list of a generated board from file to .xlsx: under 1 s for 5,000
// components, within 1.5x of reading the board and writing an .xlsx of the same
// cells, and growing no faster than the components (50,000 within 11x of 5,000).
// The list of purchased items and the complete specification of the same board
// within 2x of the parts list.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "documents/SpecItem.h"
#include "excel/VpWorkbook.h"
#include "excel/WorkWithExcel.h"
#include "excel/XlsxWriter.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "pdf/DocToPdf.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "sch/pcad/Cp1251.h"
#include "sch/pcad/PcadEditor.h"

namespace {

struct Kind {
  const char* letters;
  const char* title;
  const char* type;
  const char* values[4];  // "" for components without value
  const char* docum;
};

const Kind kKinds[] = {
    {"C", "Конденсатор", "К10-17б", {"0.1uF 50V 10%", "1uF 16V 10%", "22", "4,7uF 16V"}, "ОЖО.460.107 ТУ"},
    {"R", "Резистор", "С2-33Н", {"10K 5%", "4,7K 5%", "100 5%", "1M 1%"}, "ОЖО.467.093 ТУ"},
    {"VD", "Диод", "КД522Б", {"", "", "", ""}, "дР3.362.029 ТУ"},
    {"DD", "Микросхема", "К1533ЛА3", {"", "", "", ""}, "бК0.348.806 ТУ"},
    {"L", "Дроссель", "ДМ-0,1", {"10uH", "100uH", "", ""}, "ГИ0.477.005 ТУ"},
    {"XS", "Розетка", "СНП58-64", {"", "", "", ""}, "АБВГ.1_ТУ"},
};

// A board of n components over six groups, values repeating so that equal
// neighbours join into entries, some notes to split, in a scattered order.
QByteArray Board(int n) {
  QString s = QStringLiteral("ACCEL_ASCII \"gen.sch\"\r\n\r\n(asciiHeader\r\n  (asciiVersion 3 0)\r\n)\r\n");
  s += QStringLiteral("(netlist \"Netlist_1\"\r\n");
  const auto attr = [](const char* name, const QString& value) {
    return QStringLiteral("    (attr \"%1\" \"%2\" (pt 0.0 0.0) (textStyleRef \"(Default)\"))\r\n")
        .arg(QLatin1String(name), value);
  };
  for (int i = 0; i < n; ++i) {
    const int j = (i * 7919) % n;  // scattered: the passes must sort
    const Kind& k = kKinds[j % 6];
    const int number = j / 6 + 1;
    const QString ref = QString::fromLatin1(k.letters) + QString::number(number);
    s += QStringLiteral("  (compInst \"%1\"\r\n    (compRef \"PART\")\r\n    (originalName \"PART\")\r\n")
             .arg(ref);
    s += attr("Title", QString::fromUtf8(k.title));
    s += attr("Type", QString::fromUtf8(k.type));
    s += attr("Value", QString::fromUtf8(k.values[(number / 5) % 4]));
    s += attr("Docum", QString::fromUtf8(k.docum));
    s += attr("Note", number % 50 == 0 ? QStringLiteral("Подбирают_при настройке") : QString());
    s += QStringLiteral("  )\r\n");
  }
  s +=
      QStringLiteral(")\r\n(schematicDesign \"SchDesign_1\"\r\n  (sheet \"S1\" (sheetNum 1)\r\n  )\r\n)\r\n");
  return korvet::pcad::ToCp1251(s).value();
}

struct BoardFile {
  explicit BoardFile(int n) : path(dir.filePath(QStringLiteral("gen.sch"))), out(dir.filePath("pe.xlsx")) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(Board(n));
  }
  QTemporaryDir dir;
  QString path;
  QString out;
};

// From the file to the written parts list.
void BM_PartsList(benchmark::State& state) {
  korvet::ScriptedMessenger messages;
  const BoardFile board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QFile::remove(board.out);
    korvet::OpenInEditor(board.path);
    const bool written = korvet::DocToExcel(korvet::SchematicName(), true, korvet::kKindPe, board.out);
    if (!written) state.SkipWithError("the parts list was not written");
    korvet::CloseInEditor();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PartsList)->Arg(5000)->Arg(20000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The list of purchased items (ВП) of the same board, from file to .xlsx.
void BM_PurchasedList(benchmark::State& state) {
  korvet::ScriptedMessenger messages;
  const BoardFile board(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    QFile::remove(board.out);
    korvet::OpenInEditor(board.path);
    if (!korvet::VpToExcel(board.out, korvet::TitleBlock{}, false)) state.SkipWithError("no ВП written");
    korvet::CloseInEditor();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PurchasedList)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The complete specification of the same board with a few items of its own
// in the other sections, from file to .xlsx.
void BM_Specification(benchmark::State& state) {
  korvet::ScriptedMessenger messages;
  const BoardFile board(static_cast<int>(state.range(0)));
  std::vector<korvet::documents::SpecItem> items(3);
  items[0].section = korvet::documents::SpecSection::Documentation;
  items[0].designation = QStringLiteral("АБВГ.468157.001 Э3");
  items[0].name = QStringLiteral("Схема электрическая принципиальная");
  items[1].section = korvet::documents::SpecSection::Parts;
  items[1].designation = QStringLiteral("АБВГ.741122.001");
  items[1].name = QStringLiteral("Плата печатная");
  items[1].quantity = QStringLiteral("1");
  items[2].section = korvet::documents::SpecSection::Materials;
  items[2].name = QStringLiteral("Припой ПОС 61 ГОСТ 21931-76");
  items[2].quantity = QStringLiteral("0,05 кг");
  for (auto _ : state) {
    QFile::remove(board.out);
    korvet::OpenInEditor(board.path);
    korvet::TitleBlock record;
    if (!korvet::DocToExcel(korvet::SchematicName(), false, korvet::kKindSp, board.out, record, false, items))
      state.SkipWithError("no specification written");
    korvet::CloseInEditor();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Specification)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The same parts list from file to PDF (the GOST form set in an embedded face):
// under 1 s for 5,000 components and within 2x of the workbook above.
void BM_PartsListPdf(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_documents";
  static char* argv[] = {name, nullptr};
  static const QGuiApplication* app = new QGuiApplication(argc, argv);  // the font database, kept to the end
  benchmark::DoNotOptimize(app);
  korvet::ScriptedMessenger messages;
  const BoardFile board(static_cast<int>(state.range(0)));
  const QString out = board.dir.filePath(QStringLiteral("pe.pdf"));
  for (auto _ : state) {
    QFile::remove(out);
    korvet::OpenInEditor(board.path);
    if (!korvet::DocToPdf(korvet::SchematicName(), korvet::kKindPe, out))
      state.SkipWithError("no PDF written");
    korvet::CloseInEditor();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PartsListPdf)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// The floor the parts list is measured against: the same file read with every
// component's attributes, and an .xlsx of the same cells written.
void BM_ReadBoardAndWriteSameCells(benchmark::State& state) {
  korvet::ScriptedMessenger messages;
  const BoardFile board(static_cast<int>(state.range(0)));
  korvet::OpenInEditor(board.path);
  korvet::excel::Worksheet done;  // the finished, framed parts list
  korvet::BuildDocument(done, korvet::SchematicName(), true, korvet::kKindPe, korvet::TitleBlock{});
  korvet::CloseInEditor();
  for (auto _ : state) {
    korvet::OpenInEditor(board.path);
    if (korvet::BeginConversation(QString())) {
      korvet::TComponent comp;
      for (auto status = korvet::TGetFirstComponent(korvet::Conversation(), comp); status == korvet::DBX_OK;
           status = korvet::TGetNextComponent(korvet::Conversation(), comp)) {
        benchmark::DoNotOptimize(korvet::AttribsFromSch(korvet::TrimDbxString(comp.refDes)));
      }
      korvet::EndConversation();
    }
    if (!korvet::excel::WriteXlsx(done, board.out)) state.SkipWithError("the workbook was not written");
    korvet::CloseInEditor();
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadBoardAndWriteSameCells)
    ->Arg(5000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
