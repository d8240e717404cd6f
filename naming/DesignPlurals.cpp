// SPDX-License-Identifier: Apache-2.0
#include "naming/DesignPlurals.h"

namespace korvet {

namespace {

QHash<QString, QString>& Plurals() {
  static QHash<QString, QString> plurals;
  return plurals;
}

}  // namespace

void SetDesignPlurals(QHash<QString, QString> plurals) {
  Plurals() = std::move(plurals);
}

QString DesignPlural(const QString& singular) {
  return Plurals().value(singular);
}

}  // namespace korvet
