// SPDX-License-Identifier: Apache-2.0
// The documents' title block from the schematic's own one, as KiCad users fill
// it for ESKD, where the database holds no record for the design.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "documents/SchematicTitle.h"
#include "excel/WorkWithExcel.h"

namespace korvet {
namespace {

using Fields = std::map<std::string, std::string>;

SchematicTitleBlock Block(const char* title, const char* company, std::array<const char*, 6> comments) {
  SchematicTitleBlock b;
  b.title = QString::fromUtf8(title);
  b.company = QString::fromUtf8(company);
  for (std::size_t i = 0; i < comments.size(); ++i) b.comments[i] = QString::fromUtf8(comments[i]);
  return b;
}

// The non-empty fields of a record by code.
Fields Filled(const TitleBlock& t) {
  Fields out;
  for (int i = 0; i < TitleBlock::kFieldCount; ++i) {
    if (!t[i].isEmpty()) out[kTitleCodes[i]] = t[i].toStdString();
  }
  return out;
}

TEST(TitleFromSchematic, FieldsForEachDocument) {
  const SchematicTitleBlock full =
      Block("Плата управления\nСхема электрическая принципиальная", "ООО «Вектор»",
            {"АБВГ.468332.001 Э3", "Иванов", "Петров", "Сидоров", "Кузнецов", "Смирнов"});
  const Fields signatures = {{"DESI", "Иванов"},    {"CHEC", "Петров"},   {"APPR", "Сидоров"},
                             {"ADDB", "Т. контр."}, {"ADDF", "Кузнецов"}, {"NCON", "Смирнов"}};
  const auto with = [&](Fields f) {
    f.insert(signatures.begin(), signatures.end());
    return f;
  };
  const struct {
    const char* what;
    SchematicTitleBlock block;
    QString kind;
    Fields expected;
  } cases[] = {
      {"parts list", full, kKindPe,
       with({{"NAIM", "Плата управления"},
             {"TDOC", "Перечень элементов"},
             {"OBOZ", "АБВГ.468332.001 ПЭ3"},
             {"INDE", "АБВГ.468332.001"},
             {"PERV", "АБВГ.468332.001"},
             {"FIRM", "ООО «Вектор»"}})},
      {"specification: no code", full, kKindSp,
       with({{"NAIM", "Плата управления"},
             {"OBOZ", "АБВГ.468332.001"},
             {"INDE", "АБВГ.468332.001"},
             {"PERV", "АБВГ.468332.001"},
             {"FIRM", "ООО «Вектор»"}})},
      {"code without a blank, title typed with \\n",
       Block("Блок питания\\nСхема", "", {"АБВГ.436234.002Э3", "", "", "", "", ""}),
       kKindPe,
       {{"NAIM", "Блок питания"},
        {"TDOC", "Перечень элементов"},
        {"OBOZ", "АБВГ.436234.002 ПЭ3"},
        {"INDE", "АБВГ.436234.002"},
        {"PERV", "АБВГ.436234.002"}}},
      {"designation without a code, title of one line",
       Block("Модуль", "", {"АБВГ.468332.003-01", "", "", "", "", ""}),
       kKindPe,
       {{"NAIM", "Модуль"},
        {"TDOC", "Перечень элементов"},
        {"OBOZ", "АБВГ.468332.003-01 ПЭ3"},
        {"INDE", "АБВГ.468332.003-01"},
        {"PERV", "АБВГ.468332.003-01"}}},
      {"no designation: no document code on its own",
       Block("", "", {"", "Иванов", "", "", "", ""}),
       kKindPe,
       {{"TDOC", "Перечень элементов"}, {"DESI", "Иванов"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Filled(TitleFromSchematic(c.block, c.kind)), c.expected) << c.what;
}

TEST(TitleFromSchematic, ADatabaseRecordWinsAndAnEmptyOneIsFilled) {
  // No design open: nothing to fill from.
  CloseInEditor();
  TitleBlock empty;
  EXPECT_EQ(CompleteTitle(kKindPe, empty), TitleSource::None);
  EXPECT_EQ(empty, TitleBlock{});
  TitleBlock record;
  record.DESI = QStringLiteral("Иванов");
  const TitleBlock before = record;
  EXPECT_EQ(CompleteTitle(kKindPe, record), TitleSource::Database);
  EXPECT_EQ(record, before);
}

// The way back: a record as the title panel holds it, into the schematic's block.
TEST(TitleIntoSchematic, KeepsTheDrawingsKindCodeAndWhatTheRecordLeavesEmpty) {
  const SchematicTitleBlock had = Block("Плата\nСхема электрическая принципиальная", "ООО «Старое»",
                                        {"АБВГ.468332.001Э3", "Иванов", "", "", "Кузнецов", ""});
  TitleBlock record = TitleFromSchematic(had, kKindPe);
  // Read and written back unchanged, it changes nothing.
  EXPECT_EQ(TitleIntoSchematic(record, had), had);
  record.NAIM = QStringLiteral("Блок питания");
  record.FIRM = QStringLiteral("ООО «Вектор»");
  record.OBOZ = QStringLiteral("ЖКИЮ.436234.002 ПЭ3");
  record.INDE.clear();
  record.CHEC = QStringLiteral("Петров");
  record.DESI.clear();                          // an empty field leaves the schematic's entry
  record.ADDB = QStringLiteral("Гл. констр.");  // the free row is someone else's: comment 5 stays
  record.ADDF = QStringLiteral("Орлов");
  record.NCON = QStringLiteral("Смирнов");
  SchematicTitleBlock want = had;
  want.title = QStringLiteral("Блок питания\nСхема электрическая принципиальная");
  want.company = QStringLiteral("ООО «Вектор»");
  want.comments[0] = QStringLiteral("ЖКИЮ.436234.002 Э3");
  want.comments[2] = QStringLiteral("Петров");
  want.comments[5] = QStringLiteral("Смирнов");
  EXPECT_EQ(TitleIntoSchematic(record, had), want);
  // Read back for the specification, the same texts come out.
  const TitleBlock again = TitleFromSchematic(want, kKindSp);
  EXPECT_EQ(again.NAIM, record.NAIM);
  EXPECT_EQ(again.OBOZ, QStringLiteral("ЖКИЮ.436234.002"));
  EXPECT_EQ(again.CHEC, record.CHEC);
  // A schematic without a title or designation gets the product name and Э3.
  record.ADDB.clear();
  const SchematicTitleBlock fresh = TitleIntoSchematic(record, SchematicTitleBlock{});
  EXPECT_EQ(fresh.title, QStringLiteral("Блок питания"));
  EXPECT_EQ(fresh.comments[0], QStringLiteral("ЖКИЮ.436234.002 Э3"));
  EXPECT_EQ(fresh.comments[4], QStringLiteral("Орлов"));
}

}  // namespace
}  // namespace korvet
