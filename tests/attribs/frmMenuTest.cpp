// SPDX-License-Identifier: Apache-2.0
// The pick-list popup on a small window: which list opens, where, and what a pick does to the field.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <memory>

#include "QtApp.h"
#include "app/Twips.h"
#include "app/frmMenu.h"

namespace korvet {
namespace {

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::EnsureApp();
    form_ = std::make_unique<QWidget>();
    form_->setGeometry(100, 80, 600, 400);
    label_ = new QLabel(QStringLiteral(" Название"), form_.get());
    label_->setGeometry(430, 20, 72, 22);
    for (const char* name : {"cboTitle", "cboValue", "cboDocum"}) {
      auto* combo = new QComboBox(form_.get());
      combo->setEditable(true);
      combo->setObjectName(QString::fromLatin1(name));
      combo->setGeometry(10, 20 + 30 * static_cast<int>(combos_.size()), 300, 22);
      combos_.push_back(combo);
    }
    lite_ = new QLineEdit(form_.get());
    lite_->setObjectName(QStringLiteral("txtLite"));
    lite_->setGeometry(10, 200, 60, 22);
    other_ = new QLineEdit(form_.get());
    other_->setGeometry(10, 240, 60, 22);
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    other_->setFocus();
  }

  void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QComboBox* combo(const char* name) const { return form_->findChild<QComboBox*>(QString::fromLatin1(name)); }

  // Releases a mouse button over entry n, the way a pick is made.
  static void pick(frmMenu* menu, int n, Qt::MouseButton button = Qt::LeftButton) {
    QLineEdit* entry = menu->entry(n);
    QTest::mousePress(entry, button, {}, QPoint(5, 5));
    QTest::mouseRelease(entry, button, {}, QPoint(5, 5));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::unique_ptr<QWidget> form_;
  QLabel* label_ = nullptr;
  std::vector<QComboBox*> combos_;
  QLineEdit* lite_ = nullptr;
  QLineEdit* other_ = nullptr;
};

TEST_F(MenuTest, ResistorTitlesOpenBesideThePointer) {
  const QPoint at(7, 9);
  QPointer<frmMenu> menu = AttribMenu(form_.get(), QStringLiteral("R"), label_, combo("cboTitle"), at);
  ASSERT_TRUE(menu);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_TRUE(menu->windowFlags().testFlag(Qt::Popup));
  EXPECT_EQ(menu->pasteName(), QStringLiteral("cboTitle"));
  EXPECT_EQ(menu->entry(1)->text(), QString());
  EXPECT_EQ(menu->entry(2)->text(), QStringLiteral("Резистор"));
  EXPECT_EQ(menu->entry(11)->text(), QStringLiteral("Потенциометр"));
  EXPECT_EQ(menu->entry(12)->text(), QString());
  // Eleven entries of 320 twips, each 2600 wide with 50 twips either side.
  EXPECT_EQ(menu->size(), QSize(Twips(2600) + Twips(100), Twips(11 * 320)));
  EXPECT_EQ(menu->entry(3)->geometry(), TwipsRect(50, 640, 2600, 320));
  const QPoint expected = label_->mapToGlobal(at) + QPoint(Twips(65), Twips(320));
  EXPECT_EQ(menu->pos(), expected);
  menu->close();
}

// Near the bottom or right edge of the screen the list opens above or left of
// the pointer, whole on the screen.
TEST_F(MenuTest, TheListStaysOnTheScreen) {
  const QRect room = form_->screen()->availableGeometry();
  form_->move(room.right() - 150, room.bottom() - 120);
  QCoreApplication::processEvents();
  QPointer<frmMenu> menu =
      AttribMenu(form_.get(), QStringLiteral("R"), label_, combo("cboTitle"), QPoint(5, 5));
  ASSERT_TRUE(menu);
  EXPECT_TRUE(room.contains(menu->geometry())) << "list at " << menu->x() << "," << menu->y();
  EXPECT_LT(menu->y(), label_->mapToGlobal(QPoint(5, 5)).y()) << "above the pointer";
  menu->close();
}

TEST_F(MenuTest, NothingOpensWithoutAList) {
  EXPECT_EQ(AttribMenu(form_.get(), QStringLiteral("N"), label_, combo("cboTitle"), {}), nullptr);
  EXPECT_EQ(AttribMenu(form_.get(), QString(), label_, combo("cboTitle"), {}), nullptr);
  EXPECT_EQ(AttribMenu(form_.get(), QStringLiteral("D"), label_, combo("cboDocum"), {}), nullptr);
  EXPECT_TRUE(form_->findChildren<frmMenu*>().isEmpty());
}

TEST_F(MenuTest, EitherButtonPicksAndClosesTheList) {
  for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    QPointer<frmMenu> menu = AttribMenu(form_.get(), QStringLiteral("VT"), label_, combo("cboTitle"), {});
    ASSERT_TRUE(menu);
    pick(menu, 3, button);
    EXPECT_FALSE(menu) << "the list is unloaded after a pick";
    EXPECT_EQ(combo("cboTitle")->currentText(), QStringLiteral("Фототранзистор"));
    EXPECT_EQ(QApplication::focusWidget(), combo("cboTitle"));
    combo("cboTitle")->setEditText(QString());
  }
}

