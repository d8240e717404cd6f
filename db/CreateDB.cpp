// SPDX-License-Identifier: Apache-2.0
// Preparing an empty database of either kind: a new SQLite file, or the tables
// inside an existing (empty) PostgreSQL database.

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <cerrno>

#include "db/BazaPassword.h"
#include "db/Dialect.h"
#include "db/Schema.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"
#include "naming/SafeFile.h"

namespace korvet {
namespace {

const QString kCreateConnection = QStringLiteral("korvet-create");

// The rows of KORVET_META: the schema version and, for BAZA, the password's salted hash.
QVariantList MetaRows(DbKind kind) {
  QVariantList rows{QStringLiteral("schema_version"), dbschema::kSchemaVersion};
  if (kind == DbKind::Baza) {
    const QString salt = dbpassword::NewSalt();
    rows << QStringLiteral("salt") << salt << QStringLiteral("hash")
         << dbpassword::Hash(salt, BazaPassword());
  }
  return rows;
}

// Korvet's tables already in the database; empty when there are none.
QStringList KorvetTablesIn(QSqlDatabase& db, DbEngine engine, QString* fault) {
  QSqlQuery query(db);
  if (!query.exec(dialect::TablesSql(engine))) {
    *fault = (dialect::FaultSentence(dialect::Classify(engine, query.lastError())) + QLatin1Char(' ') +
              dialect::ShownDetail(engine, query.lastError()))
                 .trimmed();
    return {};
  }
  QStringList found;
  while (query.next()) {
    const QString name = query.value(0).toString().toUpper();
    if (dbschema::IsTable(name) || name == dbschema::kMeta || name == dbschema::kSpecItems) found << name;
  }
  return found;
}

// Builds the tables in one transaction; "" on success, else the reason.
QString BuildTables(QSqlDatabase& db, DbEngine engine, DbKind kind) {
  QSqlQuery query(db);
  const auto said = [engine](const QSqlError& error) {
    return (QStringLiteral("таблицы не созданы: ") +
            dialect::FaultSentence(dialect::Classify(engine, error)) + QLatin1Char(' ') +
            dialect::ShownDetail(engine, error))
        .trimmed();
  };
  if (!query.exec(dialect::BeginSql(engine))) return said(query.lastError());
  QString fault;
  for (const QString& sql : dbschema::CreateStatements(kind == DbKind::Database, dialect::TextType(engine))) {
    if (!query.exec(sql)) {
      fault = said(query.lastError());
      break;
    }
  }
  if (fault.isEmpty()) {
    const QVariantList meta = MetaRows(kind);
    query.prepare("INSERT INTO " + dbschema::kMeta + " (NAME, VALUE) VALUES (?,?);");
    for (qsizetype i = 0; i + 1 < meta.size() && fault.isEmpty(); i += 2) {
      query.bindValue(0, meta[i]);
      query.bindValue(1, meta[i + 1]);
      if (!query.exec()) fault = said(query.lastError());
    }
  }
  query.finish();
  if (fault.isEmpty() && !QSqlQuery(db).exec(QStringLiteral("COMMIT;"))) fault = said(db.lastError());
  if (!fault.isEmpty()) QSqlQuery(db).exec(QStringLiteral("ROLLBACK;"));
  return fault.trimmed();
}

// Opens a connection of its own to the location, runs `work` on it, closes it.
template <typename Work>
QString WithConnection(const DbLocation& where, Work work) {
  QString fault;
  {
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect::DriverName(where.engine), kCreateConnection);
    dialect::Configure(db, where);
    if (!db.open()) {
      fault = (dialect::FaultSentence(dialect::Classify(where.engine, db.lastError())) + QLatin1Char(' ') +
               dialect::ShownDetail(where.engine, db.lastError()))
                  .trimmed();
    } else {
      fault = work(db);
    }
    db.close();
  }
  QSqlDatabase::removeDatabase(kCreateConnection);
  return fault;
}

bool Fail(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
  return false;
}

// What a new file of the user's gets: 0666 less the umask, as any program's would.
// On Windows a new file takes its rights from the folder's access list.
bool ApplyUmask(const QString& file) {
#ifdef _WIN32
  Q_UNUSED(file);
  return true;
#else
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return ::chmod(QFile::encodeName(file).constData(), 0666 & ~mask) == 0;
#endif
}

bool CreateFile(const QString& path, DbKind kind, QString* error) {
  const QFileInfo target(path);
  if (target.exists()) return Fail(error, QStringLiteral("файл уже существует; он не будет перезаписан"));
  const DbKind named = KindFromFileName(target.fileName());
  if (named != DbKind::None && named != kind) {
    return Fail(error,
                QStringLiteral("имя файла указывает на другой вид базы данных (%1)")
                    .arg(named == DbKind::Database ? QStringLiteral("DATABASE") : QStringLiteral("BAZA")));
  }
  if (!target.absoluteDir().exists()) return Fail(error, QStringLiteral("нет папки для файла"));
  // Built under a temporary name beside the target and renamed into place, so
  // a failure never leaves a half-made database under the real name.
  QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".korvet-db-XXXXXX")));
  if (!temp.open()) {
    return Fail(error,
                QFileInfo(target.absolutePath()).isWritable()
                    ? WithDetail(QStringLiteral("не удалось создать файл в этой папке"), temp.errorString())
                    : SystemErrorText(EACCES));
  }
  temp.close();
  DbLocation where;
  where.path = temp.fileName();
  const QString fault =
      WithConnection(where, [&](QSqlDatabase& db) { return BuildTables(db, DbEngine::SQLite, kind); });
  if (!fault.isEmpty()) return Fail(error, fault);
  if (!ApplyUmask(temp.fileName()))
    return Fail(error, QStringLiteral("не удалось задать права доступа файла"));
  if (!QFile::rename(temp.fileName(), target.absoluteFilePath())) {
    return Fail(error, QStringLiteral("не удалось переименовать созданный файл"));
  }
  temp.setAutoRemove(false);
  QString syncFault;
  if (!SyncFolderOf(target.absoluteFilePath(), &syncFault)) return Fail(error, syncFault);
  return true;
}

bool CreateOnServer(const DbLocation& where, DbKind kind, QString* error) {
  const QString fault = WithConnection(where, [&](QSqlDatabase& db) -> QString {
    QString listFault;
    const QStringList present = KorvetTablesIn(db, where.engine, &listFault);
    if (!listFault.isEmpty()) return listFault;
    if (!present.isEmpty()) {
      return QStringLiteral("в базе данных уже есть таблицы Корвета (%1); они не будут перезаписаны")
          .arg(present.join(QStringLiteral(", ")));
    }
    return BuildTables(db, where.engine, kind);
  });
  return fault.isEmpty() || Fail(error, fault);
}

}  // namespace

bool CreateDB(const QString& path, DbKind kind, QString* error) {
  if (kind == DbKind::None) return Fail(error, QStringLiteral("не указан вид базы данных"));
  if (path.isEmpty()) return Fail(error, QStringLiteral("не указан файл"));
  DbLocation where;
  QString fault;
  if (!ParseDbLocation(path, where, &fault)) return Fail(error, fault);
  const QString driver = dialect::DriverName(where.engine);
  if (!QSqlDatabase::isDriverAvailable(driver)) {
    return Fail(error, QStringLiteral("нет драйвера %1 для Qt SQL").arg(driver));
  }
  return where.isServer() ? CreateOnServer(where, kind, error) : CreateFile(path, kind, error);
}

}  // namespace korvet
