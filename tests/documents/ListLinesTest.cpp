// SPDX-License-Identifier: Apache-2.0
// Joining equal lines into entries and rewriting designator lists, on lines made
// by hand: one line per designator, quantity 1 each.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/ListLines.h"

namespace korvet::documents {
namespace {

using Lines = std::vector<std::string>;

ListLines Make(const std::vector<std::pair<std::string, std::string>>& rows) {
  ListLines lines;
  for (const auto& [name, refDes] : rows) {
    ListLine l;
    l.name = QString::fromStdString(name);
    l.refDes = QString::fromStdString(refDes);
    l.quantity = 1;
    lines.push_back(l);
  }
  return lines;
}

Lines Dump(const ListLines& lines) {
  Lines out;
  for (const ListLine& l : lines) {
    if (l.isEmpty()) continue;
    out.push_back((l.refDes + '|' + l.name + '|' + (l.quantity ? QString::number(l.quantity) : QString()) +
                   '|' + l.note)
                      .toStdString());
  }
  return out;
}

struct JoinCase {
  std::vector<std::string> refDes;  // all of one name
  Lines joined;                     // after JoinEqualNames
  Lines ranged;                     // after WriteRefDesRanges
};

class JoinAndRanges : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinAndRanges, OneEntry) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (const std::string& d : GetParam().refDes) rows.emplace_back("X", d);
  rows.emplace_back("Y", "Z9");  // the next entry must stay as it is
  const ListLines joined = JoinEqualNames(Make(rows));
  Lines expected = GetParam().joined;
  expected.push_back("Z9|Y|1|");
  EXPECT_EQ(Dump(joined), expected);
  expected = GetParam().ranged;
  expected.push_back("Z9|Y|1|");
  EXPECT_EQ(Dump(WriteRefDesRanges(joined)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JoinAndRanges,
    testing::Values(
        JoinCase{{"C1"}, {"C1|X|1|"}, {"C1|X|1|"}}, JoinCase{{"C1", "C2"}, {"C1, C2|X|2|"}, {"C1, C2|X|2|"}},
        JoinCase{{"C1", "C2", "C4"}, {"C1, C2, |X|3|", "C4|||"}, {"C1,C2,|X|3|", "C4|||"}},
        JoinCase{{"R1", "R2", "R3", "R4", "R5"}, {"R1, R2, |X|5|", "R3, R4, |||", "R5|||"}, {"R1...R5|X|5|"}},
        JoinCase{{"R1", "R2", "R3", "R4", "R5", "R6"},
                 {"R1, R2, |X|6|", "R3, R4, |||", "R5, R6|||"},
                 {"R1...R6|X|6|"}},
        // A single before a range gives the range a line of its own.
        JoinCase{{"C1", "C3", "C4", "C5", "C7"},
                 {"C1, C3, |X|5|", "C4, C5, |||", "C7|||"},
                 {"C1,|X|5|", "C3...C5,|||", "C7|||"}},
        JoinCase{{"C1", "C2", "C3", "C5", "C6"},
                 {"C1, C2, |X|5|", "C3, C5, |||", "C6|||"},
                 {"C1...C3,|X|5|", "C5,C6|||"}},
        // Parts of one component (DD1.1, DD1.2) share a number and run on.
        JoinCase{{"DD1.1", "DD1.2", "DD1.3"}, {"DD1.1, DD1.2, |X|3|", "DD1.3|||"}, {"DD1.1...DD1.3|X|3|"}}));

TEST(ListLines, EmptyNamesAreNeverJoined) {
  EXPECT_EQ(Dump(JoinEqualNames(Make({{"", "A1"}, {"", "A2"}}))), (Lines{"A1||1|", "A2||1|"}));
}

// A note's parts go onto the continuation lines of its entry, and onto lines of
// their own where the entry has none left: never onto the next entry or heading.
TEST(ListLines, NotePartsTakeContinuationLinesThenLinesOfTheirOwn) {
  ListLines lines = Make({{"X", "C1, C2,"}, {"", "C3"}, {"H", ""}, {"Y", "C4"}});
  lines[1].quantity = 0;
  lines[2].quantity = 0;
  lines[0].note = "a_b_c";
  EXPECT_EQ(Dump(SplitNotes(lines)), (Lines{"C1, C2,|X|1|a", "C3|||b", "|||c", "|H||", "C4|Y|1|"}));
}

TEST(ListLines, PluralOnlyAboveAGroupOfSeveralEntries) {
  ListLines lines =
      Make({{"Конденсатор К10-17б", ""}, {"A", "C1"}, {"B", "C2"}, {"", ""}, {"Резистор", ""}, {"C", "R1"}});
  for (const std::size_t heading : {0u, 4u}) lines[heading].quantity = 0;
  lines[3].quantity = 0;
  PluralHeadings(lines);
  EXPECT_EQ(lines[0].name, "Конденсаторы К10-17б");
  EXPECT_EQ(lines[4].name, "Резистор");
}

}  // namespace
}  // namespace korvet::documents
