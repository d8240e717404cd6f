// SPDX-License-Identifier: Apache-2.0
// Joining equal rows and rewriting designator lists on a hand-made sheet:
// captions in row 1, one row per designator from row 3.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "excel/WorkWithExcel.h"

namespace korvet::test {
namespace {

using excel::Worksheet;
using Lines = std::vector<std::string>;

constexpr int kName = 1;
constexpr int kRefDes = 2;
constexpr int kQty = 3;

// Rows of (name, designator) from row 3, quantity 1 each.
void Fill(Worksheet& sheet, const std::vector<std::pair<std::string, std::string>>& rows) {
  sheet.range(1, 1, 1, 3).setValues(QStringList{"Наименование", "Поз.", "Кол."});
  int r = 3;
  for (const auto& [name, refDes] : rows) {
    sheet.cells(r, kName).setValue(QString::fromStdString(name));
    sheet.cells(r, kRefDes).setValue(QString::fromStdString(refDes));
    sheet.cells(r, kQty).setValue(1);
    ++r;
  }
}

Lines Dump(const Worksheet& sheet) {
  Lines out;
  for (int r = 3; r <= sheet.usedRows(); ++r) {
    if (RowIsEmpty(sheet, r)) continue;
    out.push_back(
        (sheet.cellText(r, kRefDes) + '|' + sheet.cellText(r, kName) + '|' + sheet.cellText(r, kQty))
            .toStdString());
  }
  return out;
}

struct JoinCase {
  std::vector<std::string> refDes;  // all of one name
  Lines joined;                     // after SameNamesJoin
  Lines ranged;                     // after RefDesRanges
};

class JoinAndRanges : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinAndRanges, OneEntry) {
  Worksheet sheet;
  std::vector<std::pair<std::string, std::string>> rows;
  for (const std::string& d : GetParam().refDes) rows.emplace_back("X", d);
  rows.emplace_back("Y", "Z9");  // the next entry must stay as it is
  Fill(sheet, rows);
  SameNamesJoin(sheet, kName, kRefDes, kQty);
  Lines expected = GetParam().joined;
  expected.push_back("Z9|Y|1");
  EXPECT_EQ(Dump(sheet), expected);
  RefDesRanges(sheet, kRefDes, kName);
  expected = GetParam().ranged;
  expected.push_back("Z9|Y|1");
  EXPECT_EQ(Dump(sheet), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinAndRanges,
    testing::Values(
        JoinCase{{"C1"}, {"C1|X|1"}, {"C1|X|1"}}, JoinCase{{"C1", "C2"}, {"C1, C2|X|2"}, {"C1, C2|X|2"}},
        JoinCase{{"C1", "C2", "C4"}, {"C1, C2, |X|3", "C4||"}, {"C1,C2,|X|3", "C4||"}},
        JoinCase{{"R1", "R2", "R3", "R4", "R5"}, {"R1, R2, |X|5", "R3, R4, ||", "R5||"}, {"R1...R5|X|5"}},
        JoinCase{{"R1", "R2", "R3", "R4", "R5", "R6"},
                 {"R1, R2, |X|6", "R3, R4, ||", "R5, R6||"},
                 {"R1...R6|X|6"}},
        // A single before a range gives the range a line of its own.
        JoinCase{{"C1", "C3", "C4", "C5", "C7"},
                 {"C1, C3, |X|5", "C4, C5, ||", "C7||"},
                 {"C1,|X|5", "C3...C5,||", "C7||"}},
        JoinCase{{"C1", "C2", "C3", "C5", "C6"},
                 {"C1, C2, |X|5", "C3, C5, ||", "C6||"},
                 {"C1...C3,|X|5", "C5,C6||"}},
        // Parts of one component (DD1.1, DD1.2) share a number and run on.
        JoinCase{{"DD1.1", "DD1.2", "DD1.3"}, {"DD1.1, DD1.2, |X|3", "DD1.3||"}, {"DD1.1...DD1.3|X|3"}}));

TEST(RowOps, EmptyNamesAreNeverJoined) {
  Worksheet sheet;
  Fill(sheet, {{"", "A1"}, {"", "A2"}});
  SameNamesJoin(sheet, kName, kRefDes, kQty);
  EXPECT_EQ(Dump(sheet), (Lines{"A1||1", "A2||1"}));
}

TEST(RowOps, BodyEndsOnlyAfterThirtyOneEmptyRows) {
  Worksheet sheet;
  Fill(sheet, {{"X", "C1"}});
  sheet.cells(3 + 31, kName).setValue("far");  // 30 empty rows between: still the body
  EXPECT_FALSE(BodyEndsAt(sheet, 4));
  sheet.rows(4).insert();  // now 31 empty rows
  EXPECT_TRUE(BodyEndsAt(sheet, 4));
}

TEST(RowOps, InsertBlankRowGivesThePlainRowFormat) {
  Worksheet sheet;
  sheet.rows(3).setFontSize(20);
  sheet.rows(3).setBold(true);
  sheet.cells(4, 1).setValue("below");
  InsertBlankRow(4, sheet);
  EXPECT_TRUE(RowIsEmpty(sheet, 4));
  EXPECT_EQ(sheet.cellText(5, 1), "below");
  EXPECT_DOUBLE_EQ(sheet.rows(4).rowHeight(), 26);
  const excel::Format f = sheet.effectiveFormat(4, 1);
  EXPECT_EQ(f.font.size, 11);
  EXPECT_FALSE(f.font.bold);
  EXPECT_EQ(f.vAlign, excel::VAlign::Center);
}

TEST(RowOps, MissingCaptionIsASheetError) {
  Worksheet sheet;
  EXPECT_THROW(ColumnByCaption(sheet, "Symbol"), excel::SheetError);
}

}  // namespace
}  // namespace korvet::test
