// SPDX-License-Identifier: Apache-2.0
#pragma once
// The project database: one SQLite file or one PostgreSQL database shared by a
// team (see DbLocation.h), opened once per process, holding the
// title block of every schematic (table DOCS) and, in the full kind of file, a
// copy of every component's seven attributes (table COMPS).
//
// Two kinds of file exist. DATABASE.sqlite carries DOCS and COMPS; BAZA.sqlite
// carries DOCS only and is protected by a password (a setting; the file keeps a
// salted hash of it). Having no connection is a normal state: every operation
// then does nothing and gives its empty result. No operation throws or ends the
// run; an engine failure is shown to the user once (ShowMessage) naming the file.
//
// Values always travel as bound parameters; table and column names are checked
// against the fixed schema, so no outside text changes what a statement does.

#include <QString>
#include <QStringList>

#include "db/TitleBlock.h"

namespace korvet {

enum class DbKind { None, Database, Baza };

inline const QString kDatabaseFileName = QStringLiteral("DATABASE.sqlite");
inline const QString kBazaFileName = QStringLiteral("BAZA.sqlite");
// The window's database when no --db is given: a file path or a postgresql:// URL
// (QSettings; a URL there never holds a password).
inline const QString kDatabaseSetting = QStringLiteral("database/location");

// ---- The file and the connection -------------------------------------------

// Full path of the database to open: DATABASE.sqlite, else BAZA.sqlite, looked
// up beside the executable and then in the user's data folders; "" when none.
QString FindDatabase();
// The same lookup over the given folders, in order.
QString FindDatabaseIn(const QStringList& folders);

// The kind that a file name announces: "DATABASE" in it first, then "BAZA";
// DbKind::None for any other name (the file's tables decide then).
DbKind KindFromFileName(const QString& fileName);

// Opens `path` (a file, or a postgresql:// URL) as the one shared connection (closing any earlier one). The
// kind comes from the file name (a name containing "DATABASE" first, then "BAZA"), else from the tables the
// file holds. False, with no connection, for "", a missing or non-SQLite file, missing tables or columns, or
// a wrong password; the user is told which file and what is wrong (nothing for "").
bool OpenDB(const QString& path);
// Drops the connection (tests, shutdown, switching files).
void CloseDB();

bool IsConnected();
DbKind CurrentDbKind();   // DbKind::None without a connection
QString CurrentDbPath();  // the file or the server's URL; "" without a connection
// The DATABASE test: a connection of the DATABASE kind, the one that has COMPS.
bool DatabaseTest();
// Text of the engine error that the last operation met; "" when it met none.
QString LastDBError();
// Why the last OpenDB failed, on one line; "" after a success or for "".
QString OpenDBFault();
// The first engine fault since the connection opened or ClearDBFault, on one line
// (what happened and the engine's words); "" when none. Kept across operations, so a
// command checks it once at its end.
QString DBFault();
void ClearDBFault();
// A --db text fit for a message: a URL loses any password written into it.
QString DbDisplayName(const QString& text);

// One transaction around several operations (nested ones join it); a failed
// begin or commit is a fault like any other.
bool DBBeginTransaction();
bool DBCommitTransaction();
void DBRollbackTransaction();

// The BAZA password: setting "database/bazaPassword" (QSettings), default "#%#".
QString BazaPassword();
void SetBazaPassword(const QString& password);

// Creates an empty database of the kind at `path`: a new file (never over an existing
// one, nor under a name that announces the other kind; built beside it and renamed
// into place, with the user's umask), or the tables inside an existing, empty server
// database named by a URL (in one transaction). Either records the schema version.
// False with `error` set on any failure. The system itself never calls this at start-up.
bool CreateDB(const QString& path, DbKind kind, QString* error = nullptr);

// ---- Component records (table COMPS) ---------------------------------------

// Product form (designator == key): rows of `table` whose INDE is the key.
// Component form: rows whose FILE is CurrentSchematicName() and, when the
// designator is not empty, whose REF_DES is the designator (DATABASE kind only).
// -1 without a connection, for the BAZA kind in component form, or on an engine error.
int RowsCount(const QString& table, const QString& key, const QString& refDes);

// Adds the row (file, designator) when RowsCount gives 0.
void CompAdd(const QString& file, const QString& refDes);
// Writes one attribute when exactly one row has the designator.
void Attr2DB(const QString& file, const QString& refDes, const QString& name, const QString& value);
// Writes all seven attributes when exactly one row has the designator.
void Attribs2DB(const QString& file, const QString& refDes, const QString& title, const QString& type,
                const QString& stype, const QString& value, const QString& addit, const QString& docum,
                const QString& note);
// Product form (refDesKey == key): sets DOCS.column on every row with INDE = key.
// Group form: sets COMPS.column on the components of schematic `key` whose
// designator begins with the prefix `refDesKey` and whose TYP is `type`; nothing
// when the key is not a file name or a component is named exactly like the prefix.
void Group2DB(const QString& key, const QString& refDesKey, const QString& column, const QString& value,
              const QString& type);
// The distinct values of an attribute over a designator group of the current
// schematic, sorted; Null and empty values vanish. Without the DATABASE kind the
// values come from the open schematic (SchematicValueList). `file` is not used.
QStringList AttrDBList(const QString& file, const QString& prefix, const QString& name);

// Splits a value list joined by five blanks: trims blanks at both ends, then
// cuts at every run of five blanks from the left; "" gives an empty list.
QStringList SplitValueList(const QString& joined);

// ---- Document records (table DOCS) -----------------------------------------

// True exactly when one DOCS row has the file.
bool SchInDB(const QString& file);
// Number of DOCS rows with the file; -1 without a connection or on an engine error.
int DocsCount(const QString& file);
// Registers the file with a DOCS row holding FILE alone. True when, afterwards, exactly
// one row has the file: also when another user's insert got there first (the unique
// key makes the second insert do nothing, and it takes the existing row).
bool DocsAdd(const QString& file);
// Writes one title-block field (`column` is one of kTitleCodes) of every row of
// the file; an empty text is stored as the empty text, not Null.
void Title2DB(const QString& text, const QString& column, const QString& file);
// Title2DB for a field whose value was read as `readBefore`: when the database holds
// something else by now (another user wrote it), the user is shown both values and
// asked whether to overwrite; No keeps the stored value. A field the user left as it
// was read (`text` == `readBefore`) keeps the other user's value without a question. Read and write are one
// transaction. Gives the value the database holds afterwards (`text`, or the other
// user's value when kept); a null QString on a fault.
QString Title2DBChecked(const QString& text, const QString& readBefore, const QString& column,
                        const QString& file);
// Fills the record from the file's first DOCS row, field by field (Null -> "").
// Without a row or a connection the record is left exactly as it was.
void DB2Title(const QString& file, TitleBlock& record);
// The distinct values of a column over a whole table, sorted, Null and empty
// values left out (the same join and split as AttrDBList).
QStringList DistinctList(const QString& table, const QString& column);

}  // namespace korvet
