#pragma once
// The one shared connection behind WorkWithDB: its kind and file, statement
// execution with bound values, and telling the user about engine faults once.

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

#include "db/WorkWithDB.h"

namespace korvet::dbconn {

inline const QString kConnectionName = QStringLiteral("korvet");

// Makes the opened QSQLITE connection `kConnectionName` the shared one.
void Adopt(DbKind kind, const QString& path);
// Closes and forgets the shared connection and its prepared statements.
void Drop();

bool Connected();
DbKind Kind();
QString Path();
QString LastError();
// Clears the last engine error; each public operation starts with it.
void BeginOperation();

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

// One transaction around a run of writes; false when it could not be started/committed.
bool BeginTransaction();
bool CommitTransaction();

// Shows a fault of the database file to the user unless this very text was
// shown already for the current connection.
void ReportFault(const QString& text);
// The message for an engine error on a file.
QString FaultText(const QString& path, const QString& what, const QString& detail = {});

}  // namespace korvet::dbconn
