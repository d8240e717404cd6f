// SPDX-License-Identifier: Apache-2.0
#pragma once
// Joining the rows of a one-column query into a value list.

#include <QSqlQuery>
#include <QString>

namespace korvet {

// Appends five blanks and the text of column 0 of every remaining row (Null as ""),
// then finishes the query.
inline QString JoinRows(QSqlQuery& query) {
  QString joined;
  while (query.next()) {
    const QVariant v = query.value(0);
    joined += QStringLiteral("     ") + (v.isNull() ? QString() : v.toString());
  }
  query.finish();
  return joined;
}

}  // namespace korvet
