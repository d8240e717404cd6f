// SPDX-License-Identifier: Apache-2.0
#include "documents/SpecItemStore.h"

#include <algorithm>

#include "db/SpecItemRecords.h"

namespace korvet::documents {
namespace {

SpecItemRecord RecordOf(const SpecItem& item) {
  return {item.id,          SectionHeading(item.section),
          item.format,      item.zone,
          item.designation, item.name,
          item.quantity,    item.note};
}

}  // namespace

std::optional<std::vector<SpecItem>> StoredSpecItems(const QString& file) {
  const std::optional<std::vector<SpecItemRecord>> records = SpecItemsOf(file);
  if (!records) return std::nullopt;
  std::vector<SpecItem> items;
  for (const SpecItemRecord& r : *records) {
    const std::optional<SpecSection> section = SectionByName(r.section);
    if (!section) continue;
    items.push_back({r.seq, *section, r.format, r.zone, r.designation, r.name, r.quantity, r.note});
  }
  std::stable_sort(items.begin(), items.end(),
                   [](const SpecItem& x, const SpecItem& y) { return x.section < y.section; });
  return items;
}

int StoreSpecItem(const QString& file, const SpecItem& item) {
  return SpecItemAdd(file, RecordOf(item));
}

bool RemoveStoredSpecItem(const QString& file, int id) {
  return SpecItemRemove(file, id);
}

bool ReplaceStoredSpecItems(const QString& file, const std::vector<SpecItem>& items) {
  const std::optional<std::vector<SpecItemRecord>> before = SpecItemsOf(file);
  if (!before) return false;
  std::vector<SpecItemRecord> records;
  records.reserve(items.size());
  for (const SpecItem& item : items) records.push_back(RecordOf(item));
  // Lines this list never showed (a section Korvet does not know) stay as they were.
  for (const SpecItemRecord& r : *before) {
    if (!SectionByName(r.section)) records.push_back(r);
  }
  return SpecItemsReplace(file, records);
}

}  // namespace korvet::documents
