// SPDX-License-Identifier: Apache-2.0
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
  DbLocation where;
  QString lastError;
  QString fault;
  bool reconnect = false;  // the server connection broke; reopen before the next statement
  int depth = 0;           // open transactions (nested ones join the outer)
  bool rollbackOnly = false;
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

// After a lost server connection the next action tries again: statements prepared
// on the old session are gone with it. An open transaction is lost as well.
bool Reconnect() {
  State& s = state();
  if (!s.reconnect) return true;
  s.statements.clear();
  QSqlDatabase db = database();
  db.close();
  if (!db.open()) {
    RecordEngineError(db.lastError());
    return false;
  }
  for (const QString& sql : dialect::SessionSetup(s.where.engine)) QSqlQuery(db).exec(sql);
  s.reconnect = false;
  s.reported.clear();  // a later loss is told again
  return true;
}

// Transaction statements are never prepared (the server does not prepare them).
bool RunPlain(const QString& sql) {
  QSqlQuery query(database());
  if (query.exec(sql)) return true;
  RecordEngineError(query.lastError());
  return false;
}

}  // namespace

void RecordEngineError(const QSqlError& error) {
  State& s = state();
  const dialect::Fault kind = dialect::Classify(s.where.engine, error);
  if (kind == dialect::Fault::ConnectionLost && s.where.isServer()) s.reconnect = true;
  s.lastError = error.text().trimmed();
  if (s.lastError.isEmpty()) s.lastError = QStringLiteral("неизвестная ошибка");
  // The Russian sentence; the engine's words only where it cannot name the fault.
  const QString detail = dialect::ShownDetail(s.where.engine, error);
  const QString sentence = dialect::FaultSentence(kind);
  if (s.fault.isEmpty())
    s.fault = detail.isEmpty() ? sentence
                               : sentence + QStringLiteral(" (") + detail.simplified() + QLatin1Char(')');
  ReportFault(FaultText(s.where, sentence, detail));
}

void Adopt(DbKind kind, const DbLocation& where) {
  // Prepared statements must go before Qt SQL's own globals at exit.
  static bool cleanupRegistered = false;
  if (!cleanupRegistered && QCoreApplication::instance() != nullptr) {
    qAddPostRoutine(Drop);
    cleanupRegistered = true;
  }
  State& s = state();
  s.kind = kind;
  s.where = where;
  s.lastError.clear();
  s.fault.clear();
  s.reconnect = false;
  s.depth = 0;
  s.rollbackOnly = false;
  s.reported.clear();
  s.statements.clear();
}

void Drop() {
  State& s = state();
  s.statements.clear();  // prepared queries must go before the connection
  s.kind = DbKind::None;
  s.where = DbLocation{};
  s.reconnect = false;
  s.depth = 0;
  s.rollbackOnly = false;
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
DbEngine Engine() {
  return state().where.engine;
}
const DbLocation& Location() {
  return state().where;
}
QString LastError() {
  return state().lastError;
}
void BeginOperation() {
  state().lastError.clear();
}
QString Fault() {
  return state().fault;
}
void ClearFault() {
  state().fault.clear();
}

QSqlQuery* Run(const QString& sql, const QVariantList& values) {
  if (!Connected() || !Reconnect()) return nullptr;
  QSqlQuery* query = Prepared(sql);
  if (query == nullptr) return nullptr;
  for (qsizetype i = 0; i < values.size(); ++i) query->bindValue(int(i), values[i]);
  if (!query->exec()) {
    const QSqlError error = query->lastError();
    query->finish();
    RecordEngineError(error);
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
  State& s = state();
  if (!Connected()) return false;
  if (s.depth > 0) {
    ++s.depth;
    return true;
  }
  if (!Reconnect() || !RunPlain(dialect::BeginSql(s.where.engine))) return false;
  s.depth = 1;
  s.rollbackOnly = false;
  return true;
}

bool CommitTransaction() {
  State& s = state();
  if (!Connected() || s.depth == 0) return false;
  if (--s.depth > 0) return !s.rollbackOnly;
  if (s.rollbackOnly) {
    RunPlain(QStringLiteral("ROLLBACK;"));
    return false;
  }
  if (RunPlain(QStringLiteral("COMMIT;"))) return true;
  // A failed COMMIT on SQLite may leave the transaction open; on the server it is gone.
  QSqlQuery(database()).exec(QStringLiteral("ROLLBACK;"));
  return false;
}

void RollbackTransaction() {
  State& s = state();
  if (!Connected() || s.depth == 0) return;
  if (--s.depth > 0) {
    s.rollbackOnly = true;
    return;
  }
  s.rollbackOnly = false;
  // Quietly: after a lost connection there is nothing left to roll back.
  QSqlQuery(database()).exec(QStringLiteral("ROLLBACK;"));
}

void ReportFault(const QString& text) {
  State& s = state();
  if (s.reported.contains(text)) return;
  s.reported.insert(text);
  ShowMessage(text, MsgIcon::Critical);
}

QString FaultText(const DbLocation& where, const QString& what, const QString& detail) {
  QString text =
      what + (where.isServer() ? QStringLiteral("\nСервер: ") : QStringLiteral("\nФайл: ")) + where.display();
  if (!detail.isEmpty()) text += QLatin1Char('\n') + detail;
  return text;
}

}  // namespace korvet::dbconn
