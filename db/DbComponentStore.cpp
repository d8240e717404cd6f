#include "db/DbComponentStore.h"

#include "db/Connection.h"
#include "db/WorkWithDB.h"

namespace korvet {

DbComponentStore::~DbComponentStore() {
  if (inTransaction_) dbconn::CommitTransaction();
}

void DbComponentStore::CompAdd(const QString& file, const QString& refDes) {
  korvet::CompAdd(file, refDes);
}

void DbComponentStore::Attr2DB(const QString& file, const QString& refDes, const QString& name,
                               const QString& value) {
  korvet::Attr2DB(file, refDes, name, value);
}

void DbComponentStore::BeginBulk() {
  if (depth_++ == 0 && DatabaseTest()) inTransaction_ = dbconn::BeginTransaction();
}

void DbComponentStore::EndBulk() {
  if (depth_ == 0 || --depth_ > 0) return;
  if (inTransaction_) dbconn::CommitTransaction();
  inTransaction_ = false;
}

}  // namespace korvet
