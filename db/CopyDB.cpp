// SPDX-License-Identifier: Apache-2.0
#include "db/CopyDB.h"

#include <QHash>
#include <map>
#include <vector>

#include "db/Connection.h"
#include "db/Schema.h"
#include "db/WorkWithDB.h"

namespace korvet {
namespace {

// A row's values after its key, Null kept apart from the empty text.
using Values = std::vector<QVariant>;

struct Snapshot {
  DbKind kind = DbKind::None;
  std::map<QString, std::vector<Values>> docs;                       // FILE -> rows
  std::map<std::pair<QString, QString>, std::vector<Values>> comps;  // (FILE, REF_DES) -> rows
  std::map<QString, std::vector<Values>> items;                      // FILE -> its specification items
};

const QStringList& ColumnsOf(const QString& table) {
  if (table == dbschema::kDocs) return dbschema::DocsColumns();
  if (table == dbschema::kSpecItems) return dbschema::SpecItemsColumns();
  return dbschema::CompsColumns();
}

QVariant Cell(const QSqlQuery& q, int i) {
  const QVariant v = q.value(i);
  return v.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(v.toString());
}

bool ReadTable(const QString& table, int keyColumns,
               const std::function<void(const QStringList&, Values)>& add) {
  const QStringList& columns = ColumnsOf(table);
  // A schematic's items compare as the list they make, in the user's order.
  const QString order = table == dbschema::kSpecItems ? QStringLiteral(" ORDER BY FILE, SEQ") : QString();
  QSqlQuery* q =
      dbconn::Run("SELECT " + columns.join(QStringLiteral(", ")) + " FROM " + table + order + ";", {});
  if (q == nullptr) return false;
  while (q->next()) {
    QStringList key;
    for (int i = 0; i < keyColumns; ++i) key << q->value(i).toString();
    Values values;
    for (int i = keyColumns; i < columns.size(); ++i) values.push_back(Cell(*q, i));
    add(key, std::move(values));
  }
  q->finish();
  return true;
}

bool ReadAll(const QString& location, Snapshot& out, QString* fault) {
  if (!OpenDB(location)) {
    *fault = DbDisplayName(location) + QStringLiteral(": ") + OpenDBFault();
    return false;
  }
  out.kind = CurrentDbKind();
  bool ok = ReadTable(dbschema::kDocs, 1,
                      [&](const QStringList& k, Values v) { out.docs[k[0]].push_back(std::move(v)); });
  if (ok && out.kind == DbKind::Database) {
    ok = ReadTable(dbschema::kComps, 2, [&](const QStringList& k, Values v) {
      out.comps[{k[0], k[1]}].push_back(std::move(v));
    });
  }
  if (ok) {
    ok = ReadTable(dbschema::kSpecItems, 1,
                   [&](const QStringList& k, Values v) { out.items[k[0]].push_back(std::move(v)); });
  }
  if (!DBFault().isEmpty()) *fault = DbDisplayName(location) + QStringLiteral(": ") + DBFault();
  CloseDB();
  return ok && fault->isEmpty();
}

QString Shown(const QVariant& v) {
  return v.isNull() ? QStringLiteral("(пусто)") : QStringLiteral("«") + v.toString() + QStringLiteral("»");
}

// The first column that differs, for the conflict line.
QString FirstDifference(const QStringList& names, const std::vector<Values>& a,
                        const std::vector<Values>& b) {
  if (a.size() != b.size()) return QStringLiteral("записей %1 / %2").arg(a.size()).arg(b.size());
  for (std::size_t r = 0; r < a.size(); ++r) {
    for (std::size_t i = 0; i < a[r].size(); ++i) {
      if (a[r][i] != b[r][i] || a[r][i].isNull() != b[r][i].isNull()) {
        return names[qsizetype(i)] + QLatin1Char(' ') + Shown(b[r][i]) + QStringLiteral(" → ") +
               Shown(a[r][i]);
      }
    }
  }
  return {};
}

bool Same(const std::vector<Values>& a, const std::vector<Values>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t r = 0; r < a.size(); ++r) {
    for (std::size_t i = 0; i < a[r].size(); ++i) {
      if (a[r][i] != b[r][i] || a[r][i].isNull() != b[r][i].isNull()) return false;
    }
  }
  return true;
}

bool Insert(const QString& table, const QStringList& key, const Values& values) {
  const QStringList& columns = ColumnsOf(table);
  QVariantList bound;
  for (const QString& k : key) bound << dbconn::Text(k);
  for (const QVariant& v : values) bound << v;
  return dbconn::Execute("INSERT INTO " + table + " (" + columns.join(QStringLiteral(", ")) + ") VALUES (" +
                             QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + ");",
                         bound)
      .has_value();
}

// Replacing a differing key: its rows in the target give way to the source's.
bool Remove(const QString& table, const QStringList& key) {
  const QString where =
      key.size() == 1 ? QStringLiteral(" WHERE FILE=?;") : QStringLiteral(" WHERE FILE=? AND REF_DES=?;");
  QVariantList bound;
  for (const QString& k : key) bound << dbconn::Text(k);
  return dbconn::Execute("DELETE FROM " + table + where, bound).has_value();
}

template <typename Key>
bool Merge(const QString& table, const std::map<Key, std::vector<Values>>& source,
           const std::map<Key, std::vector<Values>>& target, bool replace, bool write, int& added, int& equal,
           int& replaced, QStringList& conflicts, const std::function<QStringList(const Key&)>& keyOf) {
  const QStringList& columns = ColumnsOf(table);
  const QStringList names = columns.mid(table == dbschema::kComps ? 2 : 1);
  for (const auto& [key, rows] : source) {
    const auto there = target.find(key);
    const bool exists = there != target.end();
    if (exists && Same(rows, there->second)) {
      ++equal;
      continue;
    }
    if (exists && !replace) {
      conflicts << table + QLatin1Char(' ') + keyOf(key).join(QLatin1Char(' ')) + QStringLiteral(": ") +
                       FirstDifference(names, rows, there->second);
      continue;
    }
    ++(exists ? replaced : added);
    if (!write) continue;
    if (exists && !Remove(table, keyOf(key))) return false;
    for (const Values& v : rows) {
      if (!Insert(table, keyOf(key), v)) return false;
    }
  }
  return true;
}

bool MergeAll(const Snapshot& from, const Snapshot& to, bool replace, bool write, CopyReport& r) {
  const std::function<QStringList(const QString&)> docKey = [](const QString& f) { return QStringList{f}; };
  const std::function<QStringList(const std::pair<QString, QString>&)> compKey =
      [](const std::pair<QString, QString>& k) {
        return QStringList{k.first, k.second};
      };
  return Merge(dbschema::kDocs, from.docs, to.docs, replace, write, r.docsAdded, r.docsEqual, r.docsReplaced,
               r.conflicts, docKey) &&
         Merge(dbschema::kComps, from.comps, to.comps, replace, write, r.compsAdded, r.compsEqual,
               r.compsReplaced, r.conflicts, compKey) &&
         Merge(dbschema::kSpecItems, from.items, to.items, replace, write, r.itemsAdded, r.itemsEqual,
               r.itemsReplaced, r.conflicts, docKey);
}

bool Fail(CopyReport& report, const QString& fault) {
  report.fault = fault;
  return false;
}

}  // namespace

