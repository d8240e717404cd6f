// SPDX-License-Identifier: Apache-2.0
// Saving the schematic, leaving with and without the save question, closing
// with the frame's button, and the banner.

#include "app/Banner.h"
#include "app/Twips.h"
#include "sch/WorkWithSCH.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

class SaveExitTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    sch_ = WriteSchematic(QStringLiteral("board.sch"), ThreeParts());
    ASSERT_TRUE(Start(sch_));
  }
  // An edit that exists only in the open design.
  void EditNote(const QString& note) {
    ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Title"), note));
  }
  // Someone else rewrites the file: the edited design may not overwrite it.
  void ChangeOnDisk() { WriteSchematic(QStringLiteral("board.sch"), {{"R1", "RES", {{"Title", "чужое"}}}}); }
  QString File() { return FileText(QStringLiteral("board.sch")); }
  void Exit(MsgAnswer answer) {
    messages_.answer(answer);
    QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
  }

  QString sch_;
};

TEST_F(SaveExitTest, SaveTellsSuccessInTheStatusBar) {
  EditNote(QStringLiteral("Резистор новый"));
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  EXPECT_TRUE(messages_.shown().empty()) << "no box to click away";
  EXPECT_EQ(W().statusText(), QStringLiteral("Схема сохранена: ") + sch_);
  EXPECT_TRUE(File().contains(QStringLiteral("Резистор новый")));
}

TEST_F(SaveExitTest, SaveTellsTheReasonOfAFailureAndTheWindowStays) {
  EditNote(QStringLiteral("Резистор новый"));
  ChangeOnDisk();
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown()[0].text.startsWith(
      QStringLiteral("Схема не сохранена!\nПричина: Component Cache Conflict\n") + sch_ +
      QStringLiteral(": ")))
      << messages_.shown()[0].text.toStdString();
  EXPECT_EQ(messages_.shown()[0].icon, MsgIcon::Warning);
  EXPECT_TRUE(W().isVisible());
  EXPECT_TRUE(File().contains(QStringLiteral("чужое")));
}

TEST_F(SaveExitTest, ExitWithSaveEnds) {
  EditNote(QStringLiteral("Резистор новый"));
  Exit(MsgAnswer::Yes);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown()[0].text, QStringLiteral("Сохранить схему при выходе?"));
  EXPECT_EQ(messages_.shown()[0].buttons, MsgButtons::YesNoCancel);
  EXPECT_FALSE(W().isVisible());
  EXPECT_TRUE(File().contains(QStringLiteral("Резистор новый")));
}

TEST_F(SaveExitTest, ExitWhoseSaveFailsKeepsTheWindowAndTheEdits) {
  EditNote(QStringLiteral("Резистор новый"));
  ChangeOnDisk();
  Exit(MsgAnswer::Yes);
  ASSERT_EQ(messages_.shown().size(), 2u);
  EXPECT_TRUE(messages_.shown()[1].text.startsWith(
      QStringLiteral("Схема не сохранена\nПричина: Component Cache Conflict\n") + sch_));
  EXPECT_TRUE(W().isVisible());
  EXPECT_TRUE(EditorModified());
}

TEST_F(SaveExitTest, ExitWithoutSavingLeavesTheFile) {
  const QString before = File();
  EditNote(QStringLiteral("Резистор новый"));
  Exit(MsgAnswer::No);
  EXPECT_EQ(messages_.shown().size(), 1u);
  EXPECT_FALSE(W().isVisible());
  EXPECT_EQ(File(), before);
}

TEST_F(SaveExitTest, CancelOnExitKeepsTheWindow) {
  EditNote(QStringLiteral("Резистор новый"));
  Exit(MsgAnswer::Cancel);
  EXPECT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(W().isVisible());
  EXPECT_TRUE(EditorModified());
}

TEST_F(SaveExitTest, ExitWithoutASchematicAsksNothing) {
  CloseInEditor();
  QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));  // "Нет доступа к sch-файлу"
  messages_.clear();
  QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
  EXPECT_TRUE(messages_.texts().isEmpty());
  EXPECT_FALSE(W().isVisible());
}

TEST_F(SaveExitTest, ExitWithoutEditsAsksNothing) {
  QTest::mouseClick(Button("cmdExit"), Qt::LeftButton);
  EXPECT_TRUE(messages_.texts().isEmpty());
  EXPECT_FALSE(W().isVisible());
}

TEST_F(SaveExitTest, FrameCloseButtonAsksLikeTheExitButton) {
  EditNote(QStringLiteral("Резистор новый"));
  messages_.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(W().close());
  EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Сохранить схему при выходе?")});
  EXPECT_TRUE(W().isVisible());
  messages_.answer(MsgAnswer::No);
  EXPECT_TRUE(W().close());
  EXPECT_FALSE(W().isVisible());
}

TEST_F(SaveExitTest, BannerLooksPressedAndOpensTheMakersPage) {
  Banner* banner = W().findChild<Banner*>(QStringLiteral("imgBaner"));
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->toolTip(), QString::fromLatin1(kMakerUrl));
  QTest::mousePress(banner, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(banner->geometry(), TwipsRect(7620, 930, 350, 870));
  QTest::mouseRelease(banner, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(banner->geometry(), TwipsRect(7620, 980, 250, 670));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], QUrl(QString::fromLatin1(kMakerUrl)));
}

}  // namespace
}  // namespace korvet::test
