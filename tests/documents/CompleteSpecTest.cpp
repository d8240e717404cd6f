// SPDX-License-Identifier: Apache-2.0
// The specification model from components and items, without a design on
// disk: sections, headings, positions, reserve lines and the order of values
// within a name.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "documents/CompleteSpec.h"
#include "documents/SpModel.h"
#include "documents/ValueOrder.h"

namespace korvet::documents {
namespace {

using Lines = std::vector<std::string>;

DesignComponent Part(const QString& refDes, const QString& title, const QString& type, const QString& value,
                     const QString& docum = QStringLiteral("ТУ1")) {
  DesignComponent c;
  c.refDes = refDes;
  c.attribs.Title = title;
  c.attribs.Type = type;
  c.attribs.Value = value;
  c.attribs.Docum = docum;
  return c;
}

SpecItem Item(SpecSection section, const QString& designation, const QString& name,
              const QString& quantity = {}, const QString& format = {}, const QString& note = {}) {
  SpecItem i;
  i.note = note;
  i.section = section;
  i.designation = designation;
  i.name = name;
  i.quantity = quantity;
  i.format = format;
  return i;
}

// Every row as «format|pos|designation|name|quantity|note», headings marked «_».
Lines Dump(const DocumentBody& body) {
  Lines out;
  for (const BodyRow& row : body.rows) {
    if (row.isEmpty()) {
      out.emplace_back();
      continue;
    }
    QStringList cells;
    for (const QString& caption :
         {kCapFormat, kCapPos, kCapDesignation, kCapName, kCapQuantity, kCapSpNote}) {
      const BodyCell& cell = row.cells[static_cast<std::size_t>(body.column(caption))];
      cells << (cell.underline ? u'_' + cell.text : cell.text);
    }
    out.push_back(cells.join(u'|').toStdString());
  }
  return out;
}

struct ValueCase {
  const char* value;
  std::optional<double> parameter;
};

class MainParameterOf : public testing::TestWithParam<ValueCase> {};

TEST_P(MainParameterOf, Value) {
  const std::optional<double> got = MainParameter(QString::fromUtf8(GetParam().value));
  ASSERT_EQ(got.has_value(), GetParam().parameter.has_value()) << GetParam().value;
  if (got) {
    EXPECT_DOUBLE_EQ(*got, *GetParam().parameter) << GetParam().value;
  }
}

INSTANTIATE_TEST_SUITE_P(Values, MainParameterOf,
                         testing::Values(ValueCase{"22 Ом ± 5%", 22}, ValueCase{"4,7 кОм ± 5%", 4700},
                                         ValueCase{"1 МОм", 1e6}, ValueCase{"0,1 мкФ 50 В ± 10%", 1e-7},
                                         ValueCase{"100 пФ", 1e-10}, ValueCase{"2,2 нФ", 2.2e-9},
                                         ValueCase{"10 мкГн", 1e-5}, ValueCase{"КД522Б", std::nullopt},
                                         ValueCase{"", std::nullopt}));

TEST(SpecificationSection, ValuesOfOneNameGoUpByTheirParameter) {
  std::vector<DesignComponent> parts;
  const QStringList values{"1K", "10K", "100K", "22", "4,7K"};
  for (int i = 0; i < values.size(); ++i)
    parts.push_back(Part(QStringLiteral("R%1").arg(i + 1), "Резистор", "С2-33Н", values[i] + " 5%"));
  EXPECT_EQ(Dump(BuildOtherItems(parts).body),
            (Lines{"|||_Прочие изделия||", "", "|||Резисторы С2-33Н||", "|||ТУ1||",
                   "|1||С2-33Н 22 Ом ± 5%|1|R4", "|2||С2-33Н 1 кОм ± 5%|1|R1", "|3||С2-33Н 4,7 кОм ± 5%|1|R5",
                   "|4||С2-33Н 10 кОм ± 5%|1|R2", "|5||С2-33Н 100 кОм ± 5%|1|R3"}));
}

TEST(Specification, WithoutItemsItIsTheSectionOfTheDesign) {
  const std::vector<DesignComponent> parts{Part("C1", "Конденсатор", "К10-17б", "0.1uF"),
                                           Part("C2", "Конденсатор", "К10-17б", "0.1uF")};
  EXPECT_EQ(Dump(BuildSpecification(parts, {}, 3).body), Dump(BuildOtherItems(parts).body));
}

TEST(Specification, SectionsInTheStandardsOrderWithPositionsThroughThem) {
  const std::vector<DesignComponent> parts{Part("C1", "Конденсатор", "К10-17б", "0.1uF")};
  const std::vector<SpecItem> items{
      Item(SpecSection::Materials, "", "Припой ПОС 61 ГОСТ 21931-76", "0,05", "", "кг"),
      Item(SpecSection::Parts, "АБВГ.741122.002", "Планка", "2"),
      Item(SpecSection::Documentation, "АБВГ.468157.001 Э3", "Схема электрическая принципиальная", "", "А4"),
      Item(SpecSection::Parts, "АБВГ.741122.001", "Плата печатная", "1", "А3"),
  };
  const BuiltBody built = BuildSpecification(parts, items, 2);
  EXPECT_EQ(Dump(built.body), (Lines{"|||_Документация||",
                                     "",
                                     "А4||АБВГ.468157.001 Э3|Схема электрическая принципиальная||",
                                     "",
                                     "",
                                     "|||_Детали||",
                                     "",
                                     "А3|1|АБВГ.741122.001|Плата печатная|1|",
                                     "|2|АБВГ.741122.002|Планка|2|",
                                     "",
                                     "",
                                     "|||_Прочие изделия||",
                                     "",
                                     "|||Конденсатор К10-17б||",
                                     "|||ТУ1||",
                                     "|3||К10-17б 0,1 мкФ|1|C1",
                                     "",
                                     "",
                                     "|||_Материалы||",
                                     "",
                                     "|4||Припой ПОС 61 ГОСТ 21931-76|0,05|кг"}));
  EXPECT_EQ(built.report.documented, 1);
  const int name = built.body.column(kCapName);
  EXPECT_EQ(built.body.rows.front().cells[static_cast<std::size_t>(name)].align, CellAlign::Center);
}

}  // namespace
}  // namespace korvet::documents
