// SPDX-License-Identifier: Apache-2.0
// Table DOCS and the title-block record.

#include "DbFixture.h"

namespace korvet::test {
namespace {

class DocumentRecords : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    openNew(DbKind::Database);
  }
  static TitleBlock Filled(const QString& mark) {
    TitleBlock t;
    for (int i = 0; i < TitleBlock::kFieldCount; ++i) t[i] = mark + QString::number(i);
    return t;
  }
};

TEST_F(DocumentRecords, RecordFieldsFollowTheirCodes) {
  TitleBlock t = Filled("v");
  EXPECT_EQ(t.PERV, "v0");
  EXPECT_EQ(t.DESI, "v7");
  EXPECT_EQ(t.TDOC, "v23");
  EXPECT_EQ(t.FIRM, "v25");
  for (int i = 0; i < TitleBlock::kFieldCount; ++i) {
    ASSERT_NE(t.field(QLatin1String(kTitleCodes[i])), nullptr);
    EXPECT_EQ(t.field(QLatin1String(kTitleCodes[i])), &t[i]) << kTitleCodes[i];
  }
  EXPECT_EQ(t.field("desi"), nullptr);
  EXPECT_EQ(t.field("FILE"), nullptr);
}

TEST_F(DocumentRecords, RegisteringCountsExactlyOneRow) {
  EXPECT_FALSE(SchInDB("board.sch"));
  EXPECT_TRUE(DocsAdd("board.sch"));
  EXPECT_TRUE(SchInDB("board.sch"));
  EXPECT_EQ(DocsCount("board.sch"), 1);
  // A second registration (another user's, say) takes the row that is there.
  EXPECT_TRUE(DocsAdd("board.sch"));
  EXPECT_TRUE(SchInDB("board.sch"));
  EXPECT_EQ(DocsCount("board.sch"), 1);
}

TEST_F(DocumentRecords, FieldsRoundTripAndEmptyIsStoredAsEmptyText) {
  ASSERT_TRUE(DocsAdd("board.sch"));
  const TitleBlock written = Filled("поле ");
  for (int i = 0; i < TitleBlock::kFieldCount; ++i) Title2DB(written[i], kTitleCodes[i], "board.sch");
  Title2DB("", "NAIM", "board.sch");
  Title2DB(QString(), "FIRM", "board.sch");  // a null text too
  EXPECT_EQ(column("SELECT NAIM FROM DOCS;"), QStringList{""});
  EXPECT_EQ(column("SELECT FIRM FROM DOCS;"), QStringList{""});

  TitleBlock read = Filled("old");
  DB2Title("board.sch", read);
  TitleBlock expected = written;
  expected.NAIM.clear();
  expected.FIRM.clear();
  EXPECT_EQ(read, expected);
}

TEST_F(DocumentRecords, AllNullRowGivesEmptyFieldsAndNoRowLeavesTheRecord) {
  ASSERT_TRUE(DocsAdd("board.sch"));
  TitleBlock record = Filled("x");
  DB2Title("board.sch", record);
  EXPECT_EQ(record, TitleBlock());

  record = Filled("other schematic ");
  DB2Title("absent.sch", record);
  EXPECT_EQ(record, Filled("other schematic "));
  CloseDB();
  DB2Title("board.sch", record);
  EXPECT_EQ(record, Filled("other schematic "));
}

// A file made before the unique key may hold two rows for a schematic; it still opens.
TEST_F(DocumentRecords, DuplicatedRowsAreAllWrittenAndTheFirstIsRead) {
  raw("DROP INDEX DOCS_FILE_KEY;");
  raw("INSERT INTO DOCS (FILE, DESI) VALUES ('board.sch','first'),('board.sch','second');");
  Title2DB("Иванов", "CHEC", "board.sch");
  Title2DB("nobody", "CHEC", "absent.sch");  // no row: nothing changes
  EXPECT_EQ(column("SELECT CHEC FROM DOCS ORDER BY rowid;"), (QStringList{"Иванов", "Иванов"}));
  EXPECT_EQ(DocsCount("absent.sch"), 0);
  TitleBlock record;
  DB2Title("board.sch", record);
  EXPECT_EQ(record.DESI, "first");
  EXPECT_FALSE(SchInDB("board.sch"));
  const QString file = CurrentDbPath();
  CloseDB();
  EXPECT_TRUE(OpenDB(file));
  EXPECT_EQ(DocsCount("board.sch"), 2);
}

TEST_F(DocumentRecords, ColumnThatCannotBeReadKeepsItsField) {
  ASSERT_TRUE(DocsAdd("board.sch"));
  Title2DB("ООО Ромашка", "FIRM", "board.sch");
  raw("ALTER TABLE DOCS DROP COLUMN ICUS;");
  TitleBlock record = Filled("k");
  DB2Title("board.sch", record);
  EXPECT_EQ(record.ICUS, "k20");
  EXPECT_EQ(record.FIRM, "ООО Ромашка");
  EXPECT_EQ(record.DESI, "");
}

TEST_F(DocumentRecords, DistinctListsOverTheWholeTable) {
  raw("INSERT INTO DOCS (FILE, DESI, CHEC) VALUES ('a.sch','Петров',NULL),('b.sch','',''),"
      "('c.sch','Иванов',NULL),('d.sch','Петров','');");
  EXPECT_EQ(DistinctList("DOCS", "DESI"), (QStringList{"Иванов", "Петров"}));
  EXPECT_EQ(DistinctList("DOCS", "CHEC"), QStringList());  // only Null and empty
  EXPECT_EQ(DistinctList("DOCS", "desi"), QStringList());  // codes are exact
  EXPECT_EQ(DistinctList("DOCS", "REF_DES"), QStringList());
  EXPECT_EQ(DistinctList("sqlite_master", "name"), QStringList());

  openNew(DbKind::Baza);
  EXPECT_EQ(DistinctList("COMPS", "VLU"), QStringList());
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
}

}  // namespace
}  // namespace korvet::test
