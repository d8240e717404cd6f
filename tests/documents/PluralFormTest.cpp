// SPDX-License-Identifier: Apache-2.0
// Plural forms of component names for the headings of groups of several entries.

#include <gtest/gtest.h>

#include "naming/PluralForm.h"

namespace korvet::test {
namespace {

struct PluralCase {
  const char* singular;
  const char* plural;
};

class Plural : public testing::TestWithParam<PluralCase> {};

TEST_P(Plural, Form) {
  EXPECT_EQ(PluralForm(GetParam().singular), GetParam().plural);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Plural,
    testing::Values(PluralCase{"Конденсатор К10-17б ОЖО.460.107 ТУ", "Конденсаторы К10-17б ОЖО.460.107 ТУ"},
                    PluralCase{"Вставка плавкая", "Вставки плавкие"},
                    PluralCase{"Элемент гальванический", "Элементы гальванические"},
                    PluralCase{"Блок питания", "Блоки питания"}, PluralCase{"блок", "блоки"},
                    PluralCase{"Детектор", "Детекторы"}, PluralCase{"Инвертор", "Инверторы"},
                    // "вертор" carries no blank: it changes inside a longer word too.
                    PluralCase{"Конвертор123", "Конверторы123"}, PluralCase{"Микросхема", "Микросхемы"},
                    PluralCase{"Диод", "Диоды"}, PluralCase{"Стабилитрон", "Стабилитроны"},
                    PluralCase{"Резистор", "Резисторы"}, PluralCase{"Дроссель", "Дроссели"},
                    PluralCase{"Гнездо", "Гнезда"}, PluralCase{"Кварцевый резонатор", "Кварцевые резонатор"},
                    PluralCase{"Реле", "Реле"}, PluralCase{"", ""}, PluralCase{"  Резистор  ", "Резисторы"},
                    // Exact case: a capital-letter ending outside the table stays.
                    PluralCase{"РЕЗИСТОР", "РЕЗИСТОР"}));

}  // namespace
}  // namespace korvet::test
