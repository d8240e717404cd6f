// SPDX-License-Identifier: Apache-2.0
// A day's work at the window: the highlighted row is the component in the
// panel however the row is reached, closing asks only when there is something
// to lose, undo and redo reach the schematic, the database and the grid
// together, a read-only schematic is never written, and a larger window gives
// its room to the grid.

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QStatusBar>
#include <QUndoStack>

#include "app/Twips.h"
#include "app/frmMenu.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

// Resistors and capacitors enough to need scrolling, in file order unlike the grid's.
std::vector<Comp> ManyParts() {
  std::vector<Comp> parts;
  for (int i = 40; i >= 1; --i)
    parts.push_back(
        {"R" + std::to_string(i), "RES", {{"Title", "Резистор"}, {"Value", std::to_string(i) + "K"}}});
  for (int i = 1; i <= 5; ++i) parts.push_back({"C" + std::to_string(i), "CAP", {{"Title", "Конденсатор"}}});
  return parts;
}

class DeskWorkTest : public WindowTest {
 protected:
  void StartOn(const std::vector<Comp>& parts, bool withDatabase = true) {
    if (withDatabase) {
      MakeDatabase();
      messages_.answer(MsgAnswer::Yes);  // register the schematic
    }
    sch_ = WriteSchematic(QStringLiteral("board.sch"), parts);
    ASSERT_TRUE(Start(sch_));
    messages_.clear();
  }
  QString CurrentRow() { return Cell(Grid()->currentRow(), 0); }

  QString sch_;
};

TEST_F(DeskWorkTest, ThePanelFollowsTheHighlightedRowByKeysAndTypeAhead) {
  StartOn(ManyParts(), false);
  QTableWidget* grid = Grid();
  grid->setFocus();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualRect(grid->model()->index(2, 1)).center());
  EXPECT_EQ(Shown(), QStringLiteral("C3"));
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(CurrentRow(), QStringLiteral("C5"));
  EXPECT_EQ(Shown(), QStringLiteral("C5"));
  QTest::keyClick(grid, Qt::Key_PageDown);
  EXPECT_EQ(Shown(), CurrentRow());
  QTest::keyClicks(grid, QStringLiteral("R35"));
  EXPECT_EQ(CurrentRow(), QStringLiteral("R35"));
  EXPECT_EQ(Shown(), QStringLiteral("R35"));
  EXPECT_EQ(Combo("cboValue")->currentText(), QStringLiteral("35K"));
  // The row in work is in sight.
  const QRect row = grid->visualRect(grid->model()->index(grid->currentRow(), 0));
  EXPECT_TRUE(grid->viewport()->rect().contains(row.center()));

  // What is typed now goes to the highlighted component, and only to it.
  const QString line = Cell(RowOf(QStringLiteral("R35")), 1);
  TypeInto("cboValue", QStringLiteral("36K"));
  EXPECT_EQ(InDesign(QStringLiteral("R35"), 3), QStringLiteral("36K"));
  EXPECT_EQ(InDesign(QStringLiteral("C5"), 3), QString());
  EXPECT_TRUE(grid->hasFocus()) << "Enter gives the keyboard back to the grid";
  EXPECT_NE(Cell(RowOf(QStringLiteral("R35")), 1), line) << "the grid line follows";

  // Esc puts back what the field held.
  QComboBox* value = Combo("cboValue");
  value->setFocus(Qt::TabFocusReason);
  value->setEditText(QStringLiteral("99K"));
  QTest::keyClick(value, Qt::Key_Escape);
  EXPECT_EQ(InDesign(QStringLiteral("R35"), 3), QStringLiteral("36K"));
  EXPECT_EQ(value->currentText(), QStringLiteral("36K"));
}

// The designator search (Ctrl+F) takes any letter case and brings the row into view.
TEST_F(DeskWorkTest, DesignatorSearchShowsTheComponent) {
  StartOn(ManyParts(), false);
  ASSERT_TRUE(W().ShowComponent(QStringLiteral("r38")));
  EXPECT_EQ(Shown(), QStringLiteral("R38"));
  EXPECT_EQ(CurrentRow(), QStringLiteral("R38"));
  const QRect row = Grid()->visualRect(Grid()->model()->index(Grid()->currentRow(), 0));
  EXPECT_TRUE(Grid()->viewport()->rect().contains(row.center()));
  EXPECT_FALSE(W().ShowComponent(QStringLiteral("R99")));
  EXPECT_EQ(Shown(), QStringLiteral("R38"));
}

