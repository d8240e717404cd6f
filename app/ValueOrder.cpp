// SPDX-License-Identifier: Apache-2.0
#include "app/ValueOrder.h"

#include <QRegularExpression>
#include <algorithm>

#include "naming/SiPrefix.h"

namespace korvet {
std::optional<double> NominalMagnitude(const QString& value) {
  // A number (comma or point), an optional prefix, and the "2k2" form where the
  // prefix stands for the decimal sign.
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*(\\d+(?:[.,]\\d+)?)\\s*(мк|[пнмкКМГpnumkKMGµμ])?(\\d+)?"));
  const QRegularExpressionMatch m = pattern.match(value);
  if (!m.hasMatch()) return std::nullopt;
  QString number = m.captured(1);
  number.replace(QLatin1Char(','), QLatin1Char('.'));
  const QString prefix = m.captured(2);
  // "2k2": only when the number has no decimal part of its own.
  if (!m.captured(3).isEmpty() && !prefix.isEmpty() && !number.contains(QLatin1Char('.')))
    number += QLatin1Char('.') + m.captured(3);
  bool ok = false;
  const double magnitude = number.toDouble(&ok);
  if (!ok) return std::nullopt;
  return magnitude * SiPrefixFactor(prefix);
}

bool ValueLess(const QString& a, const QString& b) {
  const std::optional<double> x = NominalMagnitude(a);
  const std::optional<double> y = NominalMagnitude(b);
  if (x && y) {
    if (*x != *y) return *x < *y;
    return a < b;
  }
  if (x || y) return x.has_value();  // numbers first
  return a < b;
}

void SortValues(QStringList& values) {
  std::stable_sort(values.begin(), values.end(), ValueLess);
}

}  // namespace korvet
