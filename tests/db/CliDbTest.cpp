// SPDX-License-Identifier: Apache-2.0
// korvet-cli's database commands on both engines, run as a user runs them: faults exit
// 1 naming the database, concurrent runs leave one DOCS row, a command writes all of
// its rows or none, and no password reaches stderr.

#include <QFile>
#include <QProcess>
#include <QThread>

#include "EngineFixture.h"

namespace korvet::test {
namespace {

struct Outcome {
  int status = -1;
  QString err;
  QString out;
};

class Cli : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    QString error;
    ASSERT_TRUE(CreateDB(db_.location(), DbKind::Database, &error)) << error.toStdString();
  }

  QString schematic(const QString& name = QStringLiteral("board.sch")) {
    const QString file = QDir(dir_.path()).filePath(name);
    QFile::remove(file);
    EXPECT_TRUE(QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    return file;
  }

  static QProcess* start(const QStringList& args) {
    auto* p = new QProcess;
    p->start(QStringLiteral(KORVET_CLI), args);
    return p;
  }
  static Outcome finish(QProcess* p) {
    p->waitForFinished(60000);
    Outcome r{p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1,
              QString::fromUtf8(p->readAllStandardError()), QString::fromUtf8(p->readAllStandardOutput())};
    delete p;
    return r;
  }
  static Outcome run(const QStringList& args) { return finish(start(args)); }

  int rows(const QString& sql) { return db_.column(sql).value(0).toInt(); }

  QTemporaryDir dir_;
};

// Two designers open a new schematic at the same moment: one row, both succeed.
TEST_P(Cli, ConcurrentTitleRunsLeaveOneRow) {
  for (int round = 0; round < 15; ++round) {
    const QString sch = schematic(QStringLiteral("race%1.sch").arg(round));
    QProcess* a = start({"title", sch, "--db", db_.location(), "DESI=Иванов"});
    QProcess* b = start({"title", sch, "--db", db_.location(), "CHEC=Петров"});
    const Outcome ra = finish(a);
    const Outcome rb = finish(b);
    EXPECT_EQ(ra.status, 0) << ra.err.toStdString();
    EXPECT_EQ(rb.status, 0) << rb.err.toStdString();
  }
  EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCS;"), 15);
  EXPECT_EQ(rows("SELECT COUNT(DISTINCT FILE) FROM DOCS WHERE DESI IS NOT NULL AND CHEC IS NOT NULL;"), 15);
}

// The second field fails: the first one is not left written.
TEST_P(Cli, TitleWritesAllFieldsOrNone) {
  const QString trigger =
      server()
          ? "CREATE FUNCTION refuse() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'disk says no'; END $$ "
            "LANGUAGE plpgsql; CREATE TRIGGER no_oboz BEFORE UPDATE OF OBOZ ON DOCS "
            "FOR EACH ROW EXECUTE FUNCTION refuse();"
          : "CREATE TRIGGER no_oboz BEFORE UPDATE OF OBOZ ON DOCS BEGIN SELECT RAISE(ABORT, 'disk says no'); "
            "END;";
  QString error;
  ASSERT_TRUE(db_.raw(trigger, {}, &error)) << error.toStdString();
  const Outcome r = run({"title", schematic(), "--db", db_.location(), "NAIM=Плата", "OBOZ=АБВГ"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("disk says no")) << r.err.toStdString();
  EXPECT_EQ(rows("SELECT COUNT(*) FROM DOCS;"), 0);
}

// Without a record of the design the fields printed are those the documents take
// from the schematic's own title block; stderr names the source either way.
TEST_P(Cli, TitleNamesItsSource) {
  const QString kicad = QDir(dir_.path()).filePath(QStringLiteral("demo.kicad_sch"));
  QFile file(kicad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(
      QStringLiteral("(kicad_sch (version 20230121) (generator eeschema)\n"
                     "  (uuid aaaaaaaa-0000-0000-0000-000000000001)\n  (paper \"A4\")\n"
                     "  (title_block (title \"Плата управления\\nСхема электрическая принципиальная\")\n"
                     "    (comment 1 \"АБВГ.468332.001 Э3\") (comment 2 \"Иванов\"))\n"
                     "  (lib_symbols)\n)\n")
          .toUtf8());
  file.close();
  Outcome r = run({"title", kicad, "--db", db_.location()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("из самой схемы")) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("OBOZ=АБВГ.468332.001 ПЭ3\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("NAIM=Плата управления\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("DESI=Иванов\n")) << r.out.toStdString();

  r = run({"title", kicad, "--db", db_.location(), "NAIM=Блок"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("из базы данных")) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("NAIM=Блок\n")) << r.out.toStdString();
  EXPECT_TRUE(r.out.contains("OBOZ=\n")) << r.out.toStdString();

  r = run({"title", schematic(), "--db", db_.location()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("пуста")) << r.err.toStdString();
}

// A schematic that could not be saved is not mirrored into COMPS.
TEST_P(Cli, CompleteMirrorsOnlyASavedSchematic) {
  const QString sch = schematic();
  // A folder where the backup copy must go makes the save fail, even for root.
  ASSERT_TRUE(QDir().mkpath(sch + ".bak/in-the-way"));
  Outcome r = run({"complete", sch, "--db", db_.location()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("не сохранена")) << r.err.toStdString();
  EXPECT_EQ(rows("SELECT COUNT(*) FROM COMPS;"), 0);
  ASSERT_TRUE(QDir(sch + ".bak").removeRecursively());
  r = run({"complete", sch, "--db", db_.location()});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_GT(rows("SELECT COUNT(*) FROM COMPS;"), 10);
}

// Another program holds the database: exit 1 and the message says so.
TEST_P(Cli, LockedDatabaseExitsOne) {
  QString error;
  ASSERT_TRUE(db_.raw(server() ? "BEGIN; LOCK TABLE COMPS IN ACCESS EXCLUSIVE MODE;" : "BEGIN EXCLUSIVE;", {},
                      &error))
      << error.toStdString();
  if (!server()) {
    ASSERT_TRUE(db_.raw("INSERT INTO DOCS (FILE) VALUES ('held.sch');", {}, &error)) << error.toStdString();
  }
  const Outcome r = run({"complete", schematic(), "--db", db_.location()});
  db_.raw("ROLLBACK;");
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("заблокирована")) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(server() ? "postgresql://" : "korvet.sqlite")) << r.err.toStdString();
  EXPECT_EQ(rows("SELECT COUNT(*) FROM COMPS;"), 0);
}

// A server that is not running, a damaged file: exit 1, no document.
TEST_P(Cli, UnreachableOrDamagedDatabaseExitsOne) {
  const QString out = QDir(dir_.path()).filePath("pe.xlsx");
  QString db = db_.location();
  if (server()) {
    // Port 1 is a privileged one no server of ours listens on: the connection is refused.
    db = QStringLiteral("postgresql://korvet@127.0.0.1:1/korvet");
  } else {
    const Outcome t = run({"title", schematic(), "--db", db, "NAIM=Плата"});
    ASSERT_EQ(t.status, 0) << t.err.toStdString();
    db_.closeRaw();
    QFile file(db);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek(4096));  // the pages of the tables, past the header
    file.write(QByteArray(8192, '\xA5'));
    file.close();
  }
  const Outcome r = run({"pe", schematic(), "-o", out, "--db", db});
  EXPECT_EQ(r.status, 1) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains(server() ? "Сервер базы данных недоступен" : "повреждён"))
      << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
}

// A team moves its file onto the server (here: onto the engine under test).
TEST_P(Cli, DbCopyAddsKeepsEqualAndReplacesOnlyWithYes) {
  const QString src = QDir(dir_.path()).filePath("src.sqlite");
  QString error;
  ASSERT_TRUE(CreateDB(src, DbKind::Database, &error)) << error.toStdString();
  const QString sch = schematic();
  ASSERT_EQ(run({"title", sch, "--db", src, "NAIM=Плата 'A' 100%"}).status, 0);
  ASSERT_EQ(run({"complete", sch, "--db", src}).status, 0);
  Outcome r = run({"db-copy", src, db_.location()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(db_.column("SELECT NAIM FROM DOCS;"), QStringList{"Плата 'A' 100%"});
  const int comps = rows("SELECT COUNT(*) FROM COMPS;");
  EXPECT_GT(comps, 10);
  EXPECT_EQ(run({"db-copy", src, db_.location()}).status, 0);  // all equal: nothing to do
  ASSERT_EQ(run({"title", sch, "--db", src, "NAIM=Другая"}).status, 0);
  r = run({"db-copy", src, db_.location()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("NAIM") && r.err.contains("Другая")) << r.err.toStdString();
  EXPECT_EQ(db_.column("SELECT NAIM FROM DOCS;"), QStringList{"Плата 'A' 100%"});
  r = run({"db-copy", src, db_.location(), "--yes"});
  EXPECT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_EQ(db_.column("SELECT NAIM FROM DOCS;"), QStringList{"Другая"});
  EXPECT_EQ(rows("SELECT COUNT(*) FROM COMPS;"), comps);

  // The specification's items go along, as each schematic's whole list, in its order.
  ASSERT_EQ(run({"items", sch, "--db", src, "add", "Детали", "Корпус"}).status, 0);
  ASSERT_EQ(run({"items", sch, "--db", src, "add", "Детали", "Крышка"}).status, 0);
  r = run({"db-copy", src, db_.location()});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  EXPECT_TRUE(r.err.contains("SPEC_ITEMS: добавлено 1")) << r.err.toStdString();
  EXPECT_EQ(db_.column("SELECT NAME FROM SPEC_ITEMS ORDER BY SEQ;"), (QStringList{"Корпус", "Крышка"}));
  ASSERT_EQ(run({"items", sch, "--db", src, "remove", "1"}).status, 0);
  r = run({"db-copy", src, db_.location()});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(r.err.contains("SPEC_ITEMS")) << r.err.toStdString();
  EXPECT_EQ(run({"db-copy", src, db_.location(), "--yes"}).status, 0);
  EXPECT_EQ(db_.column("SELECT NAME FROM SPEC_ITEMS;"), QStringList{"Крышка"});
}

// A URL typed with a password, in any of the ways people write one, is refused with
// exit 1 by every command that takes a database, and the password is never printed.
TEST(CliSecrets, APasswordInADatabaseUrlNeverReachesStderr) {
  QTemporaryDir dir;
  const QString sch = dir.filePath(QStringLiteral("board.sch"));
  ASSERT_TRUE(QFile::copy(QStringLiteral(KORVET_SOURCE_DIR "/examples/board.sch"), sch));
  QFile::setPermissions(sch, QFile::ReadOwner | QFile::WriteOwner);
  const QStringList urls = {
      QStringLiteral("postgresql://u@host/db?password=S3cret"),
      QStringLiteral("postgresql://u@host/db?sslmode=disable&PASSWORD=S3cret"),
      QStringLiteral("postgresql://u:S3cret@host/db"),
      QStringLiteral("postgres://u:S3cret@host:5432/db"),
      QStringLiteral("postgresql:/u:S3cret@host/db"),  // one slash: still a URL, not a file
  };
  for (const QString& url : urls) {
    const std::vector<QStringList> commands = {
        {"title", sch, "--db", url},
        {"complete", sch, "--db", url},
        {"pe", sch, "-o", dir.filePath(QStringLiteral("pe.xlsx")), "--db", url},
        {"init-db", url, "--kind", "DATABASE"},
        {"db-copy", url, dir.filePath(QStringLiteral("to.sqlite"))},
        {"db-copy", dir.filePath(QStringLiteral("from.sqlite")), url},
    };
    for (const QStringList& args : commands) {
      QProcess p;
      p.start(QStringLiteral(KORVET_CLI), args);
      ASSERT_TRUE(p.waitForFinished(60000));
      const QString err = QString::fromUtf8(p.readAllStandardError() + p.readAllStandardOutput());
      EXPECT_EQ(p.exitCode(), 1) << args.join(' ').toStdString() << "\n" << err.toStdString();
      EXPECT_FALSE(err.contains(QStringLiteral("S3cret"))) << err.toStdString();
      EXPECT_FALSE(err.trimmed().isEmpty()) << args.join(' ').toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Both, Cli, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL), EngineName);

}  // namespace
}  // namespace korvet::test
