// SPDX-License-Identifier: Apache-2.0
#include "db/Schema.h"

#include "db/TitleBlock.h"

namespace korvet::dbschema {

const QStringList& DocsColumns() {
  static const QStringList columns = [] {
    QStringList c{QStringLiteral("FILE")};
    for (const char* code : kTitleCodes) c << QLatin1String(code);
    return c;
  }();
  return columns;
}

const QStringList& AttributeColumns() {
  static const QStringList columns{"TIT", "TYP", "STY", "VLU", "ADI", "DCU", "NTE"};
  return columns;
}

const QStringList& CompsColumns() {
  static const QStringList columns = QStringList{"FILE", "REF_DES"} + AttributeColumns();
  return columns;
}

const QStringList& SpecItemsColumns() {
  static const QStringList columns{"FILE", "SEQ", "SECT", "FRMT", "ZONE", "DESG", "NAME", "QNTY", "NOTE"};
  return columns;
}

QStringList SpecItemsStatements(const QString& textType) {
  QStringList columns;
  for (const QString& c : SpecItemsColumns()) {
    if (c == QLatin1String("SEQ"))
      columns << c + QStringLiteral(" INTEGER NOT NULL");
    else
      columns << c + ' ' + textType + QStringLiteral(" NOT NULL");
  }
  return {"CREATE TABLE IF NOT EXISTS " + kSpecItems + " (" + columns.join(", ") + ");",
          "CREATE UNIQUE INDEX IF NOT EXISTS SPEC_ITEMS_KEY ON " + kSpecItems + " (FILE, SEQ);"};
}

bool IsTable(const QString& table) {
  return table == kDocs || table == kComps;
}

bool IsColumnOf(const QString& table, const QString& column) {
  if (table == kDocs) return DocsColumns().contains(column);
  if (table == kComps) return CompsColumns().contains(column);
  return false;
}

bool IsTitleColumn(const QString& column) {
  return TitleCodeIndex(column) >= 0;
}
bool IsAttributeColumn(const QString& column) {
  return AttributeColumns().contains(column);
}

QStringList CreateStatements(bool withComps, const QString& textType) {
  QStringList docs;
  for (const QString& c : DocsColumns())
    docs << c + ' ' + textType + (c == QLatin1String("FILE") ? " NOT NULL" : "");
  QStringList out{"CREATE TABLE DOCS (" + docs.join(", ") + ");", kDocsUniqueIndex,
                  "CREATE INDEX DOCS_INDE ON DOCS (INDE);",
                  "CREATE TABLE " + kMeta + " (NAME " + textType + " PRIMARY KEY, VALUE " + textType + ");"};
  out << SpecItemsStatements(textType);
  if (withComps) {
    QStringList comps{"FILE " + textType + " NOT NULL", "REF_DES " + textType + " NOT NULL"};
    for (const QString& c : AttributeColumns()) comps << c + ' ' + textType;
    out << "CREATE TABLE COMPS (" + comps.join(", ") + ");"
        << "CREATE INDEX COMPS_FILE_REF_DES ON COMPS (FILE, REF_DES);" << kCompsGroupIndex;
  }
  return out;
}

}  // namespace korvet::dbschema
