// SPDX-License-Identifier: Apache-2.0
#pragma once
// The copy of a schematic's components in table COMPS, written as one batch: the
// rows the reader's CompAdd/Attr2DB calls would give, with a handful of statements
// in one transaction instead of a count and a write per attribute. A component
// without a row gets one; one with exactly one row is updated; one with several is
// left alone, as single writes would do.

#include <QHash>
#include <QString>
#include <vector>

#include "naming/Session.h"

namespace korvet {

struct MirroredComponent {
  QString refDes;
  bool add = false;                                  // CompAdd was called for it
  std::vector<std::pair<QString, QString>> columns;  // COMPS column -> value, last write wins
};

// Collects what the schematic reader copies out, for writing later (after the
// schematic itself was saved, say).
class ComponentRecorder final : public ComponentStore {
 public:
  void CompAdd(const QString& file, const QString& refDes) override;
  void Attr2DB(const QString& file, const QString& refDes, const QString& name,
               const QString& value) override;

  const QString& file() const { return file_; }
  const std::vector<MirroredComponent>& components() const { return rows_; }
  bool empty() const { return rows_.empty(); }
  void clear();

 private:
  MirroredComponent& row(const QString& file, const QString& refDes);
  QString file_;
  std::vector<MirroredComponent> rows_;
  QHash<QString, std::size_t> index_;  // designator -> position in rows_
};

// Writes the components of `file` in one transaction. True when all was written
// (or there is nothing to write: no connection, the BAZA kind); false on a fault,
// with nothing written.
bool MirrorComponents(const QString& file, const std::vector<MirroredComponent>& rows);

}  // namespace korvet
