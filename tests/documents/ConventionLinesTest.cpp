// SPDX-License-Identifier: Apache-2.0
// Name lines composed elsewhere (a KiCad design's own field convention) in both
// documents: a whole line in Title alone stands under no heading; a kind in Title with
// the rest of the line in Addit heads its group, in the plural the design spells out;
// a component the design keeps out is named with its reason.

#include "naming/DesignPlurals.h"
#include "tests/documents/DocFixture.h"
#include "tests/sch/KicadFixture.h"

namespace korvet::test {
namespace {

using Lines = std::vector<std::string>;

TestComp Line(const std::string& ref, const std::string& title, const std::string& addit = {},
              const std::string& docum = {}, std::vector<std::pair<std::string, std::string>> more = {}) {
  TestComp c{ref, "PART", "", {{"Title", title}, {"Type", ""}, {"Addit", addit}, {"Docum", docum}}};
  for (auto& a : more) c.attrs.push_back(std::move(a));
  return c;
}

class ConventionLines : public DocFixture {
 protected:
  void TearDown() override {
    SetDesignPlurals({});
    DocFixture::TearDown();
  }
};

TEST_F(ConventionLines, AWholeLineInTitleStandsUnderNoHeading) {
  const std::vector<TestComp> comps = {Line("R1", "Резистор 10 кОм 5% 0603"),
                                       Line("R2", "Резистор 10 кОм 5% 0603"),
                                       Line("R3", "Резистор 1 кОм 1% 0603")};
  RunPe(comps);
  EXPECT_EQ(PeBody(), (Lines{"R1, R2|Резистор 10 кОм 5% 0603|2|", "R3|Резистор 1 кОм 1% 0603|1|"}));
  RunSp(comps);
  EXPECT_EQ(SpBody(), (Lines{"|Прочие изделия|", "", "R1, R2|Резистор 10 кОм 5% 0603|2",
                             "R3|Резистор 1 кОм 1% 0603|1"}));
}

TEST_F(ConventionLines, TheDesignsOwnPluralHeadsAGroupOfSeveral) {
  OpenBoard({Line("ZQ1", "Кварцевый резонатор", "РК169МА-6АП-16000К", "ОДО.338.027 ТУ"),
             Line("ZQ2", "Кварцевый резонатор", "РК169МА-6АП-8000К", "ОДО.338.027 ТУ")});
  // The ending table knows no «резонатор».
  SetDesignPlurals({{QStringLiteral("Кварцевый резонатор"), QStringLiteral("Кварцевые резонаторы")}});
  SheetFormat(sheet_);
  SchToPe(sheet_);
  EXPECT_EQ(PeBody(), (Lines{"|Кварцевые резонаторы||", "ZQ1|РК169МА-6АП-16000К ОДО.338.027 ТУ|1|",
                             "ZQ2|РК169МА-6АП-8000К ОДО.338.027 ТУ|1|"}));
}

TEST_F(ConventionLines, AGroupOfOneCarriesTheDesignsSingularInItsLine) {
  const std::vector<TestComp> comps = {Line("C1", "Конденсатор", "К10-17б-0,1мкФ", "ОЖО.460.107 ТУ"),
                                       Line("R1", "Резистор", "МЛТ-0,125-10кОм±5%", "ОЖО.467.180 ТУ"),
                                       Line("R2", "Резистор", "МЛТ-0,125-1кОм±5%", "ОЖО.467.180 ТУ"),
                                       Line("VD1", "Диод", "КД522Б", "дР3.362.029 ТУ"),
                                       Line("VD2", "Диод", "КД522Б", "дР3.362.029 ТУ")};
  const auto plurals = [] {
    SetDesignPlurals({{QStringLiteral("Конденсатор"), QStringLiteral("Конденсаторы")},
                      {QStringLiteral("Резистор"), QStringLiteral("Резисторы")},
                      {QStringLiteral("Диод"), QStringLiteral("Диоды")}});
  };
  OpenBoard(comps);
  plurals();
  SheetFormat(sheet_);
  SchToPe(sheet_);
  // Two equal diodes join into one entry: still a group of one.
  EXPECT_EQ(PeBody(),
            (Lines{"C1|Конденсатор К10-17б-0,1мкФ ОЖО.460.107 ТУ|1|", "", "|Резисторы||",
                   "R1|МЛТ-0,125-10кОм±5% ОЖО.467.180 ТУ|1|", "R2|МЛТ-0,125-1кОм±5% ОЖО.467.180 ТУ|1|", "",
                   "VD1, VD2|Диод КД522Б дР3.362.029 ТУ|2|"}));
  OpenBoard(comps);
  plurals();
  SheetFormat(sheet_);
  SchToSp(sheet_);
  // The specification names the document in a heading line of its own; a group of one
  // takes it into its line as well.
  EXPECT_EQ(SpBody(), (Lines{"|Прочие изделия|", "", "C1|Конденсатор К10-17б-0,1мкФ ОЖО.460.107 ТУ|1", "",
                             "|Резисторы|", "|ОЖО.467.180 ТУ|", "R1|МЛТ-0,125-10кОм±5%|1",
                             "R2|МЛТ-0,125-1кОм±5%|1", "", "VD1, VD2|Диод КД522Б дР3.362.029 ТУ|2"}));
}

// The same from a KiCad design opened as any design is: its own plurals reach the list.
TEST_F(ConventionLines, AKicadTemplateDesignHeadsByItsOwnPlurals) {
  const std::string root = "aaaaaaaa-0000-0000-0000-000000000001";
  int n = 0;
  const auto part = [&](const std::string& ref, const std::string& kind, const std::string& name) {
    const std::string uuid = "1a000000-0000-0000-0000-00000000000" + std::to_string(++n);
    return KiSymbol{
        "Device:R",         uuid, 1, true, {{"Value", "1k"}, {"Тип", kind}, {"Наименование", name}},
        {{"/" + root, ref}}};
  };
  const std::string text = KiFile(20250114, root)
                               .text({part("C1", "Конденсатор {Конденсаторы}", "К10-17б"),
                                      part("ZQ1", "Кварцевый резонатор {Кварцевые резонаторы}", "РК169"),
                                      part("ZQ2", "Кварцевый резонатор {Кварцевые резонаторы}", "РК170")},
                                     {});
  Open(QByteArray::fromStdString(text), QStringLiteral("board.kicad_sch"));
  SheetFormat(sheet_);
  SchToPe(sheet_);
  EXPECT_EQ(PeBody(), (Lines{"C1|Конденсатор К10-17б|1|", "", "|Кварцевые резонаторы||", "ZQ1|РК169|1|",
                             "ZQ2|РК170|1|"}));
}

TEST_F(ConventionLines, APartTheDesignKeepsOutIsNamedWithItsReason) {
  OpenBoard({Line("R1", "Резистор", "МЛТ"),
             Line("R2", "Резистор", "МЛТ", {}, {{"#LeftOut", "не устанавливается (dnp)"}})});
  SheetFormat(sheet_);
  const BodyReport report = SchToPe(sheet_);
  EXPECT_EQ(report.documented, 1);
  EXPECT_EQ(PeBody(), (Lines{"|Резистор||", "R1|МЛТ|1|"}));
  const QString warning = LeftOutWarning(QStringLiteral("Перечень элементов"), report);
  EXPECT_TRUE(warning.contains(QStringLiteral("R2 (не устанавливается (dnp))"))) << warning.toStdString();
}

}  // namespace
}  // namespace korvet::test
