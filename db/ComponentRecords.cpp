// SPDX-License-Identifier: Apache-2.0
// Table COMPS: the copy of every component's seven attributes, and the shared
// counting and group-update procedures.

#include "db/Connection.h"
#include "db/Dialect.h"
#include "db/Schema.h"
#include "db/ValueList.h"
#include "db/WorkWithDB.h"
#include "naming/Func.h"
#include "naming/Session.h"
#include "naming/Text.h"

namespace korvet {
namespace {

using dbconn::Text;

// SQLite's LIKE and upper() both fold ASCII letters only; so does this.
QString AsciiUpper(const QString& text) {
  QString out = text;
  for (QChar& c : out) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  }
  return out;
}

// A LIKE pattern for "begins with `prefix`": the prefix's own % and _ stand for
// themselves. In ASCII upper case, which both engines' matches expect.
QString StartsWithPattern(const QString& prefix) {
  QString escaped = Replace(AsciiUpper(prefix), QStringLiteral("\\"), QStringLiteral("\\\\"));
  escaped = Replace(escaped, QStringLiteral("%"), QStringLiteral("\\%"));
  escaped = Replace(escaped, QStringLiteral("_"), QStringLiteral("\\_"));
  return escaped + QLatin1Char('%');
}

int CountOrMinusOne(const QString& sql, const QVariantList& values) {
  return dbconn::Count(sql, values).value_or(-1);
}

// Component form: rows of the current schematic, or of one of its designators.
int ComponentCount(const QString& table, const QString& refDes) {
  if (!DatabaseTest()) return -1;
  // DOCS has no designators: only the whole-schematic count applies to it.
  if (table == dbschema::kDocs && !refDes.isEmpty()) return -1;
  QString sql = "SELECT COUNT (*) FROM " + table + " WHERE FILE =?";
  QVariantList values{Text(CurrentSchematicName())};
  if (!refDes.isEmpty()) {
    sql += QStringLiteral(" AND REF_DES=?");
    values << Text(refDes);
  }
  return CountOrMinusOne(sql + QLatin1Char(';'), values);
}

// Exactly one COMPS row for the designator: the condition of every single-row update.
bool OneRow(const QString& file, const QString& refDes) {
  return DatabaseTest() && RowsCount(dbschema::kComps, file, refDes) == 1;
}

void ProductGroup2DB(const QString& index, const QString& column, const QString& value) {
  if (!dbschema::IsTitleColumn(column)) return;
  if (RowsCount(dbschema::kDocs, index, index) <= 0) return;
  dbconn::Execute("UPDATE DOCS SET " + column + "= ? WHERE INDE=?;", {Text(value), Text(index)});
}

void ComponentGroup2DB(const QString& file, const QString& prefix, const QString& column,
                       const QString& value, const QString& type) {
  if (!Like(file, QStringLiteral("*.[A-Za-z]*"))) return;
  if (!DatabaseTest() || !dbschema::IsAttributeColumn(column)) return;
  // A component named exactly like the prefix (or a count that cannot be had)
  // would make the group ambiguous: leave the group alone.
  if (RowsCount(dbschema::kComps, file, prefix) != 0) return;
  dbconn::Execute("UPDATE COMPS SET " + column + "= ? WHERE (FILE=?) AND (" +
                      dialect::BeginsWith(dbconn::Engine(), QStringLiteral("REF_DES")) + ") AND (TYP=?);",
                  {Text(value), Text(file), StartsWithPattern(prefix), Text(type)});
}

// A value holding "{" is a symbol library's placeholder («{Value}»): the value
// is not filled in, so it is no value to offer.
QStringList WithoutPlaceholders(QStringList values) {
  values.removeIf([](const QString& value) { return value.contains(u'{'); });
  return values;
}

}  // namespace

int RowsCount(const QString& table, const QString& key, const QString& refDes) {
  dbconn::BeginOperation();
  if (!IsConnected() || !dbschema::IsTable(table)) return -1;
  if (refDes == key) {
    // Product form: only DOCS carries the product index.
    if (table != dbschema::kDocs) return -1;
    return CountOrMinusOne("SELECT COUNT (*) FROM " + table + " WHERE INDE =?;", {Text(key)});
  }
  return ComponentCount(table, refDes);
}

void CompAdd(const QString& file, const QString& refDes) {
  dbconn::BeginOperation();
  if (!DatabaseTest()) return;
  if (RowsCount(dbschema::kComps, file, refDes) != 0) return;
  dbconn::Execute(QStringLiteral("INSERT INTO COMPS (FILE, REF_DES) VALUES (?,?);"),
                  {Text(file), Text(refDes)});
}

void Attr2DB(const QString& file, const QString& refDes, const QString& name, const QString& value) {
  dbconn::BeginOperation();
  const QString column = Attr2col(name);
  if (!dbschema::IsAttributeColumn(column) || !OneRow(file, refDes)) return;
  dbconn::Execute("UPDATE COMPS SET " + column + "=? WHERE FILE =? AND REF_DES=?;",
                  {Text(value), Text(file), Text(refDes)});
}

void Attribs2DB(const QString& file, const QString& refDes, const QString& title, const QString& type,
                const QString& stype, const QString& value, const QString& addit, const QString& docum,
                const QString& note) {
  dbconn::BeginOperation();
  if (!OneRow(file, refDes)) return;
  dbconn::Execute(QStringLiteral("UPDATE COMPS SET TIT=?, TYP=?, STY=?, VLU=?, ADI=?, DCU=?, NTE=? "
                                 "WHERE FILE=? AND REF_DES=?;"),
                  {Text(title), Text(type), Text(stype), Text(value), Text(addit), Text(docum), Text(note),
                   Text(file), Text(refDes)});
}

void Group2DB(const QString& key, const QString& refDesKey, const QString& column, const QString& value,
              const QString& type) {
  dbconn::BeginOperation();
  if (!IsConnected()) return;
  if (refDesKey == key) {
    ProductGroup2DB(key, column, value);
  } else {
    ComponentGroup2DB(key, refDesKey, column, value, type);
  }
}

QStringList AttrDBList(const QString& /*file*/, const QString& prefix, const QString& name) {
  dbconn::BeginOperation();
  if (!DatabaseTest()) return WithoutPlaceholders(SplitValueList(SchematicValueList(prefix, name)));
  const QString column = Attr2col(name);
  if (!dbschema::IsAttributeColumn(column)) return {};
  // The range on upper(REF_DES) holds exactly the rows the LIKE can match and lets the
  // index find them; U+10FFFF sorts after every character a designator may continue with.
  const QString low = AsciiUpper(prefix);
  const QString high = low + QChar(0xDBFF) + QChar(0xDFFF);
  QSqlQuery* query = dbconn::Run(
      "SELECT DISTINCT " + column +
          " FROM COMPS WHERE FILE =? AND upper(REF_DES) >= ? AND upper(REF_DES) < ? AND " +
          dialect::BeginsWith(dbconn::Engine(), QStringLiteral("REF_DES")) + " ORDER BY " + column + ";",
      {Text(CurrentSchematicName()), low, high, StartsWithPattern(prefix)});
  return query == nullptr ? QStringList() : WithoutPlaceholders(SplitValueList(JoinRows(*query)));
}

}  // namespace korvet
