// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "NamingTestUtil.h"
#include "naming/Func.h"

using korvet::Attr2col;
using korvet::RefDesLetters;
using korvet::RefDesNumber;

TEST(RefDes, LettersAndNumber) {
  const struct {
    const char* refDes;
    const char* letters;
    int number;
  } cases[] = {
      {"C12", "C", 12},
      {"VD3", "VD", 3},
      {"DA1", "DA", 1},
      {"XS1.2", "XS", 1},  // the part number after the dot is not the number
      {"DD1.2", "DD", 1},
      {"C12A", "C", 12},
      {"C1B2", "C", 2},  // the last capital before the final character opens the number
      {"R", "R", -1},
      {"VD", "VD", -1},
      {"12", "", -1},
      {"1R3", "", 3},
      {"c5", "", -1},  // small letters are not group letters
      {"Д1", "", -1},  // nor Cyrillic ones
      {" C5 ", "", 5},
      {"", "", -1},
      {"C0", "C", 0},
      {"C007", "C", 7},
      // Beyond the designators the documents know: no number.
      {"C1AB", "C", -1},
      {"C32767", "C", 32767},
      {"C32768", "C", -1},
      {"C99999999999999999999", "C", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(RefDesLetters(U(c.refDes))), c.letters) << c.refDes;
    EXPECT_EQ(RefDesNumber(U(c.refDes)), c.number) << c.refDes;
  }
}

TEST(Attr2col, MapsTheSevenAttributesExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"Title", "TIT"}, {"Type", "TYP"},  {"SType", "STY"}, {"Value", "VLU"},
      {"Addit", "ADI"}, {"Docum", "DCU"}, {"Note", "NTE"},  {"title", ""},
      {"Title ", ""},   {"RefDes", ""},   {"", ""},         {"T*", ""},
  };
  for (const auto& [name, column] : cases) EXPECT_EQ(S(Attr2col(U(name))), column) << name;
}
