// SPDX-License-Identifier: Apache-2.0
#include "db/SpecItemRecords.h"

#include <QSqlDatabase>

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/WorkWithDB.h"

namespace korvet {
namespace {

using dbconn::Text;

QVariantList Values(const QString& file, int seq, const SpecItemRecord& item) {
  return {Text(file),         seq,
          Text(item.section), Text(item.format),
          Text(item.zone),    Text(item.designation),
          Text(item.name),    Text(item.quantity),
          Text(item.note)};
}

QString InsertSql() {
  const QStringList& columns = dbschema::SpecItemsColumns();
  QStringList marks;
  for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  return "INSERT INTO " + dbschema::kSpecItems + " (" + columns.join(QStringLiteral(", ")) + ") VALUES (" +
         marks.join(QLatin1Char(',')) + ");";
}

bool Insert(const QString& file, int seq, const SpecItemRecord& item) {
  return dbconn::Execute(InsertSql(), Values(file, seq, item)).value_or(0) == 1;
}

// Runs `work` in a transaction of its own (or within the caller's), undone on failure.
template <typename Work>
bool InTransaction(Work work) {
  if (!DBBeginTransaction()) return false;
  if (!work()) {
    DBRollbackTransaction();
    return false;
  }
  return DBCommitTransaction();
}

}  // namespace

std::optional<std::vector<SpecItemRecord>> SpecItemsOf(const QString& file) {
  dbconn::BeginOperation();
  if (!IsConnected()) return std::nullopt;
  // A database made before the items were kept, opened where the table could not be
  // added (a read-only file, a login without that right), simply holds none.
  if (!QSqlDatabase::database(dbconn::kConnectionName, false)
           .tables()
           .contains(dbschema::kSpecItems, Qt::CaseInsensitive))
    return std::vector<SpecItemRecord>{};
  QSqlQuery* q = dbconn::Run("SELECT SEQ, SECT, FRMT, ZONE, DESG, NAME, QNTY, NOTE FROM " +
                                 dbschema::kSpecItems + " WHERE FILE=? ORDER BY SEQ;",
                             {Text(file)});
  if (q == nullptr) return std::nullopt;
  std::vector<SpecItemRecord> items;
  while (q->next()) {
    items.push_back({q->value(0).toInt(), q->value(1).toString(), q->value(2).toString(),
                     q->value(3).toString(), q->value(4).toString(), q->value(5).toString(),
                     q->value(6).toString(), q->value(7).toString()});
  }
  q->finish();
  return items;
}

int SpecItemAdd(const QString& file, const SpecItemRecord& item) {
  dbconn::BeginOperation();
  if (!IsConnected()) return 0;
  int seq = 0;
  const bool ok = InTransaction([&] {
    const auto last = dbconn::Count(
        "SELECT COALESCE(MAX(SEQ), 0) FROM " + dbschema::kSpecItems + " WHERE FILE=?;", {Text(file)});
    if (!last) return false;
    seq = *last + 1;
    return Insert(file, seq, item);
  });
  return ok ? seq : 0;
}

bool SpecItemRemove(const QString& file, int seq) {
  dbconn::BeginOperation();
  if (!IsConnected()) return false;
  return dbconn::Execute("DELETE FROM " + dbschema::kSpecItems + " WHERE FILE=? AND SEQ=?;",
                         {Text(file), seq})
             .value_or(0) == 1;
}

bool SpecItemsReplace(const QString& file, const std::vector<SpecItemRecord>& items) {
  dbconn::BeginOperation();
  if (!IsConnected()) return false;
  return InTransaction([&] {
    if (!dbconn::Execute("DELETE FROM " + dbschema::kSpecItems + " WHERE FILE=?;", {Text(file)}))
      return false;
    int seq = 0;
    for (const SpecItemRecord& item : items) {
      if (!Insert(file, ++seq, item)) return false;
    }
    return true;
  });
}

}  // namespace korvet
