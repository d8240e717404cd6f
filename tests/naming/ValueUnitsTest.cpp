// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include <vector>

#include "NamingTestUtil.h"
#include "naming/Func.h"

using korvet::DashSpaced;
using korvet::PicofaradsOf;
using korvet::ToleranceReplace;
using korvet::ToleranceSplit;
using korvet::ValueUnits;
using korvet::ValueWithTolerance;

struct UnitsCase {
  const char* refDes;
  const char* value;
  const char* expected;
};

TEST(ValueUnits, RewritesShorthandByDesignatorLetter) {
  const UnitsCase cases[] = {
      {"C5", "100n", "100 нФ "},
      {"C7", "4,7uF 16V", "4,7 мкФ  16 В "},  // voltage before capacitance
      {"C1", "22", "22 пФ"},
      {"C2", "22 ", "22 пФ"},
      {"R3", "10K", "10 кОм "},
      {"R4", "100", "100 Ом"},
      {"R5", "100 ", "100 Ом"},
      {"L1", "10u", "10 мкГн "},
      {"L2", "10", "10 мкГн "},
      {"L3", "10 ", "10  мкГн "},
      {"L4", "22nH", "22 нГн "},
      {"VD1", "1N4148", "1N4148"},  // other kinds keep their units
      {"c5", "100n", "100n"},       // the letter test is case-sensitive
      {"RK1", "10K", "10 кОм "},    // first letter alone decides
      {"CA2", "100n", "100 нФ "},
      // Keys are case-sensitive substrings; every occurrence is replaced.
      {"C1", "10uf", "10 мкФ "},  // a small "f" is the farad too
      {"R1", "4K7", "4.7 кОм "},  // the multiplier stands for the decimal point
      {"C1", "1n/2n", "1 нФ /2 нФ "},
      {"C1", "100nF 50V", "100 нФ  50 В "},
      {"C1", "1n 2kV", "1 нФ  2 кВ "},
      {"C1", "10v 5V", "10 В  5V"},  // one voltage rule only
      {"R1", "10kOm", "10 кОм "},    // "kOm" is tried before "k" and "Om"
      {"R1", "1MOm", "1 МОм "},
      {"R1", "4R7", "4.7 Ом "},
      {"C1", "X", "X"},  // no key, no final digit
      {"R1", "", ""},
  };
  for (const auto& c : cases) {
    QString value = U(c.value);
    const QString result = ValueUnits(U(c.refDes), value);
    EXPECT_EQ(S(result), c.expected) << c.refDes << " " << c.value;
    EXPECT_EQ(S(value), c.expected) << "value argument of " << c.refDes << " " << c.value;
  }
}

