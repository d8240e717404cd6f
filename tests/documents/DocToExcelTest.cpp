// The document run: the guard before an existing document, the title block,
// the sheet name, the written workbook and its failures.

#include <QDir>
#include <QFile>

#include "db/WorkWithDB.h"
#include "tests/documents/DocFixture.h"

namespace korvet::test {
namespace {

const QString kKey = QStringLiteral("board.sch");
const QString kOboz = QStringLiteral("АБВГ.123456.001 ПЭ3");

class DocRun : public DocFixture {
 protected:
  void SetUp() override { OpenBoard({Comp("C1", "Конденсатор", "К10-17б", "0.1uF", "ТУ")}); }
  void TearDown() override {
    CloseDB();
    DocFixture::TearDown();
  }
  // A database whose DOCS row of the schematic carries the designation.
  void DatabaseWithDesignation(const QString& oboz) {
    const QString path = dir_.filePath("DATABASE.sqlite");
    ASSERT_TRUE(CreateDB(path, DbKind::Database));
    ASSERT_TRUE(OpenDB(path));
    ASSERT_TRUE(DocsAdd(kKey));
    Title2DB(oboz, "OBOZ", kKey);
  }
  QString Out() const { return dir_.filePath("pe.xlsx"); }
};

TEST_F(DocRun, WritesTheWorkbookAndReadsTheTitleBlock) {
  DatabaseWithDesignation(kOboz);
  TitleBlock record;
  EXPECT_TRUE(DocToExcel(kKey, true, kKindPe, Out(), record));
  EXPECT_EQ(record.OBOZ, kOboz);
  EXPECT_TRUE(ReadAll(Out()).startsWith("PK"));  // a zip package
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join("; ").toStdString();
}

TEST_F(DocRun, CancelAtTheWarningLeavesTheFileAndTheRecord) {
  DatabaseWithDesignation(kOboz);
  WriteAll(Out(), "earlier");
  messages_.answer(MsgAnswer::Cancel);
  TitleBlock record;
  EXPECT_FALSE(DocToExcel(kKey, true, kKindPe, Out(), record));
  EXPECT_EQ(ReadAll(Out()), "earlier");
  EXPECT_EQ(record.OBOZ, QString());  // stopped before the title block was read
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_EQ(messages_.shown().front().text, SheetHoldsDataWarning());
  EXPECT_EQ(messages_.shown().front().buttons, MsgButtons::OkCancel);
  EXPECT_EQ(SheetHoldsDataWarning().count('\n'), 4);
}

TEST_F(DocRun, OkAtTheWarningReplacesTheFile) {
  WriteAll(Out(), "earlier");
  messages_.answer(MsgAnswer::Ok);
  EXPECT_TRUE(DocToExcel(kKey, false, kKindSp, Out()));
  EXPECT_TRUE(ReadAll(Out()).startsWith("PK"));
}

TEST_F(DocRun, UnwritableWorkbookIsReported) {
  const QString out = dir_.filePath("no/such/folder/pe.xlsx");
  EXPECT_FALSE(DocToExcel(kKey, true, kKindPe, out));
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts().front().startsWith(kNoExcelMessage + '\n'));
  EXPECT_FALSE(QFile::exists(out));
}

TEST_F(DocRun, OnlyTheFramedRunGetsPages) {
  TitleBlock record;
  record.OBOZ = kOboz;
  BuildDocument(sheet_, kKey, true, kKindPe, record);
  EXPECT_EQ(sheet_.cellText(36, 12), "Формат А4");  // the label below the first page's frame
  EXPECT_EQ(sheet_.pageSetup().paperSize, excel::PaperSize::A4);

  excel::Worksheet section;
  BuildDocument(section, kKey, false, kKindSp, record);
  EXPECT_EQ(section.usedColumns(), 7);  // the section's own columns, no frame grid
  // Unframed, the section prints one A4 sheet across.
  EXPECT_EQ(section.pageSetup().paperSize, excel::PaperSize::A4);
  EXPECT_EQ(section.pageSetup().fitToPagesWide, 1);
}

struct NameCase {
  const char* oboz;
  const char* sheetName;
};

class SheetName : public DocFixture, public testing::WithParamInterface<NameCase> {};

TEST_P(SheetName, AfterDesignationOrKey) {
  OpenBoard({});
  TitleBlock record;
  record.OBOZ = QString::fromUtf8(GetParam().oboz);
  BuildDocument(sheet_, kKey, false, kKindSp, record);
  EXPECT_EQ(sheet_.name(), QString::fromUtf8(GetParam().sheetName));
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetName,
                         testing::Values(NameCase{"АБВГ.123456.001 ПЭ3", "АБВГ.123456.001 ПЭ3"},
                                         NameCase{"", "board.sch"},
                                         // Names a spreadsheet refuses leave the default.
                                         NameCase{"АБВГ/1", "Лист1"}, NameCase{"A[1]", "Лист1"},
                                         NameCase{"АБВГ.123456.001 ПЭ3 изменение 12345", "Лист1"}));

}  // namespace
}  // namespace korvet::test
