// SPDX-License-Identifier: Apache-2.0
// The component grid: clicks on name and note cells, the note editor, the
// check that the editor still has the schematic in work, the selection button,
// and switching to another file.

#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "app/Twips.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/WorkWithSCH.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

class GridTest : public WindowTest {
 protected:
  void ClickCell(int row, int column) {
    QTableWidget* grid = Grid();
    grid->scrollTo(grid->model()->index(row, column));
    const QRect cell = grid->visualRect(grid->model()->index(row, column));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  }
  QLineEdit* Note() { return Find<QLineEdit>("txtNote"); }
  QLineEdit* RefDes() { return Find<QLineEdit>("txtRefDes"); }
  // Moves the focus away from the note editor, as a click elsewhere does.
  void LeaveNote() {
    Button("cmdExit")->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
  }
};

TEST_F(GridTest, NameCellLoadsTheComponentWithoutTheNoteEditor) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  ClickCell(1, 1);
  EXPECT_EQ(RefDes()->text(), QStringLiteral("R1"));
  EXPECT_FALSE(Note()->isVisible());
  EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(GridTest, NoteCellOpensTheEditorOverThatCell) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  ClickCell(2, 2);
  EXPECT_EQ(RefDes()->text(), QStringLiteral("R2"));
  ASSERT_TRUE(Note()->isVisible());
  EXPECT_TRUE(Note()->hasFocus());
  EXPECT_EQ(Note()->text(), QStringLiteral("Подбор"));
  // Over the note cell, as wide as the column (which widens with the window), within the clicked row.
  const QRect cell = Grid()->visualRect(Grid()->model()->index(2, 2));
  const QRect onForm(Grid()->viewport()->mapTo(Note()->parentWidget(), cell.topLeft()), cell.size());
  EXPECT_EQ(Note()->geometry().left(), onForm.left());
  EXPECT_EQ(Note()->width(), cell.width());
  EXPECT_GE(Note()->geometry().top(), onForm.top());
  EXPECT_LE(Note()->geometry().bottom(), onForm.bottom());
  EXPECT_GE(Note()->height(), Twips(300));
}

TEST_F(GridTest, NoteWriteReachesGridDatabaseAndFile) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);  // register the schematic
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  messages_.clear();
  ClickCell(0, 2);
  ASSERT_TRUE(Note()->isVisible());
  Note()->setText(QStringLiteral("Не устанавливать"));
  LeaveNote();
  EXPECT_FALSE(Note()->isVisible());
  EXPECT_EQ(Cell(0, 2), QStringLiteral("Не устанавливать"));
  // An attribute edited next composes the line with the note as stored, not an empty one.
  Find<QComboBox>("cboTitle")->setFocus(Qt::TabFocusReason);
  LeaveNote();
  EXPECT_EQ(Cell(0, 2), QStringLiteral("Не устанавливать"));
  EXPECT_EQ(CompsValue(QStringLiteral("board.sch"), QStringLiteral("C1"), QStringLiteral("NTE")),
            QStringLiteral("Не устанавливать"));
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  EXPECT_TRUE(messages_.texts().isEmpty());
  EXPECT_TRUE(
      FileText(QStringLiteral("board.sch")).contains(QStringLiteral("(attr \"Note\" \"Не устанавливать\")")))
      << FileText(QStringLiteral("board.sch")).toStdString();
}

TEST_F(GridTest, UnchangedNoteIsWrittenAllTheSame) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  // The database copy differs from the schematic: leaving the editor writes the note again.
  Attr2DB(QStringLiteral("board.sch"), QStringLiteral("R2"), QStringLiteral("Note"),
          QStringLiteral("старое"));
  ClickCell(2, 2);
  ASSERT_TRUE(Note()->isVisible());
  LeaveNote();
  EXPECT_EQ(CompsValue(QStringLiteral("board.sch"), QStringLiteral("R2"), QStringLiteral("NTE")),
            QStringLiteral("Подбор"));
}

