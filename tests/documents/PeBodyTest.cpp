// SPDX-License-Identifier: Apache-2.0
// The parts list body, from a small schematic to the finished rows: groups,
// headings, joined entries, designator ranges, notes over lines.

#include <QSettings>

#include "tests/documents/DocFixture.h"

namespace korvet::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kCapTitle = "Конденсатор";
const std::string kCapType = "К10-17б";
const std::string kCapDoc = "ОЖО.460.107 ТУ";
const std::string kResTitle = "Резистор";
const std::string kResType = "С2-33Н";

TestComp Cap(const std::string& ref, const std::string& value = "0.1uF 50V 10%",
             const std::string& note = {}) {
  return Comp(ref, kCapTitle, kCapType, value, kCapDoc, note);
}
TestComp Res(const std::string& ref, const std::string& value = "10K 5%") {
  return Comp(ref, kResTitle, kResType, value);
}

const std::string kCapName = "К10-17б 0,1 мкФ 50 В ± 10%";
const std::string kCapHeading = "|Конденсатор К10-17б ОЖО.460.107 ТУ||";
const std::string kCapsHeading = "|Конденсаторы К10-17б ОЖО.460.107 ТУ||";
const std::string kResName = "С2-33Н 10 кОм ± 5%";

class PartsList : public DocFixture {};

TEST_F(PartsList, EqualNeighboursJoinIntoOneEntry) {
  RunPe({Cap("C2"), Cap("C1")});
  EXPECT_EQ(PeBody(), (Lines{kCapHeading, "C1, C2|" + kCapName + "|2|"}));
}

TEST_F(PartsList, RunOfFiveBecomesOneRangeOnOneLine) {
  RunPe({Res("R3"), Res("R1"), Res("R5"), Res("R2"), Res("R4")});
  EXPECT_EQ(PeBody(), (Lines{"|Резистор С2-33Н||", "R1...R5|" + kResName + "|5|"}));
}

TEST_F(PartsList, GapInNumbersKeepsSingleDesignatorsTwoALine) {
  RunPe({Cap("C1"), Cap("C2"), Cap("C4")});
  EXPECT_EQ(PeBody(), (Lines{kCapHeading, "C1,C2,|" + kCapName + "|3|", "C4|||"}));
}

TEST_F(PartsList, OtherNameBetweenEqualNamesGivesThreeEntriesUnderPluralHeading) {
  RunPe({Res("R1"), Res("R2", "22K 5%"), Res("R3")});
  EXPECT_EQ(PeBody(), (Lines{"|Резисторы С2-33Н||", "R1|" + kResName + "|1|", "R2|С2-33Н 22 кОм ± 5%|1|",
                             "R3|" + kResName + "|1|"}));
}

// Two parts under one designator (a slip in the schematic) stay two entries, each with
// its own value, so the document shows the slip instead of losing a part.
TEST_F(PartsList, DuplicateDesignatorKeepsBothParts) {
  RunPe({Res("R1"), Res("R1", "22K 5%"), Res("R2")});
  EXPECT_EQ(PeBody(), (Lines{"|Резисторы С2-33Н||", "R1|" + kResName + "|1|", "R1|С2-33Н 22 кОм ± 5%|1|",
                             "R2|" + kResName + "|1|"}));
}

TEST_F(PartsList, DesignatorLettersSeparateGroups) {
  RunPe({Res("R1"), Cap("C1")});
  EXPECT_EQ(PeBody(), (Lines{kCapHeading, "C1|" + kCapName + "|1|", "", "|Резистор С2-33Н||",
                             "R1|" + kResName + "|1|"}));
}

TEST_F(PartsList, TitlesSeparateOnlyComponentsWithoutValue) {
  RunPe({Comp("X1", "Вилка", "DB9", ""), Comp("X2", "Розетка", "DB9", "")});
  EXPECT_EQ(PeBody(), (Lines{"|Вилка||", "X1|DB9|1|", "", "|Розетка||", "X2|DB9|1|"}));
}

TEST_F(PartsList, TitlesDoNotSeparateComponentsWithValue) {
  // One block of two names: no common heading, each line names its part in full.
  RunPe({Comp("X1", "Вилка", "DB9", "9"), Comp("X2", "Розетка", "DB9", "15")});
  EXPECT_EQ(PeBody(), (Lines{"X1|Вилка DB9 9|1|", "X2|Розетка DB9 15|1|"}));
}

