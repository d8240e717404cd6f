// SPDX-License-Identifier: Apache-2.0
// Every naming routine must take any text: nothing crashes, hangs or reads
// out of range (the sanitizers watch), and the answers keep their shape.

#include <gtest/gtest.h>

#include <vector>

#include "NamingTestUtil.h"
#include "naming/Func.h"

namespace {

std::vector<QString> NastyTexts() {
  std::vector<QString> texts = {
      QString(),
      U(" "),
      U("     "),
      U("%"),
      U("±"),
      U("-"),
      U("_"),
      U("{"),
      U("[[[!"),
      U(".,()/+-%"),
      U("*?#[A-Z]"),
      U("C"),
      U("C1 пФ нФ мкФ Ом кОм МОм 5%"),
      U("e\xcc\x81\xcc\x81\xcc\x81 1\xcc\x81n 5%\xcc\x81"),  // combining acute accents
      QString(10000, u'9') + U(" пФ"),
      QString(10000, u'9') + U(" Ом"),
      QString(10000, u' '),
      QString(10000, u'-'),
      QString(10000, u'%'),
      U("C") + QString(10000, u'1'),
      QStringLiteral("1") + QString(5000, u'/') + QStringLiteral("x"),
  };
  QString surrogates;  // unpaired high and low surrogates around digits
  surrogates += QChar(0xD800);
  surrogates += u'1';
  surrogates += QChar(0xDC00);
  surrogates += u'%';
  surrogates += QChar(0xD83D);
  texts.push_back(surrogates);
  return texts;
}

}  // namespace

TEST(NamingBadInput, EveryRoutineTakesAnyText) {
  const std::vector<QString> texts = NastyTexts();
  const QString makers[] = {U("ф. EPCOS, Германия"), U("ф. AVX, США"), U("ф. YAGEO, Тайвань"), U("")};
  for (const QString& t : texts) {
    const QString where = t.left(40);
    for (const QString& refDes : {U("C1"), U("R1"), U("L1"), U("VD1"), t}) {
      QString value = t;
      korvet::ValueUnits(refDes, value);
      value = t;
      const QString withTolerance = korvet::ValueWithTolerance(refDes, value);
      if (t.isEmpty()) {
        EXPECT_TRUE(withTolerance.isEmpty());
      }
      QString again = value;
      korvet::ValueWithTolerance(refDes, again);
    }
    QString split = t;
    korvet::ToleranceSplit(split);
    EXPECT_LE(split.size(), t.size()) << S(where);
    korvet::DashSpaced(t);
    korvet::PicofaradsOf(t);
    korvet::ToleranceReplace(t, t);
    for (const QString& maker : makers) {
      korvet::OrderCode(t, maker);
      korvet::FullName(U("C1"), t, t, t, t, t, maker);
      korvet::FullName(t, U("Конденсатор"), U("0805"), U("X7R"), t, U(""), maker);
    }
    EXPECT_EQ(korvet::VoltageDigit(t).size(), 1) << S(where);
    EXPECT_TRUE(korvet::VoltageCode3(t).size() == 3 || korvet::VoltageCode3(t) == U("?")) << S(where);
    EXPECT_EQ(korvet::ToleranceLetter(t).size(), 1) << S(where);
    korvet::CapacitanceCode(t);
    korvet::ResistanceCode(t);
    korvet::TypeText(t);
    const QString letters = korvet::RefDesLetters(t);
    EXPECT_TRUE(t.startsWith(letters)) << S(where);
    const int number = korvet::RefDesNumber(t);
    EXPECT_GE(number, -1) << S(where);
    EXPECT_LE(number, 32767) << S(where);
    korvet::Attr2col(t);
  }
}

TEST(NamingBadInput, FullNameOfBlanksAndBracesIsEmpty) {
  const QString blanks = U("   ");
  EXPECT_EQ(S(korvet::FullName(blanks, blanks, blanks, blanks, blanks, blanks, blanks)), "");
  const QString brace = U("{");
  EXPECT_EQ(S(korvet::FullName(U("R1"), U(""), U(""), brace, brace, brace, brace)), "");
}
