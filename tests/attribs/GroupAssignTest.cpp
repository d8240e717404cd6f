// SPDX-License-Identifier: Apache-2.0
// A double click on the Title, SType or Docum caption gives the row's value to
// every component of the same group letters and type.
#include <gtest/gtest.h>

#include "PanelFixture.h"

namespace korvet {
namespace {

using test::Part;

const std::vector<Part> kBoard = {
    {"R1", "С2-33Н", "10 кОм", "Резистор", "0,125"},    {"R2", "С2-33Н", "1 кОм", "", "0,25"},
    {"R3", "Р1-12", "4,7 кОм", "Чип-резистор"},          // same letters, another type
    {"C1", "С2-33Н", "0,1 мкФ", "Конденсатор"},          // another group, same type
    {"R5", "К10-17б_0805", "100 Ом", "", "", "старый"},  // type with a size suffix
    {"R6", "К10-17б", "220 Ом", "", "", "старый"},      {"D1", "К1533ЛА3", " ", "Микросхема"},
};

class GroupAssignTest : public test::PanelFixture {
 protected:
  void SetUp() override { open(kBoard); }

  void doubleClick(const char* code) { QTest::mouseDClick(lbl(code), Qt::LeftButton, {}, QPoint(10, 8)); }
  QString title(const char* refDes) { return rawAttr(QString::fromLatin1(refDes), QStringLiteral("Title")); }
};

TEST_F(GroupAssignTest, YesGivesTheTitleToTheGroupOnly) {
  show(QStringLiteral("R1"));
  messages_.answer(MsgAnswer::Yes);
  doubleClick("Title");
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown().front().text,
            QStringLiteral("Вы действительно хотите всем\nкомпонентам типа \"С2-33Н\" группы \"R\"\n"
                           "присвоить название \"Резистор\"?"));
  EXPECT_EQ(messages_.shown().front().icon, MsgIcon::Question);
  EXPECT_EQ(messages_.shown().front().buttons, MsgButtons::YesNo);

  EXPECT_EQ(title("R2"), QStringLiteral("Резистор"));
  EXPECT_EQ(dbValue(QStringLiteral("R2"), QStringLiteral("TIT")), QStringLiteral("Резистор"));
  EXPECT_EQ(title("R3"), QStringLiteral("Чип-резистор"));
  EXPECT_EQ(dbValue(QStringLiteral("R3"), QStringLiteral("TIT")), QStringLiteral("Чип-резистор"));
  EXPECT_EQ(title("C1"), QStringLiteral("Конденсатор"));
  EXPECT_EQ(dbValue(QStringLiteral("C1"), QStringLiteral("TIT")), QStringLiteral("Конденсатор"));
  EXPECT_EQ(host_.filled, QStringList{host_.key});
  EXPECT_EQ(CurrentSchematicName(), host_.key);
}

TEST_F(GroupAssignTest, NoChangesNothing) {
  show(QStringLiteral("R1"));
  messages_.answer(MsgAnswer::No);
  doubleClick("SType");
  EXPECT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(rawAttr(QStringLiteral("R2"), QStringLiteral("SType")), QStringLiteral("0,25"));
  EXPECT_EQ(dbValue(QStringLiteral("R2"), QStringLiteral("STY")), QStringLiteral("0,25"));
  EXPECT_TRUE(host_.filled.isEmpty());
}

TEST_F(GroupAssignTest, EmptyComboBoxAsksToRemoveAndClearsTheGroup) {
  show(QStringLiteral("R2"));
  cbo("SType")->setEditText(QString());
  messages_.answer(MsgAnswer::Yes);
  doubleClick("SType");
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown().front().text,
            QStringLiteral("Вы действительно хотите для всех\nкомпонентов типа \"С2-33Н\" группы \"R\"\n"
                           "удалить запись подтипа?"));
  EXPECT_EQ(rawAttr(QStringLiteral("R1"), QStringLiteral("SType")), QString());
  EXPECT_EQ(dbValue(QStringLiteral("R1"), QStringLiteral("STY")), QString());
  EXPECT_EQ(rawAttr(QStringLiteral("R3"), QStringLiteral("SType")), QString(" ").trimmed());
}

TEST_F(GroupAssignTest, UnderscoreTypeIsShortenedInTheQuestionAndTheKey) {
  show(QStringLiteral("R5"));
  cbo("Docum")->setEditText(QStringLiteral("ОЖО.460.107 ТУ"));
  messages_.answer(MsgAnswer::Yes);
  doubleClick("Docum");
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown().front().text,
            QStringLiteral("Вы действительно хотите\nвсем компонентам типа \"К10-17б\" группы \"R\"\n"
                           "записать документ \"ОЖО.460.107 ТУ\"?"));
  // The schematic matches every type containing К10-17б ...
  EXPECT_EQ(rawAttr(QStringLiteral("R5"), QStringLiteral("Docum")), QStringLiteral("ОЖО.460.107 ТУ"));
  EXPECT_EQ(rawAttr(QStringLiteral("R6"), QStringLiteral("Docum")), QStringLiteral("ОЖО.460.107 ТУ"));
  // ... the database only rows whose stored type is exactly К10-17б.
  EXPECT_EQ(dbValue(QStringLiteral("R6"), QStringLiteral("DCU")), QStringLiteral("ОЖО.460.107 ТУ"));
  EXPECT_EQ(dbValue(QStringLiteral("R5"), QStringLiteral("DCU")), QStringLiteral("старый"));
}

TEST_F(GroupAssignTest, OtherCaptionsAndMissingDesignatorsAskNothing) {
  show(QStringLiteral("R1"));
  doubleClick("Value");
  doubleClick("Type");
  doubleClick("Addit");
  show(QString());
  doubleClick("Title");
  host_.refDesText = QStringLiteral("1R");  // not a component designator
  doubleClick("Title");
  EXPECT_TRUE(messages_.texts().isEmpty());
  EXPECT_TRUE(host_.filled.isEmpty());
}

}  // namespace
}  // namespace korvet
