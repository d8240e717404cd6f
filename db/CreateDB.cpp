// Preparing an empty database file of either kind.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>

#include "db/BazaPassword.h"
#include "db/Schema.h"
#include "db/WorkWithDB.h"

namespace korvet {
namespace {

const QString kCreateConnection = QStringLiteral("korvet-create");

QStringList Statements(DbKind kind) {
  QStringList out = dbschema::CreateStatements(kind == DbKind::Database);
  if (kind == DbKind::Baza) {
    out << "CREATE TABLE " + dbschema::kMeta + " (NAME TEXT PRIMARY KEY, VALUE TEXT);";
  }
  return out;
}

// Builds the tables inside the (empty) file at `path`; "" on success, else the engine's text.
QString Build(const QString& path, DbKind kind) {
  QString fault;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kCreateConnection);
    db.setDatabaseName(path);
    if (!db.open() || !db.transaction()) {
      fault = db.lastError().text();
    } else {
      QSqlQuery query(db);
      for (const QString& sql : Statements(kind)) {
        if (!query.exec(sql)) {
          fault = query.lastError().text();
          break;
        }
      }
      if (fault.isEmpty() && kind == DbKind::Baza) {
        const QString salt = dbpassword::NewSalt();
        query.prepare("INSERT INTO " + dbschema::kMeta + " (NAME, VALUE) VALUES (?,?),(?,?);");
        for (const QString& v :
             {QStringLiteral("salt"), salt, QStringLiteral("hash"), dbpassword::Hash(salt, BazaPassword())}) {
          query.addBindValue(v);
        }
        if (!query.exec()) fault = query.lastError().text();
      }
      query.finish();
      if (fault.isEmpty() && !db.commit()) fault = db.lastError().text();
      if (!fault.isEmpty()) db.rollback();
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(kCreateConnection);
  return fault.trimmed();
}

bool Fail(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
  return false;
}

}  // namespace

bool CreateDB(const QString& path, DbKind kind, QString* error) {
  if (kind == DbKind::None) return Fail(error, QStringLiteral("не указан вид базы данных"));
  if (path.isEmpty()) return Fail(error, QStringLiteral("не указан файл"));
  const QFileInfo target(path);
  if (target.exists()) return Fail(error, QStringLiteral("файл уже существует; он не будет перезаписан"));
  const DbKind named = KindFromFileName(target.fileName());
  if (named != DbKind::None && named != kind) {
    return Fail(error,
                QStringLiteral("имя файла указывает на другой вид базы данных (%1)")
                    .arg(named == DbKind::Database ? QStringLiteral("DATABASE") : QStringLiteral("BAZA")));
  }
  if (!target.absoluteDir().exists()) return Fail(error, QStringLiteral("нет папки для файла"));
  if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
    return Fail(error, QStringLiteral("нет драйвера SQLite (QSQLITE) для Qt SQL"));
  }
  // Built under a temporary name beside the target and renamed into place, so
  // a failure never leaves a half-made database under the real name.
  QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".korvet-db-XXXXXX")));
  if (!temp.open()) return Fail(error, temp.errorString());
  temp.close();
  const QString fault = Build(temp.fileName(), kind);
  if (!fault.isEmpty()) return Fail(error, fault);
  if (!QFile::rename(temp.fileName(), target.absoluteFilePath())) {
    return Fail(error, QStringLiteral("не удалось переименовать созданный файл"));
  }
  temp.setAutoRemove(false);
  return true;
}

}  // namespace korvet
