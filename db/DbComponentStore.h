#pragma once
// Mirrors the components that the schematic reader copies out into table COMPS
// (CompAdd, Attr2DB). A bulk run is one transaction: the same rows, one disk sync.

#include "naming/Session.h"

namespace korvet {

class DbComponentStore final : public ComponentStore {
 public:
  DbComponentStore() = default;
  ~DbComponentStore() override;  // commits a bulk run left open
  DbComponentStore(const DbComponentStore&) = delete;
  DbComponentStore& operator=(const DbComponentStore&) = delete;

  void CompAdd(const QString& file, const QString& refDes) override;
  void Attr2DB(const QString& file, const QString& refDes, const QString& name,
               const QString& value) override;
  void BeginBulk() override;
  void EndBulk() override;

 private:
  int depth_ = 0;
  bool inTransaction_ = false;
};

}  // namespace korvet
