// SPDX-License-Identifier: Apache-2.0
// The value in the unspaced form that name templates embed («МЛТ-0,125-2,2кОм±5%»).

#include <QRegularExpression>

#include "naming/Func.h"
#include "naming/Text.h"

namespace korvet {

QString EskdValueCompact(const QString& refDes, const QString& value) {
  QString copy = value;
  QString text = Trim(ValueWithTolerance(refDes, copy));
  // A digit, blanks, then a unit or multiplier letter: the blanks go.
  static const QRegularExpression numberUnit(QStringLiteral("(\\d) +(?=[A-Za-zА-Яа-яЁёµμΩ])"));
  text.replace(numberUnit, QStringLiteral("\\1"));
  static const QRegularExpression signBlank(QStringLiteral("± +"));
  text.replace(signBlank, QStringLiteral("±"));
  static const QRegularExpression blanks(QStringLiteral(" {2,}"));
  return text.replace(blanks, QStringLiteral(" "));
}

}  // namespace korvet
