// SPDX-License-Identifier: Apache-2.0
// The document buttons: a workbook beside the schematic, opened on the desktop;
// an existing one is replaced only when the user agrees.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QTimer>

#include "excel/WorkWithExcel.h"
#include "naming/OutputTarget.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

using DocumentsTest = WindowTest;

TEST_F(DocumentsTest, BothDocumentsAreWrittenBesideTheSchematicAndOpened) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  QTest::mouseClick(Button("cmdSP"), Qt::LeftButton);
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('|')).toStdString();
  const QString pe = Path(QStringLiteral("board - Перечень элементов.xlsx"));
  const QString sp = Path(QStringLiteral("board - Спецификация.xlsx"));
  EXPECT_GT(QFileInfo(pe).size(), 0);
  EXPECT_GT(QFileInfo(sp).size(), 0);
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[0], QUrl::fromLocalFile(pe));
  EXPECT_EQ(opened_[1], QUrl::fromLocalFile(sp));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DocumentsTest, FormatSettingWritesPdfBesideTheWorkbook) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  QSettings().setValue(QStringLiteral("documents/format"), QStringLiteral("both"));
  QTest::mouseClick(Button("cmdSP"), Qt::LeftButton);
  QSettings().remove(QStringLiteral("documents/format"));
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('|')).toStdString();
  const QString xlsx = Path(QStringLiteral("board - Спецификация.xlsx"));
  const QString pdf = Path(QStringLiteral("board - Спецификация.pdf"));
  EXPECT_GT(QFileInfo(xlsx).size(), 0);
  QFile written(pdf);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(4) == "%PDF");
  ASSERT_EQ(opened_.size(), 2u);
  EXPECT_EQ(opened_[1], QUrl::fromLocalFile(pdf));
}

TEST_F(DocumentsTest, ContextMenuOfADocumentButtonChoosesTheFormat) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  QStringList offered;
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      offered << action->text();
      if (action->text() == QStringLiteral("PDF")) action->trigger();
    }
    menu->close();
  });
  emit Button("cmdSP")->customContextMenuRequested(QPoint(2, 2));
  EXPECT_TRUE(offered.contains(QStringLiteral("Excel и PDF"))) << offered.join('|').toStdString();
  EXPECT_TRUE(offered.contains(QStringLiteral("Никогда")));
  EXPECT_EQ(QSettings().value(QStringLiteral("documents/format")).toString(), QStringLiteral("pdf"));
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  QSettings().remove(QStringLiteral("documents/format"));
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0], QUrl::fromLocalFile(Path(QStringLiteral("board - Перечень элементов.pdf"))));
}

// The same menu chooses the lettering: type Б by default, Liberation Sans on
// request, and the next PDF embeds the face chosen.
TEST_F(DocumentsTest, ContextMenuChoosesTheLetteringOfThePdf) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  QSettings().setValue(QStringLiteral("documents/format"), QStringLiteral("pdf"));
  QStringList checked;
  QTimer::singleShot(0, [&checked] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions()) {
      if (action->isChecked()) checked << action->text();
    }
    for (QAction* action : menu->actions()) {
      if (action->text() == QStringLiteral("Liberation Sans курсив (как Arial)")) action->trigger();
    }
    menu->close();
  });
  emit Button("cmdPE")->customContextMenuRequested(QPoint(2, 2));
  EXPECT_TRUE(checked.contains(QStringLiteral("ГОСТ 2.304, тип Б (Korvet GOST)")))
      << checked.join('|').toStdString();
  EXPECT_TRUE(checked.contains(QStringLiteral("Arial"))) << checked.join('|').toStdString();
  EXPECT_EQ(QSettings().value(QStringLiteral("documents/font")).toString(), QStringLiteral("liberation"));
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  QSettings().remove(QStringLiteral("documents/format"));
  QSettings().remove(QStringLiteral("documents/font"));
  QFile written(Path(QStringLiteral("board - Перечень элементов.pdf")));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_TRUE(bytes.contains("LiberationSans-Italic"));
  EXPECT_FALSE(bytes.contains("KorvetGOST"));
}

TEST_F(DocumentsTest, ExistingWorkbookIsReplacedOnlyOnOk) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  const QString pe = WriteFile(QStringLiteral("board - Перечень элементов.xlsx"), QByteArray("keep me"));
  messages_.answer(MsgAnswer::Cancel);
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  EXPECT_EQ(messages_.texts(), QStringList{ReplaceFileQuestion(pe)});
  EXPECT_EQ(QFileInfo(pe).size(), 7);
  EXPECT_TRUE(opened_.empty());

  messages_.answer(MsgAnswer::Ok);
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  EXPECT_GT(QFileInfo(pe).size(), 7);
  EXPECT_EQ(opened_.size(), 1u);
}

TEST_F(DocumentsTest, WorkbookThatCannotBeWrittenIsToldAndNothingOpens) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  // A folder where the workbook should go.
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("board - Спецификация.xlsx")));
  messages_.answer(MsgAnswer::Ok);
  QTest::mouseClick(Button("cmdSP"), Qt::LeftButton);
  ASSERT_FALSE(messages_.texts().isEmpty());
  // Which file and why, not a spreadsheet application that was never started.
  const QString told = messages_.texts().last();
  EXPECT_TRUE(told.startsWith(QStringLiteral("Документ «Спецификация» не записан.\n"))) << told.toStdString();
  EXPECT_TRUE(told.contains(QStringLiteral("board - Спецификация.xlsx: "))) << told.toStdString();
  EXPECT_FALSE(told.contains(QStringLiteral("Excel"))) << told.toStdString();
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(W().isVisible());
}

