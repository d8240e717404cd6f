// SPDX-License-Identifier: Apache-2.0
#pragma once
// The fixed schema of the project database: the only table and column names
// that a statement may carry. Anything else is refused before a statement is built.

#include <QString>
#include <QStringList>

namespace korvet::dbschema {

inline const QString kDocs = QStringLiteral("DOCS");
inline const QString kComps = QStringLiteral("COMPS");
// Holds the schema version and, in a BAZA database, the salted hash of its password.
inline const QString kMeta = QStringLiteral("KORVET_META");
// The pick lists ask COMPS for one schematic's designators that begin with a group's
// letters, matched without regard to (ASCII) case; this index serves that range.
inline const QString kCompsGroupIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS COMPS_FILE_GROUP ON COMPS (FILE, upper(REF_DES));");

// One DOCS row per schematic.
inline const QString kDocsUniqueIndex =
    QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS DOCS_FILE_KEY ON DOCS (FILE);");
// The specification's own items (documentation, parts, materials...) per schematic,
// in the user's order (SEQ, unique per FILE).
inline const QString kSpecItems = QStringLiteral("SPEC_ITEMS");
// The layout of the tables that init-db writes; an older database is brought up to
// it when opened (see UpgradeStatements).
inline const QString kSchemaVersion = QStringLiteral("3");

// FILE followed by the 26 title-block codes.
const QStringList& DocsColumns();
// FILE, REF_DES and the seven attribute columns TIT ... NTE.
const QStringList& CompsColumns();
// The seven attribute columns of COMPS in the order Title ... Note.
const QStringList& AttributeColumns();

bool IsTable(const QString& table);
bool IsColumnOf(const QString& table, const QString& column);
bool IsTitleColumn(const QString& column);
bool IsAttributeColumn(const QString& column);

// FILE, SEQ and the item's fields: section heading, format, zone, designation,
// name, quantity as written, note.
const QStringList& SpecItemsColumns();

// CREATE statements for the items table, each harmless when the table is there.
QStringList SpecItemsStatements(const QString& textType);

// CREATE statements for an empty database of either kind (COMPS only for the full
// kind), with the column type given (the engines differ in it), KORVET_META included.
QStringList CreateStatements(bool withComps, const QString& textType);

}  // namespace korvet::dbschema
