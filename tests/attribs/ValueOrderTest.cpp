// SPDX-License-Identifier: Apache-2.0
// The value pick list in the order of magnitude, not of text.

#include <gtest/gtest.h>

#include "app/ValueOrder.h"

namespace korvet::test {
namespace {

TEST(ValueOrder, MagnitudesAsDesignersWriteThem) {
  struct Case {
    const char* text;
    double magnitude;
  };
  const Case cases[] = {{"0", 0},        {"330", 330},      {"10к", 1e4},     {"2,4к", 2400},
                        {"2k2", 2200},   {"4.7 кОм", 4700}, {"100 мОм", 0.1}, {"1 МОм", 1e6},
                        {"0,1uF", 1e-7}, {"100 пФ", 1e-10}, {"10 мкФ", 1e-5}, {"10K ±5%", 1e4}};
  for (const Case& c : cases) {
    const auto m = NominalMagnitude(QString::fromUtf8(c.text));
    ASSERT_TRUE(m.has_value()) << c.text;
    EXPECT_NEAR(*m, c.magnitude, c.magnitude * 1e-9) << c.text;
  }
  for (const char* text : {"", "Резистор", "К10-17б", "±5%"})
    EXPECT_FALSE(NominalMagnitude(QString::fromUtf8(text)).has_value()) << text;
}

TEST(ValueOrder, NumbersByMagnitudeThenTexts) {
  QStringList values = {QStringLiteral("330"),   QStringLiteral("10к"),     QStringLiteral("без номинала"),
                        QStringLiteral("0"),     QStringLiteral("2,4к"),    QStringLiteral("100"),
                        QStringLiteral("10 Ом"), QStringLiteral("2,2 кОм"), QStringLiteral("10 кОм")};
  SortValues(values);
  EXPECT_EQ(values,
            (QStringList{QStringLiteral("0"), QStringLiteral("10 Ом"), QStringLiteral("100"),
                         QStringLiteral("330"), QStringLiteral("2,2 кОм"), QStringLiteral("2,4к"),
                         QStringLiteral("10 кОм"), QStringLiteral("10к"), QStringLiteral("без номинала")}));
}

}  // namespace
}  // namespace korvet::test
