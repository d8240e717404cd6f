// SPDX-License-Identifier: Apache-2.0
// A value typed at the window is kept: whichever way it goes in (a panel field, the
// pick list, the note cell, a group assignment), it stays through moving between
// components, reaches the file at the next save, and is undone and redone one edit
// per step, also when the component lacked the attribute until then (a P-CAD part
// placed without Value, a design never completed). A value the schematic refuses is
// not shown as if it were written.

#include <QComboBox>
#include <QUndoStack>

#include "app/frmMenu.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

// R9 and R10 were placed without Value and with none of the attributes a designer fills in.
std::vector<Comp> PartlyFilled() {
  return {{"R1", "RES", {{"Title", "Резистор"}, {"Value", "1K"}}}, {"R9", "RES", {}}, {"R10", "RES", {}}};
}

class KeptEditsTest : public WindowTest {
 protected:
  void StartOn(bool withDatabase) {
    if (withDatabase) {
      MakeDatabase();
      messages_.answer(MsgAnswer::Yes);  // register the schematic
    }
    ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), PartlyFilled())));
    messages_.clear();
    Grid()->setFocus();
  }
  void Go(const QString& refDes) {
    Grid()->setCurrentCell(RowOf(refDes), 0);
    ASSERT_EQ(Shown(), refDes);
  }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(Grid(), key, modifiers); }

  static constexpr int kTitle = 0;
  static constexpr int kValue = 3;
  static constexpr int kDocum = 5;
  static constexpr int kNote = 6;
};

TEST_F(KeptEditsTest, AValueTypedIntoAMissingAttributeStaysIsSavedAndUndoesAlone) {
  StartOn(true);
  Go(QStringLiteral("R9"));
  TypeInto("cboDocum", QStringLiteral("ОЖО.467.093 ТУ"));
  TypeInto("cboValue", QStringLiteral("2K 5%"));
  EXPECT_TRUE(Cell(RowOf(QStringLiteral("R9")), 1).contains(QStringLiteral("кОм")));

  Key(Qt::Key_Down);
  ASSERT_EQ(Shown(), QStringLiteral("R10"));
  Key(Qt::Key_Up);
  ASSERT_EQ(Shown(), QStringLiteral("R9"));
  EXPECT_EQ(Combo("cboValue")->currentText(), QStringLiteral("2K 5%"));
  EXPECT_EQ(InDesign(QStringLiteral("R9"), kValue), QStringLiteral("2K 5%"));
  EXPECT_EQ(CompsValue(Caption("lblSch"), QStringLiteral("R9"), QStringLiteral("VLU")),
            QStringLiteral("2K 5%"));
  ASSERT_EQ(W().undoStack().count(), 2);

  // One step back takes the value only; the document typed before stays.
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(InDesign(QStringLiteral("R9"), kValue), QString());
  EXPECT_EQ(InDesign(QStringLiteral("R9"), kDocum), QStringLiteral("ОЖО.467.093 ТУ"));
  Key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(InDesign(QStringLiteral("R9"), kValue), QStringLiteral("2K 5%"));

  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(EditorModified());
  EXPECT_TRUE(FileText(QStringLiteral("board.sch")).contains(QStringLiteral("(compValue \"2K 5%\")")))
      << FileText(QStringLiteral("board.sch")).toStdString();
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(KeptEditsTest, APickFromTheListIntoAMissingAttributeIsKept) {
  StartOn(false);
  Go(QStringLiteral("R9"));
  Key(Qt::Key_F4);
  frmMenu* menu = W().findChild<frmMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible());
  const QString picked = menu->entry(3)->text();
  ASSERT_FALSE(picked.isEmpty());
  for (int i = 0; i < 3; ++i) QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  QTest::keyClick(Combo("cboTitle"), Qt::Key_Return);

  Go(QStringLiteral("R1"));
  Go(QStringLiteral("R9"));
  EXPECT_EQ(Combo("cboTitle")->currentText(), picked);
  EXPECT_EQ(InDesign(QStringLiteral("R9"), kTitle), picked);
  EXPECT_EQ(W().undoStack().count(), 1);
}

TEST_F(KeptEditsTest, ANoteTypedIntoTheGridCellOfAComponentWithoutNoteIsKept) {
  StartOn(false);
  const int row = RowOf(QStringLiteral("R10"));
  const QRect cell = Grid()->visualRect(Grid()->model()->index(row, 2));
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
  auto* note = Find<QLineEdit>("txtNote");
  ASSERT_TRUE(note->isVisible());
  note->setText(QStringLiteral("Не устанавливать"));
  Button("cmdExit")->setFocus(Qt::MouseFocusReason);
  QCoreApplication::processEvents();

  Go(QStringLiteral("R1"));
  EXPECT_EQ(Cell(RowOf(QStringLiteral("R10")), 2), QStringLiteral("Не устанавливать"));
  EXPECT_EQ(InDesign(QStringLiteral("R10"), kNote), QStringLiteral("Не устанавливать"));
  ASSERT_EQ(W().undoStack().count(), 1);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(InDesign(QStringLiteral("R10"), kNote), QString());
  EXPECT_EQ(Cell(RowOf(QStringLiteral("R10")), 2), QString());
}

TEST_F(KeptEditsTest, AGroupAssignmentReachesComponentsThatLackedTheAttribute) {
  StartOn(false);
  Go(QStringLiteral("R9"));
  Combo("cboTitle")->setEditText(QStringLiteral("Резистор С2-33Н"));
  messages_.answer(MsgAnswer::Yes);
  W().attributePanel().assignToGroup(QStringLiteral("Title"));
  for (const char* ref : {"R1", "R9", "R10"})
    EXPECT_EQ(InDesign(QString::fromLatin1(ref), kTitle), QStringLiteral("Резистор С2-33Н")) << ref;
  ASSERT_EQ(W().undoStack().count(), 1);

  W().undoStack().undo();
  EXPECT_EQ(InDesign(QStringLiteral("R1"), kTitle), QStringLiteral("Резистор"));
  EXPECT_EQ(InDesign(QStringLiteral("R9"), kTitle), QString());
  EXPECT_EQ(InDesign(QStringLiteral("R10"), kTitle), QString());
}

TEST_F(KeptEditsTest, AValueTheSchematicRefusesIsNotShownAsWritten) {
  StartOn(true);
  Go(QStringLiteral("R1"));
  const QString line = Cell(RowOf(QStringLiteral("R1")), 1);
  // Windows-1251, the P-CAD file's encoding, has no Greek capital omega.
  TypeInto("cboValue", QStringLiteral("10 Ω"));
  EXPECT_FALSE(messages_.texts().isEmpty()) << "the user is told why";
  EXPECT_EQ(Combo("cboValue")->currentText(), QStringLiteral("1K"));
  EXPECT_EQ(Cell(RowOf(QStringLiteral("R1")), 1), line);
  EXPECT_EQ(CompsValue(Caption("lblSch"), QStringLiteral("R1"), QStringLiteral("VLU")), QStringLiteral("1K"));
  EXPECT_EQ(W().undoStack().count(), 0);
}

}  // namespace
}  // namespace korvet::test
