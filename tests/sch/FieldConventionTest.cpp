// SPDX-License-Identifier: Apache-2.0
// KiCad designs annotated in their owners' field conventions: each convention's name
// line, the choice of convention per design, edits written into the convention's own
// fields, parts adjusted at set-up or kept out of the documents, and broken fields.

#include <gtest/gtest.h>

#include <QSettings>

#include "KicadFixture.h"
#include "SchFixture.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/KicadFields.h"

namespace korvet {
namespace {

using test::KiField;
using test::KiFile;
using test::KiSymbol;

const std::string kRoot = "aaaaaaaa-0000-0000-0000-000000000001";

KiSymbol Part(const std::string& ref, std::vector<KiField> fields, bool inBom = true) {
  static int n = 0;
  ++n;
  return {"Device:R",
          "1a000000-0000-0000-0000-0000000" + std::to_string(10000 + n),
          1,
          inBom,
          std::move(fields),
          {{"/" + kRoot, ref}}};
}

class FieldConventions : public test::SchFixture {
 protected:
  void SetUp() override { kicad::SetFieldProfile(QString()); }
  void TearDown() override {
    kicad::ForceConvention(QString());
    kicad::SetFieldProfile(QString());
    test::SchFixture::TearDown();
  }
  QString OpenParts(const std::vector<KiSymbol>& parts, const std::string& dnpFirst = "no") {
    std::string text = KiFile(20230121, kRoot).text(parts, {});
    if (dnpFirst == "yes") text.replace(text.find("(dnp no)"), 8, "(dnp yes)");
    return Open(QByteArray::fromStdString(text), QStringLiteral("conv.kicad_sch"));
  }
  static const RefDesRow& Row(const std::vector<RefDesRow>& rows, const QString& ref) {
    for (const RefDesRow& r : rows) {
      if (r.refDes == ref) return r;
    }
    static const RefDesRow none;
    return none;
  }
  ScriptedMessenger messages_;
};

const QString kR = QStringLiteral("Резистор {Резисторы}");

// One design per case, read in the convention its fields call for.
TEST_F(FieldConventions, EachConventionComposesItsNameLine) {
  struct Case {
    const char* what;
    std::string ref;
    std::vector<KiField> fields;
    QString name;
  };
  const std::vector<Case> cases = {
      {"template, resistor value with multiplier",
       "R1",
       {{"Value", "2.2k"},
        {"Тип", "Резистор {Резисторы}"},
        {"Наименование", "МЛТ-0,125-${Значение}±5%-В"},
        {"Документ", "ОЖО.467.180 ТУ"}},
       QStringLiteral("Резистор МЛТ-0,125-2,2кОм±5%-В ОЖО.467.180 ТУ")},
      {"template, capacitor and its own field",
       "C1",
       {{"Value", "100n"},
        {"Тип", "Конденсатор {Конденсаторы}"},
        {"Наименование", "К10-17б-${ТКЕ}-${Значение}"},
        {"ТКЕ", "Н90"},
        {"Документ", "ОЖО.460.107 ТУ"}},
       QStringLiteral("Конденсатор К10-17б-Н90-100нФ ОЖО.460.107 ТУ")},
      {"template, KiCad's own ${REFERENCE} and ${VALUE}",
       "DA1",
       {{"Value", "LM358"}, {"Тип", "Микросхема {Микросхемы}"}, {"Наименование", "${VALUE} (${REFERENCE})"}},
       QStringLiteral("Микросхема LM358 (DA1)")},
      {"group and brand",
       "R1",
       {{"Value", "10k"},
        {"Группа", "Резистор"},
        {"Марка", "С2-33Н-0,25"},
        {"Класс точности", "±5%"},
        {"Тип", "А"},
        {"Стандарт", "ОЖО.467.093 ТУ"}},
       QStringLiteral("Резистор С2-33Н-0,25 10 кОм ±5%-А ОЖО.467.093 ТУ")},
      {"group and brand, Значение over Value",
       "R1",
       {{"Value", "R"}, {"Группа", "Резистор"}, {"Марка", "МЛТ-0,25"}, {"Значение", "1k"}},
       QStringLiteral("Резистор МЛТ-0,25 1 кОм")},
      {"group and brand, a brand that names the part",
       "DD1",
       {{"Value", "К1533ЛА3"},
        {"Группа", "Микросхема"},
        {"Марка", "К1533ЛА3"},
        {"Стандарт", "бК0.347.141 ТУ"}},
       QStringLiteral("Микросхема К1533ЛА3 бК0.347.141 ТУ")},
      {"full name in Наименование",
       "R1",
       {{"Value", "10k"}, {"Наименование", "Резистор 10 кОм 5% 0603"}},
       QStringLiteral("Резистор 10 кОм 5% 0603")},
      {"full name in a company library's NAME",
       "R1",
       {{"Value", "10k"}, {"NAME", "RC0603FR-0710KL Yageo"}, {"SUPPLIER", "x"}},
       QStringLiteral("RC0603FR-0710KL Yageo")},
      {"Korvet's own fields",
       "R1",
       {{"Value", "10K 5%"}, {"Title", "Резистор"}, {"Type", "С2-33Н"}, {"Docum", "ОЖО.467.093 ТУ"}},
       QStringLiteral("Резистор С2-33Н 10 кОм ± 5% ОЖО.467.093 ТУ")},
  };
  for (const Case& c : cases) {
    OpenParts({Part(c.ref, c.fields)});
    const std::vector<RefDesRow> rows = RefDesList(SchematicName());
    ASSERT_EQ(rows.size(), 1u) << c.what;
    EXPECT_EQ(rows[0].name, c.name) << c.what;
    EXPECT_TRUE(messages_.shown().empty()) << c.what << ": " << messages_.shown().front().text.toStdString();
  }
}

TEST_F(FieldConventions, TheMajorityChoosesAndTheOthersAreLeftOutAndNamed) {
  OpenParts({Part("R1", {{"Value", "1k"}, {"Тип", kR.toStdString()}, {"Наименование", "МЛТ"}}),
             Part("R2", {{"Value", "1k"}, {"Тип", kR.toStdString()}, {"Наименование", "МЛТ"}}),
             Part("R3", {{"Value", "1k"}, {"Группа", "Резистор"}, {"Марка", "С2-33"}}),
             Part("R4", {{"Value", "1k"}})});
  EXPECT_TRUE(EditorFieldsReport().contains(QStringLiteral("шаблон"))) << EditorFieldsReport().toStdString();
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral("выбрано «шаблон»")));
  EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral(": R3.")));
  const std::vector<RefDesRow> rows = RefDesList(SchematicName());
  EXPECT_FALSE(Row(rows, QStringLiteral("R3")).leftOut.isEmpty());
  EXPECT_TRUE(Row(rows, QStringLiteral("R4")).leftOut.isEmpty());  // no fields at all: just not named
  // Forced by the setting, then by the command line over the setting.
  kicad::SetFieldProfile(QStringLiteral("russian"));
  ASSERT_TRUE(OpenInEditor(path_));
  EXPECT_EQ(RefDesList(SchematicName())[2].name, QStringLiteral("Резистор С2-33 1 кОм"));
  kicad::ForceConvention(QStringLiteral("korvet"));
  ASSERT_TRUE(OpenInEditor(path_));
  EXPECT_TRUE(EditorFieldsReport().contains(QStringLiteral("«korvet»")))
      << EditorFieldsReport().toStdString();
}

