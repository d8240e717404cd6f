// SPDX-License-Identifier: Apache-2.0
// Table DOCS: one row per schematic holding the title block of its documents.

#include <QSqlRecord>

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/ValueList.h"
#include "db/WorkWithDB.h"
#include "naming/Message.h"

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

// Two users adding the same schematic at once: the unique key on FILE makes the later
// insert do nothing (on a database made before the key, it is a plain insert), and
// the later user takes the row the earlier one made.
bool DocsAdd(const QString& file) {
  dbconn::BeginOperation();
  if (!IsConnected()) return false;
  const auto added = dbconn::Execute(
      QStringLiteral("INSERT INTO DOCS (FILE) VALUES (?) ON CONFLICT DO NOTHING;"), {Text(file)});
  if (!added) return false;
  if (*added == 1) return true;
  return DocsCount(file) == 1;
}

void Title2DB(const QString& text, const QString& column, const QString& file) {
  dbconn::BeginOperation();
  if (!IsConnected() || !dbschema::IsTitleColumn(column)) return;
  dbconn::Execute("UPDATE DOCS SET " + column + " = ? WHERE FILE=?;", {Text(text), Text(file)});
}

namespace {

// The field as the database holds it now (Null and no row read as ""); nullopt on a fault.
std::optional<QString> StoredField(const QString& column, const QString& file) {
  QSqlQuery* query = dbconn::Run("SELECT " + column + " FROM DOCS WHERE FILE=?;", {Text(file)});
  if (query == nullptr) return std::nullopt;
  const QString value = query->next() ? query->value(0).toString() : QString();
  query->finish();
  return value;
}

QString LostUpdateQuestion(const QString& column, const QString& theirs, const QString& mine) {
  return QStringLiteral(
             "Поле %1 изменено другим пользователем после того, как вы его прочитали.\n"
             "В базе данных: «%2»\nВаше значение: «%3»\n"
             "Записать ваше значение?")
      .arg(column, theirs, mine);
}

}  // namespace

// Compare and set: the write happens only while the field still holds what was read,
// in one statement, so no lock is held while the user is asked.
QString Title2DBChecked(const QString& text, const QString& readBefore, const QString& column,
                        const QString& file) {
  dbconn::BeginOperation();
  if (!IsConnected() || !dbschema::IsTitleColumn(column)) return {};
  const QString set = "UPDATE DOCS SET " + column + " = ? WHERE FILE=?";
  const auto written = dbconn::Execute(
      set + " AND (" + column + "=? OR " + column + "=? OR (" + column + " IS NULL AND ?=''));",
      {Text(text), Text(file), Text(readBefore), Text(text), Text(readBefore)});
  if (!written) return {};
  if (*written > 0) return text.isNull() ? QStringLiteral("") : text;
  const std::optional<QString> stored = StoredField(column, file);
  if (!stored) return {};
  if (DocsCount(file) <= 0) return text.isNull() ? QStringLiteral("") : text;  // no row: nothing to keep
  // This user left the field as read: the other user's value stands, nothing to ask.
  if (text == readBefore) return *stored;
  if (ShowMessage(LostUpdateQuestion(column, *stored, text), MsgIcon::Warning, MsgButtons::YesNo) !=
      MsgAnswer::Yes) {
    return *stored;
  }
  if (!dbconn::Execute(set + QLatin1Char(';'), {Text(text), Text(file)})) return {};
  return text.isNull() ? QStringLiteral("") : text;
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
