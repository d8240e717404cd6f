// SPDX-License-Identifier: Apache-2.0
// The standard texts of the pick list, chosen by the field and the designator group.
#include <gtest/gtest.h>

#include "app/MenuLists.h"

namespace korvet {
namespace {

struct KindCase {
  const char* letters;
  const char* first;  // first kind after the empty entry; nullptr: no list
  int count;          // kinds, the empty entry not counted
};

class ElementKindsTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(ElementKindsTest, FirstMatchingPatternWins) {
  const KindCase& c = GetParam();
  const QStringList kinds = ElementKinds(QString::fromUtf8(c.letters));
  if (!c.first) {
    EXPECT_TRUE(kinds.isEmpty()) << c.letters;
    return;
  }
  ASSERT_EQ(kinds.size(), c.count) << c.letters;
  EXPECT_EQ(kinds.first(), QString::fromUtf8(c.first)) << c.letters;
}

INSTANTIATE_TEST_SUITE_P(Groups, ElementKindsTest,
                         ::testing::Values(KindCase{"DA", "Микросхема", 1}, KindCase{"DD", "Микросхема", 1},
                                           KindCase{"DS", "Микросхема", 1}, KindCase{"VD", "Диод", 6},
                                           KindCase{"VS", "Тиристор", 2}, KindCase{"VT", "Транзистор", 2},
                                           KindCase{"VA", "Диод", 10}, KindCase{"V", "Диод", 10},
                                           KindCase{"RK", "Резистор", 10}, KindCase{"R", "Резистор", 10},
                                           KindCase{"B", "Датчик", 18}, KindCase{"XS", "Соединитель", 13},
                                           KindCase{"ZQ", "Фильтр", 3}, KindCase{"HL", "Индикатор", 2},
                                           KindCase{"N", nullptr, 0}, KindCase{"I", nullptr, 0},
                                           KindCase{"J", nullptr, 0}, KindCase{"O", nullptr, 0},
                                           KindCase{"", nullptr, 0}, KindCase{"r", nullptr, 0}));

TEST(ElementKinds, ListsKeepTheirOrder) {
  EXPECT_EQ(ElementKinds(QStringLiteral("VT")),
            (QStringList{QStringLiteral("Транзистор"), QStringLiteral("Фототранзистор")}));
  const QStringList v = ElementKinds(QStringLiteral("V"));
  EXPECT_EQ(v.last(), QStringLiteral("Фототранзистор"));
  EXPECT_EQ(v.at(6), QStringLiteral("Тиристор"));
}

TEST(PickListFor, EveryListStartsWithTheEmptyEntry) {
  const PickList title = PickListFor(QStringLiteral("cboTitle"), QStringLiteral("C"));
  ASSERT_EQ(title.entries.size(), 7);
  EXPECT_EQ(title.entries.first(), QString());
  EXPECT_EQ(title.entries.at(1), QStringLiteral("Конденсатор"));
  EXPECT_EQ(title.entryWidth, 2600);
  EXPECT_FALSE(title.centred);

  const PickList value = PickListFor(QStringLiteral("cboValue"), QStringLiteral("R"));
  ASSERT_EQ(value.entries.size(), 16);
  EXPECT_EQ(value.entries.at(1), QStringLiteral("± 20%"));
  EXPECT_EQ(value.entries.last(), QStringLiteral("-20/+80%"));
  EXPECT_EQ(value.entryWidth, 900);

  const PickList lite = PickListFor(QStringLiteral("txtLite"), QStringLiteral("LIT"));
  EXPECT_EQ(lite.entries, (QStringList{QString(), QStringLiteral("-"), QStringLiteral("Э"),
                                       QStringLiteral("О"), QStringLiteral("О1"), QStringLiteral("О2"),
                                       QStringLiteral("А"), QStringLiteral("В")}));
  EXPECT_EQ(lite.entryWidth, 600);
  EXPECT_TRUE(lite.centred);
}

TEST(PickListFor, MakersOnlyForCapacitorsInductorsAndResistors) {
  EXPECT_EQ(PickListFor(QStringLiteral("cboDocum"), QStringLiteral("C")).entries,
            (QStringList{QString(), QStringLiteral("ф. EPCOS, Германия"), QStringLiteral("ф. AVX, США")}));
  EXPECT_EQ(PickListFor(QStringLiteral("cboDocum"), QStringLiteral("L")).entries.size(), 2);
  EXPECT_EQ(PickListFor(QStringLiteral("cboDocum"), QStringLiteral("RK")).entries.last(),
            QStringLiteral("ф. YAGEO, Тайвань"));
  EXPECT_TRUE(PickListFor(QStringLiteral("cboDocum"), QStringLiteral("D")).entries.isEmpty());
  EXPECT_TRUE(PickListFor(QStringLiteral("cboTitle"), QStringLiteral("N")).entries.isEmpty());
  EXPECT_TRUE(PickListFor(QStringLiteral("txtNote"), QStringLiteral("R")).entries.isEmpty());
}

}  // namespace
}  // namespace korvet
