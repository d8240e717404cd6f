// SPDX-License-Identifier: Apache-2.0
#include "app/ValueOrder.h"

#include <QRegularExpression>
#include <algorithm>

namespace korvet {
namespace {

// SI prefixes as designers type them, Cyrillic and Latin. "м" and "m" are
// milli, "М" and "M" mega; "K" is kilo as often as "k".
double prefixFactor(const QString& prefix) {
  if (prefix.isEmpty()) return 1.0;
  if (prefix == QStringLiteral("п") || prefix == QLatin1String("p")) return 1e-12;
  if (prefix == QStringLiteral("н") || prefix == QLatin1String("n")) return 1e-9;
  if (prefix == QStringLiteral("мк") || prefix == QLatin1String("u") || prefix == QStringLiteral("µ") ||
      prefix == QStringLiteral("μ"))
    return 1e-6;
  if (prefix == QStringLiteral("м") || prefix == QLatin1String("m")) return 1e-3;
  if (prefix == QStringLiteral("к") || prefix == QLatin1String("k") || prefix == QLatin1String("K") ||
      prefix == QStringLiteral("К"))
    return 1e3;
  if (prefix == QStringLiteral("М") || prefix == QLatin1String("M")) return 1e6;
  if (prefix == QStringLiteral("Г") || prefix == QLatin1String("G")) return 1e9;
  return 1.0;
}

}  // namespace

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
  return magnitude * prefixFactor(prefix);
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
