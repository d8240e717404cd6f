// SPDX-License-Identifier: Apache-2.0
#pragma once
// What differs between the two engines behind WorkWithDB: the Qt SQL driver, how
// the tables of a database are listed, transactions, the column type that sorts
// alike on both, the ASCII-caseless "begins with" match, and what an engine error
// means to the user. Everything else is the same SQL text on both.

#include <QSqlError>
#include <QString>
#include <QStringList>

#include "db/DbLocation.h"

class QSqlDatabase;

namespace korvet::dialect {

QString DriverName(DbEngine engine);
// Points a fresh QSqlDatabase of the engine's driver at the location.
void Configure(QSqlDatabase& db, const DbLocation& where);

// Statements run on every new session: on the server a writer waits at most 5 s
// for a lock held by another user, then "locked" is reported, as SQLite does.
QStringList SessionSetup(DbEngine engine);

// Names of the tables of the database, one a row.
QString TablesSql(DbEngine engine);
// Names of the columns of the table bound as the one parameter (upper case).
QString ColumnsSql(DbEngine engine);

// Starts a write transaction. SQLite takes the write lock at once, so two writers
// queue up instead of one failing on a snapshot that went stale.
QString BeginSql(DbEngine engine);

// Every column holds text compared byte by byte (SQLite's own order; on the server
// the "C" collation), so pick lists sort alike on both engines.
QString TextType(DbEngine engine);

// "`column` begins with the bound pattern", caseless for ASCII letters as SQLite's
// LIKE is; the pattern uses \ as its escape and must be in ASCII upper case.
QString BeginsWith(DbEngine engine, const QString& column);

// What went wrong, in the terms the user can act on.
enum class Fault {
  Other,
  Locked,  // another program holds the file or the rows
  DiskFull,
  NotKorvet,       // not a database at all, or not one of Korvet's
  Damaged,         // the file is corrupt
  ConnectionLost,  // the server went away or cannot be reached
  Permission,      // no right to read or write, a read-only file, a refused login
  NoDatabase,      // the server has no database of that name
};
Fault Classify(DbEngine engine, const QSqlError& error);
// The user's sentence for a fault (Russian, ends with a full stop).
QString FaultSentence(Fault fault);
// The engine's own words worth showing after the sentence: those of a fault the
// sentence cannot tell in full (which table, what damage, an unknown fault), or any
// with details asked for (--verbose); "" else.
QString ShownDetail(DbEngine engine, const QSqlError& error);

}  // namespace korvet::dialect
