// SPDX-License-Identifier: Apache-2.0
// Finding, opening and creating the database file; the kinds and the password.

#include <QFile>
#include <QFileInfo>

#include "DbFixture.h"

namespace korvet::test {
namespace {

using OpenDB_ = DbFixture;

bool WriteFile(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

TEST_F(OpenDB_, LookupPrefersDatabaseThenBazaThenTheNextFolder) {
  QDir(dir_.path()).mkdir("exe");
  QDir(dir_.path()).mkdir("data");
  const QStringList folders{path("exe"), path("data")};
  EXPECT_EQ(FindDatabaseIn(folders), QString());

  ASSERT_TRUE(CreateDB(path("data/DATABASE.sqlite"), DbKind::Database));
  EXPECT_EQ(FindDatabaseIn(folders), path("data/DATABASE.sqlite"));
  ASSERT_TRUE(CreateDB(path("exe/BAZA.sqlite"), DbKind::Baza));
  EXPECT_EQ(FindDatabaseIn(folders), path("exe/BAZA.sqlite"));  // beside the executable comes first
  ASSERT_TRUE(CreateDB(path("exe/DATABASE.sqlite"), DbKind::Database));
  EXPECT_EQ(FindDatabaseIn(folders), path("exe/DATABASE.sqlite"));  // both present: DATABASE
}

TEST_F(OpenDB_, EmptyPathIsNoConnectionWithoutAMessage) {
  EXPECT_FALSE(OpenDB({}));
  EXPECT_FALSE(IsConnected());
  EXPECT_EQ(CurrentDbKind(), DbKind::None);
  EXPECT_TRUE(messages_.texts().isEmpty());
  EXPECT_FALSE(SchInDB("board.sch"));
  EXPECT_FALSE(DocsAdd("board.sch"));
  EXPECT_EQ(RowsCount("COMPS", "board.sch", ""), -1);
  EXPECT_TRUE(DistinctList("DOCS", "DESI").isEmpty());
}

TEST_F(OpenDB_, KindsAndTheDatabaseTest) {
  openNew(DbKind::Database);
  EXPECT_EQ(CurrentDbKind(), DbKind::Database);
  EXPECT_TRUE(DatabaseTest());

  openNew(DbKind::Baza);
  EXPECT_TRUE(IsConnected());
  EXPECT_EQ(CurrentDbKind(), DbKind::Baza);
  EXPECT_FALSE(DatabaseTest());
  // Only BAZA: COMPS is never touched, DOCS works.
  EXPECT_EQ(RowsCount("COMPS", "board.sch", "R1"), -1);
  CompAdd("board.sch", "R1");
  EXPECT_TRUE(DocsAdd("board.sch"));
  EXPECT_TRUE(SchInDB("board.sch"));
  EXPECT_TRUE(messages_.texts().isEmpty()) << messages_.texts().join('|').toStdString();

  // A file named otherwise is told by its tables.
  openNew(DbKind::Database, "project.sqlite");
  EXPECT_EQ(CurrentDbKind(), DbKind::Database);
  openNew(DbKind::Baza, "archive.sqlite");
  EXPECT_EQ(CurrentDbKind(), DbKind::Baza);
}

TEST_F(OpenDB_, TheFolderNameDoesNotDecideTheKind) {
  QDir(dir_.path()).mkdir("DATABASE-projects");
  ASSERT_TRUE(CreateDB(path("DATABASE-projects/BAZA.sqlite"), DbKind::Baza));
  ASSERT_TRUE(OpenDB(path("DATABASE-projects/BAZA.sqlite")));
  EXPECT_EQ(CurrentDbKind(), DbKind::Baza);
}

TEST_F(OpenDB_, BazaOpensOnlyWithItsPasswordAndKeepsOnlyAHash) {
  const QString file = openNew(DbKind::Baza);
  CloseDB();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("#%#"));

  SetBazaPassword("wrong");
  EXPECT_FALSE(OpenDB(file));
  EXPECT_FALSE(IsConnected());
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains(file));
  EXPECT_TRUE(messages_.texts()[0].contains(QStringLiteral("пароль")));

  SetBazaPassword("#%#");
  EXPECT_TRUE(OpenDB(file));

  // The hash binds the password to whichever name the file carries.
  CloseDB();
  ASSERT_TRUE(QFile::rename(file, path("DATABASE-copy.sqlite")));
  messages_.clear();
  SetBazaPassword("wrong");
  EXPECT_FALSE(OpenDB(path("DATABASE-copy.sqlite")));
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains(QStringLiteral("Неверный пароль")));
}

