// SPDX-License-Identifier: Apache-2.0
// The title-block button: showing with a fresh load, hiding without one, and
// the connect mode that first offers to add the schematic to the database.
#include <QLabel>

#include "TitleFixture.h"
#include "app/frmKorvet.h"

namespace korvet::test {
namespace {

class TitleButton : public TitleFixture {
 protected:
  TitleButton() { startHeight_ = TitlePanel::kHiddenHeightTwips; }
};

TEST_F(TitleButton, ThreeClicksShowHideAndShowWithAFreshLoad) {
  Title2DB(QStringLiteral("Петров"), QStringLiteral("DESI"), QStringLiteral("board.sch"));
  QPushButton* button = host_->cmdTitle_;

  EXPECT_FALSE(panel_->isVisible()) << "out of sight, out of reach of Tab";
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(host_->height, 10600);
  EXPECT_TRUE(panel_->isVisible());
  EXPECT_EQ(button->toolTip(), QStringLiteral("Скрыть основную надпись"));
  EXPECT_EQ(line("txtDesi")->text(), QStringLiteral("Петров"));
  EXPECT_EQ(host_->record.DESI, QStringLiteral("Петров"));

  Title2DB(QStringLiteral("Сидоров"), QStringLiteral("DESI"), QStringLiteral("board.sch"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(host_->height, 7280);
  EXPECT_FALSE(panel_->isVisible());
  EXPECT_EQ(button->toolTip(), QStringLiteral("Отобразить основную надпись"));
  EXPECT_EQ(line("txtDesi")->text(), QStringLiteral("Петров")) << "hiding neither loads nor clears";

  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(host_->height, 10600);
  EXPECT_EQ(line("txtDesi")->text(), QStringLiteral("Сидоров"));
  EXPECT_EQ(host_->schAndDBCalls, 0);
}

TEST_F(TitleButton, TheFieldBeingEditedIsWrittenBeforeThePanelHides) {
  QTest::mouseClick(host_->cmdTitle_, Qt::LeftButton);
  clickInto(line("txtNdoc"));
  type(line("txtNdoc"), QStringLiteral("12-24"));
  host_->cmdTitle_->click();  // even a click that does not itself move the focus
  EXPECT_EQ(host_->height, 7280);
  EXPECT_EQ(stored("NDOC"), QStringLiteral("12-24"));
}

// The load sets the fields in order: the designation derives a kind, and the
// stored kind set after it is what shows; dates are coloured as they load.
TEST_F(TitleButton, LoadShowsTheStoredKindAndColoursDates) {
  Title2DB(QStringLiteral("АБВГ.123456.001 ПЭ3"), QStringLiteral("OBOZ"), QStringLiteral("board.sch"));
  Title2DB(QStringLiteral("Спецификация"), QStringLiteral("TDOC"), QStringLiteral("board.sch"));
  Title2DB(QStringLiteral("вчера"), QStringLiteral("CHED"), QStringLiteral("board.sch"));
  Title2DB(QStringLiteral("01.02.24"), QStringLiteral("DESD"), QStringLiteral("board.sch"));
  QTest::mouseClick(host_->cmdTitle_, Qt::LeftButton);
  EXPECT_EQ(line("txtTdoc")->text(), QStringLiteral("Спецификация"));
  EXPECT_EQ(line("txtObozIsp")->text(), QStringLiteral("АБВГ.123456.001"));
  EXPECT_EQ(line("txtChed")->palette().color(QPalette::Text), QColor(Qt::red));
  EXPECT_EQ(line("txtDesd")->palette().color(QPalette::Text), QColor(Qt::black));
}

// A schematic without its row: the panel shows what it showed, and writes change nothing.
TEST_F(TitleButton, SchematicWithoutRowKeepsTheRecordAndWritesNothing) {
  Title2DB(QStringLiteral("Петров"), QStringLiteral("DESI"), QStringLiteral("board.sch"));
  QTest::mouseClick(host_->cmdTitle_, Qt::LeftButton);
  QTest::mouseClick(host_->cmdTitle_, Qt::LeftButton);
  host_->key = QStringLiteral("absent.sch");
  QTest::mouseClick(host_->cmdTitle_, Qt::LeftButton);
  EXPECT_EQ(line("txtDesi")->text(), QStringLiteral("Петров"));
  clickInto(line("txtNdoc"));
  type(line("txtNdoc"), QStringLiteral("1"));
  leave();
  EXPECT_EQ(stored("NDOC"), QString());
  EXPECT_FALSE(SchInDB(QStringLiteral("absent.sch")));
}

// The window switches to another schematic while a field is being edited (a file
// opened or dropped): the field goes to the schematic it was edited for.
TEST_F(TitleButton, AFieldEditedBeforeASwitchStaysWithItsSchematic) {
  ASSERT_TRUE(DocsAdd(QStringLiteral("other.sch")));
  QTest::mouseClick(host_->cmdTitle_, Qt::LeftButton);
  clickInto(line("txtNdoc"));
  type(line("txtNdoc"), QStringLiteral("12-24"));
  clickInto(line("txtDesi"));
  type(combo("cboDesi"), QStringLiteral("Петров"));
  host_->key = QStringLiteral("other.sch");
  leave();
  EXPECT_EQ(stored("NDOC"), QStringLiteral("12-24"));
  EXPECT_EQ(stored("DESI"), QStringLiteral("Петров"));
  EXPECT_EQ(stored("DESI", QStringLiteral("other.sch")), QString());

  // The next edit belongs to the schematic now in work.
  clickInto(line("txtNdoc"));
  line("txtNdoc")->setText(QStringLiteral("7"));
  leave();
  EXPECT_EQ(stored("NDOC", QStringLiteral("other.sch")), QStringLiteral("7"));
  EXPECT_EQ(stored("NDOC"), QStringLiteral("12-24"));
}

// Connect mode on the real main window: the schematic was not added at start-up.
class TitleConnectMode : public TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    host_.reset();  // the real window instead of the stand-in
    SetCurrentSchematicName(QStringLiteral("new.sch"));
    window_ = std::make_unique<frmKorvet>();
    window_->findChild<QLabel*>(QStringLiteral("lblSch"))->setText(QStringLiteral("new.sch"));
    button_ = window_->titleButton();
    button_->setText(QStringLiteral("Подкл. к БД"));
    button_->setToolTip(QStringLiteral("Подключиться к DATABASE.sqlite"));
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  void TearDown() override {
    window_.reset();
    TitleFixture::TearDown();
  }
  std::unique_ptr<frmKorvet> window_;
  QPushButton* button_ = nullptr;
};

TEST_F(TitleConnectMode, NoKeepsConnectModeYesAddsTheSchematicAndOpensThePanel) {
  messages_.answer(MsgAnswer::No);
  QTest::mouseClick(button_, Qt::LeftButton);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Схема \"new.sch\"\nотсутствует в базе данных "
                                                      "\"DATABASE.sqlite\" .\nДобавить ее в базу данных?"));
  EXPECT_FALSE(SchInDB(QStringLiteral("new.sch")));
  EXPECT_EQ(button_->text(), QStringLiteral("Подкл. к &БД"));
  EXPECT_EQ(button_->toolTip(), QStringLiteral("Подключиться к DATABASE.sqlite"));
  EXPECT_NEAR(window_->windowHeightTwips(), 7280, PixelsToTwips(1));

