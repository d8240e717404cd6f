// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "NamingTestUtil.h"
#include "naming/Func.h"

using korvet::CapacitanceCode;
using korvet::OrderCode;
using korvet::ResistanceCode;
using korvet::ToleranceLetter;
using korvet::VoltageCode3;
using korvet::VoltageDigit;

namespace {
const char* const kEpcos = "ф. EPCOS, Германия";
const char* const kAvx = "ф. AVX, США";
const char* const kYageo = "ф. YAGEO, Тайвань";
}  // namespace

struct CodeCase {
  const char* description;
  const char* maker;
  const char* code;
};

TEST(OrderCode, AssemblesTheMakersCodes) {
  const CodeCase cases[] = {
      {"0805 X7R 0,1 мкФ 50 В ± 10%", kEpcos, "B379415104K060"},
      {"0603 NP0 22 пФ 50 В ± 5%", kEpcos, "B379305220J060"},
      {"3528-21 10 мкФ 16 В ± 10%", kAvx, "TPSB106K016"},
      {"0805 10 кОм ± 1%", kYageo, "RC0805F R-07 10K"},
      {"1206 10 мкФ 16 В ± 20%", kEpcos, "?9106M60"},  // no dielectric: series "?", no digit D
      // Small C0G capacitor: "R" code and the digit D 5.
      {"0603 NP0 4,7 пФ ± 0,25 пФ 50 В", kEpcos, "B3793054R7C560"},
      {"0805 COG 1 пФ ± 0,1 пФ 50 В", kEpcos, "B3794051R0B560"},
      // A C0G capacitor written in nF or µF is not a small one.
      {"0805 C0G 1 нФ 50 В ± 5%", kEpcos, "B379405102J060"},
      {"0603 NPO 0,01 мкФ 50 В ± 5%", kEpcos, "B379305103J060"},
      {"0402 HQF 2,2 пФ 50 В ± 0,1 пФ", kEpcos, "B3792352R2B060"},
      {"0603 HQF 22 пФ 50 В ± 5%", kEpcos, "B379335220J*60"},
      {"1206 X5R 1 мкФ 16 В ± 10%", kEpcos, "B375729105K060"},
      {"2220 X7R 1 мкФ 100 В ± 10%", kEpcos, "B379561105K060"},
      {"2220 X5R 1 мкФ 25 В ± 10%", kEpcos, "?0105K060"},           // size not made in X5R
      {"0402 CPPS 100 пФ 50 В ± 5%", kEpcos, "?5101J060"},          // nor 0402 in CPPS
      {"0805 1206 X7R 1 нФ 50 В ± 10%", kEpcos, "B379415102K060"},  // first size in table order
      {"0805 X7R 50 В ± 10%", kEpcos, "B379415K060"},               // no capacitance: the code just shrinks
      {"10 мкФ 16 В ± 10%", kAvx, "?106K016"},
      {"7343-31 100 мкФ 10 В ± 20%", kAvx, "TPSD107M010"},
      {"1206 0805 4,7 кОм ± 5%", kYageo, "RC0805J R-07 4K7"},
      {"КР04021 1 МОм", kYageo, "RC0402? R-07 1M"},  // the size may stand inside a word
      {"0805 X7R 0,1 мкФ 50 В ± 10%", "ф. EPCOS,Германия", ""},
      {"0805 X7R 0,1 мкФ 50 В ± 10%", "ф. epcos, Германия", ""},
      {"0805 X7R 0,1 мкФ 50 В ± 10%", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(OrderCode(U(c.description), U(c.maker))), c.code) << c.description << " / " << c.maker;
  }
}

TEST(OrderCode, TpsCaseTableGivesEverySeries) {
  const std::pair<const char*, const char*> cases[] = {
      {"3216-18", "TPSA"}, {"3528-21", "TPSB"}, {"6032-28", "TPSC"}, {"7343-31", "TPSD"},
      {"7343-43", "TPSE"}, {"2012-12", "TPSR"}, {"3216-12", "TPSS"}, {"3528-12", "TPST"},
      {"7361-38", "TPSV"}, {"6032-15", "TPSW"}, {"7343-15", "TPSX"}, {"7343-20", "TPSY"},
  };
  for (const auto& [size, series] : cases) {
    EXPECT_EQ(S(OrderCode(U(size) + U(" 10 мкФ 16 В ± 10%"), U(kAvx))), std::string(series) + "106K016")
        << size;
  }
}

