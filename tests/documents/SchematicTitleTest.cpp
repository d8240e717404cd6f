// SPDX-License-Identifier: Apache-2.0
// The documents' title block from the schematic's own one, as KiCad users fill
// it for ESKD, where the database holds no record for the design.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "excel/SchematicTitle.h"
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

}  // namespace
}  // namespace korvet
