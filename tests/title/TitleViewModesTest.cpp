// SPDX-License-Identifier: Apache-2.0
// The two view modes on the real main window: the strip of variable data shows
// between the grid's header and the grid, or lies covered by the grid.
#include <QTableWidget>

#include "TitleFixture.h"
#include "app/frmKorvet.h"

namespace korvet::test {
namespace {

class TitleViewModes : public TitleFixture {
 protected:
  void SetUp() override {
    TitleFixture::SetUp();
    host_.reset();
    window_ = std::make_unique<frmKorvet>();
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    grid_ = window_->findChild<QTableWidget*>(QStringLiteral("Grid"));
    ASSERT_NE(grid_, nullptr);
  }
  void TearDown() override {
    window_.reset();
    TitleFixture::TearDown();
  }
  template <typename T = QWidget>
  T* find(const char* name) const {
    T* w = window_->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // What the user sees at a point of the window (twips): the topmost control there.
  QWidget* seenAt(int left, int top) const { return window_->form()->childAt(Twips(left), Twips(top)); }
  bool isGrid(const QWidget* w) const { return w && (w == grid_ || grid_->isAncestorOf(w)); }

  std::unique_ptr<frmKorvet> window_;
  QTableWidget* grid_ = nullptr;
};

TEST_F(TitleViewModes, VariableDataShowsTheStripAboveTheGridConstantDataCoversIt) {
  auto* optPost = find<QPushButton>("optPost");
  auto* optPere = find<QPushButton>("optPere");

  QTest::mouseClick(optPere, Qt::LeftButton);
  EXPECT_EQ(grid_->geometry().top(), find("Label6")->geometry().bottom());
  for (const char* name : {"txtCodeIsp", "txtObozIsp", "txtLiteIsp"})
    EXPECT_TRUE(find(name)->isVisible()) << name;
  EXPECT_EQ(seenAt(2295 + 1470, 3414 + 150), find("txtObozIsp"));
  EXPECT_EQ(seenAt(975 + 2780, 3124 + 150), find("Label4"));
  EXPECT_TRUE(optPere->font().bold());
  EXPECT_FALSE(optPost->font().bold());
  EXPECT_NE(QApplication::focusWidget(), find("cmdExit"))
      << "a mode button leaves the focus where it was: the next Space must not open the exit";

  QTest::mouseClick(optPost, Qt::LeftButton);
  EXPECT_EQ(grid_->geometry().top(), find("Label1")->geometry().bottom());
  for (const char* name : {"txtCodeIsp", "txtObozIsp", "txtLiteIsp"})
    EXPECT_FALSE(find(name)->isVisible()) << name;
  EXPECT_TRUE(isGrid(seenAt(975 + 2780, 3124 + 200))) << "the grid lies over the strip";
  EXPECT_TRUE(isGrid(seenAt(75 + 450, 3120 + 500)));
  EXPECT_TRUE(optPost->font().bold());
  EXPECT_FALSE(optPere->font().bold());
}

TEST_F(TitleViewModes, StripFollowsTheDesignationOfTheLoadedRecord) {
  Title2DB(QStringLiteral("АБВГ.123456.001 ПЭ3"), QStringLiteral("OBOZ"), QStringLiteral("board.sch"));
  find<QLabel>("lblSch")->setText(QStringLiteral("board.sch"));
  EXPECT_EQ(find<QLineEdit>("txtObozIsp")->text(), QString()) << "empty until a record is loaded";
  QTest::mouseClick(window_->titleButton(), Qt::LeftButton);
  EXPECT_EQ(find<QLineEdit>("txtObozIsp")->text(), QStringLiteral("АБВГ.123456.001"));
}

}  // namespace
}  // namespace korvet::test
