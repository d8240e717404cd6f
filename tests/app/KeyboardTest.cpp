// SPDX-License-Identifier: Apache-2.0
// The window from the keyboard alone: Tab and Shift+Tab go round the grid, the
// attribute fields, the note and (when shown) the title block and never stop on
// a button; buttons answer their Alt keys; the note is a field like the others;
// and a day's round (open, fill three components, save, both documents) needs
// no mouse.

#include <QComboBox>
#include <QFileInfo>
#include <QSettings>
#include <QTextEdit>
#include <QUndoStack>

#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

class KeyboardTest : public WindowTest {
 protected:
  static QWidget* Focus() { return QApplication::focusWidget(); }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(Focus(), key, modifiers);
  }
  // Typed key by key (QTest::keyClicks knows Latin letters only).
  static void Type(const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, Focus(), static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
  // A button's Alt key (its Cyrillic letter) pressed wherever the keyboard is.
  void Alt(QChar letter) {
    QTest::sendKeyEvent(QTest::Click, Focus(), static_cast<Qt::Key>(letter.toUpper().unicode()),
                        QString(letter.toLower()), Qt::AltModifier);
    QTest::qWait(200);  // a button pressed by its key releases after a moment
  }
  // The object names of the stops Tab (or Shift+Tab) visits, `count` presses from the grid.
  QStringList Round(int count, bool forward) {
    Grid()->setFocus();
    QStringList names;
    for (int i = 0; i < count; ++i) {
      Press(forward ? Qt::Key_Tab : Qt::Key_Backtab);
      QWidget* at = Focus();
      names << (at ? at->objectName() : QStringLiteral("<none>"));
      if (qobject_cast<QPushButton*>(at)) ADD_FAILURE() << "Tab landed on " << at->objectName().toStdString();
    }
    return names;
  }
};

TEST_F(KeyboardTest, TabGoesRoundTheFieldsTheNoteAndTheGridNeverToAButton) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  for (QPushButton* button : W().findChildren<QPushButton*>())
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
  // The type of a placed part comes from its symbol: its row is no stop.
  const QStringList round = {"cboTitle", "cboSType", "cboValue", "cboAddit", "cboDocum", "txtNote", "Grid"};
  EXPECT_EQ(Round(7, true), round);
  QStringList back = round;
  std::reverse(back.begin(), back.end());
  back.removeFirst();
  back << QStringLiteral("Grid");
  EXPECT_EQ(Round(7, false), back);

  // With the title block shown its fields join the round, still without a button.
  Alt(QChar(0x041D));  // Alt+Н: «Осн. &надпись»
  ASSERT_EQ(W().windowHeightTwips(), frmKorvet::kHeightTallTwips);
  const QStringList withTitle = Round(40, true);
  EXPECT_TRUE(withTitle.contains(QStringLiteral("txtNaim"))) << withTitle.join(' ').toStdString();
  EXPECT_TRUE(withTitle.contains(QStringLiteral("cboTitle")));
  EXPECT_TRUE(withTitle.contains(QStringLiteral("Grid")));
}

// The note of the component on show is a field: Tab opens it over its cell
// (as wide as the column), Enter keeps what was typed, Esc puts back the note.
TEST_F(KeyboardTest, TheNoteIsAFieldWithEnterAndEsc) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  ASSERT_TRUE(W().ShowComponent(QStringLiteral("R2")));
  Grid()->setFocus();
  Press(Qt::Key_Backtab);
  auto* note = Find<QLineEdit>("txtNote");
  ASSERT_EQ(Focus(), note);
  EXPECT_EQ(note->text(), QStringLiteral("Подбор"));
  EXPECT_EQ(note->width(), Grid()->visualRect(Grid()->model()->index(2, 2)).width());
  Type(QStringLiteral("Не ставить"));  // Tab selected the note: typing replaces it
  Press(Qt::Key_Escape);
  EXPECT_EQ(Focus(), Grid());
  EXPECT_FALSE(note->isVisible());
  EXPECT_EQ(InDesign(QStringLiteral("R2"), 6), QStringLiteral("Подбор"));
  EXPECT_EQ(Cell(2, 2), QStringLiteral("Подбор"));

  Press(Qt::Key_Backtab);
  Type(QStringLiteral("Не ставить"));
  Press(Qt::Key_Return);
  EXPECT_EQ(Focus(), Grid());
  EXPECT_EQ(InDesign(QStringLiteral("R2"), 6), QStringLiteral("Не ставить"));
  EXPECT_EQ(Cell(2, 2), QStringLiteral("Не ставить"));
  EXPECT_EQ(W().undoStack().count(), 1);
}

