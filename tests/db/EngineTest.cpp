// SPDX-License-Identifier: Apache-2.0
// The database procedures give the same results on SQLite and on PostgreSQL.

#include <QFile>
#include <QFileInfo>
#include "EngineFixture.h"

#include "db/ComponentMirror.h"

namespace korvet::test {
namespace {

using Engines = EngineFixture;

const QStringList& Hostile() {
  static const QStringList values{
      "O'Brien",
      "100%_match",
      "back\\slash",
      "Резистор С2-33Н-0,125-10 кОм±5%",
      "x'); DROP TABLE DOCS; --",
      QString(10000, QChar(u'Ж')),
  };
  return values;
}

TEST_P(Engines, TitleBlockValuesRoundTrip) {
  openNew();
  for (const QString& v : Hostile()) {
    SCOPED_TRACE(v.left(40).toStdString());
    const QString file = v + ".sch";
    EXPECT_FALSE(SchInDB(file));
    ASSERT_TRUE(DocsAdd(file));
    // A second registration takes the existing row instead of making another.
    EXPECT_TRUE(DocsAdd(file));
    EXPECT_EQ(DocsCount(file), 1);
    Title2DB(v, "OBOZ", file);
    Title2DB("", "NAIM", file);
    TitleBlock record;
    record.NAIM = "stale";
    DB2Title(file, record);
    EXPECT_EQ(record.OBOZ, v);
    EXPECT_EQ(record.NAIM, "");
    EXPECT_EQ(record.DESI, "");
  }
  EXPECT_EQ(DistinctList("DOCS", "OBOZ").size(), Hostile().size());
  EXPECT_TRUE(DBFault().isEmpty()) << DBFault().toStdString();
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').left(300).toStdString();
}

// Pick lists sort by code point on both engines, whatever the server's locale.
TEST_P(Engines, PickListsSortAlike) {
  openNew();
  const QStringList firms{"b", "Я", "B", "а", "ООО «Б»", "", "a b"};
  for (const QString& f : firms) {
    ASSERT_TRUE(DocsAdd(f + ".sch"));
    Title2DB(f, "FIRM", f + ".sch");
  }
  EXPECT_EQ(DistinctList("DOCS", "FIRM"), (QStringList{"B", "a b", "b", "ООО «Б»", "Я", "а"}));
}

TEST_P(Engines, ComponentRecordsAndGroups) {
  openNew();
  for (const char* ref : {"R1", "R2", "RU1", "r5", "C1", "%1"}) CompAdd("board.sch", ref);
  CompAdd("board.sch", "R1");
  CompAdd("other.sch", "R1");
  EXPECT_EQ(RowsCount("COMPS", "board.sch", ""), 6);
  EXPECT_EQ(RowsCount("COMPS", "board.sch", "R1"), 1);
  Attr2DB("board.sch", "R1", "Value", "10 кОм");
  Attr2DB("board.sch", "R2", "Value", "O'Brien");
  Attr2DB("board.sch", "r5", "Value", "1 Ом");
  Attr2DB("board.sch", "%1", "Value", "percent");
  Attr2DB("board.sch", "C1", "Value", "1 мкФ");
  Attr2DB("other.sch", "R1", "Value", "elsewhere");
  // "R" matches R1, R2, RU1 and, caseless for ASCII as on Jet, r5; "%" only itself.
  EXPECT_EQ(AttrDBList("", "R", "Value"), (QStringList{"1 Ом", "10 кОм", "O'Brien"}));
  EXPECT_EQ(AttrDBList("", "%", "Value"), QStringList{"percent"});
  EXPECT_EQ(AttrDBList("", "_", "Value"), QStringList{});
  Attribs2DB("board.sch", "RU1", "t", "T1", "s", "v", "a", "d", "n");
  Attr2DB("board.sch", "R1", "Type", "T1");
  Group2DB("board.sch", "R", "NTE", "group", "T1");
  EXPECT_EQ(db_.column("SELECT REF_DES FROM COMPS WHERE NTE='group' ORDER BY REF_DES;"),
            (QStringList{"R1", "RU1"}));
  EXPECT_TRUE(DBFault().isEmpty()) << DBFault().toStdString();
}

// The batch a schematic read is written with leaves the rows the single writes would.
TEST_P(Engines, MirrorWritesWhatSingleWritesWould) {
  openNew();
  CompAdd("board.sch", "C1");
  Attr2DB("board.sch", "C1", "Note", "kept");
  ASSERT_TRUE(db_.raw(
      "INSERT INTO COMPS (FILE, REF_DES, VLU) VALUES ('board.sch','D1','dup'),('board.sch','D1','dup');"));
  ComponentRecorder rows;
  for (int i = 1; i <= 250; ++i) {
    const QString ref = QStringLiteral("R%1").arg(i);
    rows.CompAdd("board.sch", ref);
    rows.Attr2DB("board.sch", ref, "Value", QStringLiteral("%1 кОм").arg(i));
    rows.Attr2DB("board.sch", ref, "Value", QStringLiteral("%1 Ом").arg(i));  // the last one counts
  }
  rows.CompAdd("board.sch", "C1");
  rows.Attr2DB("board.sch", "C1", "Value", "1 мкФ");
  rows.CompAdd("board.sch", "D1");
  rows.Attr2DB("board.sch", "D1", "Value", "changed");
  rows.Attr2DB("board.sch", "X9", "Value", "no row, no CompAdd");
  ASSERT_TRUE(MirrorComponents("board.sch", rows.components()));
  EXPECT_EQ(RowsCount("COMPS", "board.sch", ""), 250 + 1 + 2);
  EXPECT_EQ(db_.column("SELECT VLU FROM COMPS WHERE REF_DES='R17';"), QStringList{"17 Ом"});
  EXPECT_EQ(db_.column("SELECT TIT FROM COMPS WHERE REF_DES='R17';"), QStringList{"<null>"});
  EXPECT_EQ(db_.column("SELECT VLU || '/' || NTE FROM COMPS WHERE REF_DES='C1';"), QStringList{"1 мкФ/kept"});
  EXPECT_EQ(db_.column("SELECT VLU FROM COMPS WHERE REF_DES='D1';"), (QStringList{"dup", "dup"}));
}

TEST_P(Engines, LostUpdateIsShownWithBothValues) {
  openNew();
  ASSERT_TRUE(DocsAdd("board.sch"));
  Title2DB("Иванов", "DESI", "board.sch");
  // Both users read "Иванов"; the other one writes first.
  ASSERT_TRUE(db_.raw("UPDATE DOCS SET DESI='Петров' WHERE FILE='board.sch';"));
  messages_.answer(MsgAnswer::No);
  EXPECT_EQ(Title2DBChecked("Сидоров", "Иванов", "DESI", "board.sch"), "Петров");
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains("Петров") && messages_.texts()[0].contains("Сидоров"))
      << messages_.texts()[0].toStdString();
  EXPECT_EQ(db_.column("SELECT DESI FROM DOCS;"), QStringList{"Петров"});
  messages_.answer(MsgAnswer::Yes);
  EXPECT_EQ(Title2DBChecked("Сидоров", "Иванов", "DESI", "board.sch"), "Сидоров");
  EXPECT_EQ(db_.column("SELECT DESI FROM DOCS;"), QStringList{"Сидоров"});
  // Unchanged since it was read (Null counting as empty): written without a question.
  EXPECT_EQ(Title2DBChecked("АБВГ", "", "OBOZ", "board.sch"), "АБВГ");
  EXPECT_EQ(Title2DBChecked("АБВГ.1", "АБВГ", "OBOZ", "board.sch"), "АБВГ.1");
  EXPECT_EQ(messages_.texts().size(), 2);
}

TEST_P(Engines, InitDbRecordsVersionAndRefusesToOverwrite) {
  QString error;
  ASSERT_TRUE(CreateDB(db_.location(), DbKind::Baza, &error)) << error.toStdString();
  EXPECT_EQ(db_.column("SELECT VALUE FROM KORVET_META WHERE NAME='schema_version';"), QStringList{"3"});
  EXPECT_FALSE(CreateDB(db_.location(), DbKind::Database, &error));
  EXPECT_FALSE(error.isEmpty());
  ASSERT_TRUE(OpenDB(db_.location()));
  EXPECT_EQ(CurrentDbKind(), DbKind::Baza);
  CloseDB();
  SetBazaPassword("other");
  EXPECT_FALSE(OpenDB(db_.location()));
  EXPECT_TRUE(messages_.texts().last().contains("пароль")) << messages_.texts().last().toStdString();
}

// A fault of any statement stays visible to the command's final check, however many
// statements ran after it, and says what happened.
TEST_P(Engines, FaultIsKeptUntilLookedAt) {
  openNew();
  QString error;
  ASSERT_TRUE(db_.raw("ALTER TABLE COMPS RENAME TO COMPS_OLD;", {}, &error)) << error.toStdString();
  db_.closeRaw();
  CompAdd("board.sch", "R1");
  EXPECT_TRUE(DocsAdd("board.sch"));
  EXPECT_TRUE(DBFault().contains("COMPS")) << DBFault().toStdString();
  ASSERT_FALSE(messages_.texts().isEmpty());
  EXPECT_TRUE(messages_.texts()[0].contains(server() ? "Сервер: " : "Файл: "))
      << messages_.texts()[0].toStdString();
  ClearDBFault();
  EXPECT_TRUE(DBFault().isEmpty());
}

// A server connection that breaks: the action fails with its message, the next one
// connects again and works.
TEST_P(Engines, LostServerConnectionIsRetried) {
  if (!server()) GTEST_SKIP() << "a file has no connection to lose";
  openNew();
  ASSERT_TRUE(DocsAdd("board.sch"));
  ASSERT_TRUE(
      db_.raw("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
              "WHERE datname = current_database() AND pid <> pg_backend_pid();"));
  EXPECT_EQ(DocsCount("board.sch"), -1);
  EXPECT_TRUE(DBFault().contains("соединения")) << DBFault().toStdString();
  // Said in Russian only: libpq's own words («terminating connection…») stay out.
  EXPECT_FALSE(DBFault().contains(QStringLiteral("connection"))) << DBFault().toStdString();
  for (const QString& text : messages_.texts()) EXPECT_FALSE(text.contains(QStringLiteral("connection")));
  EXPECT_EQ(DocsCount("board.sch"), 1);
}

// Every refusal to open says what happened and where, and never shows a password.
TEST_P(Engines, OpenFaultsSayWhatHappened) {
  struct Case {
    QString location;
    const char* expected;
  };
  std::vector<Case> cases;
  if (server()) {
    const QUrl admin(qEnvironmentVariable("KORVET_TEST_PG"));
    const auto at = [&](const QString& user, const QString& path) {
      QUrl u = admin;
      u.setUserName(user);
      u.setPath(path);
      return u.toString();
    };
    cases = {{at("korvet", "/no_such_db"), "нет такой базы данных"},
             {at("nobody", "/postgres"), "не принял вход"},
             {at("korvet", "/postgres"), "не база данных Корвета"},
             {"postgresql://korvet:secret@127.0.0.1:1/x", "пароль в адресе"},
             {"postgresql://korvet@127.0.0.1:1/x", "Сервер базы данных недоступен"}};
  } else {
    QFile text(QDir(QFileInfo(db_.location()).path()).filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    cases = {{db_.location(), "не найден"}, {text.fileName(), "не база данных Корвета"}};
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    messages_.clear();
    EXPECT_FALSE(OpenDB(c.location));
    EXPECT_FALSE(IsConnected());
    EXPECT_TRUE(OpenDBFault().contains(QString::fromUtf8(c.expected))) << OpenDBFault().toStdString();
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains(server() ? "Сервер: postgresql://" : "Файл: "));
    EXPECT_FALSE(messages_.texts()[0].contains("secret"));
  }
}

INSTANTIATE_TEST_SUITE_P(Both, Engines, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         EngineName);

}  // namespace
}  // namespace korvet::test