TEST_F(DeskWorkTest, ClosingAsksOnlyWhenThereAreUnsavedEdits) {
  StartOn(ThreeParts(), false);
  // Passing through a field is not an edit.
  Combo("cboTitle")->setFocus(Qt::TabFocusReason);
  Grid()->setFocus();
  EXPECT_FALSE(EditorModified());
  EXPECT_FALSE(W().isWindowModified());
  EXPECT_TRUE(W().close());
  EXPECT_TRUE(messages_.texts().isEmpty());

  ASSERT_TRUE(Start(sch_));
  TypeInto("cboTitle", QStringLiteral("Резистор новый"));
  EXPECT_TRUE(W().isWindowModified());
  EXPECT_TRUE(W().windowTitle().startsWith(QStringLiteral("board.sch[*]")));
  messages_.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(W().close()) << "the frame's button, Alt+F4 and the session end all come here";
  EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Сохранить схему при выходе?")});
  EXPECT_TRUE(W().isVisible());
  messages_.answer(MsgAnswer::Yes);
  EXPECT_TRUE(W().close());
  EXPECT_EQ(messages_.shown().size(), 2u) << "no box tells the success";
  EXPECT_TRUE(FileText(QStringLiteral("board.sch")).contains(QStringLiteral("Резистор новый")));
}

