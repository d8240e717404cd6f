// SPDX-License-Identifier: Apache-2.0
#pragma once
// Copying every title block (DOCS), component record (COMPS) and list of a
// schematic's specification items (SPEC_ITEMS, compared as a whole) from one project
// database to another: SQLite to a team's PostgreSQL server when the team grows, or
// back. A row the target lacks is added; an equal one is left; one that differs is
// replaced only when the user says so (and is otherwise reported, with nothing
// written). The target is written in one transaction.

#include <QString>
#include <QStringList>

namespace korvet {

struct CopyReport {
  int docsAdded = 0, docsEqual = 0, docsReplaced = 0;
  int compsAdded = 0, compsEqual = 0, compsReplaced = 0;
  int itemsAdded = 0, itemsEqual = 0, itemsReplaced = 0;  // schematics' specification item lists
  QStringList conflicts;  // rows that differ, one line each ("DOCS board.sch: NAIM «a» / «b»")
  QString fault;          // why nothing (more) was written; "" on success
};

// `from` and `to` are --db texts (file or URL). With `replace` false, any differing
// row stops the copy before anything is written (conflicts list them).
bool CopyDB(const QString& from, const QString& to, bool replace, CopyReport& report);

}  // namespace korvet
