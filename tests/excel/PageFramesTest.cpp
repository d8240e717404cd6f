// SPDX-License-Identifier: Apache-2.0
#include "excel/PageFrames.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "excel/WorkWithExcel.h"
#include "excel/XlsxWriter.h"

namespace korvet {
namespace {

using excel::Area;
using excel::LineStyle;
using excel::LineWeight;
using excel::Worksheet;

TitleBlock Record() {
  TitleBlock t;
  t.OBOZ = QStringLiteral("АБВГ.468332.001 ПЭ3");
  t.NAIM = QStringLiteral("Плата процессора");
  t.TDOC = QStringLiteral("Перечень элементов");
  t.DESI = QStringLiteral("Иванов");
  t.DESD = QStringLiteral("01.02.24");
  t.CHEC = QStringLiteral("Петров");
  t.ADDB = QStringLiteral("Т. контр.");
  t.ADDF = QStringLiteral("Сидоров");
  t.NCON = QStringLiteral("Константинопольский");  // longer than ten letters
  t.APPR = QStringLiteral("Кузнецова1");           // exactly ten characters
  t.LITE = QStringLiteral("О1");
  t.FIRM = QStringLiteral("ООО «Корвет»");
  t.ALIT = QStringLiteral("12-2024");
  t.PERV = QStringLiteral("АБВГ.468332.001");
  t.INDE = QStringLiteral("И1");
  t.SPRA = QStringLiteral("С-17");
  t.IZME = QStringLiteral("2");
  t.IZML = QStringLiteral("Зам.");
  t.NDOC = QStringLiteral("АБВГ.12-24");
  return t;
}

// A finished parts-list body in the five document columns, rows 3 to `last`.
Worksheet Body(int last) {
  Worksheet sh;
  SheetFormat(sh);
  sh.range("A1:E1").setValues(QStringList{QStringLiteral("Зона"), QStringLiteral("Поз.\nобозна-\nчение"),
                                          QStringLiteral("Наименование"), QStringLiteral("Кол."),
                                          QStringLiteral("Примечание")});
  for (int r = 3; r <= last; ++r) {
    sh.cells(r, 2).setValue(QStringLiteral("R%1").arg(r));
    sh.cells(r, 3).setValue(QStringLiteral("Резистор %1").arg(r));
    sh.cells(r, 4).setValue(1);
  }
  return sh;
}

bool HasMerge(const Worksheet& sh, const char* a1) {
  const Area a = excel::ParseAddress(QString::fromLatin1(a1));
  const auto merges = sh.merges();
  return std::find(merges.begin(), merges.end(), a) != merges.end();
}

TEST(PageFramesTest, ShortListGetsTheFirstPageOnly) {
  Worksheet sh = Body(23);
  PageFrames(sh, Record(), QStringLiteral("Перечень элементов"));

  // Body columns moved into the grid: zone C, designators D, name G, quantity L, note M.
  EXPECT_EQ(sh.cellText(1, 3), "Зона");
  EXPECT_EQ(sh.cellText(1, 7), "Наименование");
  EXPECT_EQ(sh.cellText(23, 4), "R23");
  EXPECT_EQ(sh.cellText(23, 12), "1");
  EXPECT_EQ(sh.cellText(1, 13), "Примечание");
  const double widths[] = {1.86, 2.86, 3, 3, 1, 2, 8, 7, 4.86, 8, 27.57, 7, 5, 4.14, 4.86};
  for (int c = 1; c <= 15; ++c) EXPECT_EQ(sh.columns(c).columnWidth(), widths[c - 1]) << c;

  EXPECT_EQ(sh.usedRows(), 36);
  EXPECT_EQ(sh.cellText(32, 14), "1");
  EXPECT_EQ(sh.cellText(32, 13), "");
  EXPECT_TRUE(sh.hPageBreaks().empty());
  EXPECT_EQ(sh.rows(1).rowHeight(), 53.25);
  EXPECT_EQ(sh.rows(23).rowHeight(), 24.75);
  EXPECT_EQ(sh.rows(24).rowHeight(), 33);
  EXPECT_EQ(sh.rows(27).rowHeight(), 24);
  EXPECT_EQ(sh.rows(35).rowHeight(), 14.25);
  EXPECT_EQ(sh.rows(36).rowHeight(), 12.75);

  for (const char* m :
       {"D3:F3", "G23:K23", "M1:O1", "C24:O24", "C25:I27", "J28:O30", "J31:K34", "J35:K35", "L33:O35",
        "L36:O36", "N31:O31", "N32:O32", "A1:A7", "B1:B7", "A31:A35", "F35:G35", "C31:E31", "D30:E30"}) {
    EXPECT_TRUE(HasMerge(sh, m)) << m;
  }
  EXPECT_EQ(sh.cellText(28, 10), "АБВГ.468332.001 ПЭ3");
  EXPECT_EQ(sh.range("J28").format().font.size, 20);
  EXPECT_EQ(sh.cellText(31, 10), "Плата процессора");
  EXPECT_EQ(sh.cellText(25, 11), "12-2024");
  EXPECT_EQ(sh.cellText(29, 3), "2");
  EXPECT_EQ(sh.cellText(29, 4), "Зам.");
  EXPECT_EQ(sh.cellText(29, 6), "АБВГ.12-24");
  EXPECT_EQ(sh.cellText(30, 6), "№ докум.");
  EXPECT_EQ(sh.cellText(31, 3), "Разраб.");
  EXPECT_EQ(sh.cellText(31, 6), "Иванов");
  EXPECT_EQ(sh.cellText(31, 9), "01.02.24");
  EXPECT_EQ(sh.range("I31").format().font.size, 7);
  EXPECT_EQ(sh.cellText(33, 3), "Т. контр.");
  EXPECT_EQ(sh.range("F34").format().font.size, 9);   // 19 letters
  EXPECT_EQ(sh.range("F35").format().font.size, 10);  // ten: stays
  EXPECT_EQ(sh.cellText(36, 12), "Формат А4");
  EXPECT_EQ(sh.cellText(1, 1), "Перв. примен.");
  EXPECT_EQ(sh.cellText(1, 2), "АБВГ.468332.001     И1");
  EXPECT_EQ(sh.range("A1").format().orientation, 90);
  EXPECT_EQ(sh.cellText(31, 1), "Инв. № подл.");

  // Frame lines: thin outside, hairline between body rows, none above C25 and inside J31:K35.
  EXPECT_EQ(sh.range("C1").format().top.weight, LineWeight::Thin);
  EXPECT_EQ(sh.range("G10").format().bottom.weight, LineWeight::Hairline);
  EXPECT_EQ(sh.range("G23").format().bottom.weight, LineWeight::Thin);
  EXPECT_EQ(sh.range("E25").format().top.style, LineStyle::None);
  EXPECT_EQ(sh.range("E24").format().bottom.style, LineStyle::None);
  EXPECT_EQ(sh.range("J35").format().top.style, LineStyle::None);
  EXPECT_EQ(sh.range("A15").format().left.style, LineStyle::None);

  const excel::PageSetup& page = sh.pageSetup();
  EXPECT_EQ(page.printArea, excel::ParseAddress("$A:$O"));
  EXPECT_EQ(page.leftMargin, frame::kLeftMargin);
  EXPECT_EQ(page.topMargin, frame::kTopMargin);
  EXPECT_EQ(page.rightMargin + page.bottomMargin, 0);
  EXPECT_FALSE(page.centerHorizontally || page.centerVertically);
  EXPECT_EQ(page.zoom, 100);
  EXPECT_EQ(page.paperSize, excel::PaperSize::A4);
  EXPECT_TRUE(sh.pageBreakPreview());
  EXPECT_FALSE(sh.displayZeros());
}

TEST(PageFramesTest, BodyPastTheFirstPageGetsFollowingPages) {
  Worksheet sh = Body(24);  // row 24 goes to row 37, below the title block
  PageFrames(sh, Record(), QStringLiteral("Перечень элементов"));
  EXPECT_EQ(sh.cellText(38, 4), "R24");
  EXPECT_EQ(sh.cellText(37, 7), "Наименование");  // the captions again
  EXPECT_EQ(sh.rows(37).rowHeight(), 53.25);
  EXPECT_EQ(sh.rows(50).rowHeight(), 24.75);
  EXPECT_EQ(sh.rows(69).rowHeight(), 14.25);
  EXPECT_EQ(sh.rows(70).rowHeight(), 12.75);
  EXPECT_EQ(sh.cellText(32, 14), "2");
  EXPECT_EQ(sh.cellText(32, 13), "1");
  EXPECT_EQ(sh.hPageBreaks(), (std::vector<int>{37, 71}));
  EXPECT_TRUE(HasMerge(sh, "O68:O69"));
  EXPECT_EQ(sh.cellText(68, 15), "2");
  EXPECT_EQ(sh.cellText(67, 15), "Лист");
  EXPECT_TRUE(HasMerge(sh, "J67:N69"));
  EXPECT_EQ(sh.cellText(67, 10), "АБВГ.468332.001 ПЭ3");
  EXPECT_EQ(sh.cellText(69, 3), "Изм.");  // the change rows copied from page 1
  EXPECT_TRUE(HasMerge(sh, "D68:E68"));
  EXPECT_EQ(sh.cellText(70, 12), "Формат А4");
  EXPECT_EQ(sh.usedRows(), 70);
  EXPECT_TRUE(HasMerge(sh, "A66:A69"));
  EXPECT_EQ(sh.cellText(66, 1), "Инв. № подл.");
  EXPECT_EQ(sh.range("A66").format().font.size, 9.5);
  EXPECT_TRUE(HasMerge(sh, "A62:A65"));
  EXPECT_EQ(sh.cellText(52, 1), "Подп. и дата");  // A16:B25 of page 1 copied to rows 52 to 61
  EXPECT_TRUE(HasMerge(sh, "A59:A61"));

  // The last page has its full frame of 29 body rows, though one holds text.
  for (int r = 38; r <= 66; ++r) {
    EXPECT_TRUE(HasMerge(sh, QStringLiteral("G%1:K%1").arg(r).toLatin1().constData())) << r;
    EXPECT_EQ(sh.range(QStringLiteral("C%1").arg(r)).format().left.style, LineStyle::Continuous) << r;
  }
  EXPECT_EQ(sh.range("G50").format().bottom.weight, LineWeight::Hairline);
  EXPECT_EQ(sh.range("G66").format().bottom.weight, LineWeight::Thin);
}

TEST(PageFramesTest, ThreePagesAreNumberedAndBroken) {
  Worksheet sh = Body(3 + 21 + 29 + 4);
  PageFrames(sh, Record(), QStringLiteral("Перечень элементов"));
  EXPECT_EQ(sh.cellText(32, 14), "3");
  EXPECT_EQ(sh.hPageBreaks(), (std::vector<int>{37, 71, 105}));
  EXPECT_EQ(sh.cellText(71, 7), "Наименование");
  EXPECT_EQ(sh.cellText(102, 15), "3");
  EXPECT_EQ(sh.usedRows(), 104);
}

// Page 1 holds body rows 3 to 23, each following page 29: a body that fills a
// page to its last row gets no empty page after it, one more row starts a page.
TEST(PageFramesTest, PageCountAtTheEdgeOfAFullPage) {
  for (const auto& [last, pages] : {std::pair{52, 2}, {53, 3}}) {
    Worksheet sh = Body(last);
    PageFrames(sh, Record(), QStringLiteral("Перечень элементов"));
    EXPECT_EQ(sh.cellText(32, 14), QString::number(pages)) << last;
    EXPECT_EQ(sh.usedRows(), 36 + 34 * (pages - 1)) << last;
  }
}

TEST(PageFramesTest, LiteraIndexIsSubscriptOnlyForLetterAndDigit) {
  const struct {
    const char* lite;
    bool subscript;
  } cases[] = {{"О1", true}, {"A2", true}, {"В3", true}, {"см. табл.", false}, {"Р1", false}, {"O12", false}};
  for (const auto& c : cases) {
    Worksheet sh = Body(5);
    TitleBlock t = Record();
    t.LITE = QString::fromUtf8(c.lite);
    PageFrames(sh, t, QStringLiteral("Перечень элементов"));
    EXPECT_EQ(sh.cellText(32, 12), t.LITE);
    const auto runs = sh.range("L32").charRuns();
    if (c.subscript) {
      EXPECT_EQ(runs, (std::vector<excel::CharRun>{{2, 1, excel::Script::Subscript}})) << c.lite;
    } else {
      EXPECT_TRUE(runs.empty()) << c.lite;
    }
  }
}

TEST(PageFramesTest, EmptyFieldsLeaveTheirCellsEmpty) {
  Worksheet sh = Body(24);
  TitleBlock t = Record();
  t.OBOZ.clear();
  t.ADDB.clear();
  t.ADDF.clear();
  PageFrames(sh, t, QStringLiteral("Перечень элементов"));
  EXPECT_EQ(sh.range("J28:O30").text(), QString());
  EXPECT_EQ(sh.range("C33:I33").text(), QString());
  EXPECT_EQ(sh.cellText(67, 10), "");
  EXPECT_EQ(sh.cellText(34, 3), "Н. контр.");
}

TEST(PageFramesTest, RefusedOperationsEndTheFrameOrSkipOneSetting) {
  Worksheet paper = Body(5);
  paper.setFailingOperation(QStringLiteral("setPaperSize"));
  PageFrames(paper, Record(), QStringLiteral("Перечень элементов"));
  EXPECT_EQ(paper.pageSetup().paperSize, excel::PaperSize::Default);
  EXPECT_EQ(paper.pageSetup().topMargin, frame::kTopMargin);  // the settings after it still apply
  EXPECT_EQ(paper.pageSetup().zoom, 100);
  EXPECT_TRUE(paper.pageBreakPreview());

  Worksheet merge = Body(5);
  merge.setFailingOperation(QStringLiteral("merge"));
  EXPECT_NO_THROW(PageFrames(merge, Record(), QStringLiteral("Перечень элементов")));
  EXPECT_EQ(merge.cellText(5, 4), "R5");  // what was built so far stays
  EXPECT_FALSE(merge.pageSetup().printArea.has_value());

  Worksheet sp = Body(5);
  PageFrames(sp, Record(), QStringLiteral("Спецификация"));
  EXPECT_EQ(sp.cellText(5, 2), "R5");  // the specification is never framed
}

// The frame on the A4 form (GOST 2.104): 185 x 287 mm, 20 mm from the left
// edge and 5 mm from the top, the margin field of 12 mm from 8 mm, every page
// at 100 %, computed from the sheet's print setup, row heights and widths.
TEST(PageFramesTest, EveryPageHoldsTheFrameOnTheA4Form) {
  constexpr double kMm = 72 / 25.4;
  // A column of w characters is stored as 7w + 5 pixels of a 7-pixel digit
  // (12 pixels a character below one), and prints as that many digits of the
  // Normal font: Arial 10, whose digit is 1139/2048 em.
  const auto columnMm = [](double w) {
    const double pixels = w < 1 ? std::floor(w * 12 + 0.5) : std::floor(w * 7 + 0.5) + 5;
    return pixels / 7 * 10 * 1139 / 2048 / kMm;
  };
  for (const int last : {23, 40, 110}) {
    Worksheet sh = Body(last);
    PageFrames(sh, Record(), QStringLiteral("Перечень элементов"));
    const excel::PageSetup& page = sh.pageSetup();
    EXPECT_EQ(page.zoom, 100);
    EXPECT_EQ(page.fitToPagesWide, 0);

    double marginField = 0;
    double frameWidth = 0;
    for (int c = 1; c <= 15; ++c)
      (c <= 2 ? marginField : frameWidth) += columnMm(sh.columns(c).columnWidth());
    EXPECT_NEAR(page.leftMargin / kMm, 8, 0.5);
    EXPECT_NEAR(marginField, 12, 0.5);
    EXPECT_NEAR(page.leftMargin / kMm + marginField, 20, 1);
    EXPECT_NEAR(frameWidth, 185, 1);
    EXPECT_LE(page.leftMargin / kMm + marginField + frameWidth + page.rightMargin / kMm, 210);

    // Page k runs from its caption row to its "Формат А4" label; the frame is all but the label.
    std::vector<int> starts = {1};
    for (const int b : sh.hPageBreaks()) starts.push_back(b);
    if (sh.hPageBreaks().empty()) starts.push_back(37);
    ASSERT_EQ(starts.size(), static_cast<std::size_t>(sh.cellText(32, 14).toInt() + 1)) << last;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
      double frame = 0;
      for (int r = starts[i]; r < starts[i + 1] - 1; ++r) frame += sh.rows(r).rowHeight();
      const double label = sh.rows(starts[i + 1] - 1).rowHeight();
      EXPECT_EQ(sh.cellText(starts[i + 1] - 1, 12), "Формат А4");
      EXPECT_NEAR(frame / kMm, 287, 1) << "page " << i + 1 << " of the list ending at " << last;
      EXPECT_NEAR(page.topMargin / kMm, 5, 0.01);
      EXPECT_LE(page.topMargin + frame + label + page.bottomMargin, 297 * kMm) << "page " << i + 1;
    }
  }
}

TEST(PageFramesTest, WrittenWorkbookCarriesTheFrame) {
  if (QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
    GTEST_SKIP() << "unzip not installed";
  Worksheet sh = Body(24);
  PageFrames(sh, Record(), QStringLiteral("Перечень элементов"));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("pe.xlsx"));
  ASSERT_TRUE(excel::WriteXlsx(sh, file));
  const auto part = [&](const char* name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(name)});
    unzip.waitForFinished();
    return QString::fromUtf8(unzip.readAllStandardOutput());
  };
  const QString xml = part("xl/worksheets/sheet1.xml");
  const QString styles = part("xl/styles.xml");
  const QString strings = part("xl/sharedStrings.xml");
  for (const char* m : {"J28:O30", "O68:O69", "A1:A7", "G38:K38"}) {
    EXPECT_TRUE(xml.contains(QStringLiteral("<mergeCell ref=\"%1\"/>").arg(QString::fromLatin1(m)))) << m;
  }
  EXPECT_TRUE(xml.contains(QRegularExpression("<row r=\"24\"[^>]* ht=\"33\"")));
  EXPECT_TRUE(xml.contains(QRegularExpression("<row r=\"37\"[^>]* ht=\"53.25\"")));
  EXPECT_TRUE(
      xml.contains("<brk id=\"36\" max=\"16383\" man=\"1\"/><brk id=\"70\" max=\"16383\" man=\"1\"/>"));
  EXPECT_TRUE(xml.contains("paperSize=\"9\""));
  // Printed at full size, 8 mm from the left and 5 mm from the top, no header or footer.
  EXPECT_FALSE(xml.contains(QRegularExpression("<pageSetup [^>]*scale=")));
  EXPECT_FALSE(xml.contains(QRegularExpression("<pageSetup [^>]*fitTo")));
  EXPECT_TRUE(xml.contains(QRegularExpression(
      "<pageMargins left=\"0.31496\\d*\" right=\"0\" top=\"0.19685\\d*\" bottom=\"0\" header=\"0.19685\\d*\" "
      "footer=\"0\"/>")))
      << xml.mid(xml.indexOf("<pageMargins"), 140).toStdString();
  EXPECT_FALSE(xml.contains("horizontalCentered") || xml.contains("verticalCentered"));
  EXPECT_FALSE(xml.contains("<headerFooter"));
  for (const auto& [r, height] : {std::pair{28, "14.25"}, {36, "12.75"}, {67, "14.25"}, {70, "12.75"}}) {
    EXPECT_TRUE(xml.contains(
        QRegularExpression(QStringLiteral("<row r=\"%1\"[^>]* ht=\"%2\"").arg(r).arg(QLatin1String(height)))))
        << r;
  }
  // Column widths count in digits of the Normal style's font: Arial 10, as Excel
  // and LibreOffice (with Liberation Sans) both measure it.
  EXPECT_TRUE(
      styles.contains(QRegularExpression("<fonts count=\"\\d+\"><font><sz val=\"10\"/><color "
                                         "theme=\"1\"/><name val=\"Arial\"/><family val=\"2\"/></font>")))
      << styles.mid(styles.indexOf("<fonts"), 200).toStdString();
  EXPECT_FALSE(styles.contains("Calibri"));
  EXPECT_TRUE(styles.contains("textRotation=\"90\""));
  EXPECT_TRUE(styles.contains("style=\"hair\""));
  EXPECT_TRUE(strings.contains("<vertAlign val=\"subscript\"/>"));
  EXPECT_TRUE(strings.contains("Формат А4"));
}

}  // namespace
}  // namespace korvet

