// SPDX-License-Identifier: Apache-2.0
// The load sequence: which of its branches ends the program, asks, registers
// the schematic or leaves the title-block button in connect mode, and the
// control states it leaves behind.

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "app/Twips.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

using StartUpTest = WindowTest;

TEST_F(StartUpTest, NoSchematicAndNoDatabaseEndsAfterOfferingTheDialog) {
  EXPECT_FALSE(Start({}));
  EXPECT_EQ(dialogs_, 1);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Sch-файл не доступен."));
  EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Warning);
}

TEST_F(StartUpTest, NoSchematicWithDatabaseAsksAndNoEnds) {
  MakeDatabase();
  messages_.answer(MsgAnswer::No);
  EXPECT_FALSE(Start({}));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text,
            QStringLiteral("Sch-файл не доступен.\nПродолжить работу с перечнем элементов без sch-файла?"));
  EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNo);
}

TEST_F(StartUpTest, NoSchematicWithDatabaseGoesOnWithAnEmptyGridOnYes) {
  MakeDatabase();
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(Caption("lblSch"), QString());
  EXPECT_EQ(Caption("lblDB"), kDatabaseFileName);
  EXPECT_EQ(Grid()->rowCount(), 10);
  EXPECT_EQ(Caption("lblAll"), QStringLiteral("Всего - 0"));
  EXPECT_FALSE(Button("cmdSelect")->isVisible());
  EXPECT_TRUE(Button("cmdAdd")->isVisible());
  EXPECT_TRUE(Button("cmdDelete")->isVisible());
  EXPECT_FALSE(Button("cmdSave")->isVisible());
  EXPECT_TRUE(Button("cmdTitle")->isVisible());
  EXPECT_FALSE(Button("cmdPE")->isEnabled());
  // The inert add and delete buttons do nothing.
  QTest::mouseClick(Button("cmdAdd"), Qt::LeftButton);
  QTest::mouseClick(Button("cmdDelete"), Qt::LeftButton);
  EXPECT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(Grid()->rowCount(), 10);
}

TEST_F(StartUpTest, SchematicWithDatabaseRegistersItOnYes) {
  MakeDatabase();
  const QString sch = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(sch));
  ASSERT_EQ(messages_.shown().size(), 1u) << "the success is told in the status bar, not in a box";
  EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Схема \"board.sch\"\n"
                                                      "отсутствует в базе данных \"DATABASE.sqlite\" .\n"
                                                      "Добавить ее в базу данных?"));
  EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Question);
  EXPECT_EQ(W().statusText(), QStringLiteral("Схема \"board.sch\" добавлена в базу \"DATABASE.sqlite\""));
  EXPECT_TRUE(SchInDB(QStringLiteral("board.sch")));
  EXPECT_EQ(Button("cmdTitle")->text(), QStringLiteral("Осн. &надпись"));
  EXPECT_TRUE(Button("cmdTitle")->isVisible());
  // Every component was mirrored into COMPS.
  EXPECT_EQ(CompsValue(QStringLiteral("board.sch"), QStringLiteral("R2"), QStringLiteral("NTE")),
            QStringLiteral("Подбор"));
  EXPECT_EQ(CompsValue(QStringLiteral("board.sch"), QStringLiteral("C1"), QStringLiteral("TIT")),
            QStringLiteral("Конденсатор"));
  // A second start finds the schematic registered and asks nothing.
  window_.reset();
  messages_.clear();
  ASSERT_TRUE(Start(sch));
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('|')).toStdString();
}

// Two components under one designator: one warning after opening names it, and the grid
// keeps both parts.
TEST_F(StartUpTest, DuplicateDesignatorsAreToldOnceAfterOpening) {
  std::vector<Comp> parts = ThreeParts();
  parts.push_back({"R1", "RES", {{"Title", "Резистор"}, {"Value", "2K"}}});
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), parts)));
  const QStringList told = messages_.texts().filter(QStringLiteral("одно и то же обозначение"));
  ASSERT_EQ(told.size(), 1) << messages_.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(told[0].contains(QStringLiteral(": R1."))) << told[0].toStdString();
  EXPECT_EQ(Caption("lblAll"), QStringLiteral("Всего - 4"));
}

