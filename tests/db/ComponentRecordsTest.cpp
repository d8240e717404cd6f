// SPDX-License-Identifier: Apache-2.0
// Table COMPS: counting, adding, single and group updates, value lists.

#include "DbFixture.h"
#include "db/DbComponentStore.h"

namespace korvet::test {
namespace {

class ComponentRecords : public DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    openNew(DbKind::Database);
  }
  // Rows arranged directly: (ref, TYP, VLU); an invalid QVariant stands for Null.
  void row(const QString& ref, const QVariant& type = {}, const QVariant& value = {},
           const QString& file = QStringLiteral("board.sch")) {
    raw("INSERT INTO COMPS (FILE, REF_DES, TYP, VLU) VALUES (?,?,?,?);",
        {file, ref, type.isValid() ? type : QVariant(QMetaType::fromType<QString>()),
         value.isValid() ? value : QVariant(QMetaType::fromType<QString>())});
  }
};

TEST_F(ComponentRecords, ReadingTwiceInsertsOnceThenOnlyUpdates) {
  for (int pass = 0; pass < 2; ++pass) {
    CompAdd("board.sch", "R1");
    Attr2DB("board.sch", "R1", "Value", pass == 0 ? "10k" : "22k");
    Attr2DB("board.sch", "R1", "Note", "");
  }
  EXPECT_EQ(comps("REF_DES"), QStringList{"R1"});
  EXPECT_EQ(comps("VLU"), QStringList{"22k"});
  EXPECT_EQ(comps("NTE"), QStringList{""});        // the empty text, not Null
  EXPECT_EQ(comps("TIT"), QStringList{"<null>"});  // never written
  EXPECT_EQ(RowsCount("COMPS", "board.sch", "R1"), 1);
}

