// SPDX-License-Identifier: Apache-2.0
// The PDF document run end to end: a small board's parts list and
// specification written, read back with poppler's pdftotext (when installed),
// and the failures: an unwritable path, a declined replacement.

#include <gtest/gtest.h>

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

#include "db/WorkWithDB.h"
#include "fonts/GostFont.h"
#include "naming/SafeFile.h"
#include "pdf/DocToPdf.h"
#include "tests/documents/DocFixture.h"
#include "tests/sch/KicadFixture.h"

namespace korvet::test {
namespace {

QGuiApplication& EnsureGuiApp() {
  static int argc = 1;
  static char name[] = "pdf_tests";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = new QGuiApplication(argc, argv);
  return *app;
}

const QString kKey = QStringLiteral("board.sch");

class PdfRun : public DocFixture {
 protected:
  void SetUp() override {
    EnsureGuiApp();
    OpenBoard({Comp("C2", "Конденсатор", "К10-17б", "0.1uF 50V", "ОЖО.460.107 ТУ"),
               Comp("C1", "Конденсатор", "К10-17б", "0.1uF 50V", "ОЖО.460.107 ТУ"),
               Comp("R1", "Резистор", "С2-33Н", "10K 5%", "ОЖО.467.093 ТУ", "Подбирают при настройке")});
  }
  QString Out(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

  // The text of a PDF as pdftotext reads it, or nothing when poppler is not installed.
  static QString PdfText(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // The fonts pdffonts lists in a PDF, one line each, or nothing without poppler.
  static QString PdfFonts(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  // The words of a text in reading order of none: sorted, so that two layouts of
  // the same words compare equal.
  static QStringList SortedWords(const QString& text) {
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.sort();
    return words;
  }

  // `words` occur in `text` in this order.
  static void ExpectInOrder(const QString& text, const QStringList& words) {
    qsizetype at = 0;
    for (const QString& w : words) {
      const qsizetype found = text.indexOf(w, at);
      EXPECT_GE(found, 0) << "missing or out of order: " << w.toStdString() << "\n" << text.toStdString();
      if (found >= 0) at = found + w.size();
    }
  }
};

TEST_F(PdfRun, PartsListAndSpecificationReadBackInOrder) {
  TitleBlock record;
  record.OBOZ = QStringLiteral("АБВГ.468157.001 ПЭ3");
  const QString path = dir_.filePath("DATABASE.sqlite");
  ASSERT_TRUE(CreateDB(path, DbKind::Database));
  ASSERT_TRUE(OpenDB(path));
  ASSERT_TRUE(DocsAdd(kKey));
  Title2DB(record.OBOZ, "OBOZ", kKey);
  Title2DB(QStringLiteral("АБВГ.468157.001"), "INDE", kKey);
  Title2DB(QStringLiteral("Плата управления"), "NAIM", kKey);

  TitleBlock pe;
  ASSERT_TRUE(DocToPdf(kKey, kKindPe, Out("pe.pdf"), pe));
  TitleBlock sp;
  ASSERT_TRUE(DocToPdf(kKey, kKindSp, Out("sp.pdf"), sp));
  CloseDB();
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
  const QByteArray bytes = ReadAll(Out("pe.pdf"));
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.contains("/FontFile2")) << "the face is embedded";

  const QString peText = PdfText(Out("pe.pdf"));
  if (peText.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ExpectInOrder(peText, {"Наименование", "Конденсатор К10-17б ОЖО.460.107 ТУ", "C1, C2", "0,1 мкФ", "2",
                         "Резистор С2-33Н ОЖО.467.093 ТУ", "R1", "Подбирают", "АБВГ.468157.001 ПЭ3",
                         "Плата управления"});
  const QString spText = PdfText(Out("sp.pdf"));
  ExpectInOrder(spText,
                {"Обозначение", "Прочие изделия", "Конденсатор К10-17б", "C1, C2", "АБВГ.468157.001"});
  EXPECT_FALSE(spText.contains("ПЭ3"));
}

// GOST 2.304 type Б is the documents' face unless the setting asks for
// Liberation Sans: embedded with its Unicode map, so the text reads back word for
// word as in Liberation Sans.
TEST_F(PdfRun, GostFaceByDefaultEmbeddedAndReadBackAsLiberationSans) {
  QSettings().remove(QStringLiteral("documents/font"));
  ASSERT_TRUE(DocToPdf(kKey, kKindPe, Out("gost-pe.pdf")));
  ASSERT_TRUE(DocToPdf(kKey, kKindSp, Out("gost-sp.pdf")));
  QSettings().setValue(QStringLiteral("documents/font"), QStringLiteral("liberation"));
  ASSERT_TRUE(DocToPdf(kKey, kKindPe, Out("liberation-pe.pdf")));
  ASSERT_TRUE(DocToPdf(kKey, kKindSp, Out("liberation-sp.pdf")));
  QSettings().remove(QStringLiteral("documents/font"));
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();

  const QString gostFonts = PdfFonts(Out("gost-pe.pdf"));
  if (gostFonts.isEmpty()) GTEST_SKIP() << "poppler is not installed";
  // name, type, encoding, embedded, subset, Unicode map
  EXPECT_TRUE(gostFonts.contains(QRegularExpression(QStringLiteral("KorvetGOST-Italic .* yes +\\w+ +yes"))))
      << gostFonts.toStdString();
  EXPECT_FALSE(gostFonts.contains(QStringLiteral("Liberation"))) << gostFonts.toStdString();
  const QString liberationFonts = PdfFonts(Out("liberation-sp.pdf"));
  EXPECT_TRUE(liberationFonts.contains(QStringLiteral("LiberationSans-Italic")))
      << liberationFonts.toStdString();
  EXPECT_FALSE(liberationFonts.contains(QStringLiteral("KorvetGOST"))) << liberationFonts.toStdString();

  for (const char* kind : {"pe.pdf", "sp.pdf"}) {
    const QString gost = PdfText(Out((std::string("gost-") + kind).c_str()));
    EXPECT_TRUE(gost.contains(QStringLiteral("Конденсатор К10-17б"))) << gost.toStdString();
    EXPECT_EQ(SortedWords(gost), SortedWords(PdfText(Out((std::string("liberation-") + kind).c_str()))))
        << kind;
  }
}

// The forms' sizes are capital heights: 3.5 mm text has 3.5 mm capitals in
// either face, and the narrower type Б sets a name shorter than Liberation Sans.
TEST(DocumentFace, CapitalsAreTheFormsSizeInEitherFace) {
  EnsureGuiApp();
  QString fault;
  const auto gost = pdf::DocumentFont::Load(fonts::DocumentFace::Gost, &fault);
  ASSERT_TRUE(gost) << fault.toStdString();
  const auto liberation = pdf::DocumentFont::Load(fonts::DocumentFace::Liberation, &fault);
  ASSERT_TRUE(liberation) << fault.toStdString();
  EXPECT_EQ(QFontInfo(gost->fontAt(3.5, pdf::kPaintDpi)).family(), fonts::kGostFamily);
  // Measured on a device of the PDF's resolution, as the painter sets the text.
  QImage device(8, 8, QImage::Format_Mono);
  device.setDotsPerMeterX(qRound(pdf::kPaintDpi / 0.0254));
  device.setDotsPerMeterY(qRound(pdf::kPaintDpi / 0.0254));
  for (const double size : {pdf::kSize25, pdf::kSize35, pdf::kSize5, pdf::kSize7}) {
    const QFontMetricsF metrics(gost->fontAt(size, pdf::kPaintDpi), &device);
    const double capital = metrics.tightBoundingRect(QStringLiteral("НЕП")).height() / pdf::kPaintDpi * 25.4;
    EXPECT_NEAR(capital, size, 0.1) << size;
  }
  // Type Б: capitals 6/10 h and lower case 5/10 h wide, each with 2/10 h of gap.
  EXPECT_NEAR(gost->width(QStringLiteral("НННН"), 3.5), 4 * 0.8 * 3.5, 0.01);
  EXPECT_NEAR(gost->width(QStringLiteral("нннн нннн"), 3.5), (8 * 0.7 + 0.4) * 3.5, 0.01);
  const QString name = QStringLiteral("Конденсатор К10-17б 0,1 мкФ ОЖО.460.107 ТУ");
  EXPECT_LT(gost->width(name, 3.5), liberation->width(name, 3.5));
}

// A KiCad design whose page settings hold the title block as KiCad users fill it
// for ESKD: without a record in the database the documents take it from there.
TEST_F(PdfRun, TitleBlockFromTheKicadPageSettings) {
  const std::string root = "aaaaaaaa-0000-0000-0000-000000000001";
  std::string text =
      KiFile(20230121, root)
          .text({{"Device:R",
                  "1a000000-0000-0000-0000-000000000011",
                  1,
                  true,
                  {{"Value", "4k7"}, {"Title", "Резистор"}, {"Type", "С2-33Н"}, {"Docum", "ОЖО.467.093 ТУ"}},
                  {{"/" + root, "R1"}}}},
                {});
  const std::string paper = "(paper \"A4\")";
  text.replace(text.find(paper), paper.size(),
               paper +
                   "\n  (title_block (title \"Плата управления\\nСхема электрическая принципиальная\")"
                   " (company \"ООО Вектор\") (comment 1 \"АБВГ.468332.001 Э3\") (comment 2 \"Иванов\"))");
  Open(QByteArray::fromStdString(text), QStringLiteral("board.kicad_sch"));
  // A DOCS row without any field is no record of the design.
  const QString db = dir_.filePath("DATABASE.sqlite");
  ASSERT_TRUE(CreateDB(db, DbKind::Database));
  ASSERT_TRUE(OpenDB(db));
  ASSERT_TRUE(DocsAdd(kKey));
  TitleBlock pe;
  ASSERT_TRUE(DocToPdf(kKey, kKindPe, Out("pe.pdf"), pe));
  EXPECT_EQ(pe, TitleBlock{}) << "the caller's record stays the database's";
  TitleBlock sp;
  ASSERT_TRUE(DocToPdf(kKey, kKindSp, Out("sp.pdf"), sp));
  CloseDB();
  const QString peText = PdfText(Out("pe.pdf"));
  if (peText.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  ExpectInOrder(peText, {"R1", "4,7 кОм", "АБВГ.468332.001 ПЭ3", "Иванов", "Плата управления", "ООО Вектор",
                         "Перечень элементов"});
  EXPECT_FALSE(peText.contains(QStringLiteral("Схема электрическая")));
  const QString spText = PdfText(Out("sp.pdf"));
  ExpectInOrder(spText, {"Прочие изделия", "Резистор С2-33Н", "АБВГ.468332.001", "Плата управления"});
  EXPECT_FALSE(spText.contains(QStringLiteral("Э3")));
  EXPECT_FALSE(spText.contains(QStringLiteral("ПЭ3")));
}

TEST_F(PdfRun, ATitleOfOnlyTheDrawingKindIsToldAndTheDocumentMade) {
  std::string text = KiFile(20230121, "aaaaaaaa-0000-0000-0000-000000000001").text({}, {});
  const std::string paper = "(paper \"A4\")";
  text.replace(
      text.find(paper), paper.size(),
      paper +
          "\n  (title_block (title \"\\nСхема электрическая принципиальная\") (comment 1 \"АБВГ.1 Э3\"))");
  Open(QByteArray::fromStdString(text), QStringLiteral("board.kicad_sch"));
  TitleBlock pe;
  ASSERT_TRUE(DocToPdf(kKey, kKindPe, Out("pe.pdf"), pe));
  const QString told = messages_.texts().join(u'\n');
  EXPECT_TRUE(told.contains(QStringLiteral("board.kicad_sch")) &&
              told.contains(QStringLiteral("наименования изделия")))
      << told.toStdString();
  const QString peText = PdfText(Out("pe.pdf"));
  if (peText.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_FALSE(peText.contains(QStringLiteral("Схема электрическая")));
}

TEST_F(PdfRun, UnwritablePathOrFullDiskIsReportedAndLeavesNothing) {
  const QString out = Out("no/such/folder/pe.pdf");
  EXPECT_FALSE(DocToPdf(kKey, kKindPe, out));
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts().front().contains(out)) << messages_.texts().front().toStdString();
  EXPECT_FALSE(QFile::exists(out));

  SetSafeWriteFaultForTesting([](SafeWriteStep at) { return at == SafeWriteStep::TempWritten ? ENOSPC : 0; });
  EXPECT_FALSE(DocToPdf(kKey, kKindSp, Out("sp.pdf")));
  SetSafeWriteFaultForTesting({});
  ASSERT_EQ(messages_.texts().size(), 2);
  EXPECT_TRUE(messages_.texts().back().contains(Out("sp.pdf")));
  EXPECT_TRUE(messages_.texts().back().contains(QStringLiteral("нет свободного места")));
  // Only the schematic is left in the folder: no document, no temporary file.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("board.sch")});
}

// The PDF applies the same documented-component rule as the workbook and says so.
TEST_F(PdfRun, LeftOutComponentsAreNamedAfterTheRun) {
  OpenBoard({Comp("C1", "Конденсатор", "К10-17б", "0.1uF", "ТУ"), Comp("R1", "", "С2-33Н", "10K")});
  ASSERT_TRUE(DocToPdf(kKey, kKindPe, Out("pe.pdf")));
  EXPECT_EQ(messages_.texts(), QStringList{QStringLiteral("Компоненты без наименования (атрибут Title не "
                                                          "заполнен) не вошли в документ «%1»: 1 шт.\nR1.")
                                               .arg(kKindPe)});
}

TEST_F(PdfRun, DeclinedReplacementKeepsTheFile) {
  WriteAll(Out("pe.pdf"), "earlier");
  messages_.answer(MsgAnswer::Cancel);
  EXPECT_FALSE(DocToPdf(kKey, kKindPe, Out("pe.pdf")));
  EXPECT_EQ(ReadAll(Out("pe.pdf")), "earlier");
}

}  // namespace
}  // namespace korvet::test
