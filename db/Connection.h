// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one shared connection behind WorkWithDB: its kind and location (file or
// server), statement execution with bound values, transactions, and engine faults:
// each one classified, shown to the user once, and kept until the caller has
// looked (DBFault), so a command's final check sees a fault of any earlier statement.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

#include "db/DbLocation.h"
#include "db/Dialect.h"
#include "db/WorkWithDB.h"

class QSqlDatabase;

namespace korvet::dbconn {

inline const QString kConnectionName = QStringLiteral("korvet");

// Makes the opened connection `kConnectionName` the shared one.
void Adopt(DbKind kind, const DbLocation& where);
// Closes and forgets the shared connection and its prepared statements.
void Drop();

bool Connected();
DbKind Kind();
DbEngine Engine();
const DbLocation& Location();
QString LastError();
// Clears the last engine error; each public operation starts with it.
void BeginOperation();
// The first fault met since the connection opened or ClearFault (one line); "" when none.
QString Fault();
void ClearFault();

// Runs a statement with its values bound in order. The returned query stays
// valid until the next Run of the same text; call finish() after reading rows.
// nullptr on an engine error, which is recorded and shown once.
QSqlQuery* Run(const QString& sql, const QVariantList& values);
// Field 0 of the first row of a count query; nullopt on an engine error.
std::optional<int> Count(const QString& sql, const QVariantList& values);
// Rows affected by an INSERT/UPDATE; nullopt on an engine error.
std::optional<int> Execute(const QString& sql, const QVariantList& values);

// A text bound as text, never as Null (an empty field is stored as "").
QVariant Text(const QString& value);

// One transaction around a run of statements. Nested ones join the outer one; a
// rollback anywhere undoes the whole. False when it could not be begun/committed.
bool BeginTransaction();
bool CommitTransaction();
void RollbackTransaction();

// Shows a fault of the database to the user unless this very text was shown
// already for the current connection.
void ReportFault(const QString& text);
// The message for a fault of a database: what happened, then "Файл: ..." or
// "Сервер: ...", then the engine's own words.
QString FaultText(const DbLocation& where, const QString& what, const QString& detail = {});
// Records (and shows) an engine error met outside Run, e.g. while opening.
void RecordEngineError(const QSqlError& error);

}  // namespace korvet::dbconn
