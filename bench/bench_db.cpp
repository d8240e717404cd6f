// SPDX-License-Identifier: Apache-2.0
// The project database under load, on both engines: mirroring a large schematic into
// an empty DATABASE, and the pick-list query over a big COMPS table. The PostgreSQL
// runs use the server KORVET_TEST_PG names (scripts/bench starts a private one) on
// 127.0.0.1; without it they are skipped with a note.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include "db/ComponentMirror.h"
#include "db/DbComponentStore.h"
#include "db/DbLocation.h"
#include "db/Dialect.h"
#include "db/WorkWithDB.h"
#include "naming/Session.h"

namespace {

using namespace korvet;

const QStringList kLetters{"R", "C", "DA", "VD", "L", "XS", "RU"};
const QStringList kNames{"Title", "Type", "SType", "Value", "Addit", "Docum", "Note"};

QString RefDes(int i) {
  return kLetters[i % kLetters.size()] + QString::number(i / kLetters.size() + 1);
}

// One empty, initialised DATABASE per call: a file, or a fresh database on the server.
class BenchDatabase {
 public:
  explicit BenchDatabase(bool server) : server_(server) {}
  ~BenchDatabase() { dropAll(); }
  BenchDatabase(const BenchDatabase&) = delete;
  BenchDatabase& operator=(const BenchDatabase&) = delete;

  // "" and an error text when it cannot be had.
  QString make(QString* error) {
    QString location;
    if (!server_) {
      location = QDir(dir_.path()).filePath(QStringLiteral("DATABASE-%1.sqlite").arg(serial_++));
    } else {
      const QString admin = qEnvironmentVariable("KORVET_TEST_PG");
      if (admin.isEmpty()) {
        *error = QStringLiteral("KORVET_TEST_PG not set (scripts/bench starts a server)");
        return {};
      }
      const QString name = QStringLiteral("korvet_bench_%1_%2").arg(::getpid()).arg(serial_++);
      if (!adminExec(admin, "CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8';")) {
        *error = QStringLiteral("cannot create a database on the server");
        return {};
      }
      made_ << name;
      QUrl url(admin);
      url.setPath(QLatin1Char('/') + name);
      location = url.toString();
    }
    if (!CreateDB(location, DbKind::Database, error)) return {};
    return location;
  }

 private:
  static bool adminExec(const QString& admin, const QString& sql) {
    bool ok = false;
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
      DbLocation where;
      ParseDbLocation(admin, where, nullptr);
      dialect::Configure(db, where);
      ok = db.open() && QSqlQuery(db).exec(sql);
      db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
    return ok;
  }
  void dropAll() {
    CloseDB();
    const QString admin = qEnvironmentVariable("KORVET_TEST_PG");
    for (const QString& name : made_) adminExec(admin, "DROP DATABASE IF EXISTS " + name + " WITH (FORCE);");
  }

  bool server_;
  QTemporaryDir dir_;
  int serial_ = 0;
  QStringList made_;
};

// What reading a schematic of 2,000 components does to an empty database: the rows
// collected, then written as one batch in one transaction.
void BM_MirrorComponentsIntoEmptyDatabase(benchmark::State& state) {
  const int components = int(state.range(0));
  BenchDatabase databases(state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    CloseDB();
    QString error;
    const QString location = databases.make(&error);
    if (location.isEmpty() || !OpenDB(location)) {
      state.SkipWithError(qPrintable(QStringLiteral("cannot prepare the database: ") + error));
      break;
    }
    SetCurrentSchematicName(QStringLiteral("board.sch"));
    state.ResumeTiming();
    DbComponentStore store;
    store.BeginBulk();
    for (int i = 0; i < components; ++i) {
      const QString ref = RefDes(i);
      store.CompAdd(QStringLiteral("board.sch"), ref);
      for (const QString& name : kNames) store.Attr2DB(QStringLiteral("board.sch"), ref, name, name + ref);
    }
    store.EndBulk();
    if (!DBFault().isEmpty()) state.SkipWithError(qPrintable(DBFault()));
  }
  CloseDB();
  state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_MirrorComponentsIntoEmptyDatabase)
    ->ArgNames({"components", "server"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond);

// A COMPS table of 50,000 rows spread over `schematics` schematics (the table keeps
// every schematic ever read); the pick list of one group of one schematic. One
// schematic holding all 50,000 rows is the far worst case.
void BM_AttrDBListOnLargeTable(benchmark::State& state) {
  const int rows = 50000;
  const int schematics = int(state.range(0));
  BenchDatabase databases(state.range(1) != 0);
  QString error;
  const QString location = databases.make(&error);
  if (location.isEmpty() || !OpenDB(location)) {
    state.SkipWithError(qPrintable(QStringLiteral("cannot prepare the database: ") + error));
    return;
  }
  for (int s = 0; s < schematics; ++s) {
    ComponentRecorder fill;
    const QString file = QStringLiteral("board%1.sch").arg(s);
    for (int i = s; i < rows; i += schematics) {
      fill.CompAdd(file, RefDes(i / schematics));
      fill.Attr2DB(file, RefDes(i / schematics), QStringLiteral("Value"),
                   QStringLiteral("%1 кОм").arg(i % 97));
    }
    MirrorComponents(file, fill.components());
  }
  if (!DBFault().isEmpty()) {
    state.SkipWithError(qPrintable(DBFault()));
    return;
  }
  // The server plans from fresh statistics, as its autovacuum would have them.
  if (state.range(1) != 0) {
    QSqlQuery(QSqlDatabase::database(QStringLiteral("korvet"), false)).exec(QStringLiteral("ANALYZE COMPS;"));
  }
  SetCurrentSchematicName(QStringLiteral("board0.sch"));
  for (auto _ : state) {
    const QStringList values = AttrDBList({}, QStringLiteral("R"), QStringLiteral("Value"));
    benchmark::DoNotOptimize(values);
    if (values.isEmpty()) state.SkipWithError("no values");
  }
  CloseDB();
}
BENCHMARK(BM_AttrDBListOnLargeTable)
    ->ArgNames({"schematics", "server"})
    ->Args({25, 0})
    ->Args({1, 0})
    ->Args({25, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
