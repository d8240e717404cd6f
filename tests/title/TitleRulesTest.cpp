// SPDX-License-Identifier: Apache-2.0
// The panel's rules that need no widget: document kind, designation head,
// primary use, the change-number clicker, dates and the litera question.
#include <gtest/gtest.h>

#include "app/TitleRules.h"

namespace korvet {
namespace {

TEST(TitleRules, DesignationGivesKindAndHead) {
  struct Case {
    const char* designation;
    const char* kind;
    const char* head;
  };
  const Case cases[] = {
      {"АБВГ.123456.001 ПЭ3", "Перечень элементов", "АБВГ.123456.001"},
      {"АБВГ.123456.001 ПЭ3 изм.", "Перечень элементов", "АБВГ.123456.001"},
      {"АБВГ.123456.001 Э3", "", "АБВГ.123456.001"},
      {"АБВГ.123456.001 ПЭ", "", "АБВГ.123456.001"},     // no digit after ПЭ
      {"АБВГ.123456.001ПЭ3", "", "АБВГ.123456.001ПЭ3"},  // no blank before ПЭ
      {"АБВГ.123456.001 PE3", "", "АБВГ.123456.001"},    // Latin letters are not the code
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const QString d = QString::fromUtf8(c.designation);
    EXPECT_EQ(DocumentKind(d), QString::fromUtf8(c.kind)) << c.designation;
    EXPECT_EQ(DesignationHead(d), QString::fromUtf8(c.head)) << c.designation;
  }
}

TEST(TitleRules, PrimaryUseNeedsABlank) {
  EXPECT_EQ(PrimaryUseFrom(QStringLiteral("АБВГ.123456.001 ПЭ3")), QStringLiteral("АБВГ.123456.001"));
  EXPECT_EQ(PrimaryUseFrom(QStringLiteral(" ПЭ3")), QString());
  EXPECT_FALSE(PrimaryUseFrom(QStringLiteral("АБВГ.123456.001")).has_value());
  EXPECT_FALSE(PrimaryUseFrom(QString()).has_value());
}

TEST(TitleRules, ChangeNumberClicker) {
  struct Case {
    const char* before;
    bool left;
    const char* number;
    const char* sheet;
  };
  const Case cases[] = {
      {"", false, "1", "Зам."},  {"1", true, "", ""},
      {"3", false, "4", "Зам."}, {"", true, "", ""},
      {"2", true, "1", "Зам."},  {"abc", false, "1", "Зам."},
      {"abc", true, "", ""},     {" 5 ", false, "6", "Зам."},
      {"-1", false, "", ""},     {"1e300", false, "1000000000000001", "Зам."},
  };
  for (const Case& c : cases) {
    const ChangeNumber n = StepChangeNumber(QString::fromUtf8(c.before), c.left);
    EXPECT_EQ(n.number, QString::fromUtf8(c.number)) << c.before << (c.left ? " left" : " right");
    EXPECT_EQ(n.sheet, QString::fromUtf8(c.sheet)) << c.before;
  }
}

TEST(TitleRules, DatesAsAUserWritesThem) {
  for (const char* good : {"05.03.24", "5.3.2024", "05/03/24", "2024-03-05", "29.02.24", "05.03"})
    EXPECT_TRUE(IsDateText(QString::fromUtf8(good))) << good;
  for (const char* bad : {"", "abc", "31.02.24", "32.01.24", "05.13.24", "Иванов"})
    EXPECT_FALSE(IsDateText(QString::fromUtf8(bad))) << bad;
  EXPECT_EQ(DateText(QDate(2024, 3, 5)), QStringLiteral("05.03.24"));
}

TEST(TitleRules, LiteraQuestionBothForms) {
  EXPECT_EQ(
      LiteraQuestion(QStringLiteral("АБВГ"), QStringLiteral("О1")),
      QStringLiteral("Вы действительно хотите\nвсем документам изделия \"АБВГ\"\nприсвоить литеру \"О1\"?"));
  EXPECT_EQ(
      LiteraQuestion(QStringLiteral("АБВГ"), QString()),
      QStringLiteral("Вы действительно хотите\nу всех документов изделия \"АБВГ\"\nудалить запись литеры?"));
}

}  // namespace
}  // namespace korvet
