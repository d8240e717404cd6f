// SPDX-License-Identifier: Apache-2.0
// The attribute panel: loading a component, editing a row, and what reaches the
// schematic, the database and the grid line.
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "app/Twips.h"
#include "app/frmMenu.h"

namespace korvet {
namespace {

using test::Part;

const std::vector<Part> kBoard = {
    {"R1", "С2-33Н", "10 кОм 5%", "Резистор", "0,125", "ОЖО.467.093 ТУ", "Подбор"},
    {"R2", "С2-33Н", "1 кОм", "Резистор", "0,25", "ОЖО.467.093 ТУ"},
    {"R3", "С2-33Н", "{Value}", "Резистор"},
    {"C1", "К10-17б", "0,1 мкФ", "Конденсатор"},
    {"D1", "К1533ЛА3", " ", "Микросхема"},
    {"N1", "NOTE", " "},
};

class AttributePanelTest : public test::PanelFixture {
 protected:
  void SetUp() override { open(kBoard); }
};

TEST_F(AttributePanelTest, LoadingFillsEveryRowWithTheGroupsValues) {
  show(QStringLiteral("R1"));
  EXPECT_EQ(txt("Title")->text(), QStringLiteral("Резистор"));
  EXPECT_EQ(txt("Type")->text(), QStringLiteral("С2-33Н"));
  EXPECT_EQ(txt("SType")->text(), QStringLiteral("0,125"));
  EXPECT_EQ(txt("Value")->text(), QStringLiteral("10 кОм 5%"));
  EXPECT_EQ(txt("Addit")->text(), QString());
  EXPECT_EQ(txt("Docum")->text(), QStringLiteral("ОЖО.467.093 ТУ"));
  EXPECT_EQ(cbo("Value")->currentText(), QStringLiteral("10 кОм 5%"));
  EXPECT_EQ(host_.note, QStringLiteral("Подбор"));

  // Each list: the empty entry, then the values of the R group (the database keeps "{Value}" as it
  // came, but a placeholder is no value to offer).
  EXPECT_EQ(items("SType"), (QStringList{QString(), QStringLiteral("0,125"), QStringLiteral("0,25")}));
  EXPECT_EQ(items("Title"), (QStringList{QString(), QStringLiteral("Резистор")}));
  EXPECT_EQ(items("Value"), (QStringList{QString(), QStringLiteral("1 кОм"), QStringLiteral("10 кОм 5%")}));
  EXPECT_EQ(items("Addit"), QStringList{QString()});
  EXPECT_EQ(txt("SType")->toolTip(), QStringLiteral("0,125   0,25"));
  EXPECT_EQ(txt("Addit")->toolTip(), QString());
  EXPECT_EQ(txt("Type")->toolTip(), QStringLiteral("С2-33Н"));
  EXPECT_EQ(lbl("Docum")->text(), QStringLiteral(" Документ"));

  // The database record now mirrors what the schematic holds.
  EXPECT_EQ(dbValue(QStringLiteral("R1"), QStringLiteral("NTE")), QStringLiteral("Подбор"));
  EXPECT_EQ(dbValue(QStringLiteral("R1"), QStringLiteral("ADI")), QString());
}

TEST_F(AttributePanelTest, RowsSitAtTheirPlacesWithTheTextBoxInFront) {
  show(QStringLiteral("R1"));
  const QPoint panel = host_.form()->findChild<AttributePanel*>()->pos();
  EXPECT_EQ(panel, TwipsRect(990, 315, 0, 0).topLeft());
  EXPECT_EQ(txt("Value")->geometry().translated(panel), TwipsRect(990, 1260, 5565, 330));
  EXPECT_EQ(lbl("Value")->geometry().translated(panel), TwipsRect(6540, 1260, 1080, 330));
  EXPECT_EQ(cbo("Docum")->geometry().translated(panel), TwipsRect(990, 1890, 5550, 315));
  EXPECT_EQ(cbo("Type")->geometry().width(), Twips(5565));
  for (const char* code : {"Title", "Type", "SType", "Value", "Addit", "Docum"}) {
    EXPECT_EQ(host_.form()->childAt(txt(code)->geometry().translated(panel).center()), txt(code)) << code;
  }
}

TEST_F(AttributePanelTest, EmptyDesignatorClearsTheRowsAndReadsNothing) {
  show(QStringLiteral("R1"));
  host_.note = QStringLiteral("kept");
  show(QString());
  for (const char* code : {"Title", "Type", "SType", "Value", "Addit", "Docum"}) {
    EXPECT_EQ(txt(code)->text(), QString()) << code;
    EXPECT_EQ(cbo(code)->currentText(), QString()) << code;
  }
  EXPECT_EQ(host_.note, QStringLiteral("kept"));
  EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(AttributePanelTest, FailedOpenIsReportedAndTheRowsStay) {
  show(QStringLiteral("R1"));
  CloseInEditor();
  show(QStringLiteral("R2"));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown().front().text.startsWith(QStringLiteral("AttribsIntoFormAndDB: ")));
  EXPECT_NE(messages_.shown().front().text, QStringLiteral("AttribsIntoFormAndDB: Status: OK"));
  EXPECT_EQ(messages_.shown().front().icon, MsgIcon::Warning);
  EXPECT_EQ(txt("SType")->text(), QStringLiteral("0,125"));
}

TEST_F(AttributePanelTest, EditingWritesSchematicDatabaseAndGridOnLeaving) {
  show(QStringLiteral("R2"));
  beginEdit("SType");
  EXPECT_EQ(QApplication::focusWidget(), cbo("SType"));
  EXPECT_EQ(lbl("SType")->palette().color(QPalette::WindowText),
            QApplication::palette().color(QPalette::Active, QPalette::WindowText));
  cbo("SType")->lineEdit()->selectAll();
  QTest::keyClicks(cbo("SType"), QStringLiteral("0,5-B"));  // Latin letters: QTest types ASCII only
  // The grid follows every key, before anything is written.
  EXPECT_TRUE(host_.grid.value(QStringLiteral("R2")).contains(QStringLiteral("0,5 - B")));
  EXPECT_EQ(rawAttr(QStringLiteral("R2"), QStringLiteral("SType")), QStringLiteral("0,25"));

  leave();
  EXPECT_EQ(rawAttr(QStringLiteral("R2"), QStringLiteral("SType")), QStringLiteral("0,5-B"));
  EXPECT_EQ(dbValue(QStringLiteral("R2"), QStringLiteral("STY")), QStringLiteral("0,5-B"));
  EXPECT_EQ(txt("SType")->text(), QStringLiteral("0,5-B"));
  EXPECT_EQ(host_.form()->childAt(txt("SType")->mapTo(host_.form(), txt("SType")->rect().center())),
            txt("SType"));
  EXPECT_EQ(lbl("SType")->palette().color(QPalette::WindowText),
            QApplication::palette().color(QPalette::Disabled, QPalette::Text));
}

TEST_F(AttributePanelTest, LeavingUnchangedStillWrites) {
  show(QStringLiteral("R1"));
  // Someone else changed both copies since the component was loaded.
  Attr2sch(QStringLiteral("R1"), QStringLiteral("Docum"), QStringLiteral("другой"));
  Attr2DB(host_.key, QStringLiteral("R1"), QStringLiteral("Docum"), QStringLiteral("другой"));
  beginEdit("Docum");
  leave();
  EXPECT_EQ(rawAttr(QStringLiteral("R1"), QStringLiteral("Docum")), QStringLiteral("ОЖО.467.093 ТУ"));
  EXPECT_EQ(dbValue(QStringLiteral("R1"), QStringLiteral("DCU")), QStringLiteral("ОЖО.467.093 ТУ"));
  EXPECT_EQ(CurrentSchematicName(), host_.key);
}

TEST_F(AttributePanelTest, PlaceholderShowsEmptyAndIsWrittenBackEmpty) {
  show(QStringLiteral("R3"));
  EXPECT_EQ(txt("Value")->text(), QString());
  EXPECT_EQ(cbo("Value")->currentText(), QString());
  EXPECT_EQ(rawAttr(QStringLiteral("R3"), QStringLiteral("Value")), QStringLiteral("{Value}"));
  beginEdit("Value");
  leave();
  EXPECT_EQ(rawAttr(QStringLiteral("R3"), QStringLiteral("Value")), QString());
  EXPECT_EQ(dbValue(QStringLiteral("R3"), QStringLiteral("VLU")), QString());
}

TEST_F(AttributePanelTest, PickingTheEmptyEntryWritesEmpty) {
  show(QStringLiteral("R1"));
  beginEdit("Title");
  cbo("Title")->setCurrentIndex(0);
  emit cbo("Title")->activated(0);  // as a pick from the open list
  EXPECT_EQ(host_.grid.value(QStringLiteral("R1")),
            FullName(QStringLiteral("R1"), {}, QStringLiteral("С2-33Н"), QStringLiteral("0,125"),
                     QStringLiteral("10 кОм 5%"), {}, QStringLiteral("ОЖО.467.093 ТУ")));
  leave();
  EXPECT_EQ(rawAttr(QStringLiteral("R1"), QStringLiteral("Title")), QString());
  EXPECT_EQ(dbValue(QStringLiteral("R1"), QStringLiteral("TIT")), QString());
}

TEST_F(AttributePanelTest, TypeRowGridLineLagsUntilLeaving) {
  panel_->setTypeEnabled(true);  // as with no schematic: the type may be typed
  show(QStringLiteral("R2"));
  const QString before = host_.grid.value(QStringLiteral("R2"));
  beginEdit("Type");
  cbo("Type")->lineEdit()->selectAll();
  QTest::keyClicks(cbo("Type"), QStringLiteral("P1-12"));
  EXPECT_EQ(host_.grid.value(QStringLiteral("R2")), before) << "the grid composes from txtType";
  leave();
  EXPECT_TRUE(host_.grid.value(QStringLiteral("R2")).contains(QStringLiteral("P1-12")));
  EXPECT_EQ(dbValue(QStringLiteral("R2"), QStringLiteral("TYP")), QStringLiteral("P1-12"));
}

TEST_F(AttributePanelTest, TypeCannotBeEditedWithASchematic) {
  panel_->setTypeEnabled(false);
  show(QStringLiteral("R2"));
  EXPECT_FALSE(txt("Type")->isEnabled());
  QTest::mouseClick(txt("Type"), Qt::LeftButton);
  EXPECT_NE(QApplication::focusWidget(), cbo("Type"));
  panel_->setTypeEnabled(true);
  EXPECT_TRUE(txt("Type")->isEnabled());
}

TEST_F(AttributePanelTest, RightButtonOnCaptionsOpensTheMenuForItsGroup) {
  struct Case {
    const char* refDes;
    const char* label;
    Qt::MouseButton button;
    bool opens;
  };
  for (const Case& c :
       {Case{"R1", "Title", Qt::RightButton, true}, Case{"R1", "Value", Qt::RightButton, true},
        Case{"R1", "Docum", Qt::RightButton, true}, Case{"R1", "Title", Qt::LeftButton, false},
        Case{"R1", "SType", Qt::RightButton, false}, Case{"D1", "Value", Qt::RightButton, false},
        Case{"D1", "Docum", Qt::RightButton, false}, Case{"D1", "Title", Qt::RightButton, true},
        Case{"N1", "Title", Qt::RightButton, false}}) {
    show(QString::fromLatin1(c.refDes));
    QTest::mouseClick(lbl(c.label), c.button, {}, QPoint(10, 8));
    frmMenu* menu = host_.form()->findChild<frmMenu*>();
    EXPECT_EQ(menu != nullptr, c.opens) << c.refDes << " " << c.label;
    if (menu) {
      EXPECT_EQ(menu->pasteName(), QStringLiteral("cbo") + QString::fromLatin1(c.label));
      menu->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
}

TEST_F(AttributePanelTest, MenuPickIsWrittenWhenTheRowIsLeft) {
  show(QStringLiteral("R1"));
  QTest::mouseClick(lbl("Value"), Qt::RightButton, {}, QPoint(10, 8));
  frmMenu* menu = host_.form()->findChild<frmMenu*>();
  ASSERT_NE(menu, nullptr);
  QTest::mouseRelease(menu->entry(3), Qt::LeftButton, {}, QPoint(5, 5));  // "± 10%"
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(cbo("Value")->currentText(), QStringLiteral("10 кОм 10%"));
  EXPECT_EQ(rawAttr(QStringLiteral("R1"), QStringLiteral("Value")), QStringLiteral("10 кОм 5%"));
  leave();
  EXPECT_EQ(rawAttr(QStringLiteral("R1"), QStringLiteral("Value")), QStringLiteral("10 кОм 10%"));
  EXPECT_EQ(txt("Value")->text(), QStringLiteral("10 кОм 10%"));
}

}  // namespace
}  // namespace korvet

namespace korvet {
namespace {

// The real export: no database, so the lists come from the schematic itself.
class RealSchematicPanelTest : public test::PanelFixture {};

TEST_F(RealSchematicPanelTest, CapacitorOfTheRealExportLoadsAndIsEdited) {
  const QString source = QStringLiteral(KORVET_SHARED_DATA "/pcad/main_board_master_MCU.sch");
  if (!QFile::exists(source)) GTEST_SKIP() << "the real export is not beside the project";
  openCopy(source, false);
  show(QStringLiteral("C1"));
  EXPECT_EQ(txt("Type")->text(), QStringLiteral("CAPACITOR"));
  EXPECT_EQ(txt("Value")->text(), QStringLiteral("0,1мк"));
  EXPECT_EQ(txt("Title")->text(), QString());  // completed with a blank at start-up
  EXPECT_GE(items("Value").size(), 3);
  EXPECT_EQ(items("Value").first(), QString());
  EXPECT_TRUE(items("Value").contains(QStringLiteral("10мк")));
  EXPECT_TRUE(txt("Value")->toolTip().contains(QStringLiteral("0,1мк   ")));

  beginEdit("Title");
  cbo("Title")->setEditText(QStringLiteral("Конденсатор"));
  leave();
  EXPECT_EQ(rawAttr(QStringLiteral("C1"), QStringLiteral("Title")), QStringLiteral("Конденсатор"));
  EXPECT_TRUE(host_.grid.value(QStringLiteral("C1")).startsWith(QStringLiteral("Конденсатор")));
  EXPECT_TRUE(messages_.texts().isEmpty());
}

}  // namespace
}  // namespace korvet