// One value in the spellings designers use gives one text in the documents,
// so that equal components share a line of the parts list.
TEST(ValueUnits, SpellingsOfOneValueGiveOneText) {
  const struct {
    const char* refDes;
    std::vector<const char*> spellings;
    const char* shown;
  } cases[] = {
      {"R1",
       {"4.7k", "4k7", "4K7", "4,7к", "4,7 к", "4,7кОм", "4,7 кОм", "4.7kΩ", "4.7 kOhm", "4,7K"},
       "4,7 кОм"},
      {"R2", {"2k2", "2.2k", "2,2к"}, "2,2 кОм"},
      {"R3", {"2R2", "2.2R", "2,2 Ом", "2,2Ом", "2.2Ω"}, "2,2 Ом"},
      {"R4", {"68", "68R", "68 Ом", "68Ом", "68Ω", "68 Ohm"}, "68 Ом"},
      {"R5", {"1M", "1М", "1MOm", "1 МОм", "1МОм"}, "1 МОм"},
      {"R6", {"330к", "330k", "330K", "330 кОм", "330К"}, "330 кОм"},
      {"R7", {"1M5", "1.5M", "1,5М"}, "1,5 МОм"},
      {"R8", {"8.06k±1%", "8,06 кОм ± 1%", "8.06k 1%", "8k06 1%"}, "8,06 кОм ± 1%"},
      {"R9", {"1 кОм ± 5%", "1k 5%", "1к±5%"}, "1 кОм ± 5%"},
      {"C1", {"4n7", "4.7n", "4,7nF", "4,7 нФ", "4,7нФ", "4н7", "4,7н"}, "4,7 нФ"},
      {"C2", {"0.1u", "0.1uF", "0,1µF", "0,1мкФ", "0,1 мкФ", "0,1мк", "0.1μF"}, "0,1 мкФ"},
      {"C3", {"100nF", "100n", "100 нФ", "100н", "100NF"}, "100 нФ"},
      {"C4", {"10u,50V", "10uF 50V", "10мкФ 50В", "10 мкФ 50 В", "10u, 50V", "10µ 50V"}, "10 мкФ 50 В"},
      {"C5", {"22", "22p", "22pF", "22пФ", "22 пФ", "22п"}, "22 пФ"},
      {"C6", {"4R7", "4.7p", "4,7 пФ"}, "4,7 пФ"},
      {"C7", {"1n 2kV", "1нФ 2кВ", "1 нФ 2 кВ"}, "1 нФ 2 кВ"},
      {"L1", {"10u", "10uH", "10мкГн", "10 мкГн", "10µH", "10"}, "10 мкГн"},
      {"L2", {"4R7", "4u7", "4,7мкГн"}, "4,7 мкГн"},
      {"L3", {"100n", "100nH", "100нГн"}, "100 нГн"},
      {"VD1", {"1N4148"}, "1N4148"},  // other kinds keep what was typed
      {"DD1", {"330к"}, "330к"},
  };
  for (const auto& c : cases) {
    for (const char* spelling : c.spellings) {
      EXPECT_EQ(S(korvet::FullName(U(c.refDes), {}, {}, {}, U(spelling), {}, {})), c.shown)
          << c.refDes << " " << spelling;
    }
  }
}

struct SplitCase {
  const char* value;
  const char* tolerance;
  const char* valueAfter;
};

TEST(ToleranceSplit, SplitsTheTrailingTolerance) {
  const SplitCase cases[] = {
      {"10 кОм 5%", "± 5%", "10 кОм"},
      {"0,1 мкФ +80/-20%", "+80/-20%", "0,1 мкФ"},
      {"1000pF +/-0,25pF", "+/-0,25pF", "1000pF"},
      {"10 кОм", "", "10 кОм"},
      {"0.1uF 50V 10%", "± 10%", "0.1uF 50V"},
      {"10 кОм ± 10%", "± 10%", "10 кОм"},  // a typed "±" goes with the tolerance
      {"8.06k±1%", "± 1%", "8.06k"},
      {"5%", "", "5%"},  // nothing but tolerance characters
      {"%", "", "%"},
      {"5-5", "", "5-5"},                 // absolute form reaching the start
      {"22 (5)", "(5)", "22"},            // parentheses: no sign added
      {"1-2 ab 5pF", "± 5pF", "1-2 ab"},  // sign added when the run has none of ()/+-
      {"", "", ""},
  };
  for (const auto& c : cases) {
    QString value = U(c.value);
    EXPECT_EQ(S(ToleranceSplit(value)), c.tolerance) << c.value;
    EXPECT_EQ(S(value), c.valueAfter) << c.value;
  }
}

TEST(ValueWithTolerance, WritesValueThenToleranceAndKeepsTheRewrittenValue) {
  const struct {
    const char* refDes;
    const char* value;
    const char* result;
    const char* valueAfter;
  } cases[] = {
      {"C3", "0.1uF 50V 10%", "0,1 мкФ  50 В  ± 10%", "0.1 мкФ  50 В "},
      {"R1", "10K 5%", "10 кОм  ± 5%", "10 кОм "},
      {"R1", "1.5K", "1,5 кОм  ", "1.5 кОм "},
      {"R1", "5%", "5% ", "5%"},  // no tolerance split off: the whole text is the value
      {"C1", "1000pF +/-0,25pF", "1000 пФ  +/-0,25 пФ ", "1000 пФ "},  // absolute tolerance gets units
      {"VD1", "1-2.5", "1 - 2,5 ", "1-2.5"},
      {"C1", "", "", ""},
  };
  for (const auto& c : cases) {
    QString value = U(c.value);
    EXPECT_EQ(S(ValueWithTolerance(U(c.refDes), value)), c.result) << c.refDes << " " << c.value;
    EXPECT_EQ(S(value), c.valueAfter) << c.refDes << " " << c.value;
  }
}

