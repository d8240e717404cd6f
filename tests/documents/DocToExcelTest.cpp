// SPDX-License-Identifier: Apache-2.0
// The document run: the guard before an existing document, the title block,
// the sheet name, the written workbook and its failures.

#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include "db/WorkWithDB.h"
#include "naming/OutputTarget.h"
#include "naming/SafeFile.h"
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
  EXPECT_EQ(messages_.shown().front().text, ReplaceFileQuestion(Out()));
  EXPECT_TRUE(messages_.shown().front().text.contains(QFileInfo(Out()).fileName()));
  EXPECT_EQ(messages_.shown().front().buttons, MsgButtons::OkCancel);
}

// A folder or a pipe at the output path is no document to replace: refused with the
// path and the reason, without the question, and left as it was.
TEST_F(DocRun, AFolderOrAPipeAtTheOutputIsRefusedWithoutAsking) {
  const QString folder = dir_.filePath("folder.xlsx");
  ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.xlsx"));
  const QString fifo = dir_.filePath("fifo.xlsx");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& out : {folder, fifo}) {
    messages_.clear();
    messages_.answer(MsgAnswer::Ok);
    TitleBlock record;
    EXPECT_FALSE(DocToExcel(kKey, true, kKindPe, out, record)) << out.toStdString();
    ASSERT_EQ(messages_.shown().size(), 1u) << out.toStdString();
    EXPECT_TRUE(messages_.shown().front().text.startsWith(
        QStringLiteral("Документ «Перечень элементов» не записан.\n") + out + QStringLiteral(": ")));
    EXPECT_NE(messages_.shown().front().buttons, MsgButtons::OkCancel);
  }
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_FALSE(QFileInfo(fifo).isFile());
}

TEST_F(DocRun, OkAtTheWarningReplacesTheFile) {
  WriteAll(Out(), "earlier");
  messages_.answer(MsgAnswer::Ok);
  EXPECT_TRUE(DocToExcel(kKey, false, kKindSp, Out()));
  EXPECT_TRUE(ReadAll(Out()).startsWith("PK"));
}

TEST_F(DocRun, UnwritableWorkbookIsReportedWithTheFileAndTheReason) {
  const QString out = dir_.filePath("no/such/folder/pe.xlsx");
  EXPECT_FALSE(DocToExcel(kKey, true, kKindPe, out));
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_EQ(messages_.texts().front(), QStringLiteral("Документ «Перечень элементов» не записан.\n") + out +
                                           QStringLiteral(": папка не найдена"));
  EXPECT_FALSE(QFile::exists(out));
}

// A disk that fills up or a device that fails while the workbook is written or
// flushed: no file is left at the output path, a document there stays as it
// was, and the message names the file and what the system said.
TEST_F(DocRun, FailedWriteLeavesNothingAndKeepsTheEarlierDocument) {
  const struct {
    SafeWriteStep step;
    int err;
    const char* reason;
  } faults[] = {{SafeWriteStep::TempWritten, ENOSPC, "на диске нет свободного места"},
                {SafeWriteStep::TempSynced, EIO, "ошибка ввода-вывода устройства"},
                {SafeWriteStep::BeforeRename, EROFS, "файловая система доступна только для чтения"}};
  for (const auto& f : faults) {
    SetSafeWriteFaultForTesting([&](SafeWriteStep step) { return step == f.step ? f.err : 0; });
    for (const bool earlier : {false, true}) {
      QFile::remove(Out());
      messages_.clear();
      if (earlier) {
        WriteAll(Out(), "earlier");
        messages_.answer(MsgAnswer::Ok);
      }
      EXPECT_FALSE(DocToExcel(kKey, true, kKindPe, Out())) << f.reason;
      EXPECT_EQ(QFile::exists(Out()), earlier) << f.reason;
      if (earlier) {
        EXPECT_EQ(ReadAll(Out()), "earlier") << f.reason;
      }
      EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("pe.xlsx*")}, QDir::Files).size(),
                earlier ? 1 : 0);
      EXPECT_EQ(messages_.texts().last(), QStringLiteral("Документ «Перечень элементов» не записан.\n") +
                                              Out() + QStringLiteral(": ") + QString::fromUtf8(f.reason));
    }
  }
  SetSafeWriteFaultForTesting({});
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
  // Unframed, the section prints on A4 at full size, whatever the fonts.
  EXPECT_EQ(section.pageSetup().paperSize, excel::PaperSize::A4);
  EXPECT_EQ(section.pageSetup().fitToPagesWide, 0);
  EXPECT_EQ(section.pageSetup().zoom, 100);
}

// Components without a name are left out of both documents; the run says which,
// once, after the document is written.
TEST_F(DocRun, LeftOutComponentsAreNamedAfterTheRun) {
  std::vector<TestComp> comps = {Comp("C1", "Конденсатор", "К10-17б", "0.1uF", "ТУ")};
  for (int i = 25; i >= 1; --i) comps.push_back(Comp("R" + std::to_string(i), "", "С2-33Н", "10K"));
  comps.push_back(Comp("X1", "{Title}", "", ""));  // a placeholder is not a name
  OpenBoard(comps);
  const QString expected = QStringLiteral(
      "Компоненты без наименования (атрибут Title не заполнен) не вошли в документ «%1»: 26 шт.\n"
      "R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12, R13, R14, R15, R16, R17, R18, R19, R20"
      " и ещё 6.");
  for (const QString& kind : {kKindPe, kKindSp}) {
    messages_.clear();
    QFile::remove(Out());
    EXPECT_TRUE(DocToExcel(kKey, kind == kKindPe, kind, Out()));
    EXPECT_TRUE(QFile::exists(Out()));
    ASSERT_EQ(messages_.shown().size(), 1u);
    EXPECT_EQ(messages_.shown().front().text, expected.arg(kind));
    EXPECT_EQ(messages_.shown().front().icon, MsgIcon::Warning);
  }
}

TEST_F(DocRun, EmptyDocumentIsToldWhy) {
  const struct {
    std::vector<TestComp> comps;
    const char* text;
  } cases[] = {
      {{Comp("R2", "", "", ""), Comp("R1", " ", "", "")},
       "Документ «Перечень элементов» пуст: в нём нет ни одного компонента.\n"
       "Компоненты без наименования (атрибут Title не заполнен) не вошли в документ «Перечень элементов»: 2 "
       "шт.\n"
       "R1, R2."},
      {{},
       "Документ «Перечень элементов» пуст: в нём нет ни одного компонента.\n"
       "В схеме нет компонентов для этого документа."},
  };
  for (const auto& c : cases) {
    OpenBoard(c.comps);
    messages_.clear();
    QFile::remove(Out());
    EXPECT_TRUE(DocToExcel(kKey, true, kKindPe, Out()));
    EXPECT_EQ(messages_.texts(), QStringList{QString::fromUtf8(c.text)});
  }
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