TEST_F(GridTest, ScrollHidesTheNoteEditorWithoutStoring) {
  std::vector<Comp> many;
  for (int i = 1; i <= 40; ++i) many.push_back({"R" + std::to_string(i), "RES", {{"Note", "n"}}});
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("many.sch"), many)));
  ClickCell(0, 2);
  ASSERT_TRUE(Note()->isVisible());
  Note()->setText(QStringLiteral("не сохранять"));
  Grid()->verticalScrollBar()->setValue(Grid()->verticalScrollBar()->maximum());
  EXPECT_FALSE(Note()->isVisible());
  LeaveNote();
  EXPECT_EQ(Cell(0, 2), QStringLiteral("n"));
  EXPECT_EQ(CompsValue(QStringLiteral("many.sch"), QStringLiteral("R1"), QStringLiteral("NTE")),
            QStringLiteral("n"));
}

TEST_F(GridTest, ChangedSchematicIsOfferedAndNoKeepsTheOldGrid) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  ClickCell(1, 0);
  ASSERT_TRUE(OpenInEditor(WriteSchematic(QStringLiteral("other.sch"), {{"DA1", "MCU", {}}})));
  messages_.answer(MsgAnswer::No);
  ClickCell(2, 2);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Файл \"board.sch\" не доступен.\n"
                                                      "Доступен файл \"other.sch\"\n"
                                                      "Продолжить работу с файлом \"other.sch\"?"));
  EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("board.sch"));
  EXPECT_EQ(CurrentSchematicName(), QStringLiteral("other.sch"));
  EXPECT_EQ(Grid()->rowCount(), 3);
  EXPECT_EQ(RefDes()->text(), QStringLiteral("R1"));
  // No note editor over a component of a schematic that is no longer in the editor.
  EXPECT_FALSE(Note()->isVisible());
}

TEST_F(GridTest, ChangedSchematicIsFollowedOnYes) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  ASSERT_TRUE(OpenInEditor(WriteSchematic(QStringLiteral("other.sch"), {{"DA1", "MCU", {}}})));
  messages_.answer(MsgAnswer::Yes);
  ClickCell(0, 0);
  EXPECT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("other.sch"));
  ASSERT_EQ(Grid()->rowCount(), 1);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("DA1"));
  EXPECT_EQ(RefDes()->text(), QStringLiteral("DA1"));
  EXPECT_EQ(Caption("lblAll"), QStringLiteral("Всего - 1"));
  EXPECT_EQ(W().windowHeightTwips(), frmKorvet::kHeightShortTwips);
}

TEST_F(GridTest, NoDesignInTheEditorEmptiesTheGrid) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  CloseInEditor();
  ClickCell(1, 1);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Нет доступа к sch-файлу"));
  EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Critical);
  EXPECT_EQ(Caption("lblSch"), QString());
  EXPECT_EQ(Grid()->rowCount(), 10);
  EXPECT_EQ(Caption("lblAll"), QStringLiteral("Всего - 0"));
  EXPECT_FALSE(Button("cmdPE")->isEnabled());
}

// The editor's link with a selection of the test's choosing.
class SelectionLink final : public DbxLink {
 public:
  std::int32_t openStatus = DBX_OK;
  std::int32_t selectStatus = DBX_OK;
  QString selected;
  DbxLink& base = editorLink();

  std::int32_t TOpenDesign(std::int32_t m, std::int32_t t, const QString& k, TConversation& c) override {
    return openStatus != DBX_OK ? openStatus : base.TOpenDesign(m, t, k, c);
  }
  std::int32_t TCloseDesign(TConversation& c, const QString& n) override { return base.TCloseDesign(c, n); }
  std::int32_t TGetDesignInfo(TConversation& c, TDesign& d) override { return base.TGetDesignInfo(c, d); }
  std::int32_t TGetFirstComponent(TConversation& c, TComponent& x) override {
    return base.TGetFirstComponent(c, x);
  }
  std::int32_t TGetNextComponent(TConversation& c, TComponent& x) override {
    return base.TGetNextComponent(c, x);
  }
  std::int32_t TGetFirstCompAttribute(TConversation& c, const QString& r, TAttribute& a) override {
    return base.TGetFirstCompAttribute(c, r, a);
  }
  std::int32_t TGetNextCompAttribute(TConversation& c, TAttribute& a) override {
    return base.TGetNextCompAttribute(c, a);
  }
  std::int32_t TAddCompAttribute(TConversation& c, const QString& r, TAttribute& a) override {
    return base.TAddCompAttribute(c, r, a);
  }
  std::int32_t TModifyCompAttribute(TConversation& c, const QString& r, TAttribute& a) override {
    return base.TModifyCompAttribute(c, r, a);
  }
  std::int32_t TSaveDesign(TConversation& c) override { return base.TSaveDesign(c); }
  std::int32_t TGetFirstSelectedItem(TConversation&, TItem& item) override {
    item.refDes = DbxField(selected);
    return selectStatus;
  }
};

