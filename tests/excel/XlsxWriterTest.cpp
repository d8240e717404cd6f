// SPDX-License-Identifier: Apache-2.0
#include "excel/XlsxWriter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "excel/XlsxZip.h"

namespace korvet::excel {
namespace {

// One part of a written package, read with the system's unzip so that the
// check does not rest on this project's own ZIP code.
QString Part(const QString& file, const QString& part) {
  QProcess unzip;
  unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, part});
  unzip.waitForFinished();
  return QString::fromUtf8(unzip.readAllStandardOutput());
}

class XlsxWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
      GTEST_SKIP() << "unzip not installed";
    ASSERT_TRUE(dir.isValid());
  }
  QTemporaryDir dir;
};

TEST_F(XlsxWriterTest, CarriesCellsFormatsMergesAndPageSetup) {
  Worksheet sh;
  sh.cells().setFontName("Arial Cyr");
  sh.cells().setRowHeight(26);
  sh.setName("АБВГ.1 ПЭ3");
  sh.rows(1).setRowHeight(45);
  sh.columns(11).setColumnWidth(27.57);
  sh.range("A1:A7").merge();
  sh.cells(1, 1).setValue("Перв. примен.");
  sh.cells(1, 1).setOrientation(90);
  sh.range("C2:O23").setBorders(LineStyle::Continuous);
  sh.range("C2:O23").setBorder(BorderKind::InsideHorizontal, LineStyle::Continuous, LineWeight::Hairline);
  sh.cells(32, 12).setValue("О1");
  sh.cells(32, 12).setCharactersSubscript(2, 1);
  sh.cells(32, 14).setValue(3);
  sh.cells(4, 7).setValue("Резистор & <тест>");
  sh.setPrintArea("$A:$O");
  sh.setMargins(0, 0, 0, 0);
  sh.setCenterHorizontally(true);
  sh.setCenterVertically(true);
  sh.setPaperSize(PaperSize::A4);
  sh.setPrintZoom(97);
  sh.setHPageBreak(1, 37);
  sh.setHPageBreak(2, 71);
  sh.setFreezePanes(2, 1);
  sh.setDisplayZeros(false);
  sh.setPageBreakPreview(true);

  const QString file = dir.filePath("out.xlsx");
  const XlsxResult result = WriteXlsx(sh, file);
  ASSERT_TRUE(result) << result.error.toStdString();

  const QString xml = Part(file, "xl/worksheets/sheet1.xml");
  const QString styles = Part(file, "xl/styles.xml");
  const QString strings = Part(file, "xl/sharedStrings.xml");
  const QString book = Part(file, "xl/workbook.xml");
  ASSERT_FALSE(xml.isEmpty());
  EXPECT_TRUE(xml.contains("<mergeCell ref=\"A1:A7\"/>"));
  EXPECT_TRUE(xml.contains("view=\"pageBreakPreview\""));
  EXPECT_TRUE(xml.contains("showZeros=\"0\""));
  EXPECT_TRUE(xml.contains("<pane ySplit=\"1\" topLeftCell=\"A2\""));
  EXPECT_TRUE(xml.contains(QRegularExpression("<row r=\"1\"[^>]* ht=\"45\"")));
  EXPECT_TRUE(xml.contains("defaultRowHeight=\"26\""));
  EXPECT_TRUE(xml.contains("width=\"28.")) << "column K 27.57 characters";
  EXPECT_TRUE(
      xml.contains("<pageMargins left=\"0\" right=\"0\" top=\"0\" bottom=\"0\" header=\"0\" footer=\"0\"/>"));
  EXPECT_FALSE(xml.contains("<headerFooter"));
  EXPECT_TRUE(xml.contains(QRegularExpression("<pageSetup [^>]*scale=\"97\"")));
  EXPECT_TRUE(xml.contains("horizontalCentered=\"1\" verticalCentered=\"1\""));
  EXPECT_TRUE(xml.contains("paperSize=\"9\""));
  EXPECT_TRUE(xml.contains("orientation=\"portrait\""));
  EXPECT_TRUE(xml.contains("<brk id=\"36\" max=\"16383\" man=\"1\"/><brk id=\"70\""));
  EXPECT_TRUE(xml.contains("<c r=\"N32\"") && xml.contains("<v>3</v>"));
  EXPECT_TRUE(book.contains("name=\"АБВГ.1 ПЭ3\""));
  EXPECT_TRUE(book.contains("!$A:$O"));
  EXPECT_TRUE(styles.contains("textRotation=\"90\""));
  EXPECT_TRUE(styles.contains("style=\"hair\""));
  EXPECT_TRUE(styles.contains("style=\"thin\""));
  EXPECT_TRUE(styles.contains("Arial Cyr"));
  EXPECT_TRUE(strings.contains("<t>О</t>")) << strings.toStdString();
  EXPECT_TRUE(strings.contains("<vertAlign val=\"subscript\"/>"));
  EXPECT_TRUE(strings.contains("Резистор &amp; &lt;тест&gt;"));

  // Both readers see the same package.
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const auto entries = ReadZip(f.readAll());
  ASSERT_TRUE(entries.has_value());
  EXPECT_GE(entries->size(), 8u);
}

