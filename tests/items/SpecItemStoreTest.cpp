// SPDX-License-Identifier: Apache-2.0
// The specification's items in the database, alike on SQLite and PostgreSQL: kept
// per schematic in section order and the user's order, removed and replaced whole,
// and added to a database made before they were kept without losing its rows.

#include "EngineFixture.h"
#include "db/SpecItemRecords.h"
#include "documents/SpecItemStore.h"

namespace korvet::test {
namespace {

using documents::SpecItem;
using documents::SpecSection;

using SpecItems = EngineFixture;

SpecItem Item(SpecSection section, const QString& name, const QString& quantity = {}) {
  SpecItem item;
  item.section = section;
  item.name = name;
  item.quantity = quantity;
  return item;
}

QStringList Names(const std::optional<std::vector<SpecItem>>& items) {
  QStringList names;
  if (items)
    for (const SpecItem& i : *items) names << i.name;
  return names;
}

TEST_P(SpecItems, ListedInSectionOrderThenUsersOrder) {
  openNew(DbKind::Baza);  // the title database of either kind keeps them
  const QString hostile = "x'); DROP TABLE SPEC_ITEMS; --";
  ASSERT_GT(documents::StoreSpecItem("board.sch", Item(SpecSection::Materials, "Припой", "0,05")), 0);
  ASSERT_GT(documents::StoreSpecItem("board.sch", Item(SpecSection::AssemblyUnits, "Плата")), 0);
  SpecItem scheme = Item(SpecSection::Documentation, "Схема электрическая принципиальная");
  scheme.format = "А3";
  scheme.designation = "АБВГ.468157.001 Э3";
  scheme.note = "O'Brien";
  ASSERT_GT(documents::StoreSpecItem("board.sch", scheme), 0);
  ASSERT_GT(documents::StoreSpecItem("board.sch", Item(SpecSection::Materials, hostile)), 0);
  ASSERT_GT(documents::StoreSpecItem("other.sch", Item(SpecSection::Parts, "Чужая")), 0);

  const auto items = documents::StoredSpecItems("board.sch");
  ASSERT_TRUE(items);
  EXPECT_EQ(Names(items), (QStringList{"Схема электрическая принципиальная", "Плата", "Припой", hostile}));
  SpecItem stored = items->front();
  EXPECT_GT(stored.id, 0);
  stored.id = 0;
  EXPECT_EQ(stored, scheme);
  EXPECT_EQ((*items)[2].quantity, "0,05");
  EXPECT_EQ(Names(documents::StoredSpecItems("other.sch")), QStringList{"Чужая"});
  EXPECT_EQ(Names(documents::StoredSpecItems("none.sch")), QStringList{});

  // Removing by id takes that line alone; an id the schematic does not have is no success.
  EXPECT_TRUE(documents::RemoveStoredSpecItem("board.sch", (*items)[1].id));
  EXPECT_FALSE(documents::RemoveStoredSpecItem("board.sch", (*items)[1].id));
  EXPECT_FALSE(documents::RemoveStoredSpecItem("board.sch",
                                               documents::StoredSpecItems("other.sch")->front().id + 100));
  EXPECT_EQ(Names(documents::StoredSpecItems("board.sch")),
            (QStringList{"Схема электрическая принципиальная", "Припой", hostile}));
  // After a removal the next item still goes last within its section.
  ASSERT_GT(documents::StoreSpecItem("board.sch", Item(SpecSection::Materials, "Лак")), 0);
  EXPECT_EQ(Names(documents::StoredSpecItems("board.sch")).last(), "Лак");
  EXPECT_TRUE(DBFault().isEmpty()) << DBFault().toStdString();
}

TEST_P(SpecItems, ReplaceKeepsTheWholeListOrTheOldOne) {
  openNew();
  ASSERT_GT(documents::StoreSpecItem("board.sch", Item(SpecSection::Parts, "Корпус")), 0);
  ASSERT_GT(documents::StoreSpecItem("other.sch", Item(SpecSection::Parts, "Чужая")), 0);
  // A line another program wrote under a section Korvet does not know is not shown, and stays.
  ASSERT_TRUE(
      db_.raw("INSERT INTO SPEC_ITEMS (FILE, SEQ, SECT, FRMT, ZONE, DESG, NAME, QNTY, NOTE) "
              "VALUES ('board.sch', 50, 'Программы', '', '', '', 'Прошивка', '', '');"));
  const std::vector<SpecItem> list{Item(SpecSection::Kits, "Комплект ЗИП"),
                                   Item(SpecSection::Parts, "Крышка"), Item(SpecSection::Parts, "Корпус")};
  ASSERT_TRUE(documents::ReplaceStoredSpecItems("board.sch", list));
  EXPECT_EQ(Names(documents::StoredSpecItems("board.sch")),
            (QStringList{"Крышка", "Корпус", "Комплект ЗИП"}));
  EXPECT_EQ(db_.column("SELECT NAME FROM SPEC_ITEMS WHERE SECT='Программы';"), QStringList{"Прошивка"});
  EXPECT_EQ(Names(documents::StoredSpecItems("other.sch")), QStringList{"Чужая"});

  // A row that cannot be written undoes the whole replacement.
  const QString trigger =
      server()
          ? "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disk says no'; END $$ "
            "LANGUAGE plpgsql; CREATE TRIGGER no_lid BEFORE INSERT ON SPEC_ITEMS "
            "FOR EACH ROW WHEN (NEW.NAME = 'Крышка') EXECUTE FUNCTION refuse();"
          : "CREATE TRIGGER no_lid BEFORE INSERT ON SPEC_ITEMS WHEN NEW.NAME = 'Крышка' "
            "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;";
  QString error;
  ASSERT_TRUE(db_.raw(trigger, {}, &error)) << error.toStdString();
  db_.closeRaw();
  EXPECT_FALSE(documents::ReplaceStoredSpecItems("board.sch", {Item(SpecSection::Parts, "Новая"), list[1]}));
  EXPECT_FALSE(DBFault().isEmpty());
  ClearDBFault();
  EXPECT_EQ(Names(documents::StoredSpecItems("board.sch")),
            (QStringList{"Крышка", "Корпус", "Комплект ЗИП"}));
}

// A database made before the items were kept gets their table when opened; its title
// blocks and components stay as they were, and the schema version follows.
TEST_P(SpecItems, OlderDatabaseGainsTheTable) {
  QString error;
  ASSERT_TRUE(CreateDB(db_.location(), DbKind::Database, &error)) << error.toStdString();
  ASSERT_TRUE(db_.raw("DROP TABLE SPEC_ITEMS;", {}, &error)) << error.toStdString();
  ASSERT_TRUE(db_.raw("UPDATE KORVET_META SET VALUE='2' WHERE NAME='schema_version';"));
  ASSERT_TRUE(db_.raw("INSERT INTO DOCS (FILE, OBOZ) VALUES ('board.sch', 'АБВГ.468157.001 ПЭ3');"));
  ASSERT_TRUE(db_.raw("INSERT INTO COMPS (FILE, REF_DES, VLU) VALUES ('board.sch', 'R1', '10 кОм');"));
  db_.closeRaw();
  ASSERT_TRUE(OpenDB(db_.location())) << messages_.texts().join('|').toStdString();
  EXPECT_EQ(Names(documents::StoredSpecItems("board.sch")), QStringList{});
  ASSERT_GT(documents::StoreSpecItem("board.sch", Item(SpecSection::AssemblyUnits, "Плата")), 0);
  CloseDB();
  EXPECT_EQ(db_.column("SELECT OBOZ FROM DOCS;"), QStringList{"АБВГ.468157.001 ПЭ3"});
  EXPECT_EQ(db_.column("SELECT VLU FROM COMPS;"), QStringList{"10 кОм"});
  EXPECT_EQ(db_.column("SELECT NAME FROM SPEC_ITEMS;"), QStringList{"Плата"});
  EXPECT_EQ(db_.column("SELECT VALUE FROM KORVET_META WHERE NAME='schema_version';"), QStringList{"3"});
  // Opened again, nothing changes.
  db_.closeRaw();
  ASSERT_TRUE(OpenDB(db_.location()));
  EXPECT_EQ(Names(documents::StoredSpecItems("board.sch")), QStringList{"Плата"});
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();
}

TEST_P(SpecItems, NothingWithoutAConnection) {
  EXPECT_FALSE(documents::StoredSpecItems("board.sch"));
  EXPECT_EQ(documents::StoreSpecItem("board.sch", Item(SpecSection::Parts, "x")), 0);
  EXPECT_FALSE(documents::ReplaceStoredSpecItems("board.sch", {}));
}

INSTANTIATE_TEST_SUITE_P(Engines, SpecItems, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         EngineName);

}  // namespace
}  // namespace korvet::test
