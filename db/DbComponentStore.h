// SPDX-License-Identifier: Apache-2.0
#pragma once
// Mirrors the components that the schematic reader copies out into table COMPS
// (CompAdd, Attr2DB). A bulk run is collected and written as one batch in one
// transaction when it ends: the same rows, a few statements, one disk sync.

#include "db/ComponentMirror.h"
#include "naming/Session.h"

namespace korvet {

class DbComponentStore final : public ComponentStore {
 public:
  DbComponentStore() = default;
  ~DbComponentStore() override;  // writes a bulk run left open
  DbComponentStore(const DbComponentStore&) = delete;
  DbComponentStore& operator=(const DbComponentStore&) = delete;

  void CompAdd(const QString& file, const QString& refDes) override;
  void Attr2DB(const QString& file, const QString& refDes, const QString& name,
               const QString& value) override;
  void BeginBulk() override;
  void EndBulk() override;

 private:
  void flush();
  int depth_ = 0;
  ComponentRecorder pending_;
};

}  // namespace korvet
