// SPDX-License-Identifier: Apache-2.0
// The lines of the ВП built from components: grouping by kind, one line per
// distinct name with its count, the order code, components left out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QSettings>
#include "documents/VpModel.h"

#include "sch/Editor.h"
#include "sch/kicad/KicadFields.h"
#include "tests/sch/KicadFixture.h"
#include "tests/sch/SchFixture.h"

namespace korvet::test {
namespace {

using documents::VpComponent;
using documents::VpLine;

VpComponent Part(const char* ref, const char* title, const char* type, const char* value,
                 const char* docum = "", const char* note = "", const char* stype = "") {
  VpComponent c;
  c.refDes = QString::fromUtf8(ref);
  c.attribs.Title = QString::fromUtf8(title);
  c.attribs.Type = QString::fromUtf8(type);
  c.attribs.SType = QString::fromUtf8(stype);
  c.attribs.Value = QString::fromUtf8(value);
  c.attribs.Docum = QString::fromUtf8(docum);
  c.attribs.Note = QString::fromUtf8(note);
  return c;
}

// Each line as "number|name|code|document|supplier|where|per|total|note"; a blank line as "".
std::vector<std::string> Dump(const documents::VpDocument& document) {
  std::vector<std::string> out;
  for (const VpLine& l : document.lines) {
    if (l.kind == VpLine::Kind::Blank) {
      out.emplace_back();
      continue;
    }
    QString text = QString::number(l.number) + u'|' + l.name;
    if (l.kind == VpLine::Kind::Item) {
      text += u'|' + l.productCode + u'|' + l.supplyDocument + u'|' + l.supplier + u'|' + l.whereUsed + u'|' +
              QString::number(l.perProduct) + u'|' + QString::number(l.total) + u'|' + l.note;
    }
    out.push_back(text.toStdString());
  }
  return out;
}

struct Case {
  const char* what;
  std::vector<VpComponent> parts;
  std::vector<std::string> lines;
};

class VpLines : public ::testing::TestWithParam<Case> {};

TEST_P(VpLines, AsTheDocumentShowsThem) {
  const Case& c = GetParam();
  EXPECT_EQ(Dump(documents::BuildVp(c.parts, QStringLiteral("АБВГ.1"))), c.lines) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VpLines,
    ::testing::Values(
        Case{"one name of one kind: its count, the kind in the line itself",
             {Part("R2", "Резистор", "С2-33Н", "10 кОм", "ОЖО.467.093 ТУ"),
              Part("R1", "Резистор", "С2-33Н", "10 кОм", "ОЖО.467.093 ТУ")},
             {"1|Резистор С2-33Н 10 кОм||ОЖО.467.093 ТУ||АБВГ.1|2|2|"}},
        Case{"kinds in designator order, a plural heading over several names, a blank line between",
             {Part("R1", "Резистор", "С2-33Н", "10 кОм", "ОЖО.467.093 ТУ"),
              Part("C2", "Конденсатор", "К10-17б", "1 мкФ", "ОЖО.460.107 ТУ"),
              Part("C1", "Конденсатор", "К10-17б", "0,1 мкФ", "ОЖО.460.107 ТУ"),
              Part("C3", "Конденсатор", "К10-17б", "1 мкФ", "ОЖО.460.107 ТУ")},
             {"1|Конденсаторы", "2|К10-17б 0,1 мкФ||ОЖО.460.107 ТУ||АБВГ.1|1|1|",
              "3|К10-17б 1 мкФ||ОЖО.460.107 ТУ||АБВГ.1|2|2|", "",
              "4|Резистор С2-33Н 10 кОм||ОЖО.467.093 ТУ||АБВГ.1|1|1|"}},
        Case{"the same name under another supply document is another line",
             {Part("DA1", "Микросхема", "К140УД20А", "", "бК0.348.441 ТУ"),
              Part("DA2", "Микросхема", "К140УД20А", "", "бК0.348.441-01 ТУ")},
             {"1|Микросхемы", "2|К140УД20А||бК0.348.441 ТУ||АБВГ.1|1|1|",
              "3|К140УД20А||бК0.348.441-01 ТУ||АБВГ.1|1|1|"}},
        Case{"the maker's order code for a catalogue chip part",
             {Part("R1", "Резистор", "0805", "10K 5%", "ф. YAGEO, Тайвань", "", "0,125")},
             {"1|Резистор 0805 0,125 10 кОм ± 5%|RC0805J R-07 10K|ф. YAGEO, Тайвань||АБВГ.1|1|1|"}},
        Case{"values in Latin shorthand read in Russian units, as in the parts list; one value one line",
             {Part("C1", "Конденсатор", "К10-17б", "4,7uF 16V", "ОЖО.460.107 ТУ"),
              Part("C2", "Конденсатор", "К10-17б", "4.7uF 16V", "ОЖО.460.107 ТУ"),
              Part("C3", "Конденсатор", "К50-35", "470uF 25V", "ОЖО.464.214 ТУ")},
             {"1|Конденсаторы", "2|К10-17б 4,7 мкФ 16 В||ОЖО.460.107 ТУ||АБВГ.1|2|2|",
              "3|К50-35 470 мкФ 25 В||ОЖО.464.214 ТУ||АБВГ.1|1|1|"}},
        Case{"notes of one name gathered once each, an underscore breaking the line",
             {Part("R1", "Резистор", "С2-33Н", "10 кОм", "", "Подбирают_при настройке"),
              Part("R2", "Резистор", "С2-33Н", "10 кОм", "", "Подбирают_при настройке")},
             {"1|Резистор С2-33Н 10 кОм||||АБВГ.1|2|2|Подбирают\nпри настройке"}},
        Case{"an unnamed component stays out",
             {Part("R1", "Резистор", "С2-33Н", "10 кОм"), Part("R2", "", "С2-33Н", "10 кОм")},
             {"1|Резистор С2-33Н 10 кОм||||АБВГ.1|1|1|"}}));

TEST(VpReport, ExcludedAndUnnamedComponentsAreNamedInTheWarning) {
  VpComponent excluded = Part("C1", "Конденсатор", "К10-17б", "1 мкФ");
  excluded.attribs.leftOut = QStringLiteral("не монтируется");
  VpComponent ground = Part("GND1", "", "", "");
  ground.listed = false;
  const documents::VpDocument document = documents::BuildVp(
      {excluded, Part("R1", "Резистор", "С2-33Н", "10 кОм"), Part("R2", "", "", ""), ground}, QString());
  EXPECT_EQ(document.documented, 1);
  EXPECT_EQ(document.leftOut, QStringList{QStringLiteral("R2")});
  EXPECT_EQ(documents::VpLeftOutWarning(document),
            QStringLiteral("Компоненты без наименования (атрибут Title не заполнен) не вошли в документ "
                           "«Ведомость покупных изделий»: 1 шт.\nR2.\n"
                           "Компоненты, исключённые из документов в самой схеме, не вошли в документ "
                           "«Ведомость покупных изделий»: 1 шт.\nC1 (не монтируется)."));
  EXPECT_EQ(documents::VpLeftOutWarning(documents::BuildVp({}, QString())),
            QStringLiteral("Документ «Ведомость покупных изделий» пуст: в нём нет ни одного компонента.\n"
                           "В схеме нет компонентов для этого документа."));
}

TEST(VpReport, SupplierOfTheComponentsGoesIntoItsColumn) {
  VpComponent a = Part("R1", "Резистор", "С2-33Н", "10 кОм");
  VpComponent b = Part("R2", "Резистор", "С2-33Н", "10 кОм");
  a.supplier = QStringLiteral("ООО «Элком»");
  b.supplier = QStringLiteral("ООО «Элком»");
  const documents::VpDocument document = documents::BuildVp({a, b}, QString());
  ASSERT_EQ(document.lines.size(), 1u);
  EXPECT_EQ(document.lines[0].supplier, QStringLiteral("ООО «Элком»"));
}

// The supplier a design names for a part: a P-CAD attribute or a KiCad field called
// «Поставщик» or «Supplier» in any letter case; parts without one leave the column empty.
class VpSupplier : public SchFixture {};

TEST_F(VpSupplier, ReadFromPcadAttributes) {
  OpenBoard({{"R1", "С2-33Н", "10 кОм", {{"Title", "Резистор"}, {"Поставщик", "ООО «Элком»"}}},
             {"R2", "С2-33Н", "10 кОм", {{"Title", "Резистор"}, {"SUPPLIER", "ООО «Элком»"}}},
             {"C1", "К10-17б", "1 мкФ", {{"Title", "Конденсатор"}, {"supplier", "АО «Чип»"}}},
             {"C2", "К10-17б", "2 мкФ", {{"Title", "Конденсатор"}}}});
  const documents::VpDocument vp = documents::ReadVp({});
  ASSERT_TRUE(vp.read);
  QStringList suppliers;
  for (const VpLine& l : vp.lines)
    if (l.kind == VpLine::Kind::Item) suppliers << l.name + u'=' + l.supplier;
  EXPECT_EQ(suppliers,
            (QStringList{"К10-17б 1 мкФ=АО «Чип»", "К10-17б 2 мкФ=", "Резистор С2-33Н 10 кОм=ООО «Элком»"}));
}

TEST_F(VpSupplier, ReadFromKicadFields) {
  const std::string root = "aaaaaaaa-0000-0000-0000-000000000001";
  const auto part = [&](const std::string& ref, const std::string& uuid, std::vector<KiField> extra) {
    std::vector<KiField> fields{{"Value", "10 кОм"}, {"Title", "Резистор"}, {"Type", "С2-33Н"}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    return KiSymbol{"Device:R", uuid, 1, true, fields, {{"/" + root, ref}}};
  };
  const QString path = dir_.filePath(QStringLiteral("s.kicad_sch"));
  WriteAll(path,
           QByteArray::fromStdString(
               KiFile(20230121, root)
                   .text({part("R1", "1a000000-0000-0000-0000-000000000001", {{"Supplier", "Mouser", true}}),
                          part("R2", "1a000000-0000-0000-0000-000000000002", {{"Поставщик", "Mouser"}}),
                          part("R3", "1a000000-0000-0000-0000-000000000003", {})},
                         {})));
  ASSERT_TRUE(OpenInEditor(path));
  const documents::VpDocument vp = documents::ReadVp({});
  ASSERT_TRUE(vp.read);
  ASSERT_EQ(vp.lines.size(), 1u);
  EXPECT_EQ(vp.lines[0].supplier, QStringLiteral("Mouser"));
  EXPECT_EQ(vp.lines[0].total, 3);
  // The walk hands the field out, but nothing may write through it.
  EXPECT_FALSE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Supplier"), QStringLiteral("x")));
  CloseInEditor();

  // A user's mapping that names another field the supplier is heeded first.
  kicad::SaveProfile(QStringLiteral("Склад"), {{QStringLiteral("group"), QStringLiteral("Title")},
                                               {QStringLiteral("value"), QStringLiteral("Value")},
                                               {QStringLiteral("supplier"), QStringLiteral("Vendor")}});
  kicad::ForceConvention(QStringLiteral("Склад"));
  WriteAll(path,
           QByteArray::fromStdString(KiFile(20230121, root)
                                         .text({part("R1", "1a000000-0000-0000-0000-000000000001",
                                                     {{"Vendor", "ООО «Склад»"}, {"Supplier", "Mouser"}})},
                                               {})));
  ASSERT_TRUE(OpenInEditor(path));
  const documents::VpDocument mapped = documents::ReadVp({});
  kicad::ForceConvention({});
  QSettings().remove(kicad::kProfilesGroup);
  ASSERT_EQ(mapped.lines.size(), 1u);
  EXPECT_EQ(mapped.lines[0].supplier, QStringLiteral("ООО «Склад»"));
}

TEST(VpDesignation, TheAssemblysDesignationWithoutTheDocumentCode) {
  const struct {
    const char* inde;
    const char* oboz;
    const char* assembly;
    const char* vp;
  } cases[] = {
      {"", "АБВГ.468157.001 ПЭ3", "АБВГ.468157.001", "АБВГ.468157.001 ВП"},
      {"", "АБВГ.468157.001 Э3", "АБВГ.468157.001", "АБВГ.468157.001 ВП"},
      {"", "АБВГ.468157.001", "АБВГ.468157.001", "АБВГ.468157.001 ВП"},
      {"АБВГ.468157.002", "АБВГ.468157.001 ПЭ3", "АБВГ.468157.002", "АБВГ.468157.002 ВП"},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    TitleBlock record;
    record.INDE = QString::fromUtf8(c.inde);
    record.OBOZ = QString::fromUtf8(c.oboz);
    EXPECT_EQ(documents::AssemblyDesignation(record), QString::fromUtf8(c.assembly)) << c.oboz;
    EXPECT_EQ(documents::VpDesignation(record), QString::fromUtf8(c.vp)) << c.oboz;
  }
}

}  // namespace
}  // namespace korvet::test
