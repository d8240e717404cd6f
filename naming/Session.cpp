// SPDX-License-Identifier: Apache-2.0
#include "naming/Session.h"

namespace korvet {
namespace {
QString& currentName() {
  static QString name;
  return name;
}
ComponentStore* store = nullptr;
ValueListSource& valueSource() {
  static ValueListSource source;
  return source;
}
}  // namespace

QString CurrentSchematicName() { return currentName(); }
void SetCurrentSchematicName(const QString& name) { currentName() = name; }

ComponentStore* componentStore() { return store; }
void setComponentStore(ComponentStore* s) { store = s; }

QString SchematicValueList(const QString& letters, const QString& namePattern) {
  const ValueListSource& source = valueSource();
  return source ? source(letters, namePattern) : QString();
}
void setSchematicValueSource(ValueListSource source) { valueSource() = std::move(source); }

}  // namespace korvet