bool CopyDB(const QString& from, const QString& to, bool replace, CopyReport& report) {
  report = CopyReport{};
  Snapshot source;
  Snapshot target;
  if (!ReadAll(from, source, &report.fault) || !ReadAll(to, target, &report.fault)) return false;
  for (const auto& [file, rows] : source.docs) {
    if (rows.size() > 1) {
      return Fail(report,
                  QStringLiteral("%1: у схемы %2 несколько записей DOCS; выберите одну, затем повторите")
                      .arg(DbDisplayName(from), file));
    }
  }
  if (!source.comps.empty() && target.kind != DbKind::Database) {
    return Fail(report, QStringLiteral("%1: в базе вида BAZA нет таблицы COMPS для %2 записей компонентов")
                            .arg(DbDisplayName(to))
                            .arg(source.comps.size()));
  }
  // A dry run first: conflicts stop the copy before anything is written.
  MergeAll(source, target, replace, false, report);
  if (!report.conflicts.isEmpty()) {
    return Fail(report, QStringLiteral("%1 записей отличаются от записей в %2; --yes заменяет их")
                            .arg(report.conflicts.size())
                            .arg(DbDisplayName(to)));
  }
  if (!OpenDB(to)) return Fail(report, DbDisplayName(to) + QStringLiteral(": ") + OpenDBFault());
  CopyReport counted;
  const bool written = DBBeginTransaction() && MergeAll(source, target, replace, true, counted);
  const bool committed = written ? DBCommitTransaction() : (DBRollbackTransaction(), false);
  const QString fault = DBFault();
  CloseDB();
  if (!committed || !fault.isEmpty()) {
    report = CopyReport{};
    return Fail(report, DbDisplayName(to) + QStringLiteral(": ") +
                            (fault.isEmpty() ? QStringLiteral("запись не удалась") : fault));
  }
  return true;
}

}  // namespace korvet