TEST(OrderCodePieces, VoltageTablesAreOrderedSubstringTests) {
  const struct {
    const char* description;
    const char* epcos;
    const char* avx;
  } cases[] = {
      {"6,3 В", "7", "006"}, {"10 В", "8", "010"}, {"16 В", "9", "016"}, {"25 В", "0", "025"},
      {"50 В", "5", "050"},  {"100 В", "1", "?"},  {"200 В", "2", "?"},  {"500 В", "3", "?"},
      {"2,5 В", "?", "002"}, {"4 В", "?", "004"},  {"20 В", "?", "020"}, {"35 В", "?", "035"},
      {"250 В", "5", "050"},  // «250 В» contains «50 В»
      {"14 В", "?", "004"},   // and «14 В» contains «4 В»
      {"16V", "?", "?"},      // only the document notation counts
      {"", "?", "?"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(S(VoltageDigit(U(c.description))), c.epcos) << c.description;
    EXPECT_EQ(S(VoltageCode3(U(c.description))), c.avx) << c.description;
  }
}

TEST(OrderCodePieces, ToleranceLetter) {
  const std::pair<const char*, const char*> cases[] = {
      {"4,7 пФ ± 0,1 пФ", "B"},
      {"4,7 пФ ± 0,25 пФ", "C"},
      {"4,7 пФ ± 0,5 пФ", "D"},
      {"± 0,01%", "L"},
      {"± 0,05%", "W"},
      {"± 0,1%", "B"},
      {"± 0,25%", "C"},
      {"± 0,5%", "D"},
      {"± 1%", "F"},
      {"± 2%", "G"},
      {"± 5%", "J"},
      {"± 10%", "K"},
      {"± 20%", "M"},
      {"0,1 мкФ 0/-20%", "M"},
      {"0,1 мкФ 0/-30%", "N"},
      {"0,1 мкФ +80/-20%", "?"},  // «-20%» has no blank before it
      {"0,1 мкФ5%", "?"},
      {"", "?"},
  };
  for (const auto& [description, letter] : cases) {
    EXPECT_EQ(S(ToleranceLetter(U(description))), letter) << description;
  }
}

TEST(OrderCodePieces, CapacitanceCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"100 нФ", "104"},
      {"4,7 нФ", "472"},
      {"10 мкФ", "106"},
      {"22 пФ", "220"},
      {"100 пФ", "101"},
      {"0,1 мкФ", "104"},
      {"0,047 мкФ", "473"},
      {"0,33 мкФ", "334"},
      {"2,2 нФ", "222"},
      {"1000 пФ 1 нФ", "102"},  // picofarads are looked for first
      // Below 10 pF the decimal point is written as "R", to a tenth of a picofarad.
      {"4,7 пФ", "4R7"},
      {"1 пФ", "1R0"},
      {"0,5 пФ", "0R5"},
      {"9,96 пФ", "100"},
      {"12,5 пФ", "120"},  // a fraction above 10 pF is dropped
      {"0 пФ", ""},
      {" пФ", ""},
      {"10 кОм", ""},
      {"", ""},
  };
  for (const auto& [description, code] : cases) {
    EXPECT_EQ(S(CapacitanceCode(U(description))), code) << description;
  }
}

TEST(OrderCodePieces, ResistanceCode) {
  const std::pair<const char*, const char*> cases[] = {
      {"0805 100 Ом ± 5%", "100R"},
      {"10 кОм", "10K"},  // « Ом» is not seen inside « кОм»
      {"4,7 кОм", "4K7"},
      {"2,2 Ом", "2R2"},
      {"1 МОм", "1M"},
      {"0,1 Ом", "0R1"},
      {"1,2,3 кОм", "1K2K3"},
      {" Ом", "R"},
      {"10 кОм 1 Ом", "1R"},  // « Ом» is looked for first
      {"0805 10K", ""},
      {"", ""},
  };
  for (const auto& [description, code] : cases) {
    EXPECT_EQ(S(ResistanceCode(U(description))), code) << description;
  }
}
