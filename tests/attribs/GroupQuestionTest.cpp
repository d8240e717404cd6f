// SPDX-License-Identifier: Apache-2.0
// The confirmation before a value goes to a whole group: four wordings, letter for letter.
#include <gtest/gtest.h>

#include "app/GroupAssign.h"

namespace korvet {
namespace {

struct QuestionCase {
  const char* attribute;
  const char* value;
  const char* question;
};

class GroupQuestionTest : public ::testing::TestWithParam<QuestionCase> {};

TEST_P(GroupQuestionTest, Wording) {
  const QuestionCase& c = GetParam();
  EXPECT_EQ(GroupQuestion(QString::fromUtf8(c.attribute), QStringLiteral("С2-33Н"), QStringLiteral("R"),
                          QString::fromUtf8(c.value)),
            QString::fromUtf8(c.question));
}

INSTANTIATE_TEST_SUITE_P(
    FourCases, GroupQuestionTest,
    ::testing::Values(
        QuestionCase{"Title", "Резистор",
                     "Вы действительно хотите всем\nкомпонентам типа \"С2-33Н\" группы \"R\"\n"
                     "присвоить название \"Резистор\"?"},
        QuestionCase{"SType", "0,125",
                     "Вы действительно хотите всем\nкомпонентам типа \"С2-33Н\" группы \"R\"\n"
                     "присвоить подтип \"0,125\"?"},
        QuestionCase{"Title", "",
                     "Вы действительно хотите для всех\nкомпонентов типа \"С2-33Н\" группы \"R\"\n"
                     "удалить запись названия?"},
        QuestionCase{"SType", "",
                     "Вы действительно хотите для всех\nкомпонентов типа \"С2-33Н\" группы \"R\"\n"
                     "удалить запись подтипа?"},
        QuestionCase{"Docum", "ОЖО.467.093 ТУ",
                     "Вы действительно хотите\nвсем компонентам типа \"С2-33Н\" группы \"R\"\n"
                     "записать документ \"ОЖО.467.093 ТУ\"?"},
        QuestionCase{"Docum", "",
                     "Вы действительно хотите\nдля всех компонентов типа \"С2-33Н\" группы \"R\"\n"
                     "удалить запись документа?"},
        QuestionCase{"Value", "10 кОм", ""}));

}  // namespace
}  // namespace korvet