// An edit lands in the convention's own field, and nothing else in the file changes.
TEST_F(FieldConventions, EditsWriteTheConventionsOwnFields) {
  struct Case {
    const char* what;
    std::vector<KiField> fields;
    QString attribute;
    QString value;
    std::string field;  // the field written
  };
  const std::vector<Case> cases = {
      {"template note",
       {{"Тип", kR.toStdString()}, {"Наименование", "МЛТ-${Значение}"}, {"Примечание", "a"}},
       QStringLiteral("Note"),
       QStringLiteral("Подбирают"),
       "Примечание"},
      {"template note added where missing",
       {{"Тип", kR.toStdString()}, {"Наименование", "МЛТ"}},
       QStringLiteral("Note"),
       QStringLiteral("Подбирают"),
       "Примечание"},
      {"template name replaced",
       {{"Тип", kR.toStdString()}, {"Наименование", "МЛТ-${Значение}"}},
       QStringLiteral("Addit"),
       QStringLiteral("С2-33"),
       "Наименование"},
      {"template document",
       {{"Тип", kR.toStdString()}, {"Наименование", "МЛТ"}, {"Документ", "x"}},
       QStringLiteral("Docum"),
       QStringLiteral("ОЖО.467.180 ТУ"),
       "Документ"},
      {"group and brand document",
       {{"Группа", "Резистор"}, {"Марка", "С2-33"}},
       QStringLiteral("Docum"),
       QStringLiteral("ОЖО.467.093 ТУ"),
       "Стандарт"},
      {"group and brand group",
       {{"Группа", "Резистор"}, {"Марка", "С2-33"}},
       QStringLiteral("Title"),
       QStringLiteral("Резистор переменный"),
       "Группа"},
      {"full name",
       {{"Наименование", "Резистор 1 кОм"}},
       QStringLiteral("Title"),
       QStringLiteral("Резистор 2 кОм"),
       "Наименование"},
      {"full name note",
       {{"NAME", "Резистор 1 кОм"}},
       QStringLiteral("Note"),
       QStringLiteral("н"),
       "Примечание"},
  };
  for (const Case& c : cases) {
    std::vector<KiField> fields = c.fields;
    fields.insert(fields.begin(), {"Value", "1k"});
    const QByteArray before = test::ReadAll(OpenParts({Part("R1", fields)}));
    ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), c.attribute, c.value)) << c.what;
    ASSERT_EQ(SaveSchematic(), DBX_OK) << c.what;
    const QByteArray after = test::ReadAll(path_);
    // Only the one field's line differs (or was added).
    QList<QByteArray> a = before.split('\n');
    QList<QByteArray> b = after.split('\n');
    QList<QByteArray> changed;
    for (const QByteArray& line : b) {
      if (!a.removeOne(line)) changed << line;
    }
    ASSERT_FALSE(changed.isEmpty()) << c.what;
    EXPECT_TRUE(changed[0].contains("(property \"" + QByteArray::fromStdString(c.field) + "\" \"" +
                                    c.value.toUtf8() + "\""))
        << c.what << ": " << changed[0].constData();
    for (const QByteArray& line : changed) {
      EXPECT_FALSE(line.contains("\"Title\"") && c.field != "Title") << c.what;
      EXPECT_FALSE(line.contains("\"Note\"")) << c.what;
    }
    EXPECT_LE(a.size(), 1) << c.what;  // at most the replaced line of the field itself
  }
}