// Types or documents interleaved in designator order: a heading per kind would
// stack above lines it does not name, so the block is headed by the plain name
// and every line carries its type and document.
TEST_F(PartsList, BlockOfSeveralKindsHasThePlainNameAsHeading) {
  const std::string k50 = "ОЖО.464.214 ТУ";
  const std::string k73 = "ОЖО.461.104 ТУ";
  const struct {
    std::vector<TestComp> comps;
    Lines body;
  } cases[] = {
      {{Comp("C1", kCapTitle, "К50-35", "100uF 16V", k50), Comp("C2", kCapTitle, "К73-17", "0.1uF 63V", k73),
        Comp("C3", kCapTitle, "К50-35", "100uF 16V", k50)},
       {"|Конденсаторы||", "C1|К50-35 100 мкФ 16 В " + k50 + "|1|", "C2|К73-17 0,1 мкФ 63 В " + k73 + "|1|",
        "C3|К50-35 100 мкФ 16 В " + k50 + "|1|"}},
      // One type under two documents.
      {{Cap("C1"), Comp("C2", kCapTitle, kCapType, "1uF 16V 10%", "ОЖО.460.107 ТУ_2")},
       {"|Конденсаторы||", "C1|" + kCapName + " " + kCapDoc + "|1|",
        "C2|К10-17б 1 мкФ 16 В ± 10% ОЖО.460.107 ТУ 2|1|"}},
      // Equal lines of the block still join into one entry.
      {{Comp("C1", kCapTitle, "К50-35", "100uF 16V", k50), Comp("C2", kCapTitle, "К50-35", "100uF 16V", k50),
        Comp("C3", kCapTitle, "К73-17", "0.1uF 63V", k73)},
       {"|Конденсаторы||", "C1, C2|К50-35 100 мкФ 16 В " + k50 + "|2|",
        "C3|К73-17 0,1 мкФ 63 В " + k73 + "|1|"}},
      // A block of one kind keeps its common heading.
      {{Comp("C1", kCapTitle, "К50-35", "100uF 16V", k50), Comp("C2", kCapTitle, "К50-35", "220uF 16V", k50)},
       {"|Конденсаторы К50-35 " + k50 + "||", "C1|К50-35 100 мкФ 16 В|1|", "C2|К50-35 220 мкФ 16 В|1|"}},
  };
  for (const auto& c : cases) {
    sheet_ = excel::Worksheet();
    RunPe(c.comps);
    EXPECT_EQ(PeBody(), c.body) << c.comps.front().ref;
  }
}

TEST_F(PartsList, DocumentOfComponentsWithoutValueGoesIntoTheirLines) {
  RunPe({Comp("X1", "Вилка", "DB9", "", "АБВГ.1"), Comp("X2", "Вилка", "DB9", "", "АБВГ.2")});
  EXPECT_EQ(PeBody(), (Lines{"|Вилки||", "X1|DB9 АБВГ.1|1|", "X2|DB9 АБВГ.2|1|"}));
}

TEST_F(PartsList, UnderscoreInDocumentStartsAHeadingLine) {
  RunPe({Comp("C1", kCapTitle, kCapType, "0.1uF 50V 10%", "ОЖО.460.107_ТУ")});
  EXPECT_EQ(PeBody(), (Lines{"|Конденсатор К10-17б ОЖО.460.107||", "|ТУ||", "C1|" + kCapName + "|1|"}));
}

TEST_F(PartsList, NoteSplitsOverInsertedLines) {
  RunPe({Cap("C1", "0.1uF 50V 10%", "a_b_c")});
  EXPECT_EQ(PeBody(), (Lines{kCapHeading, "C1|" + kCapName + "|1|a", "|||b", "|||c"}));
}

TEST_F(PartsList, NoteLinesShareContinuationLinesHoldingDesignators) {
  // C1, C2, C4: the entry line and one continuation line; the note has three parts.
  RunPe({Cap("C1", "0.1uF 50V 10%", "a_b_c"), Cap("C2"), Cap("C4")});
  EXPECT_EQ(PeBody(), (Lines{kCapHeading, "C1,C2,|" + kCapName + "|3|a", "C4|||b", "|||c"}));
}

