// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "naming/Text.h"

using korvet::InStr;
using korvet::InStrRev;
using korvet::Like;
using korvet::Mid;
using korvet::Replace;
using korvet::Trim;

struct LikeCase {
  const char* text;
  const char* pattern;
  bool match;
};

TEST(Like, WildcardRules) {
  const LikeCase cases[] = {
      {"C12", "[A-Z]*", true},
      {"c12", "[A-Z]*", false},        // case-sensitive
      {"1R5", "[A-Z]*", false},
      {"", "[A-Z]*", false},
      {"", "*", true},
      {"VD3", "VD*", true},
      {"AGND", "*GND*", true},
      {"agnd", "*GND*", false},
      {"R10", "R#", false},            // # is exactly one digit
      {"R1", "R#", true},
      {"R1a", "R#*", true},
      {"R", "R?", false},
      {"Ry", "R?", true},
      {"X", "[!A-C]", true},
      {"B", "[!A-C]", false},
      {"-", "[-a]", true},             // "-" first is literal
      {"b", "[a-]", false},
      {"*", "[*]", true},              // wildcards inside brackets are literal
      {"x", "[*]", false},
      {"abc", "a*c", true},
      {"abcbc", "a*bc", true},         // backtracking to the last star
      {"abcbd", "a*bc", false},
      {"О1", "[ABOАВО]#", true},       // Cyrillic О in the list
      {"A", "[", false},               // unclosed bracket matches nothing
      {"[", "[", false},
      {"A", "[z-a]", false},           // descending range matches nothing
      {"AB", "A[]B", true},            // an empty list consumes nothing
      {"10 кОм", "*кОм", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
        << c.text << " Like " << c.pattern;
  }
}

TEST(Like, LongTextWithManyStarsStaysFast) {
  const QString text(10000, u'a');
  EXPECT_FALSE(Like(text, QStringLiteral("*a*a*a*a*a*b")));
  EXPECT_TRUE(Like(text + u'b', QStringLiteral("*a*a*a*a*a*b")));
}

TEST(TextHelpers, ReplaceTrimAndPositions) {
  EXPECT_EQ(Replace("aaa", "aa", "b"), QString("ba"));  // non-overlapping, left to right
  EXPECT_EQ(Replace("abc", "", "x"), QString("abc"));
  EXPECT_EQ(Replace("uF uf", "uF", "мкФ"), QString::fromUtf8("мкФ uf"));
  EXPECT_EQ(Trim("  a b \t "), QString("a b \t"));       // blanks only
  EXPECT_EQ(Trim("   "), QString());
  EXPECT_EQ(InStr("abcabc", "c"), 3);
  EXPECT_EQ(InStr(4, "abcabc", "c"), 6);
  EXPECT_EQ(InStr("abc", "x"), 0);
  EXPECT_EQ(InStr(9, "abc", "a"), 0);
  EXPECT_EQ(InStrRev("a_b_c", "_"), 4);
  EXPECT_EQ(Mid("Корвет", 2, 3), QString::fromUtf8("орв"));
  EXPECT_EQ(Mid("abc", 5), QString());
  EXPECT_EQ(Mid("abc", 0), QString());
}
