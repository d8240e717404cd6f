// SPDX-License-Identifier: Apache-2.0
// A value in a name line as ESKD documents write it.

#include <QRegularExpression>

#include "naming/Func.h"
#include "naming/Text.h"
#include "sch/kicad/FieldConvention.h"

namespace korvet::kicad {

QString EskdValue(const QString& refDes, const QString& value, bool tight) {
  QString v = value;
  QString text = ValueWithTolerance(refDes, v);
  while (text.contains(QStringLiteral("  "))) text.replace(QStringLiteral("  "), QStringLiteral(" "));
  text = Trim(text);
  static const QRegularExpression point(QStringLiteral("(\\d)\\.(\\d)"));
  text.replace(point, QStringLiteral("\\1,\\2"));
  if (tight) {
    // «2,2 кОм» → «2,2кОм»: number and unit as one word, as templates expect.
    static const QRegularExpression gap(QStringLiteral("(\\d) (\\p{L})"));
    text.replace(gap, QStringLiteral("\\1\\2"));
  }
  return text;
}

}  // namespace korvet::kicad
