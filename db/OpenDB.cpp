// Finding and opening the project database, and telling its kind.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include "db/BazaPassword.h"
#include "db/Connection.h"
#include "db/Schema.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/Text.h"

namespace korvet {
namespace {

// What is wrong with an opened file; "" when it is fit for use.
struct Inspection {
  DbKind kind = DbKind::None;
  QString fault;
  QString detail;
};

QSet<QString> UpperNames(QSqlQuery& query) {
  QSet<QString> names;
  while (query.next()) names.insert(query.value(0).toString().toUpper());
  return names;
}

QString MissingColumn(QSqlDatabase& db, const QString& table, const QStringList& columns) {
  QSqlQuery query(db);
  if (!query.exec("SELECT name FROM pragma_table_info('" + table + "');")) return columns.first();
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

Inspection Inspect(QSqlDatabase& db, const QString& fileName) {
  Inspection result;
  QSqlQuery query(db);
  if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table';"))) {
    result.fault = QStringLiteral("Файл не является базой данных SQLite или не может быть прочитан.");
    result.detail = query.lastError().text().trimmed();
    return result;
  }
  const QSet<QString> tables = UpperNames(query);
  const DbKind kind = KindOf(fileName, tables);
  result.fault = PasswordFault(db, kind, tables);
  if (!result.fault.isEmpty()) return result;
  QStringList needed{dbschema::kDocs};
  if (kind == DbKind::Database) needed << dbschema::kComps;
  for (const QString& table : needed) {
    if (!tables.contains(table)) {
      result.fault = QStringLiteral("В базе данных нет таблицы %1.").arg(table);
      return result;
    }
    const QStringList& columns =
        table == dbschema::kDocs ? dbschema::DocsColumns() : dbschema::CompsColumns();
    const QString missing = MissingColumn(db, table, columns);
    if (!missing.isEmpty()) {
      result.fault = QStringLiteral("В таблице %1 нет столбца %2.").arg(table, missing);
      return result;
    }
  }
  result.kind = kind;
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

bool Refuse(const QString& path, const QString& fault, const QString& detail = {}) {
  dbconn::Drop();
  ShowMessage(dbconn::FaultText(path, fault, detail), MsgIcon::Critical);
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
  if (path.isEmpty()) return false;
  const QFileInfo file(path);
  // SQLite would create a missing file; the system never creates its database here.
  if (!file.isFile()) return Refuse(path, QStringLiteral("Файл базы данных не найден."));
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
    return Refuse(path, QStringLiteral("Нет драйвера SQLite (QSQLITE) для Qt SQL."));
  }
  Inspection found;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), dbconn::kConnectionName);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
    if (!db.open()) {
      found.fault = QStringLiteral("Не удалось открыть базу данных.");
      found.detail = db.lastError().text().trimmed();
    } else {
      found = Inspect(db, file.fileName());
      if (found.fault.isEmpty()) {
        UseWriteAheadLog(db);
        // Files made before the index existed get it now; a read-only file simply goes without.
        if (found.kind == DbKind::Database) QSqlQuery(db).exec(dbschema::kCompsGroupIndex);
      }
    }
  }
  if (!found.fault.isEmpty()) return Refuse(path, found.fault, found.detail);
  dbconn::Adopt(found.kind, path);
  return true;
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
  return dbconn::Path();
}
bool DatabaseTest() {
  return dbconn::Kind() == DbKind::Database;
}
QString LastDBError() {
  return dbconn::LastError();
}

}  // namespace korvet