TEST_F(OpenDB_, BadFilesAreRefusedNamingTheFileAndLeaveNoConnection) {
  struct Case {
    const char* name;
    QByteArray bytes;      // file content; empty: arranged by SQL below
    const char* sql;       // run on a fresh SQLite file when set
    const char* expected;  // part of the message
  };
  const Case cases[] = {
      {"DATABASE.sqlite", "this is not a database at all, just some text that is long enough", nullptr,
       "не база данных Корвета"},
      {"DATABASE-1.sqlite", {}, "CREATE TABLE OTHER (X TEXT);", "нет таблицы DOCS"},
      {"DATABASE-2.sqlite", {}, "CREATE TABLE DOCS (FILE TEXT);", "нет столбца PERV"},
      {"BAZA-1.sqlite", {}, "CREATE TABLE DOCS (FILE TEXT, PERV TEXT);", "нет записи пароля"},
      {"other.sqlite", {}, "CREATE TABLE COMPS (FILE TEXT);", "нет таблицы DOCS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages_.clear();
    const QString file = path(c.name);
    if (c.sql == nullptr) {
      ASSERT_TRUE(WriteFile(file, c.bytes));
    } else {
      QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "make");
      db.setDatabaseName(file);
      ASSERT_TRUE(db.open());
      QSqlQuery(db).exec(c.sql);
      db.close();
      db = {};
      QSqlDatabase::removeDatabase("make");
    }
    EXPECT_FALSE(OpenDB(file));
    EXPECT_FALSE(IsConnected());
    ASSERT_EQ(messages_.texts().size(), 1);
    EXPECT_TRUE(messages_.texts()[0].contains(file));
    EXPECT_TRUE(messages_.texts()[0].contains(QString::fromUtf8(c.expected)))
        << messages_.texts()[0].toStdString();
  }
}

TEST_F(OpenDB_, MissingFileIsNotCreated) {
  EXPECT_FALSE(OpenDB(path("DATABASE.sqlite")));
  EXPECT_FALSE(QFileInfo::exists(path("DATABASE.sqlite")));
  EXPECT_EQ(messages_.texts().size(), 1);
}

TEST_F(OpenDB_, CreateRefusesAnExistingFileAndLeavesItAsItWas) {
  ASSERT_TRUE(WriteFile(path("DATABASE.sqlite"), "keep me"));
  QString error;
  EXPECT_FALSE(CreateDB(path("DATABASE.sqlite"), DbKind::Database, &error));
  EXPECT_FALSE(error.isEmpty());
  QFile f(path("DATABASE.sqlite"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("keep me"));
  EXPECT_FALSE(CreateDB(path("no-such-folder/DATABASE.sqlite"), DbKind::Database, &error));
  EXPECT_FALSE(CreateDB(path("BAZA.sqlite"), DbKind::Database, &error));  // the name would open it as BAZA
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftovers
}

TEST_F(OpenDB_, ReadOnlyFileReadsAndRefusesWritesTellingTheUserOnce) {
  const QString file = openNew(DbKind::Database);
  ASSERT_TRUE(DocsAdd("board.sch"));
  Title2DB("Иванов", "DESI", "board.sch");
  CloseDB();
  ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser));
  if (QFileInfo(file).isWritable()) GTEST_SKIP() << "running as root: the file stays writable";

  ASSERT_TRUE(OpenDB(file));
  TitleBlock record;
  DB2Title("board.sch", record);
  EXPECT_EQ(record.DESI, QStringLiteral("Иванов"));
  Title2DB("Петров", "DESI", "board.sch");
  EXPECT_FALSE(LastDBError().isEmpty());
  Title2DB("Сидоров", "DESI", "board.sch");
  EXPECT_FALSE(DocsAdd("other.sch"));
  EXPECT_EQ(messages_.texts().size(), 1) << messages_.texts().join('|').toStdString();
  EXPECT_TRUE(messages_.texts()[0].contains(file));
  DB2Title("board.sch", record);
  EXPECT_EQ(record.DESI, QStringLiteral("Иванов"));
}

TEST_F(OpenDB_, LockedFileRefusesWritesTellingTheUserOnceAndLosesNothing) {
  const QString file = openNew(DbKind::Database);
  ASSERT_TRUE(DocsAdd("board.sch"));
  Title2DB("Иванов", "DESI", "board.sch");
  QSqlDatabase other = QSqlDatabase::addDatabase("QSQLITE", "other");
  other.setDatabaseName(file);
  ASSERT_TRUE(other.open());
  ASSERT_TRUE(QSqlQuery(other).exec("BEGIN IMMEDIATE;"));  // another program holds the write lock

  Title2DB("Петров", "DESI", "board.sch");
  EXPECT_FALSE(LastDBError().isEmpty());
  EXPECT_FALSE(DocsAdd("other.sch"));
  ASSERT_EQ(messages_.texts().size(), 1) << messages_.texts().join('|').toStdString();
  EXPECT_TRUE(messages_.texts()[0].contains(file));
  TitleBlock record;
  DB2Title("board.sch", record);  // reading still works
  EXPECT_EQ(record.DESI, QStringLiteral("Иванов"));

  ASSERT_TRUE(QSqlQuery(other).exec("ROLLBACK;"));
  other.close();
  other = {};
  QSqlDatabase::removeDatabase("other");
  Title2DB("Петров", "DESI", "board.sch");
  EXPECT_TRUE(LastDBError().isEmpty());
  DB2Title("board.sch", record);
  EXPECT_EQ(record.DESI, QStringLiteral("Петров"));
}

}  // namespace
}  // namespace korvet::test