TEST_F(StartUpTest, DecliningLeavesTheTitleButtonInConnectMode) {
  MakeDatabase();
  const QString sch = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  messages_.answer(MsgAnswer::No);
  ASSERT_TRUE(Start(sch));
  ASSERT_EQ(messages_.shown().size(), 1u);
  QPushButton* title = Button("cmdTitle");
  EXPECT_TRUE(title->isVisible());
  EXPECT_EQ(title->text(), QStringLiteral("Подкл. к &БД"));
  EXPECT_EQ(title->toolTip(), QStringLiteral("Подключиться к DATABASE.sqlite"));
  EXPECT_FALSE(SchInDB(QStringLiteral("board.sch")));
  EXPECT_TRUE(W().databaseConnected());
  EXPECT_EQ(W().windowHeightTwips(), frmKorvet::kHeightShortTwips);
}

TEST_F(StartUpTest, DatabaseIsPreferredToBaza) {
  MakeDatabase(kBazaFileName, DbKind::Baza);
  MakeDatabase();
  const QString sch = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(sch));
  EXPECT_EQ(Caption("lblDB"), kDatabaseFileName);
  EXPECT_EQ(CurrentDbKind(), DbKind::Database);
}

TEST_F(StartUpTest, SchematicWithoutDatabaseStartsWithoutTheTitleButton) {
  const QString sch = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  ASSERT_TRUE(Start(sch));
  EXPECT_TRUE(messages_.texts().isEmpty());
  EXPECT_EQ(dialogs_, 0);
  EXPECT_FALSE(Button("cmdTitle")->isVisible());
  EXPECT_EQ(Caption("lblDB"), QString());
}

TEST_F(StartUpTest, ControlStatesWithASchematic) {
  const QString sch = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  ASSERT_TRUE(Start(sch));
  EXPECT_EQ(W().windowTitle(), QStringLiteral("board.sch[*] — Корвет 1.05"));
  EXPECT_EQ(W().windowHeightTwips(), 7280);
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("board.sch"));
  EXPECT_EQ(CurrentSchematicName(), QStringLiteral("board.sch"));
  EXPECT_FALSE(Button("cmdSelect")->isVisible()) << "a file has no selection: Ctrl+F finds a designator";
  EXPECT_FALSE(Button("cmdAdd")->isVisible());
  EXPECT_FALSE(Button("cmdDelete")->isVisible());
  EXPECT_TRUE(Button("cmdSave")->isVisible());
  EXPECT_TRUE(Button("cmdSave")->isEnabled());
  EXPECT_FALSE(Find<QLineEdit>("txtNote")->isVisible());
  EXPECT_FALSE(Find<QLabel>("lblMode")->isVisible());
  QPushButton* post = Button("optPost");
  EXPECT_TRUE(post->isChecked());
  EXPECT_TRUE(post->font().bold());
  EXPECT_FALSE(Button("optPere")->font().bold());
  EXPECT_TRUE(post->isEnabled() && Button("optPere")->isEnabled());
  EXPECT_EQ(Grid()->geometry().top(), Find<QLabel>("Label1")->geometry().bottom())
      << "right under the header";
  // The grid: components in designator order with their name lines and notes.
  ASSERT_EQ(Grid()->rowCount(), 3);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("C1"));
  EXPECT_EQ(Cell(1, 0), QStringLiteral("R1"));
  EXPECT_EQ(Cell(2, 0), QStringLiteral("R2"));
  EXPECT_EQ(Cell(2, 2), QStringLiteral("Подбор"));
  EXPECT_TRUE(Cell(2, 1).startsWith(QStringLiteral("Резистор"))) << Cell(2, 1).toStdString();
  EXPECT_EQ(Find<QLineEdit>("txtRefDes")->text(), QStringLiteral("C1"));
  EXPECT_EQ(Caption("lblAll"), QStringLiteral("Всего - 3"));
  EXPECT_TRUE(Button("cmdPE")->isEnabled());
  EXPECT_TRUE(Button("cmdSP")->isEnabled());
}

TEST_F(StartUpTest, VariableDataModeMovesTheGridDown) {
  const QString sch = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  ASSERT_TRUE(Start(sch));
  QTest::mouseClick(Button("optPere"), Qt::LeftButton);
  EXPECT_TRUE(Button("optPere")->isChecked());
  EXPECT_TRUE(Button("optPere")->font().bold());
  EXPECT_FALSE(Button("optPost")->font().bold());
  EXPECT_EQ(Grid()->geometry().top(), Find<QLabel>("Label6")->geometry().bottom()) << "under the strip";
  EXPECT_LT(Grid()->geometry().bottom(), Button("cmdPE")->y()) << "the grid ends above the buttons";
}

