// SPDX-License-Identifier: Apache-2.0
#include "db/DbComponentStore.h"

#include "db/WorkWithDB.h"

namespace korvet {

DbComponentStore::~DbComponentStore() {
  flush();
}

void DbComponentStore::CompAdd(const QString& file, const QString& refDes) {
  if (depth_ > 0) {
    pending_.CompAdd(file, refDes);
  } else {
    korvet::CompAdd(file, refDes);
  }
}

void DbComponentStore::Attr2DB(const QString& file, const QString& refDes, const QString& name,
                               const QString& value) {
  if (depth_ > 0) {
    pending_.Attr2DB(file, refDes, name, value);
  } else {
    korvet::Attr2DB(file, refDes, name, value);
  }
}

void DbComponentStore::BeginBulk() {
  ++depth_;
}

void DbComponentStore::EndBulk() {
  if (depth_ == 0 || --depth_ > 0) return;
  flush();
}

void DbComponentStore::flush() {
  if (pending_.empty()) return;
  MirrorComponents(pending_.file(), pending_.components());
  pending_.clear();
}

}  // namespace korvet