TEST_F(MenuTest, EmptyEntryClearsTheField) {
  combo("cboDocum")->setEditText(QStringLiteral("ф. AVX, США"));
  QPointer<frmMenu> menu = AttribMenu(form_.get(), QStringLiteral("C"), label_, combo("cboDocum"), {});
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->entry(3)->text(), QStringLiteral("ф. AVX, США"));
  pick(menu, 1);
  EXPECT_EQ(combo("cboDocum")->currentText(), QString());
}

TEST_F(MenuTest, ToleranceReplacesTheValuesOwn) {
  struct Case {
    const char* value;
    int entry;
    const char* result;
  };
  // Entry 4 is "± 5%", entry 1 the empty one. A typed "±" belongs to the tolerance
  // it stands before and goes with it; the documents put it back.
  for (const Case& c : {Case{"10 кОм ± 10%", 4, "10 кОм 5%"}, Case{"10 кОм 10%", 4, "10 кОм 5%"},
                        Case{"10 кОм 5%", 1, "10 кОм "}, Case{"", 4, ""}}) {
    combo("cboValue")->setEditText(QString::fromUtf8(c.value));
    QPointer<frmMenu> menu = AttribMenu(form_.get(), QStringLiteral("R"), label_, combo("cboValue"), {});
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->width(), Twips(900) + Twips(100));
    pick(menu, c.entry);
    EXPECT_EQ(combo("cboValue")->currentText(), QString::fromUtf8(c.result)) << c.value;
  }
}

TEST_F(MenuTest, LiterasAreNarrowAndCentred) {
  QPointer<frmMenu> menu = AttribMenu(form_.get(), QStringLiteral("LIT"), label_, lite_, {});
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->size(), QSize(Twips(600) + Twips(100), Twips(8 * 320)));
  EXPECT_EQ(menu->entry(2)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(menu->entry(8)->text(), QStringLiteral("В"));
  pick(menu, 4);
  EXPECT_EQ(lite_->text(), QStringLiteral("О"));
  EXPECT_EQ(QApplication::focusWidget(), lite_);
}

TEST_F(MenuTest, PointerHighlightsOneEntryAndOnlyTwentyReact) {
  QPointer<frmMenu> menu = AttribMenu(form_.get(), QStringLiteral("B"), label_, combo("cboTitle"), {});
  ASSERT_TRUE(menu);
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), menu->entry(5)->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(menu->entry(5), &move);
  const QColor highlight = QApplication::palette().color(QPalette::Highlight);
  EXPECT_EQ(menu->entry(5)->palette().color(QPalette::Base), highlight);
  EXPECT_TRUE(menu->entry(5)->hasFrame());
  EXPECT_NE(menu->entry(4)->palette().color(QPalette::Base), highlight);
  EXPECT_FALSE(menu->entry(4)->hasFrame());

  // Entry 21 lies beyond every list and does not react.
  QTest::mouseRelease(menu->entry(21), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(menu);
  EXPECT_EQ(combo("cboTitle")->currentText(), QString());
  menu->close();
}

TEST_F(MenuTest, ClosingWithoutAPickChangesNothing) {
  combo("cboTitle")->setEditText(QStringLiteral("Реле"));
  QPointer<frmMenu> menu = AttribMenu(form_.get(), QStringLiteral("K"), label_, combo("cboTitle"), {});
  ASSERT_TRUE(menu);
  QTest::keyClick(menu, Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(menu);
  EXPECT_EQ(combo("cboTitle")->currentText(), QStringLiteral("Реле"));
}

}  // namespace
}  // namespace korvet
