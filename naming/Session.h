// SPDX-License-Identifier: Apache-2.0
#pragma once
// State and hooks that the modules share without depending on one another:
// the schematic in work, where components read from a schematic are mirrored
// (the project database), and where value lists come from when the database
// cannot give them (the open schematic). Front ends install the real ones;
// until then each does nothing, as with no database.

#include <QString>
#include <functional>

namespace korvet {

// File name (no folder) of the schematic in work, as the main window keeps it; "" when none.
QString CurrentSchematicName();
void SetCurrentSchematicName(const QString& name);

// Receives every component and attribute that the schematic reader copies out.
class ComponentStore {
 public:
  virtual ~ComponentStore() = default;
  virtual void CompAdd(const QString& file, const QString& refDes) = 0;
  virtual void Attr2DB(const QString& file, const QString& refDes, const QString& name, const QString& value) = 0;
  // A run of many writes may be grouped (one transaction); the rows are the same.
  virtual void BeginBulk() {}
  virtual void EndBulk() {}
};
ComponentStore* componentStore();         // nullptr: nothing is mirrored
void setComponentStore(ComponentStore* s);  // not owned; nullptr removes it

// The distinct values of an attribute over a designator group, read from the open
// schematic: group letters, attribute name pattern -> values joined by five blanks.
using ValueListSource = std::function<QString(const QString& letters, const QString& namePattern)>;
QString SchematicValueList(const QString& letters, const QString& namePattern);  // "" without a source
void setSchematicValueSource(ValueListSource source);

}  // namespace korvet