TEST_F(FieldConventions, ATemplateStaysATemplateUnlessReplaced) {
  const QByteArray before = test::ReadAll(OpenParts(
      {Part("R1", {{"Value", "2.2k"}, {"Тип", kR.toStdString()}, {"Наименование", "МЛТ-${Значение}"}})}));
  ASSERT_TRUE(BeginConversation(QString()));
  const ComponentAttribs a = AttribsFromSch(QStringLiteral("R1"));
  EndConversation();
  EXPECT_EQ(a.Title, QStringLiteral("Резистор"));
  EXPECT_EQ(a.Addit, QStringLiteral("МЛТ-2,2кОм"));
  // The name and kind written back as read: the file stays as it was.
  EXPECT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Addit"), a.Addit));
  EXPECT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Title"), a.Title));
  EXPECT_FALSE(EditorModified());
  // A new value flows into the template.
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("4.7k")));
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Addit, QStringLiteral("МЛТ-4,7кОм"));
  EndConversation();
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  QByteArray want = before;
  want.replace("\"2.2k\"", "\"4.7k\"");
  EXPECT_EQ(test::ReadAll(path_), want);
}

TEST_F(FieldConventions, AdjustedPartsAreStarredAndLeftOutOnesStayEditable) {
  OpenParts({Part("R1", {{"Value", "1k"}, {"Title", "Резистор"}}),
             Part("R2", {{"Value", "1k"}, {"Title", "Резистор"}, {"Подбирают при регулировании", "да"}}),
             Part("R3", {{"Value", "1k"}, {"Title", "Резистор"}}, false),
             Part("R4", {{"Value", "1k"}, {"Title", "Резистор"}, {"Исключить", "+"}})},
            "yes");
  const std::vector<RefDesRow> rows = RefDesList(SchematicName());
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[1].refDes, QStringLiteral("R2*"));
  EXPECT_TRUE(rows[0].leftOut.contains(QStringLiteral("dnp"))) << rows[0].leftOut.toStdString();
  EXPECT_TRUE(rows[1].leftOut.isEmpty());
  EXPECT_TRUE(rows[2].leftOut.contains(QStringLiteral("in_bom no")));
  EXPECT_TRUE(rows[3].leftOut.contains(QStringLiteral("Исключить")));
  // Edited by their plain designators, the starred one too.
  for (const char* ref : {"R1", "R2", "R2*", "R3", "R4"})
    EXPECT_TRUE(Attr2sch(QString::fromLatin1(ref), QStringLiteral("Note"), QString::fromLatin1(ref))) << ref;
}