TEST_F(XlsxWriterTest, FitToPagesWideReplacesThePrintZoom) {
  Worksheet sh;
  sh.cells(1, 1).setValue("Прочие изделия");
  sh.setPaperSize(PaperSize::A4);
  sh.setFitToPagesWide(1);
  const QString file = dir.filePath("fit.xlsx");
  ASSERT_TRUE(WriteXlsx(sh, file));
  const QString xml = Part(file, "xl/worksheets/sheet1.xml");
  EXPECT_TRUE(xml.contains("<pageSetUpPr fitToPage=\"1\"/>")) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QRegularExpression("<pageSetup [^>]*fitToHeight=\"0\"")));
  EXPECT_FALSE(xml.contains(QRegularExpression("<pageSetup [^>]*scale=")));
}

// A row of 15 pt is the library's own default; on a sheet of 26 pt rows it
// must still be written with its height, empty or not, or readers stretch it.
TEST_F(XlsxWriterTest, RowsOfFifteenPointsKeepTheirHeightOnATallerSheet) {
  struct Case {
    double sheetDefault;
    bool heightWritten;
  };
  for (const Case c : {Case{26, true}, Case{15, false}}) {
    Worksheet sh;
    sh.cells().setRowHeight(c.sheetDefault);
    sh.rows(2, 4).setRowHeight(15);
    sh.rows(3).setRowHeight(22);
    sh.cells(2, 1).setValue("Изм.");
    sh.cells(20, 1).setValue("20");
    const QString file = dir.filePath("rows.xlsx");
    ASSERT_TRUE(WriteXlsx(sh, file));
    const QString xml = Part(file, "xl/worksheets/sheet1.xml");
    SCOPED_TRACE(c.sheetDefault);
    for (const char* row : {"2", "4"}) {
      const QRegularExpression fifteen(
          QStringLiteral("<row r=\"%1\"[^>]* ht=\"15\" customHeight=\"1\"").arg(QString::fromLatin1(row)));
      EXPECT_EQ(xml.contains(fifteen), c.heightWritten) << row;
    }
    EXPECT_TRUE(xml.contains(QRegularExpression("<row r=\"3\"[^>]* ht=\"22\"")));
    EXPECT_FALSE(xml.contains(QRegularExpression("<row r=\"20\"[^>]* ht=\"15\"")));
    // Default margins keep the usual header and footer distances.
    EXPECT_TRUE(xml.contains("header=\"0.3\" footer=\"0.3\""));
  }
}

TEST_F(XlsxWriterTest, FailureNamesTheFileAndLeavesTheOldOneUntouched) {
  const QString file = dir.filePath("keep.xlsx");
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("previous");
  }
  Worksheet sh;
  sh.cells(1, 1).setValue(QString(40000, u'x'));  // longer than a cell may hold
  const XlsxResult bad = WriteXlsx(sh, file);
  EXPECT_FALSE(bad);
  EXPECT_TRUE(bad.error.startsWith(file)) << bad.error.toStdString();
  EXPECT_TRUE(bad.error.contains("A1"));
  QFile old(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "previous");

  const XlsxResult nowhere = WriteXlsx(Worksheet(), dir.filePath("missing/dir/out.xlsx"));
  EXPECT_FALSE(nowhere);
  EXPECT_TRUE(nowhere.error.contains("missing/dir/out.xlsx"));
}

TEST(XlsxZipTest, RoundTripsAndRejectsDamage) {
  const std::vector<ZipEntry> entries = {
      {"a.xml", QByteArray(5000, 'a')}, {"dir/б.txt", "текст"}, {"empty", {}}};
  const QByteArray zip = WriteZip(entries);
  const auto back = ReadZip(zip);
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ((*back)[i].name, entries[i].name);
    EXPECT_EQ((*back)[i].data, entries[i].data);
  }
  QString error;
  EXPECT_FALSE(ReadZip("not a zip", &error).has_value());
  EXPECT_FALSE(error.isEmpty());
  QByteArray damaged = zip;
  damaged[40] = static_cast<char>(damaged[40] ^ 0x55);  // inside the first entry's data
  EXPECT_FALSE(ReadZip(damaged).has_value());
  EXPECT_FALSE(ReadZip(zip.left(zip.size() - 30)).has_value());
}

// A cell set back to the Normal style inside a formatted row or column must be
// written with that style: a cell written without one would show the row's or
// column's format instead.
TEST_F(XlsxWriterTest, CellsClearedToNormalKeepTheNormalStyleInFormattedRowsAndColumns) {
  Worksheet sh;
  sh.rows(2).setBold(true);
  sh.columns(4).setItalic(true);
  sh.range("A2:B2").clear();
  sh.range("D5:D6").clear();
  sh.cells(2, 1).setValue("plain");
  sh.cells(5, 4).setValue(7);
  ASSERT_FALSE(sh.cells(2, 1).format().font.bold);
  ASSERT_FALSE(sh.cells(5, 4).format().font.italic);
  const QString file = dir.filePath("normal.xlsx");
  ASSERT_TRUE(WriteXlsx(sh, file).ok);
  const QString xml = Part(file, "xl/worksheets/sheet1.xml");
  for (const char* cell : {"A2", "B2", "D5", "D6"}) {
    const QRegularExpression element(QStringLiteral("<c r=\"%1\"[^>]*>").arg(QLatin1String(cell)));
    const auto m = element.match(xml);
    ASSERT_TRUE(m.hasMatch()) << cell << " not written";
    EXPECT_FALSE(m.captured(0).contains(QStringLiteral(" s=\"")))
        << cell << ": " << m.captured(0).toStdString();
  }
}

}  // namespace
}  // namespace korvet::excel
