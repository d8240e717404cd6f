// SPDX-License-Identifier: Apache-2.0
#include "documents/ValueOrder.h"

#include <QRegularExpression>

#include "naming/SiPrefix.h"

namespace korvet::documents {

std::optional<double> MainParameter(const QString& value) {
  // A number, then the unit with its prefix: Ом, Ф, Гн, Гц, В, А, Вт.
  static const QRegularExpression quantity(
      QStringLiteral("(\\d+(?:[.,]\\d+)?)\\s*(мк|п|н|м|к|М|Г)?(Ом|Ф|Гн|Гц|Вт|В|А)(?![А-Яа-яЁё])"));
  const QRegularExpressionMatch m = quantity.match(value);
  if (!m.hasMatch()) return std::nullopt;
  bool ok = false;
  const double number = QString(m.captured(1)).replace(u',', u'.').toDouble(&ok);
  if (!ok) return std::nullopt;
  return number * SiPrefixFactor(m.capturedView(2));
}

int CompareValues(const QString& x, const QString& y) {
  return CompareValues(x, MainParameter(x), y, MainParameter(y));
}

int CompareValues(const QString& x, std::optional<double> px, const QString& y, std::optional<double> py) {
  if (x.isEmpty() || y.isEmpty()) return x.isEmpty() == y.isEmpty() ? 0 : (x.isEmpty() ? 1 : -1);
  if (px && py && *px != *py) return *px < *py ? -1 : 1;
  if (px.has_value() != py.has_value()) return px ? -1 : 1;
  return QString::compare(x, y, Qt::CaseInsensitive);
}

}  // namespace korvet::documents
