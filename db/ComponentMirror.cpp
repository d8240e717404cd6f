// SPDX-License-Identifier: Apache-2.0
#include "db/ComponentMirror.h"

#include <QHash>

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/WorkWithDB.h"
#include "naming/Func.h"

namespace korvet {
namespace {

using dbconn::Text;

// Rows per INSERT: well under either engine's limit of bound values.
constexpr qsizetype kInsertChunk = 100;

QVariant NullText() {
  return QVariant(QMetaType::fromType<QString>());
}

// Rows per designator of the schematic as the table holds them now.
std::optional<QHash<QString, int>> ExistingCounts(const QString& file) {
  QSqlQuery* query = dbconn::Run(
      QStringLiteral("SELECT REF_DES, COUNT (*) FROM COMPS WHERE FILE =? GROUP BY REF_DES;"), {Text(file)});
  if (query == nullptr) return std::nullopt;
  QHash<QString, int> counts;
  while (query->next()) counts.insert(query->value(0).toString(), query->value(1).toInt());
  query->finish();
  return counts;
}

bool InsertRows(const QString& file, const std::vector<const MirroredComponent*>& rows) {
  const QStringList& columns = dbschema::CompsColumns();
  const QString one = QLatin1Char('(') +
                      QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                      QLatin1Char(')');
  for (std::size_t at = 0; at < rows.size(); at += kInsertChunk) {
    const std::size_t end = std::min(rows.size(), at + std::size_t(kInsertChunk));
    QStringList tuples;
    QVariantList values;
    for (std::size_t i = at; i < end; ++i) {
      tuples << one;
      values << Text(file) << Text(rows[i]->refDes);
      for (const QString& column : dbschema::AttributeColumns()) {
        QVariant value = NullText();
        for (const auto& [c, v] : rows[i]->columns) {
          if (c == column) value = Text(v);
        }
        values << value;
      }
    }
    const QString sql = "INSERT INTO COMPS (" + columns.join(QStringLiteral(", ")) + ") VALUES " +
                        tuples.join(QLatin1Char(',')) + QLatin1Char(';');
    if (!dbconn::Execute(sql, values)) return false;
  }
  return true;
}

bool UpdateRow(const QString& file, const MirroredComponent& row) {
  if (row.columns.empty()) return true;
  QStringList sets;
  QVariantList values;
  for (const auto& [column, value] : row.columns) {
    sets << column + QStringLiteral("=?");
    values << Text(value);
  }
  values << Text(file) << Text(row.refDes);
  return dbconn::Execute(
             "UPDATE COMPS SET " + sets.join(QStringLiteral(", ")) + " WHERE FILE =? AND REF_DES=?;", values)
      .has_value();
}

bool WriteAll(const QString& file, const std::vector<MirroredComponent>& rows) {
  const auto counts = ExistingCounts(file);
  if (!counts) return false;
  std::vector<const MirroredComponent*> inserts;
  for (const MirroredComponent& row : rows) {
    const int count = counts->value(row.refDes, 0);
    if (count == 0 && row.add) inserts.push_back(&row);
    if (count == 1 && !UpdateRow(file, row)) return false;
  }
  return InsertRows(file, inserts);
}

}  // namespace

MirroredComponent& ComponentRecorder::row(const QString& file, const QString& refDes) {
  file_ = file;
  const auto found = index_.constFind(refDes);
  if (found != index_.constEnd()) return rows_[*found];
  index_.insert(refDes, rows_.size());
  rows_.push_back(MirroredComponent{refDes, false, {}});
  return rows_.back();
}

void ComponentRecorder::CompAdd(const QString& file, const QString& refDes) {
  row(file, refDes).add = true;
}

void ComponentRecorder::Attr2DB(const QString& file, const QString& refDes, const QString& name,
                                const QString& value) {
  const QString column = Attr2col(name);
  if (!dbschema::IsAttributeColumn(column)) return;
  auto& columns = row(file, refDes).columns;
  for (auto& [c, v] : columns) {
    if (c == column) {
      v = value;
      return;
    }
  }
  columns.emplace_back(column, value);
}

void ComponentRecorder::clear() {
  file_.clear();
  rows_.clear();
  index_.clear();
}

bool MirrorComponents(const QString& file, const std::vector<MirroredComponent>& rows) {
  dbconn::BeginOperation();
  if (!DatabaseTest() || rows.empty()) return true;
  if (!dbconn::BeginTransaction()) return false;
  if (!WriteAll(file, rows)) {
    dbconn::RollbackTransaction();
    return false;
  }
  return dbconn::CommitTransaction();
}

}  // namespace korvet
