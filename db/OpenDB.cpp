// SPDX-License-Identifier: Apache-2.0
// Finding and opening the project database, and telling its kind.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>

#include "db/BazaPassword.h"
#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Schema.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Text.h"

namespace korvet {
namespace {

// What is wrong with an opened file; "" when it is fit for use.
struct Inspection {
  DbKind kind = DbKind::None;
  bool hasSpecItems = false;
  QString fault;
  QString detail;
};

QSet<QString> UpperNames(QSqlQuery& query) {
  QSet<QString> names;
  while (query.next()) names.insert(query.value(0).toString().toUpper());
  return names;
}

QString MissingColumn(QSqlDatabase& db, DbEngine engine, const QString& table, const QStringList& columns,
                      QSqlError* failed) {
  QSqlQuery query(db);
  query.prepare(dialect::ColumnsSql(engine));
  query.addBindValue(table);
  if (!query.exec()) {
    *failed = query.lastError();
    return {};
  }
  const QSet<QString> present = UpperNames(query);
  for (const QString& column : columns) {
    if (!present.contains(column)) return column;
  }
  return {};
}

// The kind follows the file name: "DATABASE" before "BAZA", as the two files are
// named; a file named otherwise is told by its tables.
DbKind KindOf(const QString& fileName, const QSet<QString>& tables) {
  const DbKind named = KindFromFileName(fileName);
  if (named != DbKind::None) return named;
  return tables.contains(dbschema::kComps) ? DbKind::Database : DbKind::Baza;
}

QString MetaValue(QSqlDatabase& db, const QString& name) {
  QSqlQuery query(db);
  query.prepare("SELECT VALUE FROM " + dbschema::kMeta + " WHERE NAME=?;");
  query.addBindValue(name);
  if (!query.exec() || !query.next()) return {};
  return query.value(0).toString();
}

// A file that carries a password hash opens only with the matching password,
// whatever its kind; a BAZA file without one is refused.
QString PasswordFault(QSqlDatabase& db, DbKind kind, const QSet<QString>& tables) {
  const bool hasMeta = tables.contains(dbschema::kMeta);
  const QString salt = hasMeta ? MetaValue(db, QStringLiteral("salt")) : QString();
  const QString hash = hasMeta ? MetaValue(db, QStringLiteral("hash")) : QString();
  if (hash.isEmpty()) {
    return kind == DbKind::Baza ? QStringLiteral("В защищённой базе данных нет записи пароля.") : QString();
  }
  return dbpassword::Hash(salt, BazaPassword()) == hash ? QString()
                                                        : QStringLiteral("Неверный пароль базы данных.");
}

Inspection Inspect(QSqlDatabase& db, const DbLocation& where) {
  Inspection result;
  QSqlQuery query(db);
  if (!query.exec(dialect::TablesSql(where.engine))) {
    // Only a file that is not a database at all is called one; a lock, a full disk or
    // a missing right is said as such, so nobody throws a healthy database away.
    result.fault = dialect::FaultSentence(dialect::Classify(where.engine, query.lastError()));
    result.detail = dialect::ShownDetail(where.engine, query.lastError());
    return result;
  }
  const QString fileName = where.isServer() ? where.database : QFileInfo(where.path).fileName();
  const QSet<QString> tables = UpperNames(query);
  // Without DOCS it is some other program's database, whatever else it holds.
  if (!tables.contains(dbschema::kDocs)) {
    result.fault = dialect::FaultSentence(dialect::Fault::NotKorvet) +
                   QStringLiteral(" В базе данных нет таблицы %1.").arg(dbschema::kDocs);
    return result;
  }
  const DbKind kind = KindOf(fileName, tables);
  result.fault = PasswordFault(db, kind, tables);
  if (!result.fault.isEmpty()) return result;
  QStringList needed{dbschema::kDocs};
  if (kind == DbKind::Database) needed << dbschema::kComps;
  for (const QString& table : needed) {
    if (!tables.contains(table)) {
      result.fault = dialect::FaultSentence(dialect::Fault::NotKorvet) +
                     QStringLiteral(" В базе данных нет таблицы %1.").arg(table);
      return result;
    }
    const QStringList& columns =
        table == dbschema::kDocs ? dbschema::DocsColumns() : dbschema::CompsColumns();
    QSqlError failed;
    const QString missing = MissingColumn(db, where.engine, table, columns, &failed);
    // A server lost while the columns are read is said as such, not as a missing column.
    if (failed.type() != QSqlError::NoError) {
      result.fault = dialect::FaultSentence(dialect::Classify(where.engine, failed));
      result.detail = dialect::ShownDetail(where.engine, failed);
      return result;
    }
    if (!missing.isEmpty()) {
      result.fault = QStringLiteral("В таблице %1 нет столбца %2.").arg(table, missing);
      return result;
    }
  }
  result.kind = kind;
  result.hasSpecItems = tables.contains(dbschema::kSpecItems);
  return result;
}

// Every attribute edit is one statement; with the write-ahead log a commit needs no disk
// sync of its own (the log is synced at checkpoints), so an edit stays quick while a crash
// still leaves a consistent file. A read-only file simply keeps its rollback journal.
void UseWriteAheadLog(QSqlDatabase& db) {
  QSqlQuery query(db);
  query.exec(QStringLiteral("PRAGMA journal_mode=WAL;"));
  query.exec(QStringLiteral("PRAGMA synchronous=NORMAL;"));
}

// Files made before these indexes existed get them now: one DOCS row per schematic
// (left out while a file still holds duplicates) and the pick-list index. A read-only
// file simply goes without. A server database has them from init-db.
void AddMissingIndexes(QSqlDatabase& db, DbKind kind) {
  QSqlQuery query(db);
  query.exec(dbschema::kDocsUniqueIndex);
  if (kind == DbKind::Database) query.exec(dbschema::kCompsGroupIndex);
}

// A database made before the specification's items were kept gets their table, with
// nothing else touched; the schema version follows. A read-only file or a login
// without the right to create tables goes without (listing the items then fails).
void AddMissingTables(QSqlDatabase& db, DbEngine engine, const Inspection& found) {
  if (found.hasSpecItems) return;
  QSqlQuery query(db);
  for (const QString& sql : dbschema::SpecItemsStatements(dialect::TextType(engine))) {
    if (!query.exec(sql)) return;
  }
  query.prepare("UPDATE " + dbschema::kMeta + " SET VALUE=? WHERE NAME='schema_version' AND VALUE='2';");
  query.addBindValue(dbschema::kSchemaVersion);
  query.exec();
}

// Why the connection failed; with the refusal of a server login said in full.
QString OpenFault(const DbLocation& where, const QSqlError& error) {
  const dialect::Fault fault = dialect::Classify(where.engine, error);
  // libpq refuses a login without a server SQLSTATE; its own words tell it apart.
  const QString words = error.text();
  if (where.isServer() &&
      (words.contains(QLatin1String("password")) || words.contains(QLatin1String("authentication")))) {
    return QStringLiteral("Сервер не принял вход (пользователь или пароль в ~/.pgpass).");
  }
  if (where.isServer() && words.contains(QLatin1String("does not exist"))) {
    return dialect::FaultSentence(dialect::Fault::NoDatabase);
  }
  if (where.isServer() && fault == dialect::Fault::ConnectionLost) {
    return QStringLiteral("Сервер базы данных недоступен.");
  }
  if (where.isServer() && fault == dialect::Fault::Permission) {
    return QStringLiteral("Сервер не принял вход (пользователь или пароль в ~/.pgpass).");
  }
  return dialect::FaultSentence(fault);
}

QString lastOpenFault;

QString OneLine(const QString& text) {
  return text.simplified();
}

bool Refuse(const DbLocation& where, const QString& fault, const QString& detail = {}) {
  dbconn::Drop();
  lastOpenFault =
      detail.isEmpty() ? fault : fault + QStringLiteral(" (") + OneLine(detail) + QLatin1Char(')');
  ShowMessage(dbconn::FaultText(where, fault, detail), MsgIcon::Critical);
  return false;
}

}  // namespace

DbKind KindFromFileName(const QString& fileName) {
  if (InStr(fileName, QStringLiteral("DATABASE")) > 0) return DbKind::Database;
  if (InStr(fileName, QStringLiteral("BAZA")) > 0) return DbKind::Baza;
  return DbKind::None;
}

QString FindDatabaseIn(const QStringList& folders) {
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    for (const QString& name : {kDatabaseFileName, kBazaFileName}) {
      const QFileInfo file(QDir(folder).filePath(name));
      if (file.isFile()) return file.absoluteFilePath();
    }
  }
  return {};
}