TEST_F(FieldConventions, BrokenFieldsAreNamedAndNothingIsWritten) {
  const QByteArray before = test::ReadAll(OpenParts(
      {Part("R1", {{"Value", "1k"}, {"Тип", kR.toStdString()}, {"Наименование", "МЛТ-${Значение"}}),
       Part("R2", {{"Value", "1k"},
                   {"Тип", kR.toStdString()},
                   {"Наименование", "${A}"},
                   {"A", "x${B}"},
                   {"B", "${A}"}}),
       Part("R3", {{"Value", "1k"}, {"Тип", "Резистор {Резисторы"}, {"Наименование", "МЛТ"}}),
       Part("R4", {{"Value", "1k"}, {"Тип", kR.toStdString()}, {"Наименование", "${NOPE} ${NOPE}"}})}));
  ASSERT_EQ(messages_.shown().size(), 1u);
  const QString text = messages_.shown()[0].text;
  for (const char* want : {"R1: поле «Наименование»", "«${Значение»", "R2: поле «Наименование»", "A → B → A",
                           "R3: поле «Тип»", "${NOPE}"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want << " in " << text.toStdString();
  EXPECT_EQ(text.count(QStringLiteral("${NOPE}")), 1);
  EXPECT_EQ(RefDesList(SchematicName()).size(), 4u);
  EXPECT_FALSE(EditorModified());
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_EQ(test::ReadAll(path_), before);
}

TEST_F(FieldConventions, ProjectVariablesAndASavedProfile) {
  test::WriteAll(dir_.filePath(QStringLiteral("conv.kicad_pro")),
                 R"({"text_variables": {"SERIES": "МЛТ-0,125"}})");
  OpenParts(
      {Part("R1", {{"Value", "1k"}, {"Тип", kR.toStdString()}, {"Наименование", "${SERIES}-${Значение}"}})});
  EXPECT_EQ(RefDesList(SchematicName())[0].name, QStringLiteral("Резистор МЛТ-0,125-1кОм"));
  kicad::SaveProfile(QStringLiteral("Завод"), {{QStringLiteral("group"), QStringLiteral("KIND")},
                                               {QStringLiteral("brand"), QStringLiteral("PN")},
                                               {QStringLiteral("note"), QStringLiteral("INFO")}});
  kicad::ForceConvention(QStringLiteral("Завод"));
  OpenParts({Part("R1", {{"Value", "1k"}, {"KIND", "Резистор"}, {"PN", "RC0603"}})});
  EXPECT_EQ(RefDesList(SchematicName())[0].name, QStringLiteral("Резистор RC0603"));
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Note"), QStringLiteral("н")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_TRUE(test::ReadAll(path_).contains("(property \"INFO\" \"н\""));
  QSettings().remove(kicad::kProfilesGroup);
}

}  // namespace
}  // namespace korvet
