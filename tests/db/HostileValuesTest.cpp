// SPDX-License-Identifier: Apache-2.0
// Values that would break or bend a statement built by pasting text: they must
// be stored and read back exactly, and change nothing else.

#include "DbFixture.h"

namespace korvet::test {
namespace {

using HostileValues = DbFixture;

const QStringList& Values() {
  static const QStringList values{
      "O'Brien",
      "say \"hi\"",
      "back\\slash\\",
      "Резистор С2-33Н-0,125-10 кОм±5%",
      "emoji 😀 and CJK 漢字 and combining é",
      "x'); DROP TABLE COMPS; --",
      "\" OR 1=1 --",
      "' OR ''='",
      "100%_match",
      "tab\tnewline\nend",
  };
  return values;
}

TEST_F(HostileValues, ComponentValuesRoundTrip) {
  openNew(DbKind::Database);
  for (const QString& v : Values()) {
    SCOPED_TRACE(v.toStdString());
    const QString file = v + ".sch";
    SetCurrentSchematicName(file);
    CompAdd(file, "R1");
    CompAdd(file, v);
    Attr2DB(file, "R1", "Value", v);
    Attribs2DB(file, v, v, v, v, v, v, v, v);
    EXPECT_EQ(RowsCount("COMPS", file, "R1"), 1);
    EXPECT_EQ(RowsCount("COMPS", file, v), 1);
    EXPECT_EQ(AttrDBList(file, "R", "Value"), QStringList{v});
    for (const char* col : {"TIT", "TYP", "STY", "VLU", "ADI", "DCU", "NTE"}) {
      EXPECT_EQ(
          column(QStringLiteral("SELECT %1 FROM COMPS WHERE FILE=? AND REF_DES=?;").arg(col), {file, v}),
          QStringList{v})
          << col;
    }
  }
  EXPECT_EQ(column("SELECT COUNT(*) FROM COMPS;"), QStringList{QString::number(2 * Values().size())});
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
}

TEST_F(HostileValues, DocumentValuesRoundTrip) {
  openNew(DbKind::Database);
  for (const QString& v : Values()) {
    SCOPED_TRACE(v.toStdString());
    const QString file = v + ".sch";
    EXPECT_FALSE(SchInDB(file));
    ASSERT_TRUE(DocsAdd(file));
    EXPECT_TRUE(SchInDB(file));
    Title2DB(v, "OBOZ", file);
    Title2DB(v, "INDE", file);
    TitleBlock record;
    DB2Title(file, record);
    EXPECT_EQ(record.OBOZ, v);
    Group2DB(v, v, "LITE", v, "");
    DB2Title(file, record);
    EXPECT_EQ(record.LITE, v);
  }
  EXPECT_EQ(DistinctList("DOCS", "OBOZ").size(), Values().size());
  EXPECT_EQ(column("SELECT COUNT(*) FROM DOCS;"), QStringList{QString::number(Values().size())});
  // A file key in double quotes must not turn into a column name.
  TitleBlock record;
  DB2Title("FILE", record);
  EXPECT_EQ(record, TitleBlock());
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
}

TEST_F(HostileValues, NamesOutsideTheSchemaAreRefused) {
  openNew(DbKind::Database);
  ASSERT_TRUE(DocsAdd("board.sch"));
  Title2DB("x", "DESI = 'y', CHEC", "board.sch");
  Title2DB("x", "FILE", "board.sch");
  Title2DB("x", "desi", "board.sch");
  EXPECT_EQ(RowsCount("COMPS; DELETE FROM DOCS", "board.sch", ""), -1);
  EXPECT_TRUE(DistinctList("DOCS", "DESI FROM DOCS; --").isEmpty());
  EXPECT_EQ(column("SELECT FILE||IFNULL(DESI,'~')||IFNULL(CHEC,'~') FROM DOCS;"), QStringList{"board.sch~~"});
}

}  // namespace
}  // namespace korvet::test