// The whole round without the mouse: open, fill three components (the note
// too), save, write both documents; the keyboard never lands on a button.
TEST_F(KeyboardTest, OpenFillSaveAndWriteBothDocumentsWithoutTheMouse) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("first.sch"), {{"XS1", "CONN", {{"Title", "Розетка"}}}})));
  chosen_ = WriteSchematic(QStringLiteral("board.sch"),
                           {{"R1", "RES", {}}, {"R2", "RES", {}}, {"C1", "CAP", {}}, {"R10", "RES", {}}});
  Press(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(Caption("lblSch"), QStringLiteral("board.sch"));
  Grid()->setFocus();
  const struct {
    const char* refDes;
    const char* title;
    const char* value;
    const char* note;
  } parts[] = {{"R1", "Резистор", "1K", "Подбор"},
               {"R2", "Резистор", "2K", ""},
               {"C1", "Конденсатор", "0,1uF", "Не устанавливать"}};
  for (const auto& p : parts) {
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    Type(QString::fromUtf8(p.refDes));  // type-ahead in the grid
    ASSERT_EQ(Find<QLineEdit>("txtRefDes")->text(), QString::fromUtf8(p.refDes));
    Press(Qt::Key_Tab);
    ASSERT_EQ(Focus()->objectName(), QStringLiteral("cboTitle"));
    Type(QString::fromUtf8(p.title));
    Press(Qt::Key_Tab);  // to Подтип
    Press(Qt::Key_Tab);  // to Номинал
    ASSERT_EQ(Focus()->objectName(), QStringLiteral("cboValue"));
    Type(QString::fromUtf8(p.value));
    for (int i = 0; i < 3; ++i) Press(Qt::Key_Tab);  // past Доб. инф. and Документ to the note
    ASSERT_EQ(Focus()->objectName(), QStringLiteral("txtNote"));
    Type(QString::fromUtf8(p.note));
    Press(Qt::Key_Return);
    ASSERT_EQ(Focus(), Grid());
  }
  Press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_FALSE(W().isWindowModified());
  Alt(QChar(0x0427));  // Alt+Ч: «Пере&чень элементов»
  Alt(QChar(0x0426));  // Alt+Ц: «Спе&цификация»
  // R10 was left without a name: each document tells so, once.
  ASSERT_EQ(messages_.texts().size(), 2) << messages_.texts().join('|').toStdString();
  for (const QString& told : messages_.texts())
    EXPECT_TRUE(told.endsWith(QStringLiteral("\nR10."))) << told.toStdString();
  EXPECT_GT(QFileInfo(Path(QStringLiteral("board - Перечень элементов.xlsx"))).size(), 0);
  EXPECT_GT(QFileInfo(Path(QStringLiteral("board - Спецификация.xlsx"))).size(), 0);
  EXPECT_FALSE(qobject_cast<QPushButton*>(Focus()));

  // What was typed is in the saved file.
  ASSERT_TRUE(W().OpenSchematic(chosen_));
  for (const auto& p : parts) {
    const QString ref = QString::fromUtf8(p.refDes);
    EXPECT_EQ(InDesign(ref, 0), QString::fromUtf8(p.title)) << p.refDes;
    EXPECT_EQ(InDesign(ref, 3), QString::fromUtf8(p.value)) << p.refDes;
    EXPECT_EQ(InDesign(ref, 6).trimmed(), QString::fromUtf8(p.note)) << p.refDes;
  }
}

}  // namespace
}  // namespace korvet::test