namespace korvet {
namespace {

// A parts-list body of `lines`, each «designators|name|quantity|note».
documents::DocumentBody Body(const std::vector<std::string>& lines) {
  documents::DocumentBody body;
  body.captions = {kCapZone, kCapRefDes, kCapName, kCapQuantity, kCapNote};
  for (const std::string& l : lines) {
    const QStringList parts = QString::fromStdString(l).split(u'|');
    documents::BodyRow row;
    row.cells.resize(5);
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
      row.cells[static_cast<std::size_t>(i + 1)].text = parts[i];
    body.rows.push_back(row);
  }
  return body;
}

std::string Line(const documents::DocumentBody& body, std::size_t row) {
  QStringList parts;
  for (std::size_t c = 1; c < 5; ++c) parts << body.rows.at(row).cells[c].text;
  return parts.join(u'|').toStdString();
}

struct KeepCase {
  int before;                        // single-line entries ahead of the one watched
  std::vector<std::string> watched;  // the entry with its headings and continuation lines
  std::size_t startsAt;              // its first row after padding
};

class KeptOnPagesCase : public testing::TestWithParam<KeepCase> {};

// Page 1 holds 21 body rows, every following page 29: an entry that would cross
// a page's end starts the next page, with the headings above it.
TEST_P(KeptOnPagesCase, EntryStaysOnOnePage) {
  std::vector<std::string> lines;
  for (int i = 1; i <= GetParam().before; ++i) lines.push_back("R" + std::to_string(i) + "|Резистор|1|");
  lines.insert(lines.end(), GetParam().watched.begin(), GetParam().watched.end());
  lines.push_back("X1|Вилка|1|");
  const documents::DocumentBody kept = KeptOnPages(Body(lines));
  const std::size_t at = GetParam().startsAt;
  for (std::size_t k = 0; k < GetParam().watched.size(); ++k)
    EXPECT_EQ(Line(kept, at + k), GetParam().watched[k]);
  for (std::size_t r = static_cast<std::size_t>(GetParam().before); r < at; ++r)
    EXPECT_TRUE(kept.rows[r].isEmpty()) << r;
  EXPECT_EQ(Line(kept, kept.rows.size() - 1), "X1|Вилка|1|");
}

INSTANTIATE_TEST_SUITE_P(Cases, KeptOnPagesCase,
                         testing::Values(
                             // Fits: nothing moves.
                             KeepCase{19, {"DD1|КР1533ЛА3|1|Запасной", "|||элемент"}, 19},
                             // The note's second line would open page 2.
                             KeepCase{20, {"DD1|КР1533ЛА3|1|Запасной", "|||элемент"}, 21},
                             // A heading goes over with its entry.
                             KeepCase{20, {"|Микросхемы||", "DD1|КР1533ЛА3|1|"}, 21},
                             // Designator lines of an entry on page 2 going over onto page 3.
                             KeepCase{49, {"C1,C2,|К10-17б|4|", "C3,C4|||"}, 50}));

}  // namespace
}  // namespace korvet