TEST_F(GridTest, SelectButtonOutcomes) {
  struct Case {
    std::int32_t open;
    std::int32_t select;
    QString selected;
    QString message;  // "" when none
    QString refDes;   // txtRefDes afterwards
  };
  const Case cases[] = {
      {DBX_NO_CONNECTION, DBX_OK, {}, QStringLiteral("cmdSelect: No Connection"), QStringLiteral("C1")},
      {DBX_OK,
       DBX_NO_MORE_ITEMS,
       {},
       QStringLiteral("Выделенный символ схемы не найден"),
       QStringLiteral("C1")},
      {DBX_OK, DBX_OK, QStringLiteral("R2"), {}, QStringLiteral("R2")},
      {DBX_OK, DBX_OK, QStringLiteral("1R"), QStringLiteral("Выделен не символ схемы"), QStringLiteral("C1")},
      {DBX_OK, DBX_OK, QString(), QStringLiteral("Выделен не символ схемы"), QStringLiteral("C1")},
  };
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString() + " / " + c.selected.toStdString());
    ClickCell(0, 0);
    SelectionLink link;
    link.openStatus = c.open;
    link.selectStatus = c.select;
    link.selected = c.selected;
    setDbxLink(&link);
    messages_.clear();
    QTest::mouseClick(Button("cmdSelect"), Qt::LeftButton);
    setDbxLink(nullptr);
    EXPECT_EQ(messages_.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    EXPECT_EQ(RefDes()->text(), c.refDes);
  }
}

TEST_F(GridTest, SelectedComponentNotInTheGridShowsRed) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  EXPECT_EQ(RefDes()->palette().color(QPalette::Text), QColor(Qt::black));
  SelectionLink link;
  link.selected = QStringLiteral("VD9");
  setDbxLink(&link);
  QTest::mouseClick(Button("cmdSelect"), Qt::LeftButton);
  setDbxLink(nullptr);
  EXPECT_EQ(RefDes()->text(), QStringLiteral("VD9"));
  EXPECT_EQ(RefDes()->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(GridTest, OpeningAnotherFileSwitchesToIt) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  // The start-up completed the schematic's attributes: switching asks about those edits.
  messages_.clear();
  messages_.answer(MsgAnswer::Cancel);
  const QString other = WriteSchematic(QStringLiteral("other.sch"), {{"DA1", "MCU", {}}});
  EXPECT_FALSE(W().OpenSchematic(other));
  EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Сохранить изменения в схеме \"board.sch\"?")});
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("board.sch"));

  messages_.clear();
  messages_.answer(MsgAnswer::Yes);  // save board.sch
  messages_.answer(MsgAnswer::No);   // do not register other.sch
  ASSERT_TRUE(W().OpenSchematic(other));
  EXPECT_TRUE(FileText(QStringLiteral("board.sch")).contains(QStringLiteral("\"SType\"")));
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("other.sch"));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("DA1"));
  EXPECT_EQ(Button("cmdTitle")->text(), QStringLiteral("Подкл. к &БД"));
}

// Both files start with C1: the panel must show the C1 of the file now in work,
// or leaving one of its rows would write the old file's value into the new one.
TEST_F(GridTest, SwitchToAFileWithTheSameFirstDesignatorLoadsItsComponent) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  ASSERT_EQ(RefDes()->text(), QStringLiteral("C1"));
  ASSERT_EQ(Find<QLineEdit>("txtValue")->text(), QStringLiteral("0,1uF"));
  const QString other =
      WriteSchematic(QStringLiteral("other.sch"),
                     {{"C1", "CAP", {{"Title", "Конденсатор"}, {"Value", "22pF"}, {"Note", "НУ"}}}});
  ASSERT_TRUE(W().OpenSchematic(other));
  EXPECT_EQ(RefDes()->text(), QStringLiteral("C1"));
  EXPECT_EQ(Find<QLineEdit>("txtValue")->text(), QStringLiteral("22pF"));
  EXPECT_EQ(Find<QComboBox>("cboValue")->currentText(), QStringLiteral("22pF"));
  EXPECT_EQ(W().noteText(), QStringLiteral("НУ"));
  EXPECT_EQ(Cell(0, 2), QStringLiteral("НУ"));
}

