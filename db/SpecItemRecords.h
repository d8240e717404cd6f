// SPDX-License-Identifier: Apache-2.0
#pragma once
// Table SPEC_ITEMS: the lines of a complete specification that the schematic does
// not hold (its documentation, parts, materials...), kept per schematic under the
// same key as its title block (DOCS.FILE), in the order the user gave them.
// Both kinds of database hold them. Every value is a bound parameter.

#include <QString>
#include <optional>
#include <vector>

namespace korvet {

// One stored line; `section` is the section's heading as the specification writes it.
struct SpecItemRecord {
  int seq = 0;  // the user's order within the schematic; 0 until stored
  QString section;
  QString format;
  QString zone;
  QString designation;
  QString name;
  QString quantity;
  QString note;
  bool operator==(const SpecItemRecord&) const = default;
};

// The schematic's items in the user's order; nullopt without a connection or on a fault.
std::optional<std::vector<SpecItemRecord>> SpecItemsOf(const QString& file);
// Appends the item after the schematic's last one; its SEQ, or 0 on a fault.
int SpecItemAdd(const QString& file, const SpecItemRecord& item);
// Removes the item with this SEQ; false on a fault or when the schematic has none such.
bool SpecItemRemove(const QString& file, int seq);
// Puts `items` in place of all the schematic's items, numbered anew in their order,
// in one transaction: either the whole new list is stored or the old one stays.
bool SpecItemsReplace(const QString& file, const std::vector<SpecItemRecord>& items);

}  // namespace korvet