TEST_F(DocumentsTest, ComponentsLeftOutAreToldOnceAfterTheRun) {
  std::vector<Comp> parts = ThreeParts();
  parts.push_back({"DD1", "CHIP", {{"Title", ""}, {"Type", "К1533ЛА3"}}});
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), parts)));
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts().front().endsWith(QStringLiteral("«Перечень элементов»: 1 шт.\nDD1.")))
      << messages_.texts().front().toStdString();
  EXPECT_EQ(opened_.size(), 1u);  // the document is still written and opened
}

// After a run the status bar names the files and the folder, whatever it told
// before (a save); its buttons open the files and the folder again.
TEST_F(DocumentsTest, StatusBarNamesTheFilesWrittenAndOpensThemAgain) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(W().statusText().startsWith(QStringLiteral("Схема сохранена")))
      << W().statusText().toStdString();
  QSettings().setValue(QStringLiteral("documents/format"), QStringLiteral("both"));
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  QSettings().remove(QStringLiteral("documents/format"));
  const QString folder = QDir::toNativeSeparators(dir_.path());
  EXPECT_EQ(W().statusText(), QStringLiteral("Записаны «board - Перечень элементов.xlsx», "
                                             "«board - Перечень элементов.pdf» в папку ") +
                                  folder);
  ASSERT_EQ(opened_.size(), 2u);

  auto* open = Find<QPushButton>("cmdOpenDocuments");
  auto* openFolder = Find<QPushButton>("cmdOpenFolder");
  ASSERT_TRUE(open && openFolder);
  EXPECT_TRUE(open->isVisible());
  EXPECT_EQ(open->focusPolicy(), Qt::NoFocus);
  QTest::mouseClick(open, Qt::LeftButton);
  QTest::mouseClick(openFolder, Qt::LeftButton);
  ASSERT_EQ(opened_.size(), 5u);
  EXPECT_EQ(opened_[2], QUrl::fromLocalFile(Path(QStringLiteral("board - Перечень элементов.xlsx"))));
  EXPECT_EQ(opened_[3], QUrl::fromLocalFile(Path(QStringLiteral("board - Перечень элементов.pdf"))));
  EXPECT_EQ(opened_[4], QUrl::fromLocalFile(QDir(dir_.path()).absolutePath()));
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join(QLatin1Char('|')).toStdString();

  // A later line in the status bar replaces the notice.
  QTest::keyClick(&W(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(W().statusText().startsWith(QStringLiteral("Схема сохранена")));
  EXPECT_FALSE(open->isVisible());
}

// With no program for the file the desktop cannot open it: told once, naming
// every file, and the files stay written.
TEST_F(DocumentsTest, DocumentsTheDesktopCannotOpenAreToldInOneMessage) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  setUrlOpener([](const QUrl&) { return false; });
  QSettings().setValue(QStringLiteral("documents/format"), QStringLiteral("both"));
  QTest::mouseClick(Button("cmdSP"), Qt::LeftButton);
  QSettings().remove(QStringLiteral("documents/format"));
  ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join(QLatin1Char('|')).toStdString();
  const QString told = messages_.texts().front();
  EXPECT_TRUE(told.startsWith(QStringLiteral("Документы записаны, но открыть их не удалось:\n")));
  EXPECT_TRUE(told.contains(QDir::toNativeSeparators(Path(QStringLiteral("board - Спецификация.xlsx")))));
  EXPECT_TRUE(told.contains(QDir::toNativeSeparators(Path(QStringLiteral("board - Спецификация.pdf")))));
  EXPECT_TRUE(W().statusText().startsWith(QStringLiteral("Записаны")));

  messages_.clear();
  QTest::mouseClick(Find<QPushButton>("cmdOpenFolder"), Qt::LeftButton);
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts().front().startsWith(QStringLiteral("Папку «") +
                                                   QDir::toNativeSeparators(dir_.path())));
}

// Written in both formats, the body is built twice but its warning comes once,
// and it names only what the grid lists: a ground symbol without a Title is no
// component the designer is asked to fill in.
TEST_F(DocumentsTest, LeftOutWarningComesOnceAndNamesOnlyListedComponents) {
  std::vector<Comp> parts = ThreeParts();
  parts.push_back({"DD1", "CHIP", {{"Type", "К1533ЛА3"}}});
  parts.push_back({"GND1", "GND", {}});
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), parts)));
  for (int row = 0; row < Grid()->rowCount(); ++row) EXPECT_NE(Cell(row, 0), QStringLiteral("GND1"));
  QSettings().setValue(QStringLiteral("documents/format"), QStringLiteral("both"));
  QTest::mouseClick(Button("cmdPE"), Qt::LeftButton);
  QSettings().remove(QStringLiteral("documents/format"));
  ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(messages_.texts().front().endsWith(QStringLiteral("«Перечень элементов»: 1 шт.\nDD1.")))
      << messages_.texts().front().toStdString();
  EXPECT_EQ(opened_.size(), 2u);
}

}  // namespace
}  // namespace korvet::test
