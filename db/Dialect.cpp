// SPDX-License-Identifier: Apache-2.0
#include "db/Dialect.h"

#include "naming/Message.h"

#include <QSqlDatabase>
#include <QStringList>

namespace korvet::dialect {

QString DriverName(DbEngine engine) {
  return engine == DbEngine::PostgreSQL ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE");
}

void Configure(QSqlDatabase& db, const DbLocation& where) {
  if (!where.isServer()) {
    db.setDatabaseName(where.path);
    // A writer waits this long for another one to finish before "locked" is reported.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    return;
  }
  if (!where.host.isEmpty()) db.setHostName(where.host);
  if (where.port > 0) db.setPort(where.port);
  if (!where.user.isEmpty()) db.setUserName(where.user);
  if (!where.database.isEmpty()) db.setDatabaseName(where.database);
  // No password is ever set here: libpq reads ~/.pgpass, PGPASSFILE or the service file.
  QStringList options{QStringLiteral("connect_timeout=5"), QStringLiteral("application_name=korvet")};
  if (!where.service.isEmpty()) options << QStringLiteral("service=") + where.service;
  db.setConnectOptions(options.join(QLatin1Char(';')));
}

QStringList SessionSetup(DbEngine engine) {
  if (engine == DbEngine::PostgreSQL) return {QStringLiteral("SET lock_timeout = 5000;")};
  return {};
}

QString TablesSql(DbEngine engine) {
  return engine == DbEngine::PostgreSQL
             ? QStringLiteral(
                   "SELECT upper(table_name) FROM information_schema.tables "
                   "WHERE table_schema = current_schema();")
             : QStringLiteral("SELECT upper(name) FROM sqlite_master WHERE type='table';");
}

QString ColumnsSql(DbEngine engine) {
  return engine == DbEngine::PostgreSQL
             ? QStringLiteral(
                   "SELECT upper(column_name) FROM information_schema.columns "
                   "WHERE table_schema = current_schema() AND upper(table_name) = ?;")
             : QStringLiteral("SELECT upper(name) FROM pragma_table_info(?);");
}

QString BeginSql(DbEngine engine) {
  return engine == DbEngine::PostgreSQL ? QStringLiteral("BEGIN;") : QStringLiteral("BEGIN IMMEDIATE;");
}

QString TextType(DbEngine engine) {
  return engine == DbEngine::PostgreSQL ? QStringLiteral("TEXT COLLATE \"C\"") : QStringLiteral("TEXT");
}

QString BeginsWith(DbEngine engine, const QString& column) {
  // The server's LIKE heeds case; upper() under the "C" collation folds ASCII only.
  return engine == DbEngine::PostgreSQL ? "upper(" + column + ") LIKE ? ESCAPE '\\'"
                                        : column + " LIKE ? ESCAPE '\\'";
}

namespace {

Fault ClassifySqlite(const QSqlError& error) {
  bool ok = false;
  const int code = error.nativeErrorCode().toInt(&ok) & 0xff;  // primary code of an extended one
  if (!ok) return Fault::Other;
  switch (code) {
    case 5:  // SQLITE_BUSY
    case 6:  // SQLITE_LOCKED
      return Fault::Locked;
    case 13:  // SQLITE_FULL
      return Fault::DiskFull;
    case 26:  // SQLITE_NOTADB
      return Fault::NotKorvet;
    case 11:  // SQLITE_CORRUPT
      return Fault::Damaged;
    case 3:   // SQLITE_PERM
    case 8:   // SQLITE_READONLY
    case 14:  // SQLITE_CANTOPEN
    case 23:  // SQLITE_AUTH
      return Fault::Permission;
    default: return Fault::Other;
  }
}

Fault ClassifyServer(const QSqlError& error) {
  const QString state = error.nativeErrorCode();
  // libpq reports a broken or refused connection without a SQLSTATE of the server.
  if (state.isEmpty() || state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P"))) {
    return Fault::ConnectionLost;
  }
  if (state == QLatin1String("53100")) return Fault::DiskFull;
  if (state == QLatin1String("42501") || state.startsWith(QLatin1String("28"))) return Fault::Permission;
  if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001")) {
    return Fault::Locked;
  }
  if (state == QLatin1String("3D000")) return Fault::NoDatabase;
  if (state == QLatin1String("42P01") || state == QLatin1String("42703")) return Fault::NotKorvet;
  if (state == QLatin1String("XX001") || state == QLatin1String("XX002")) return Fault::Damaged;
  return Fault::Other;
}

}  // namespace

Fault Classify(DbEngine engine, const QSqlError& error) {
  return engine == DbEngine::PostgreSQL ? ClassifyServer(error) : ClassifySqlite(error);
}

QString FaultSentence(Fault fault) {
  switch (fault) {
    case Fault::Locked:
      return QStringLiteral("База данных занята другой программой (заблокирована); повторите позже.");
    case Fault::DiskFull: return QStringLiteral("Нет места на диске для базы данных.");
    case Fault::NotKorvet: return QStringLiteral("Это не база данных Корвета.");
    case Fault::Damaged: return QStringLiteral("Файл базы данных повреждён.");
    case Fault::ConnectionLost: return QStringLiteral("Нет соединения с сервером базы данных.");
    case Fault::Permission: return QStringLiteral("Нет прав доступа к базе данных.");
    case Fault::NoDatabase: return QStringLiteral("На сервере нет такой базы данных.");
    case Fault::Other: break;
  }
  return QStringLiteral("Ошибка базы данных.");
}

QString ShownDetail(DbEngine engine, const QSqlError& error) {
  // A lost server, a lock, a full disk, a refused right or a missing database are said
  // in full by the sentence; which table or what damage is only in the engine's words.
  const Fault fault = Classify(engine, error);
  const bool said = fault != Fault::Other && fault != Fault::NotKorvet && fault != Fault::Damaged;
  if (said && !VerboseDetails()) return {};
  return error.text().trimmed();
}

}  // namespace korvet::dialect
