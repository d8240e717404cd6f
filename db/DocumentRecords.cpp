// Table DOCS: one row per schematic holding the title block of its documents.

#include <QSqlRecord>

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/ValueList.h"
#include "db/WorkWithDB.h"

namespace korvet {

using dbconn::Text;

int DocsCount(const QString& file) {
  dbconn::BeginOperation();
  if (!IsConnected()) return -1;
  return dbconn::Count(QStringLiteral("SELECT COUNT (*) FROM DOCS WHERE FILE =?;"), {Text(file)})
      .value_or(-1);
}

// Two rows for one file count as absent, just as none does.
bool SchInDB(const QString& file) {
  return DocsCount(file) == 1;
}

bool DocsAdd(const QString& file) {
  dbconn::BeginOperation();
  if (!IsConnected()) return false;
  return dbconn::Execute(QStringLiteral("INSERT INTO DOCS (FILE) VALUES (?);"), {Text(file)}) == 1;
}

void Title2DB(const QString& text, const QString& column, const QString& file) {
  dbconn::BeginOperation();
  if (!IsConnected() || !dbschema::IsTitleColumn(column)) return;
  dbconn::Execute("UPDATE DOCS SET " + column + " = ? WHERE FILE=?;", {Text(text), Text(file)});
}

void DB2Title(const QString& file, TitleBlock& record) {
  dbconn::BeginOperation();
  if (!IsConnected()) return;
  QSqlQuery* query = dbconn::Run(QStringLiteral("SELECT * FROM DOCS WHERE FILE=?;"), {Text(file)});
  if (query == nullptr) return;
  if (query->next()) {
    const QSqlRecord row = query->record();
    // Field by field: a column that cannot be found keeps the record's value.
    for (int i = 0; i < TitleBlock::kFieldCount; ++i) {
      const int at = row.indexOf(QLatin1String(kTitleCodes[i]));
      if (at < 0) continue;
      const QVariant v = row.value(at);
      record[i] = v.isNull() ? QString() : v.toString();
    }
  }
  query->finish();
}

QStringList DistinctList(const QString& table, const QString& column) {
  dbconn::BeginOperation();
  if (!IsConnected() || !dbschema::IsColumnOf(table, column)) return {};
  // COMPS exists only in the full kind of file.
  if (table == dbschema::kComps && !DatabaseTest()) return {};
  QSqlQuery* query =
      dbconn::Run("SELECT DISTINCT " + column + " FROM " + table + " ORDER BY " + column + ";", {});
  return query == nullptr ? QStringList() : SplitValueList(JoinRows(*query));
}

}  // namespace korvet