TEST_F(ComponentRecords, CountsFollowTheCurrentSchematicAndTheDesignator) {
  row("R1");
  row("R2");
  row("C1");
  row("R1", {}, {}, "other.sch");
  EXPECT_EQ(RowsCount("COMPS", "anything", ""), 3);     // empty designator: every row of the schematic
  EXPECT_EQ(RowsCount("COMPS", "other.sch", "R1"), 1);  // the key is not part of the count
  SetCurrentSchematicName("other.sch");
  EXPECT_EQ(RowsCount("COMPS", "board.sch", "R2"), 0);
  EXPECT_EQ(RowsCount("NOSUCH", "board.sch", "R2"), -1);

  raw("INSERT INTO DOCS (FILE, INDE) VALUES ('a.sch','ИЗД-1'),('b.sch','ИЗД-1');");
  EXPECT_EQ(RowsCount("DOCS", "ИЗД-1", "ИЗД-1"), 2);  // product form by INDE
  EXPECT_EQ(RowsCount("DOCS", "ИЗД-2", "ИЗД-2"), 0);
  EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(ComponentRecords, DuplicatedOrMissingRowsAreNeverUpdated) {
  row("R1", "RES", "1k");
  row("R1", "RES", "1k");
  Attr2DB("board.sch", "R1", "Value", "2k");
  Attribs2DB("board.sch", "R1", "t", "T", "s", "3k", "a", "d", "n");
  Attr2DB("board.sch", "R7", "Value", "2k");  // no row: nothing is created
  CompAdd("board.sch", "R1");                 // two rows already: no third
  EXPECT_EQ(comps("VLU"), (QStringList{"1k", "1k"}));
  EXPECT_EQ(RowsCount("COMPS", "board.sch", "R1"), 2);
  EXPECT_EQ(RowsCount("COMPS", "board.sch", "R7"), 0);
}

TEST_F(ComponentRecords, Attribs2DBWritesAllSevenInTheirColumns) {
  CompAdd("board.sch", "C1");
  Attribs2DB("board.sch", "C1", "Конденсатор", "C0805", "К10-17", "0,1uF", "X7R", "ОЖ0.460.107ТУ", "");
  EXPECT_EQ(column("SELECT TIT||'|'||TYP||'|'||STY||'|'||VLU||'|'||ADI||'|'||DCU||'|'||NTE FROM COMPS;"),
            QStringList{"Конденсатор|C0805|К10-17|0,1uF|X7R|ОЖ0.460.107ТУ|"});
  Attr2DB("board.sch", "C1", "value", "x");  // names compare exactly: no column, nothing written
  EXPECT_EQ(comps("VLU"), QStringList{"0,1uF"});
}

TEST_F(ComponentRecords, GroupFormMatchesPrefixAndTypeWithItsGuards) {
  row("R1", "RES");
  row("R2", "RES");
  row("R3", "RES-SMD");
  row("RU1", "RES");  // R followed by anything: RU1 is in the R group too
  row("C1", "RES");
  row("R1", "RES", {}, "other.sch");
  Group2DB("board.sch", "R", "TIT", "Резистор", "RES");
  EXPECT_EQ(comps("TIT"), (QStringList{"<null>", "Резистор", "Резистор", "<null>", "Резистор"}));
  EXPECT_EQ(comps("TIT", "other.sch"), QStringList{"<null>"});

  // Keys that do not look like a file name with an extension do nothing.
  for (const char* key : {"", "board", "board.1sch"}) {
    row("C1", "RES", {}, key);
    Group2DB(key, "C", "TIT", "x", "RES");
    EXPECT_EQ(comps("TIT", key), QStringList{"<null>"}) << key;
  }
  // A column outside the seven attributes is refused.
  Group2DB("board.sch", "C", "REF_DES", "x", "RES");
  Group2DB("board.sch", "C", "TIT='y', VLU", "x", "RES");
  EXPECT_EQ(comps("REF_DES"), (QStringList{"C1", "R1", "R2", "R3", "RU1"}));
  EXPECT_EQ(comps("TIT")[0], "<null>");

  // A component named exactly like the prefix leaves the whole group alone.
  row("R", "RES");
  Group2DB("board.sch", "R", "TIT", "Другое", "RES");
  EXPECT_FALSE(comps("TIT").contains("Другое"));
}

TEST_F(ComponentRecords, GroupPrefixWildcardsStandForThemselves) {
  row("R_1", "RES");
  row("RX1", "RES");
  Group2DB("board.sch", "R_", "TIT", "x", "RES");
  EXPECT_EQ(comps("TIT"), (QStringList{"<null>", "x"}));  // ordered RX1, R_1
}

TEST_F(ComponentRecords, ProductFormUpdatesDocsByIndex) {
  raw("INSERT INTO DOCS (FILE, INDE) VALUES ('a.sch','ИЗД-1'),('b.sch','ИЗД-1'),('c.sch','ИЗД-2');");
  Group2DB("ИЗД-1", "ИЗД-1", "LITE", "О1", "");
  Group2DB("ИЗД-9", "ИЗД-9", "LITE", "А", "");      // unknown index: nothing
  Group2DB("ИЗД-2", "ИЗД-2", "FILE", "x.sch", "");  // FILE is not a title-block field
  EXPECT_EQ(column("SELECT LITE FROM DOCS ORDER BY FILE;"), (QStringList{"О1", "О1", "<null>"}));
  EXPECT_EQ(column("SELECT FILE FROM DOCS ORDER BY FILE;"), (QStringList{"a.sch", "b.sch", "c.sch"}));

  openNew(DbKind::Baza);  // works alike on the BAZA kind
  raw("INSERT INTO DOCS (FILE, INDE) VALUES ('a.sch','ИЗД-1');");
  Group2DB("ИЗД-1", "ИЗД-1", "LITE", "А", "");
  EXPECT_EQ(column("SELECT LITE FROM DOCS;"), QStringList{"А"});
}

TEST_F(ComponentRecords, ValueListsDropNullAndEmptyAndSplitAtFiveBlanks) {
  row("R1", {}, "10 кОм");
  row("R2", {}, "");
  row("R3");
  row("R4", {}, "10 кОм");
  row("RU1", {}, "1 кОм");
  row("C1", {}, "1 мкФ");
  row("R5", {}, "10 кОм", "other.sch");
  row("R6", {}, "2 кОм", "other.sch");
  EXPECT_EQ(AttrDBList("ignored.sch", "R", "Value"), (QStringList{"1 кОм", "10 кОм"}));
  EXPECT_EQ(AttrDBList("", "R", "Title"), QStringList());  // only Null: empty list
  EXPECT_EQ(AttrDBList("", "L", "Value"), QStringList());  // no rows
  EXPECT_EQ(AttrDBList("", "R", "Bogus"), QStringList());

  row("R9", {}, "a     b");  // a value holding five blanks comes back as two
  EXPECT_EQ(AttrDBList("", "R", "Value"), (QStringList{"1 кОм", "10 кОм", "a", "b"}));

  // The prefix matches as LIKE does, ASCII case folded, and only at the start.
  row("r7", {}, "3 кОм");
  row("S1", {}, "5 кОм");
  row("XR1", {}, "7 кОм");
  EXPECT_EQ(AttrDBList("", "R", "Value"), (QStringList{"1 кОм", "10 кОм", "3 кОм", "a", "b"}));
  EXPECT_EQ(AttrDBList("", "r", "Value"), (QStringList{"1 кОм", "10 кОм", "3 кОм", "a", "b"}));

  // A library placeholder is a value not filled in: never offered.
  row("R10", {}, "{Value}");
  row("R11", {}, "1{0} кОм");
  EXPECT_EQ(AttrDBList("", "R", "Value"), (QStringList{"1 кОм", "10 кОм", "3 кОм", "a", "b"}));
}

TEST_F(ComponentRecords, SplitValueListTable) {
  const struct {
    const char* joined;
    QStringList expected;
  } cases[] = {
      {"", {}},
      {"          ", {}},
      {"     a     b", {"a", "b"}},
      {"a          b", {"a", "", "b"}},
      {"  a      b  ", {"a", " b"}},
      {"a    b", {"a    b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SplitValueList(QString::fromUtf8(c.joined)), c.expected) << c.joined;
  }
}

TEST_F(ComponentRecords, WithoutTheDatabaseKindListsComeFromTheSchematic) {
  QString asked;
  setSchematicValueSource([&](const QString& letters, const QString& pattern) {
    asked = letters + "/" + pattern;
    return QStringLiteral("          4,7 кОм     {Value}     10 кОм");
  });
  openNew(DbKind::Baza);
  EXPECT_EQ(AttrDBList("board.sch", "R", "Value"), (QStringList{"4,7 кОм", "10 кОм"}));
  EXPECT_EQ(asked, "R/Value");
  CloseDB();
  EXPECT_EQ(AttrDBList("board.sch", "R", "Value"), (QStringList{"4,7 кОм", "10 кОм"}));
}

TEST_F(ComponentRecords, BulkMirrorGivesTheSameRowsAsSingleStatements) {
  auto mirror = [&](bool bulk) {
    DbComponentStore store;
    if (bulk) store.BeginBulk();
    for (int i = 1; i <= 30; ++i) {
      const QString ref = (i % 3 == 0 ? "C" : "R") + QString::number(i);
      store.CompAdd("board.sch", ref);
      store.Attr2DB("board.sch", ref, "Value", QString::number(i) + " кОм");
      store.Attr2DB("board.sch", ref, "Type", "T'" + QString::number(i % 4));
      store.Attr2DB("board.sch", ref, "Color", "red");  // not one of the seven
    }
    store.CompAdd("board.sch", "R1");  // read again: no second row
    if (bulk) store.EndBulk();
    return column(
        "SELECT REF_DES||'|'||IFNULL(TYP,'~')||'|'||IFNULL(VLU,'~')||'|'||IFNULL(TIT,'~') "
        "FROM COMPS ORDER BY REF_DES;");
  };
  const QStringList single = mirror(false);
  EXPECT_EQ(single.size(), 30);
  openNew(DbKind::Database, "DATABASE-bulk.sqlite");
  EXPECT_EQ(mirror(true), single);
  EXPECT_TRUE(messages_.texts().isEmpty());
}

}  // namespace
}  // namespace korvet::test