QString FindDatabase() {
  QStringList folders;
  if (QCoreApplication::instance() != nullptr) folders << QCoreApplication::applicationDirPath();
  folders << QStandardPaths::standardLocations(QStandardPaths::AppDataLocation);
  return FindDatabaseIn(folders);
}

bool OpenDB(const QString& path) {
  CloseDB();
  dbconn::BeginOperation();
  lastOpenFault.clear();
  if (path.isEmpty()) return false;
  DbLocation where;
  QString parseFault;
  if (!ParseDbLocation(path, where, &parseFault)) {
    where.engine = IsServerUrl(path) ? DbEngine::PostgreSQL : DbEngine::SQLite;
    where.path = DbDisplayName(path);
    return Refuse(where, parseFault);
  }
  // SQLite would create a missing file; the system never creates its database here.
  if (!where.isServer() && !QFileInfo(path).isFile()) {
    return Refuse(where, QStringLiteral("Файл базы данных не найден."));
  }
  const QString driver = dialect::DriverName(where.engine);
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    return Refuse(where, QStringLiteral("Нет драйвера %1 для Qt SQL.").arg(driver));
  }
  Inspection found;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(driver, dbconn::kConnectionName);
    dialect::Configure(db, where);
    if (!db.open()) {
      found.fault = OpenFault(where, db.lastError());
      found.detail = dialect::ShownDetail(where.engine, db.lastError());
    } else {
      for (const QString& sql : dialect::SessionSetup(where.engine)) QSqlQuery(db).exec(sql);
      found = Inspect(db, where);
      if (found.fault.isEmpty() && !where.isServer()) {
        UseWriteAheadLog(db);
        AddMissingIndexes(db, found.kind);
      }
      if (found.fault.isEmpty()) AddMissingTables(db, where.engine, found);
    }
  }
  if (!found.fault.isEmpty()) return Refuse(where, found.fault, found.detail);
  dbconn::Adopt(found.kind, where);
  return true;
}

QString OpenDBFault() {
  return lastOpenFault;
}

void CloseDB() {
  dbconn::Drop();
}

bool IsConnected() {
  return dbconn::Connected();
}
DbKind CurrentDbKind() {
  return dbconn::Kind();
}
QString CurrentDbPath() {
  return dbconn::Connected() ? dbconn::Location().display() : QString();
}
bool DatabaseTest() {
  return dbconn::Kind() == DbKind::Database;
}
QString LastDBError() {
  return dbconn::LastError();
}
QString DBFault() {
  return dbconn::Fault();
}
void ClearDBFault() {
  dbconn::ClearFault();
}
bool DBBeginTransaction() {
  return dbconn::BeginTransaction();
}
bool DBCommitTransaction() {
  return dbconn::CommitTransaction();
}
void DBRollbackTransaction() {
  dbconn::RollbackTransaction();
}

QString DbDisplayName(const QString& text) {
  return RedactServerUrl(text);
}

}  // namespace korvet