TEST_F(GridTest, UnreadableFileKeepsTheSchematicInWork) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  EXPECT_FALSE(W().OpenSchematic(WriteFile(QStringLiteral("bad.sch"), QByteArray("\x00\x01garbage", 9))));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral("bad.sch")));
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("board.sch"));
  EXPECT_EQ(Grid()->rowCount(), 3);
  EXPECT_EQ(SchematicName(), QStringLiteral("board.sch"));
}

TEST_F(GridTest, DroppedSchematicIsOpened) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  const QString other = WriteSchematic(QStringLiteral("dropped.sch"), {{"XS1", "CONN", {}}});
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(other)});
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  // Straight to the window: outside a real drag Qt would not deliver a drop.
  static_cast<QObject&>(W()).event(&drop);
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("dropped.sch"));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("XS1"));
}

// A KiCad design is taken like a P-CAD file: dropped on the window, listed (power
// symbols left out), edited and saved in its own form.
TEST_F(GridTest, DroppedKicadDesignIsListedEditedAndSaved) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  const QByteArray design =
      "(kicad_sch (version 20230121) (generator eeschema)\n  (uuid 0a)\n"
      "  (symbol (lib_id \"Device:R\") (at 10 20 0) (unit 1)\n    (uuid 1a)\n"
      "    (property \"Reference\" \"R1\" (at 0 0 0)\n      (effects (font (size 1.27 1.27)))\n    )\n"
      "    (property \"Value\" \"10k\" (at 0 0 0)\n      (effects (font (size 1.27 1.27)))\n    )\n"
      "    (instances (project \"p\" (path \"/0a\" (reference \"R1\") (unit 1))))\n  )\n"
      "  (symbol (lib_id \"power:GND\") (at 10 30 0) (unit 1)\n    (uuid 1b)\n"
      "    (property \"Reference\" \"#PWR01\" (at 0 0 0)\n      (effects (font (size 1.27 1.27)) hide)\n    "
      ")\n"
      "    (instances (project \"p\" (path \"/0a\" (reference \"#PWR01\") (unit 1))))\n  )\n)\n";
  const QString path = WriteFile(QStringLiteral("dropped.kicad_sch"), design);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject&>(W()).event(&drop);
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("dropped.kicad_sch"));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("R1"));
  EXPECT_EQ(Cell(1, 0), QString());
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("22k")));
  messages_.clear();
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  EXPECT_TRUE(messages_.shown().empty());
  EXPECT_EQ(W().statusText(), QStringLiteral("Схема сохранена: ") + path);
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  // Opening added no fields: the value written is the only change.
  QByteArray want = design;
  want.replace("\"10k\"", "\"22k\"");
  EXPECT_EQ(text, want);
}

// A KiCad 5 .sch is told from a P-CAD one by its first line, and saved in its own form.
TEST_F(GridTest, DroppedKicad5DesignIsListedEditedAndSaved) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  const QByteArray design =
      "EESchema Schematic File Version 4\n"
      "$Comp\nL Device:R R1\nU 1 1 5C000001\nP 1000 2000\n"
      "F 0 \"R1\" H 1000 2000 50  0000 L CNN\nF 1 \"10k\" H 1000 2000 50  0000 L CNN\n$EndComp\n"
      "$Comp\nL power:GND #PWR01\nU 1 1 5C000002\nP 1000 3000\n"
      "F 0 \"#PWR01\" H 1000 3000 50  0001 C CNN\nF 1 \"GND\" H 1000 3000 50  0000 C CNN\n$EndComp\n"
      "$EndSCHEMATC\n";
  const QString path = WriteFile(QStringLiteral("old.sch"), design);
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  static_cast<QObject&>(W()).event(&drop);
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("old.sch"));
  EXPECT_EQ(Cell(0, 0), QStringLiteral("R1"));
  EXPECT_EQ(Cell(1, 0), QString());
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("22k")));
  messages_.clear();
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  EXPECT_TRUE(messages_.shown().empty());
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  const QByteArray text = saved.readAll();
  // Opening added no fields: the value written is the only change.
  QByteArray want = design;
  want.replace("\"10k\"", "\"22k\"");
  EXPECT_EQ(text, want);
}

}  // namespace
}  // namespace korvet::test