TEST_F(PartsList, PluralHeadingsForTwoEntries) {
  RunPe({Cap("C1"), Cap("C2", "1uF 16V 10%")});
  const Lines body = PeBody();
  ASSERT_EQ(body.size(), 3u) << testing::PrintToString(body);
  EXPECT_EQ(body[0], kCapsHeading);
}

TEST_F(PartsList, UndocumentedAndUndesignatedComponentsAreLeftOut) {
  // No Title, a Title in braces, a designator without a digit after a capital letter.
  RunPe({Comp("R1", "", kResType, "10K"), Comp("R2", "{Title}", kResType, "10K"),
         Comp("R", kResTitle, "T", "1"), Comp("r5", kResTitle, "T", "1")});
  EXPECT_TRUE(PeBody().empty());
  EXPECT_EQ(sheet_.cellText(1, 3), QStringLiteral("Наименование"));
  EXPECT_EQ(sheet_.usedColumns(), 5);  // the service columns are gone
}

TEST_F(PartsList, CaptionsAndColumnLayout) {
  RunPe({Cap("C1")});
  EXPECT_EQ(sheet_.range("A1:E1").text(), std::nullopt);
  const QStringList captions{"Зона", "Поз.\nобозна-\nчение", "Наименование", "Кол.", "Примечание"};
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(sheet_.cellText(1, c), captions[c - 1]);
  EXPECT_DOUBLE_EQ(sheet_.columns(3).columnWidth(), 56);
  EXPECT_EQ(sheet_.effectiveFormat(4, 3).hAlign, excel::HAlign::Left);
  EXPECT_EQ(sheet_.effectiveFormat(1, 3).hAlign, excel::HAlign::Center);
  EXPECT_EQ(sheet_.effectiveFormat(1, 1).orientation, 90);
  EXPECT_TRUE(sheet_.effectiveFormat(1, 2).wrap);
  EXPECT_EQ(sheet_.effectiveFormat(4, 3).font.name, "Arial Cyr");
  EXPECT_TRUE(sheet_.effectiveFormat(4, 3).font.italic);
  EXPECT_EQ(sheet_.freezePanes(), std::make_pair(2, 1));
}

// The workbook names Korvet GOST, installed with Korvet, only when the user asks.
TEST_F(PartsList, WorkbookLetteredInGostWhenTheSettingSaysSo) {
  QSettings().setValue(QStringLiteral("documents/workbookFont"), QStringLiteral("gost"));
  RunPe({Cap("C1")});
  QSettings().remove(QStringLiteral("documents/workbookFont"));
  EXPECT_EQ(sheet_.effectiveFormat(4, 3).font.name, "Korvet GOST");
  EXPECT_EQ(sheet_.effectiveFormat(1, 3).font.name, "Korvet GOST");
  EXPECT_TRUE(sheet_.effectiveFormat(4, 3).font.italic);
}

TEST_F(PartsList, UnreachableDesignIsReportedAndNothingWritten) {
  CloseInEditor();
  SheetFormat(sheet_);
  SchToPe(sheet_);
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts().front().startsWith("SchToPe: ")) << messages_.texts().front().toStdString();
  EXPECT_EQ(sheet_.cellText(1, 3), QString());
}

TEST_F(PartsList, RefusedSheetOperationEndsTheBodyWithoutThrowing) {
  OpenBoard({Cap("C1"), Cap("C2"), Res("R1")});
  SheetFormat(sheet_);
  sheet_.setFailingOperation("setValue");
  EXPECT_NO_THROW(SchToPe(sheet_));
  // The captions were refused, so no row went in.
  EXPECT_EQ(sheet_.cellText(3, 2), QString());
}

TEST_F(PartsList, RealExportListsOnlyDocumentedComponents) {
  const QString path = QStringLiteral(KORVET_SHARED_DATA "/pcad/main_board_master_MCU.sch");
  if (!QFile::exists(path)) GTEST_SKIP() << "no real export beside the project";
  ASSERT_TRUE(OpenInEditor(path));
  SheetFormat(sheet_);
  SchToPe(sheet_);
  EXPECT_TRUE(messages_.texts().isEmpty());
  // The export carries no Title attributes: nothing is documented yet.
  EXPECT_TRUE(PeBody().empty());
}

}  // namespace
}  // namespace korvet::test
