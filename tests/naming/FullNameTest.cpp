// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "NamingTestUtil.h"
#include "naming/Func.h"

using korvet::FullName;
using korvet::TypeText;

struct NameCase {
  const char* refDes;
  const char* title;
  const char* type;
  const char* stype;
  const char* value;
  const char* addit;
  const char* docum;
  const char* expected;
};

TEST(FullName, ComposesTheNameLine) {
  const NameCase cases[] = {
      {"R1", "Резистор", "С2-33Н", "0,125", "10K 5%", "-А-Д-В", "АБВГ.434110.001 ТУ",
       "Резистор С2-33Н 0,125 10 кОм ± 5%-А-Д-В АБВГ.434110.001 ТУ"},
      // EPCOS: with an empty Addit a blank stands before ")".
      {"C4", "Конденсатор", "0805", "X7R", "0.1uF 50V 10%", "", "ф. EPCOS, Германия",
       "Конденсатор B379415104K060 (0805 X7R 0,1 мкФ 50 В ± 10% ) ф. EPCOS, Германия"},
      {"C9", "Конденсатор", "TPS-B", "", "10uF 16V 10%", "", "ф. AVX, США",
       "Конденсатор TPSB106K016 (3528-21 10 мкФ 16 В ± 10%) ф. AVX, США"},
      {"R7", "Резистор", "0805", "", "10K 1%", "", "ф. YAGEO, Тайвань",
       "Резистор RC0805F R-07 10K (0805 10 кОм ± 1%) ф. YAGEO, Тайвань"},
      {"DD1", "Микросхема", "КР1533ЛА3", "", "{Value}", "", "", "Микросхема КР1533ЛА3"},
      // Addit goes inside the parentheses for EPCOS, after the code for AVX and YAGEO.
      {"C1", "Конденсатор", "0603", "NP0", "22p 50V 5%", "-0,5", "ф. EPCOS, Германия",
       "Конденсатор B379305220J060 (0603 NP0 22 пФ 50 В ± 5% -0,5) ф. EPCOS, Германия"},
      {"R2", "Резистор", "0805", "", "10K 1%", "-Т", "ф. YAGEO, Тайвань",
       "Резистор RC0805F R-07 10K-Т (0805 10 кОм ± 1%) ф. YAGEO, Тайвань"},
      // The manufacturer forms keep doubled blanks: from the Title, and those that
      // survive the single collapsing pass over the description.
      {"C9", "Конденсатор ", "TPS-B", "", "10uF 16V 10%", "", "ф. AVX, США",
       "Конденсатор  TPSB106K016 (3528-21 10 мкФ 16 В ± 10%) ф. AVX, США"},
      {"R7", "Резистор", "0805", " ", "10K 1%", "", "ф. YAGEO, Тайвань",
       "Резистор RC0805F R-07 10K (0805  10 кОм ± 1%) ф. YAGEO, Тайвань"},
      // The ordinary form is trimmed and collapsed completely.
      {"R7", " Резистор  ", "0805", " ", "10K 1%", "", "  ", "Резистор 0805 10 кОм ± 1%"},
      // Full stops become commas, also in the type; not in Title and Docum.
      {"C1", "Конд.", "К10.17", "", "1.5n", "", "ОЖ0.460.107 ТУ", "Конд. К10,17 1,5 нФ ОЖ0.460.107 ТУ"},
      // ...unless the description opens with a designation.
      {"R1", "Резистор", "АБВГ.123456.001", "", "1.5K", "", "", "Резистор АБВГ.123456.001 1,5 кОм"},
      // SType is dash-spaced, Type is not.
      {"R1", "Резистор", "С2-33Н", "0,125-В", "1K", "", "", "Резистор С2-33Н 0,125 - В 1 кОм"},
      // "{" empties SType, Value, Addit and Docum; Title and Type are used as they come.
      {"R1", "{Title}", "{Type}", "{SType}", "{Value}", "{Addit}", "{Docum}", "{Title} {Type}"},
      {"C1", "", "", "", "", "", "", ""},
      // A maker text only counts written exactly.
      {"C4", "Конденсатор", "0805", "X7R", "0.1uF 50V 10%", "", "ф. EPCOS,Германия",
       "Конденсатор 0805 X7R 0,1 мкФ 50 В ± 10% ф. EPCOS,Германия"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(FullName(U(c.refDes), U(c.title), U(c.type), U(c.stype), U(c.value), U(c.addit), U(c.docum))),
              c.expected)
        << c.refDes << " " << c.title << " " << c.type << " " << c.value;
  }
}

TEST(TypeText, CutsSuffixesAndShowsTpsCaseSizes) {
  const std::pair<const char*, const char*> cases[] = {
      {"К10-17б_0805", "К10-17б"},
      {"C_0805", "0805"},
      {"R_1206", "1206"},
      {"CHIP_C_0805", "C_0805"},  // cut after the first underscore only
      {"c_0805", "c"},            // small c is not a chip prefix
      {"C_08055", "C"},           // exactly four digits
      {"_0805", ""},
      {"TPS-B", "3528-21"},
      {"TPS-Q", "TPSQ"},   // a letter outside the table
      {"TPS-b", "TPS-b"},  // small letter: not a TPS type
      {"TPS-BB", "TPS-BB"},
      {"С2-33Н", "С2-33Н"},
      {"", ""},
  };
  for (const auto& [type, expected] : cases) EXPECT_EQ(S(TypeText(U(type))), expected) << type;
}

TEST(TypeText, TpsCaseTableLetterToSize) {
  const std::pair<char, const char*> cases[] = {
      {'A', "3216-18"}, {'B', "3528-21"}, {'C', "6032-28"}, {'D', "7343-31"},
      {'E', "7343-43"}, {'R', "2012-12"}, {'S', "3216-12"}, {'T', "3528-12"},
      {'V', "7361-38"}, {'W', "6032-15"}, {'X', "7343-15"}, {'Y', "7343-20"},
  };
  for (const auto& [letter, size] : cases) {
    EXPECT_EQ(S(TypeText(QStringLiteral("TPS-") + QChar::fromLatin1(letter))), size) << letter;
  }
}
