// SPDX-License-Identifier: Apache-2.0
// The ВП of the example board end to end: the PDF on A3 read back with
// pdftotext (when installed), and the workbook's cells.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "documents/VpModel.h"
#include "excel/VpWorkbook.h"
#include "excel/XlsxWriter.h"
#include "pdf/PdfPainter.h"
#include "pdf/VpLayout.h"
#include "sch/Editor.h"
#include "tests/sch/SchFixture.h"

namespace korvet::test {
namespace {

QGuiApplication& EnsureGui() {
  static int argc = 1;
  static char name[] = "pdf_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

QString RunTool(const QString& tool, const QStringList& arguments) {
  const QString path = QStandardPaths::findExecutable(tool);
  if (path.isEmpty()) return {};
  QProcess p;
  p.start(path, arguments);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

class VpExample : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGui();
    board_ = dir_.filePath(QStringLiteral("board.sch"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), board_));
    QString error;
    ASSERT_TRUE(OpenInEditor(board_, &error)) << error.toStdString();
    record_.OBOZ = QStringLiteral("АБВГ.468157.001 ПЭ3");
    record_.NAIM = QStringLiteral("Плата управления");
  }
  void TearDown() override { CloseInEditor(); }

  QTemporaryDir dir_;
  QString board_;
  TitleBlock record_;
  ScriptedMessenger messages_;
};

TEST_F(VpExample, PdfShowsTheGroupsTheLinesAndItsOwnTitleBlock) {
  const QString out = dir_.filePath(QStringLiteral("vp.pdf"));
  ASSERT_TRUE(pdf::VpToPdf(out, record_, false));
  // The board's unnamed parts are told, the ground symbols without a name are not.
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains(QStringLiteral("4 шт.\nC13, PWR1, R9, VD4.")))
      << messages_.texts()[0].toStdString();

  const QString text = RunTool(
      QStringLiteral("pdftotext"),
      {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-layout"), out, QStringLiteral("-")});
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  // In type Б lettering the names as the parts list writes them fit their column: two A3 sheets.
  EXPECT_EQ(text.count(u'\f'), 2) << "two A3 sheets";
  for (const char* expected :
       {"Конденсаторы", "Микросхемы", "Резисторы", "Транзисторы", "Обозначение документа", "Куда входит",
        "Количество", "АБВГ.468157.001 ВП", "Ведомость покупных изделий", "Формат А3"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  }
  // A known line: name, supply document, where it goes, one on the product and in all.
  EXPECT_TRUE(text.contains(QRegularExpression(
      QStringLiteral("КР140УД20А\\s+бК0\\.348\\.441 ТУ\\s+АБВГ\\.468157\\.001\\s+1\\s+1"))))
      << text.toStdString();
  // Values in Russian units, as the parts list writes them.
  EXPECT_TRUE(text.contains(QStringLiteral("0805 X7R 100 нФ 10%"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("100n")));
  // A note too long for its narrow column breaks between words, never inside one.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)используется(\\s|$)"))))
      << text.toStdString();
  EXPECT_FALSE(text.contains(
      QRegularExpression(QStringLiteral("использует\\s*$"), QRegularExpression::MultilineOption)));
  // The maker's order code of an EPCOS capacitor.
  EXPECT_TRUE(text.contains(QStringLiteral("B379415104K060")));
  // The sheets are A3 across.
  const QString info = RunTool(QStringLiteral("pdfinfo"), {out});
  if (!info.isEmpty()) {
    EXPECT_TRUE(info.contains(QStringLiteral("1191 x 842 pts (A3)"))) << info.toStdString();
  }
}

TEST_F(VpExample, WorkbookHoldsTheSameLinesUnderTheFormsCaptions) {
  const documents::VpDocument document = documents::ReadVp(record_);
  ASSERT_TRUE(document.read);
  excel::Worksheet sheet;
  FillVpSheet(sheet, document, QStringLiteral("АБВГ.468157.001"));
  EXPECT_EQ(sheet.cellText(1, 2), QStringLiteral("Наименование"));
  EXPECT_EQ(sheet.cellText(1, 7), QStringLiteral("Количество"));
  EXPECT_EQ(sheet.cellText(2, 7), QStringLiteral("на изделие"));
  EXPECT_EQ(sheet.cellText(2, 10), QStringLiteral("всего"));
  EXPECT_EQ(sheet.cellText(3, 2), QStringLiteral("Конденсаторы"));
  EXPECT_EQ(sheet.pageSetup().paperSize, excel::PaperSize::A3);
  EXPECT_EQ(sheet.pageSetup().orientation, excel::PageOrientation::Landscape);
  int row = 3;
  while (row <= sheet.usedRows() && sheet.cellText(row, 2) != QStringLiteral("КР140УД20А")) ++row;
  ASSERT_LE(row, sheet.usedRows()) << "the line of КР140УД20А";
  EXPECT_EQ(sheet.cellText(row, 4), QStringLiteral("бК0.348.441 ТУ"));
  EXPECT_EQ(sheet.cellText(row, 6), QStringLiteral("АБВГ.468157.001"));
  EXPECT_EQ(sheet.cellText(row, 7), QStringLiteral("1"));
  EXPECT_EQ(sheet.cellText(row, 10), QStringLiteral("1"));

  const QString out = dir_.filePath(QStringLiteral("vp.xlsx"));
  ASSERT_TRUE(VpToExcel(out, record_, false));
  EXPECT_GT(QFile(out).size(), 0);
}

TEST_F(VpExample, DeclinedReplacementKeepsTheFile) {
  const QString out = dir_.filePath(QStringLiteral("vp.pdf"));
  WriteAll(out, "earlier");
  messages_.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(pdf::VpToPdf(out, record_));
  EXPECT_EQ(ReadAll(out), "earlier");
}

}  // namespace
}  // namespace korvet::test
