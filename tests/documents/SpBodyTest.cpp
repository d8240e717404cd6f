// SPDX-License-Identifier: Apache-2.0
// The "Прочие изделия" section of the specification from a small schematic.

#include "tests/documents/DocFixture.h"

namespace korvet::test {
namespace {

using Lines = std::vector<std::string>;

const std::string kSection = "|Прочие изделия|";
const std::string kCapDoc = "ОЖО.460.107 ТУ";

TestComp Cap(const std::string& ref, const std::string& value = "0.1uF 50V 10%") {
  return Comp(ref, "Конденсатор", "К10-17б", value, kCapDoc);
}

class SpecSection : public DocFixture {};

TEST_F(SpecSection, EqualCapacitorsMakeOneEntryUnderSingularHeadings) {
  RunSp({Cap("C2"), Cap("C1")});
  EXPECT_EQ(SpBody(), (Lines{kSection, "", "|Конденсатор К10-17б|", "|" + kCapDoc + "|",
                             "C1, C2|К10-17б 0,1 мкФ 50 В ± 10%|2"}));
}

TEST_F(SpecSection, TwoValuesOfOneTypeAndDocumentShareAPluralHeading) {
  RunSp({Cap("C1", "1uF 16V 10%"), Cap("C2")});
  EXPECT_EQ(SpBody(), (Lines{kSection, "", "|Конденсаторы К10-17б|", "|" + kCapDoc + "|",
                             "C2|К10-17б 0,1 мкФ 50 В ± 10%|1", "C1|К10-17б 1 мкФ 16 В ± 10%|1"}));
}

TEST_F(SpecSection, DesignatorsMustBeginWithTheLetter) {
  // The parts list would take «1R5» and «_C3»; the specification does not.
  RunSp({Comp("1R5", "Резистор", "С2-33Н", "10K"), Comp("_C3", "Резистор", "С2-33Н", "10K")});
  EXPECT_EQ(SpBody(), (Lines{kSection}));
}

TEST_F(SpecSection, UnderscoresInTitleAndDocumentBecomeBlanks) {
  RunSp({Comp("C1", "Конденсатор_танталовый", "К53-4", "", "ОЖО.464.103_ТУ")});
  EXPECT_EQ(SpBody(), (Lines{kSection, "", "|Конденсатор танталовый|", "|ОЖО.464.103 ТУ|", "C1|К53-4|1"}));
}

TEST_F(SpecSection, TypeSeparatesOnlyComponentsWithValue) {
  RunSp(
      {Comp("R1", "Резистор", "С2-33Н", "10K 5%", "ТУ1"), Comp("R2", "Резистор", "С2-29В", "10K 5%", "ТУ1")});
  EXPECT_EQ(SpBody(), (Lines{kSection, "", "|Резистор С2-29В|", "|ТУ1|", "R2|С2-29В 10 кОм ± 5%|1", "",
                             "|Резистор С2-33Н|", "|ТУ1|", "R1|С2-33Н 10 кОм ± 5%|1"}));
}

TEST_F(SpecSection, WithoutValueTheHeadingHoldsTheTitleAndTheLinesKeepTheType) {
  RunSp({Comp("R1", "Резистор", "B", "", "ТУ1"), Comp("R2", "Резистор", "A", "", "ТУ1")});
  EXPECT_EQ(SpBody(), (Lines{kSection, "", "|Резисторы|", "|ТУ1|", "R2|A|1", "R1|B|1"}));
}

TEST_F(SpecSection, EqualNamesInDesignatorOrderAndRanges) {
  RunSp({Cap("C10"), Cap("C2"), Cap("C3"), Cap("C1"), Cap("C9")});
  const Lines body = SpBody();
  ASSERT_EQ(body.size(), 6u) << testing::PrintToString(body);
  EXPECT_EQ(body[4], "C1...C3,|К10-17б 0,1 мкФ 50 В ± 10%|5");
  EXPECT_EQ(body[5], "C9,C10||");
}

TEST_F(SpecSection, NothingDocumentedLeavesCaptionsAndSection) {
  RunSp({Comp("R1", "", "С2-33Н", "10K")});
  EXPECT_EQ(SpBody(), (Lines{kSection}));
  const QStringList captions{"Формат",       "Зона", "Поз.",         "Обозначение",
                             "Наименование", "Кол.", "Приме-\nчание"};
  for (int c = 1; c <= 7; ++c) EXPECT_EQ(sheet_.cellText(1, c), captions[c - 1]);
  EXPECT_EQ(sheet_.usedColumns(), 7);  // service columns deleted
  EXPECT_TRUE(sheet_.effectiveFormat(3, 5).font.underline);
}

TEST_F(SpecSection, UnreachableDesignIsReported) {
  CloseInEditor();
  SheetFormat(sheet_);
  SchToSp(sheet_);
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts().front().startsWith("SchToSp: "));
  EXPECT_TRUE(RowIsEmpty(sheet_, 1));
}

}  // namespace
}  // namespace korvet::test