  messages_.clear();
  messages_.answer(MsgAnswer::Yes);
  QTest::mouseClick(button_, Qt::LeftButton);
  EXPECT_TRUE(SchInDB(QStringLiteral("new.sch")));
  ASSERT_EQ(messages_.shown().size(), 1u) << "the success is told in the status bar";
  EXPECT_TRUE(window_->statusText().contains(QStringLiteral("добавлена в базу")));
  EXPECT_EQ(button_->text(), QStringLiteral("Осн. &надпись"));
  EXPECT_EQ(button_->toolTip(), QStringLiteral("Скрыть основную надпись"));
  EXPECT_NEAR(window_->windowHeightTwips(), 10600, PixelsToTwips(1));

  // The panel now writes into the new row, and the button is back in normal mode.
  auto* ndoc = window_->findChild<QLineEdit*>(QStringLiteral("txtNdoc"));
  clickInto(ndoc);
  type(ndoc, QStringLiteral("7"));
  QTest::mouseClick(button_, Qt::LeftButton);
  EXPECT_NEAR(window_->windowHeightTwips(), 7280, PixelsToTwips(1));
  EXPECT_EQ(stored("NDOC", QStringLiteral("new.sch")), QStringLiteral("7"));
  EXPECT_EQ(messages_.shown().size(), 1u) << "no further question";
}

}  // namespace
}  // namespace korvet::test