TEST(ValueWithTolerance, SecondCallOnTheSameVariableGivesTheValueAndOneBlank) {
  // The parts list calls it twice on one variable: the second call sees the
  // rewritten value without tolerance.
  QString value = U("0.1uF 50V 10%");
  ValueWithTolerance(U("C3"), value);
  EXPECT_EQ(S(ValueWithTolerance(U("C3"), value)), "0,1 мкФ  50 В  ");
  EXPECT_EQ(S(value), "0.1 мкФ  50 В ");
}

TEST(DashSpaced, SpacesDashesAndCollapsesBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"0,125-В", "0,125 - В"},  {"", ""},
      {"А-Б--В", "А - Б - - В"}, {"  a  ", " a "},  // collapsed, not trimmed
      {"a   -   b", "a - b"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(S(DashSpaced(U(text))), expected) << text;
}

TEST(PicofaradsOf, ReadsTheNumberBeforeTheFirstPicofaradUnit) {
  const std::pair<const char*, float> cases[] = {
      {"0805 NP0 4,7 пФ ± 0,25 пФ 50 В", 4.7F},
      {"0,1 мкФ", 0.0F},
      {"22 пФ", 22.0F},
      {" пФ", 0.0F},       // empty run
      {"1,2,3 пФ", 1.2F},  // longest leading number
      {"x22пФ", 0.0F},     // the unit needs its blank
      {"А,5 пФ", 0.5F},    // the run stops at a non-digit
  };
  for (const auto& [text, expected] : cases) EXPECT_FLOAT_EQ(PicofaradsOf(U(text)), expected) << text;
}

TEST(PicofaradsOf, HugeNumberIsInfinityNotUndefined) {
  const QString text = QString(400, u'9') + U(" пФ");
  EXPECT_TRUE(std::isinf(PicofaradsOf(text)));
}

TEST(ToleranceReplace, PutsThePickedToleranceInPlaceOfTheOwn) {
  const struct {
    const char* value;
    const char* picked;
    const char* expected;
  } cases[] = {
      {"10 кОм 10%", "5%", "10 кОм 5%"},
      {"0,1 мкФ", "-20/+80%", "0,1 мкФ -20/+80%"},
      {"", "5%", ""},
      {"10 кОм", "± 5%", "10 кОм  5%"},                     // "±" dropped from a percentage
      {"1000pF +/-0,25pF", "± 0,5 пФ", "1000pF ± 0,5 пФ"},  // kept in an absolute one
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(ToleranceReplace(U(c.value), U(c.picked))), c.expected) << c.value << " / " << c.picked;
  }
}

TEST(EskdValueCompact, WritesNumberAndUnitWithoutBlank) {
  const struct {
    const char* refDes;
    const char* value;
    const char* expected;
  } cases[] = {
      {"R1", "2.2k", "2,2кОм"},
      {"C1", "100n", "100нФ"},
      {"R2", "68", "68Ом"},
      {"C2", "0.1uF 50V 10%", "0,1мкФ 50В ±10%"},
      {"L1", "10u", "10мкГн"},
      {"VD1", "1N4148", "1N4148"},
      {"R3", "10K 5%", "10кОм ±5%"},
      {"R5", "4k7", "4,7кОм"},
      {"R6", "330к", "330кОм"},
      {"C3", "4n7", "4,7нФ"},
      {"R4", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(korvet::EskdValueCompact(U(c.refDes), U(c.value))), c.expected) << c.refDes << " " << c.value;
  }
}
