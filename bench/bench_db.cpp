// The project database under load: mirroring a large schematic into an empty
// DATABASE file, and the pick-list query over a big COMPS table.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "db/DbComponentStore.h"
#include "db/WorkWithDB.h"
#include "naming/Session.h"

namespace {

using namespace korvet;

const QStringList kLetters{"R", "C", "DA", "VD", "L", "XS", "RU"};
const QStringList kNames{"Title", "Type", "SType", "Value", "Addit", "Docum", "Note"};

QString RefDes(int i) {
  return kLetters[i % kLetters.size()] + QString::number(i / kLetters.size() + 1);
}

// What reading a schematic of 2,000 components does to an empty file.
void BM_MirrorComponentsIntoEmptyDatabase(benchmark::State& state) {
  const int components = int(state.range(0));
  QTemporaryDir dir;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    CloseDB();
    const QString file = QDir(dir.path()).filePath(QStringLiteral("DATABASE-%1.sqlite").arg(run++));
    if (!CreateDB(file, DbKind::Database) || !OpenDB(file)) {
      state.SkipWithError("cannot prepare the database");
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
  }
  CloseDB();
  state.SetItemsProcessed(state.iterations() * components);
}
BENCHMARK(BM_MirrorComponentsIntoEmptyDatabase)->Arg(2000)->Unit(benchmark::kMillisecond);

// A COMPS table of 50,000 rows spread over `range(0)` schematics (the table keeps
// every schematic ever read); the pick list of one group of one schematic. One
// schematic holding all 50,000 rows is the far worst case.
void BM_AttrDBListOnLargeTable(benchmark::State& state) {
  const int rows = 50000;
  const int schematics = int(state.range(0));
  QTemporaryDir dir;
  const QString file = QDir(dir.path()).filePath(QStringLiteral("DATABASE.sqlite"));
  if (!CreateDB(file, DbKind::Database)) {
    state.SkipWithError("cannot create the database");
    return;
  }
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(file);
    db.open();
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO COMPS (FILE, REF_DES, VLU) VALUES (?,?,?);"));
    for (int i = 0; i < rows; ++i) {
      q.addBindValue(QStringLiteral("board%1.sch").arg(i % schematics));
      q.addBindValue(RefDes(i / schematics));
      q.addBindValue(QStringLiteral("%1 кОм").arg(i % 97));
      q.exec();
    }
    q.finish();
    db.commit();
    db.close();
  }
  QSqlDatabase::removeDatabase(QStringLiteral("fill"));
  if (!OpenDB(file)) {
    state.SkipWithError("cannot open the database");
    return;
  }
  SetCurrentSchematicName(QStringLiteral("board0.sch"));
  for (auto _ : state) {
    const QStringList values = AttrDBList({}, QStringLiteral("R"), QStringLiteral("Value"));
    benchmark::DoNotOptimize(values);
    if (values.isEmpty()) state.SkipWithError("no values");
  }
  CloseDB();
}
BENCHMARK(BM_AttrDBListOnLargeTable)->ArgName("schematics")->Arg(25)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