TEST_F(StartUpTest, EmptySchematicGivesTenEmptyRows) {
  const QString sch = WriteSchematic(QStringLiteral("empty.sch"), {{"GND1", "GND", {}}, {"1", "X", {}}});
  ASSERT_TRUE(Start(sch));
  EXPECT_EQ(Grid()->rowCount(), 10);
  for (int row = 0; row < 10; ++row) EXPECT_EQ(Cell(row, 0), QString());
  EXPECT_EQ(Caption("lblAll"), QStringLiteral("Всего - 0"));
  EXPECT_FALSE(Button("cmdPE")->isEnabled());
  EXPECT_FALSE(Button("cmdSP")->isEnabled());
  EXPECT_EQ(Find<QLineEdit>("txtRefDes")->text(), QString());
}

TEST_F(StartUpTest, UnreadableSchematicIsReportedByFileAndCountsAsNone) {
  MakeDatabase();
  const QString bad =
      WriteFile(QStringLiteral("broken.sch"), QByteArray("ACCEL_ASCII \"x\"\n(netlist \"N\"\n"));
  messages_.answer(MsgAnswer::Ok);
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Start(bad));
  ASSERT_EQ(messages_.shown().size(), 2u);
  EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral("broken.sch")))
      << messages_.shown()[0].text.toStdString();
  EXPECT_TRUE(messages_.shown()[1].text.startsWith(QStringLiteral("Sch-файл не доступен.\n")));
  EXPECT_EQ(Caption("lblSch"), QString());
  EXPECT_EQ(Grid()->rowCount(), 10);
}

TEST_F(StartUpTest, SchematicChosenInTheDialogIsOpened) {
  chosen_ = WriteSchematic(QStringLiteral("picked.sch"), ThreeParts());
  ASSERT_TRUE(Start({}));
  EXPECT_EQ(dialogs_, 1);
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("picked.sch"));
  EXPECT_EQ(Grid()->rowCount(), 3);
  EXPECT_EQ(LastSchematicFolder(), dir_.path());
}

TEST_F(StartUpTest, DatabaseThatCannotBeOpenedIsToldOnceAndTheWindowGoesOn) {
  WriteFile(kDatabaseFileName, QByteArray("this is not an SQLite file"));
  const QString sch = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
  ASSERT_TRUE(Start(sch));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown()[0].text.contains(kDatabaseFileName))
      << messages_.shown()[0].text.toStdString();
  EXPECT_FALSE(W().databaseConnected());
  EXPECT_FALSE(Button("cmdTitle")->isVisible());
  EXPECT_EQ(Grid()->rowCount(), 3);
}

TEST(CheckSystemFiles, MissingPiecesAreListedInOneMessage) {
  EXPECT_EQ(frmKorvet::MissingFilesMessage({QStringLiteral("a.so"), QStringLiteral("b.so")}),
            QStringLiteral("Не найден файл \"a.so   b.so\""));
  EnsureApp();
  EXPECT_TRUE(frmKorvet::CheckSystemFiles());
}

}  // namespace
}  // namespace korvet::test

namespace korvet::test {
namespace {

TEST_F(StartUpTest, RealKicadDesignFillsTheGrid) {
  const QDir real(QStringLiteral(KORVET_SHARED_DATA "/kicad/cynthion"));
  if (!real.exists(QStringLiteral("cynthion.kicad_sch")))
    GTEST_SKIP() << "no cynthion design beside the project";
  for (const QString& f : real.entryList({QStringLiteral("*.kicad_sch")}, QDir::Files))
    ASSERT_TRUE(QFile::copy(real.filePath(f), Path(f)));
  ASSERT_TRUE(Start(Path(QStringLiteral("cynthion.kicad_sch"))));
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Caption("lblSch"), QStringLiteral("cynthion.kicad_sch"));
  // 295 parts of the bill of materials and 53 kept out of it (test points, holes), listed too.
  EXPECT_EQ(Grid()->rowCount(), 348);
  EXPECT_EQ(Cell(0, 0), QStringLiteral("C1"));
}

TEST_F(StartUpTest, RealExportFillsTheGrid) {
  const QString real = QStringLiteral(KORVET_SHARED_DATA "/pcad/main_board_master_MCU.sch");
  if (!QFileInfo::exists(real)) GTEST_SKIP() << "no real export beside the project";
  const QString copy = Path(QStringLiteral("main_board_master_MCU.sch"));
  ASSERT_TRUE(QFile::copy(real, copy));
  ASSERT_TRUE(Start(copy));
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Grid()->rowCount(), 293);
  EXPECT_EQ(Caption("lblAll"), QStringLiteral("Всего - 293"));
  EXPECT_EQ(Find<QLineEdit>("txtRefDes")->text(), Cell(0, 0));
  EXPECT_FALSE(Cell(0, 1).isEmpty());
}

}  // namespace
}  // namespace korvet::test
