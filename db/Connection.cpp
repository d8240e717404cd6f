#include "db/Connection.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <map>

#include "naming/Message.h"

namespace korvet::dbconn {
namespace {

struct State {
  DbKind kind = DbKind::None;
  QString path;
  QString lastError;
  QSet<QString> reported;
  std::map<QString, QSqlQuery> statements;  // prepared once per text
};

State& state() {
  static State s;
  return s;
}

QSqlDatabase database() {
  return QSqlDatabase::database(kConnectionName, false);
}

void RecordEngineError(const QSqlError& error) {
  State& s = state();
  s.lastError = error.text().trimmed();
  if (s.lastError.isEmpty()) s.lastError = QStringLiteral("неизвестная ошибка");
  ReportFault(FaultText(s.path, QStringLiteral("Ошибка базы данных."), s.lastError));
}

QSqlQuery* Prepared(const QString& sql) {
  State& s = state();
  auto it = s.statements.find(sql);
  if (it != s.statements.end()) return &it->second;
  QSqlQuery query(database());
  if (!query.prepare(sql)) {
    RecordEngineError(query.lastError());
    return nullptr;
  }
  return &s.statements.emplace(sql, std::move(query)).first->second;
}

}  // namespace

void Adopt(DbKind kind, const QString& path) {
  // Prepared statements must go before Qt SQL's own globals at exit.
  static bool cleanupRegistered = false;
  if (!cleanupRegistered && QCoreApplication::instance() != nullptr) {
    qAddPostRoutine(Drop);
    cleanupRegistered = true;
  }
  State& s = state();
  s.kind = kind;
  s.path = path;
  s.lastError.clear();
  s.reported.clear();
  s.statements.clear();
}

void Drop() {
  State& s = state();
  s.statements.clear();  // prepared queries must go before the connection
  s.kind = DbKind::None;
  s.path.clear();
  s.reported.clear();
  if (QSqlDatabase::contains(kConnectionName)) {
    database().close();
    QSqlDatabase::removeDatabase(kConnectionName);
  }
}

bool Connected() {
  return state().kind != DbKind::None;
}
DbKind Kind() {
  return state().kind;
}
QString Path() {
  return state().path;
}
QString LastError() {
  return state().lastError;
}
void BeginOperation() {
  state().lastError.clear();
}

QSqlQuery* Run(const QString& sql, const QVariantList& values) {
  if (!Connected()) return nullptr;
  QSqlQuery* query = Prepared(sql);
  if (query == nullptr) return nullptr;
  for (qsizetype i = 0; i < values.size(); ++i) query->bindValue(int(i), values[i]);
  if (!query->exec()) {
    RecordEngineError(query->lastError());
    query->finish();
    return nullptr;
  }
  return query;
}

std::optional<int> Count(const QString& sql, const QVariantList& values) {
  QSqlQuery* query = Run(sql, values);
  if (query == nullptr) return std::nullopt;
  const int count = query->next() ? query->value(0).toInt() : 0;
  query->finish();
  return count;
}

std::optional<int> Execute(const QString& sql, const QVariantList& values) {
  QSqlQuery* query = Run(sql, values);
  if (query == nullptr) return std::nullopt;
  const int affected = query->numRowsAffected();
  query->finish();
  return affected;
}

QVariant Text(const QString& value) {
  return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

bool BeginTransaction() {
  if (!Connected()) return false;
  QSqlDatabase db = database();
  if (db.transaction()) return true;
  RecordEngineError(db.lastError());
  return false;
}

bool CommitTransaction() {
  if (!Connected()) return false;
  QSqlDatabase db = database();
  if (db.commit()) return true;
  RecordEngineError(db.lastError());
  db.rollback();
  return false;
}

void ReportFault(const QString& text) {
  State& s = state();
  if (s.reported.contains(text)) return;
  s.reported.insert(text);
  ShowMessage(text, MsgIcon::Critical);
}

QString FaultText(const QString& path, const QString& what, const QString& detail) {
  QString text = what + QStringLiteral("\nФайл: ") + path;
  if (!detail.isEmpty()) text += QLatin1Char('\n') + detail;
  return text;
}

}  // namespace korvet::dbconn