TEST_F(DeskWorkTest, UndoAndRedoOfAnEditReachDesignDatabaseAndGrid) {
  StartOn(ThreeParts());
  const QString key = Caption("lblSch");
  Grid()->setFocus();
  QTest::keyClicks(Grid(), QStringLiteral("R1"));
  const QString before = Cell(RowOf(QStringLiteral("R1")), 1);
  TypeInto("cboValue", QStringLiteral("2,2K"));
  const QString after = Cell(RowOf(QStringLiteral("R1")), 1);
  ASSERT_NE(after, before);
  ASSERT_EQ(InDesign(QStringLiteral("R1"), 3), QStringLiteral("2,2K"));
  ASSERT_EQ(CompsValue(key, QStringLiteral("R1"), QStringLiteral("VLU")), QStringLiteral("2,2K"));

  QTest::keyClicks(Grid(), QStringLiteral("C1"));  // elsewhere, then undo
  QTest::keyClick(Grid(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(InDesign(QStringLiteral("R1"), 3), QStringLiteral("1K"));
  EXPECT_EQ(CompsValue(key, QStringLiteral("R1"), QStringLiteral("VLU")), QStringLiteral("1K"));
  EXPECT_EQ(Cell(RowOf(QStringLiteral("R1")), 1), before);
  EXPECT_EQ(Shown(), QStringLiteral("R1")) << "the undone component comes on show";
  EXPECT_EQ(Combo("cboValue")->currentText(), QStringLiteral("1K"));

  QTest::keyClick(Grid(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(InDesign(QStringLiteral("R1"), 3), QStringLiteral("2,2K"));
  EXPECT_EQ(CompsValue(key, QStringLiteral("R1"), QStringLiteral("VLU")), QStringLiteral("2,2K"));
  EXPECT_EQ(Cell(RowOf(QStringLiteral("R1")), 1), after);

  // A save ends the history.
  QTest::keyClick(Grid(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(EditorModified());
  EXPECT_FALSE(W().undoStack().canUndo());
  EXPECT_TRUE(W().statusText().contains(QStringLiteral("сохранена")));
  EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(DeskWorkTest, GroupAssignmentKeepsTheComponentAndUndoesAsOneStep) {
  StartOn(ThreeParts());
  const QString key = Caption("lblSch");
  Grid()->setFocus();
  QTest::keyClicks(Grid(), QStringLiteral("R2"));
  Combo("cboTitle")->setEditText(QStringLiteral("Резистор С2-33Н"));
  messages_.answer(MsgAnswer::Yes);
  W().attributePanel().assignToGroup(QStringLiteral("Title"));
  ASSERT_EQ(InDesign(QStringLiteral("R1"), 0), QStringLiteral("Резистор С2-33Н"));
  EXPECT_EQ(Shown(), QStringLiteral("R2")) << "the panel stays on the component the user was on";
  EXPECT_EQ(CurrentRow(), QStringLiteral("R2"));
  ASSERT_EQ(W().undoStack().count(), 1);

  W().undoStack().undo();
  for (const char* ref : {"R1", "R2"}) {
    EXPECT_EQ(InDesign(QString::fromLatin1(ref), 0), QStringLiteral("Резистор")) << ref;
    EXPECT_EQ(CompsValue(key, QString::fromLatin1(ref), QStringLiteral("TIT")), QStringLiteral("Резистор"))
        << ref;
    EXPECT_FALSE(Cell(RowOf(QString::fromLatin1(ref)), 1).contains(QStringLiteral("С2-33Н"))) << ref;
  }
  EXPECT_EQ(InDesign(QStringLiteral("C1"), 0), QStringLiteral("Конденсатор"));
  W().undoStack().redo();
  for (const char* ref : {"R1", "R2"}) {
    EXPECT_EQ(InDesign(QString::fromLatin1(ref), 0), QStringLiteral("Резистор С2-33Н")) << ref;
    EXPECT_EQ(CompsValue(key, QString::fromLatin1(ref), QStringLiteral("TIT")),
              QStringLiteral("Резистор С2-33Н"))
        << ref;
  }
}

TEST_F(DeskWorkTest, AReadOnlySchematicIsNeverWrittenAndCanBeSavedElsewhere) {
  sch_ = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  QFile::setPermissions(sch_, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  const QString before = FileText(QStringLiteral("board.sch"));
  ASSERT_TRUE(Start(sch_));
  EXPECT_TRUE(W().schematicReadOnly());
  EXPECT_TRUE(W().statusText().contains(QStringLiteral("только для чтения")));
  EXPECT_TRUE(W().windowTitle().contains(QStringLiteral("только чтение")));
  TypeInto("cboTitle", QStringLiteral("Резистор новый"));

  messages_.answer(MsgAnswer::No);
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains(sch_)) << "the message names the file";
  EXPECT_EQ(FileText(QStringLiteral("board.sch")), before);
  EXPECT_TRUE(EditorModified());

  const QString copy = Path(QStringLiteral("copy.sch"));
  setSchematicTargetChooser([copy](QWidget*, const QString&) { return copy; });
  messages_.answer(MsgAnswer::Yes);  // save elsewhere
  messages_.answer(MsgAnswer::No);   // the copy is not registered in a database (there is none)
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  setSchematicTargetChooser({});
  EXPECT_EQ(FileText(QStringLiteral("board.sch")), before);
  EXPECT_TRUE(FileText(QStringLiteral("copy.sch")).contains(QStringLiteral("Резистор новый")));
  EXPECT_EQ(EditorFilePath(), copy);
  EXPECT_FALSE(W().schematicReadOnly());
  EXPECT_FALSE(W().hasUnsavedEdits());
  EXPECT_FALSE(W().isWindowModified());
}

TEST_F(DeskWorkTest, ALargerWindowGivesTheGridItsRoom) {
  StartOn(ManyParts(), false);
  QTableWidget* grid = Grid();
  const QSize before = W().size();
  const int gridHeight = grid->height();
  const int nameWidth = grid->columnWidth(1);
  const int noteWidth = grid->columnWidth(2);
  W().resize(before + QSize(300, 200));
  QCoreApplication::processEvents();
  EXPECT_EQ(grid->height(), gridHeight + 200);
  // Both text columns widen, in the form's proportion (5547 to 1100).
  EXPECT_NEAR(grid->columnWidth(1), nameWidth + 300 * 5547 / 6647, 1);
  EXPECT_NEAR(grid->columnWidth(2), noteWidth + 300 * 1100 / 6647, 1);
  // The buttons stay below the grid, clear of its scroll bar.
  EXPECT_GT(Button("cmdExit")->y(), grid->geometry().bottom());
  EXPECT_LE(Button("cmdExit")->geometry().right(), W().width());
  // A window smaller than the form scrolls it: the form keeps its size.
  W().resize(300, 200);
  QCoreApplication::processEvents();
  EXPECT_EQ(W().form()->size(), W().form()->minimumSize());
  EXPECT_EQ(W().form()->minimumSize(), TwipsRect(0, 0, 8010 - 60, 7280 - 405).size());
}

TEST_F(DeskWorkTest, F4OpensThePickListAndTheKeyboardChoosesFromIt) {
  StartOn(ThreeParts(), false);
  Grid()->setFocus();
  QTest::keyClicks(Grid(), QStringLiteral("R1"));
  QTest::keyClick(Grid(), Qt::Key_F4);
  frmMenu* menu = W().findChild<frmMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(menu->isVisible());
  const QString second = menu->entry(3)->text();
  ASSERT_FALSE(second.isEmpty());
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Return);
  QComboBox* title = Combo("cboTitle");
  EXPECT_EQ(title->currentText(), second);
  QTest::keyClick(title, Qt::Key_Return);
  EXPECT_EQ(InDesign(QStringLiteral("R1"), 0), second);
}

}  // namespace
}  // namespace korvet::test
