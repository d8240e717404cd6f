// SPDX-License-Identifier: Apache-2.0
#pragma once
// The specification's own items of a schematic as the database keeps them
// (db/SpecItemRecords.h), read and written as SpecItems. The key is the one the
// title block is kept under: the schematic's file name.

#include <optional>
#include <vector>

#include "documents/SpecItem.h"

namespace korvet::documents {

// The items in section order, then in the order the user gave them; each one's id
// is its key in the database. nullopt without a connection or on a fault. A line
// whose section Korvet does not know (written by another program) is left out.
std::optional<std::vector<SpecItem>> StoredSpecItems(const QString& file);
// Appends the item; its id, or 0 on a fault.
int StoreSpecItem(const QString& file, const SpecItem& item);
// Removes the item with this id; false on a fault or when there is none.
bool RemoveStoredSpecItem(const QString& file, int id);
// Keeps exactly `items` (in their order within each section), all or nothing.
bool ReplaceStoredSpecItems(const QString& file, const std::vector<SpecItem>& items);

}  // namespace korvet::documents
