// SPDX-License-Identifier: Apache-2.0
// The preview of the documents: the example board's sheets as the PDF prints
// them, turned with the keys, zoomed, painted, and saved under a chosen name.

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QWheelEvent>

#include "app/PreviewDialog.h"
#include "app/PreviewPage.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

class PreviewTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    setDocumentTargetChooser([this](QWidget*, const QString& suggested) {
      suggestions_ << suggested;
      return target_;
    });
  }
  void TearDown() override {
    setDocumentTargetChooser({});
    WindowTest::TearDown();
  }

  // The example board opened, and the preview of `kind` opened from the menu.
  PreviewDialog* OpenPreview(const char* actionText) {
    const QString board = Path(QStringLiteral("board.sch"));
    EXPECT_TRUE(QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), board));
    if (!Start(board)) return nullptr;
    QAction* action = nullptr;
    for (QAction* a : window_->findChild<QMenuBar*>()->findChildren<QAction*>()) {
      if (a->text() == QString::fromUtf8(actionText)) action = a;
    }
    EXPECT_NE(action, nullptr) << actionText;
    if (!action) return nullptr;
    action->trigger();
    auto* dialog = window_->findChild<PreviewDialog*>();
    EXPECT_NE(dialog, nullptr);
    if (dialog) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    return dialog;
  }

  static QString SheetText(PreviewDialog* d) { return d->findChild<QLabel*>("previewSheet")->text(); }
  static QPushButton* Control(PreviewDialog* d, const char* name) {
    return d->findChild<QPushButton*>(QString::fromLatin1(name));
  }

  QString target_;
  QStringList suggestions_;
};

TEST_F(PreviewTest, PartsListSheetsAreTurnedWithTheKeysAndButtons) {
  PreviewDialog* dialog = OpenPreview("Предпросмотр п&еречня элементов…");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->pageCount(), 2);  // as the PDF of the example board's parts list
  EXPECT_EQ(SheetText(dialog), QStringLiteral("Лист 1 из 2"));
  EXPECT_FALSE(Control(dialog, "previewPrevious")->isEnabled());
  QTest::keyClick(dialog, Qt::Key_PageDown);
  EXPECT_EQ(dialog->currentPage(), 1);
  EXPECT_EQ(SheetText(dialog), QStringLiteral("Лист 2 из 2"));
  EXPECT_FALSE(Control(dialog, "previewNext")->isEnabled());
  QTest::keyClick(dialog, Qt::Key_PageDown);  // the last sheet stays
  EXPECT_EQ(dialog->currentPage(), 1);
  QTest::mouseClick(Control(dialog, "previewPrevious"), Qt::LeftButton);
  EXPECT_EQ(SheetText(dialog), QStringLiteral("Лист 1 из 2"));
  QTest::keyClick(dialog, Qt::Key_PageUp);
  EXPECT_EQ(dialog->currentPage(), 0);
}

TEST_F(PreviewTest, SheetFitsTheWidthAndZoomsWithKeysAndCtrlWheel) {
  PreviewDialog* dialog = OpenPreview("Предпросмотр спе&цификации…");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->pageCount(), 3);  // in type Б lettering; four and the change sheet in Liberation Sans
  auto* area = dialog->findChild<QScrollArea*>("previewArea");
  auto* view = dialog->findChild<PreviewPage*>();
  ASSERT_TRUE(area && view);
  // Fitted: the whole width of the sheet in the window, most of it used.
  EXPECT_LE(view->width(), area->viewport()->width());
  EXPECT_GT(view->width(), area->viewport()->width() * 3 / 4);
  const double fitted = dialog->zoom();
  QTest::keyClick(dialog, Qt::Key_Plus);
  EXPECT_NEAR(dialog->zoom(), fitted * 1.25, 1e-9);
  EXPECT_EQ(view->width(), qRound(210 * dialog->zoom()));
  QTest::keyClick(dialog, Qt::Key_Minus);
  QTest::keyClick(dialog, Qt::Key_Minus);
  EXPECT_NEAR(dialog->zoom(), fitted / 1.25, 1e-9);
  QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 240), Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view, &wheel);
  EXPECT_NEAR(dialog->zoom(), fitted * 1.25, 1e-9);
  QTest::mouseClick(Control(dialog, "previewFit"), Qt::LeftButton);
  EXPECT_NEAR(dialog->zoom(), fitted, 1e-9);
}

// The painting is the PDF's: the frame's main line 20 mm from the left edge and
// lettering inside the table, at the zoom asked.
TEST_F(PreviewTest, SheetIsPaintedWithItsFrameAndLettering) {
  PreviewDialog* dialog = OpenPreview("Предпросмотр п&еречня элементов…");
  ASSERT_NE(dialog, nullptr);
  QString fault;
  TitleBlock record;
  const DocumentPages laid =
      LayOutDocumentRun(W().findChild<QLabel*>("lblSch")->text(), kKindPe, record, &fault);
  ASSERT_TRUE(laid.font) << fault.toStdString();
  const QImage image = RenderPage(laid.pages.front(), *laid.font, 4);
  ASSERT_EQ(image.size(), QSize(840, 1188));
  const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  EXPECT_TRUE(dark(80, 600));   // the frame's left line
  EXPECT_FALSE(dark(60, 600));  // the margin outside it
  // Dark pixels of the name column in the first four rows, inside their lines.
  int lettering = 0;
  for (int row = 0; row < 4; ++row) {
    for (int y = 4 * (21 + 8 * row); y < 4 * (27 + 8 * row); ++y) {
      for (int x = 4 * 42; x < 4 * 148; ++x) lettering += dark(x, y) ? 1 : 0;
    }
  }
  EXPECT_GT(lettering, 500);
}

TEST_F(PreviewTest, SaveButtonsWriteTheDocumentWhereTheUserChose) {
  PreviewDialog* dialog = OpenPreview("Предпросмотр п&еречня элементов…");
  ASSERT_NE(dialog, nullptr);
  target_ = Path(QStringLiteral("выбранный"));  // typed without extension
  QTest::mouseClick(Control(dialog, "previewSavePdf"), Qt::LeftButton);
  QTest::mouseClick(Control(dialog, "previewSaveExcel"), Qt::LeftButton);
  ASSERT_EQ(suggestions_.size(), 2);
  EXPECT_EQ(suggestions_[0], Path(QStringLiteral("board - Перечень элементов.pdf")));
  EXPECT_EQ(suggestions_[1], Path(QStringLiteral("board - Перечень элементов.xlsx")));
  QFile pdf(target_ + QStringLiteral(".pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "), dialog->pageCount());
  QFile xlsx(target_ + QStringLiteral(".xlsx"));
  ASSERT_TRUE(xlsx.open(QIODevice::ReadOnly));
  EXPECT_TRUE(xlsx.read(2) == "PK");
  // Cancelled: nothing more is written, and an existing file is replaced only on OK.
  target_.clear();
  QTest::mouseClick(Control(dialog, "previewSavePdf"), Qt::LeftButton);
  target_ = pdf.fileName();
  pdf.close();
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly | QIODevice::Truncate));
  pdf.write("kept");
  pdf.close();
  messages_.answer(MsgAnswer::Cancel);
  QTest::mouseClick(Control(dialog, "previewSavePdf"), Qt::LeftButton);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(pdf.readAll(), QByteArray("kept"));
  EXPECT_EQ(suggestions_.size(), 4);
}

}  // namespace
}  // namespace korvet::test
