// SPDX-License-Identifier: Apache-2.0
// Splitting a tolerance off a value, writing value and tolerance in document
// notation, and swapping in a tolerance picked from the menu.

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {
namespace {

// Digits, comma, full stop, parentheses, slash, plus and minus; "±" is not one.
const QString& ToleranceChars() {
  static const QString chars = QStringLiteral("[0-9,.()/+-]");
  return chars;
}

// Moves left from 1-based `pos` while the characters are of `charClass`.
// Answers the position of the first character that is not (0 when the scan
// ran off the start of the text).
int ScanLeft(const QString& text, int pos, const QString& charClass) {
  while (pos >= 1 && detail::IsOfClass(text[pos - 1], charClass)) --pos;
  return pos;
}

}  // namespace

QString ToleranceSplit(QString& value) {
  QString tolerance;
  QString suffix;
  int keep = 0;  // characters of the value that stay
  if (Like(value, QStringLiteral("*%"))) {
    // «10 кОм 5%»: the tolerance is the run before the first "%".
    const int percent = InStr(value, QStringLiteral("%"));
    keep = ScanLeft(value, percent - 1, ToleranceChars());
    if (keep == 0) return {};
    tolerance = Mid(value, keep + 1, percent - 1 - keep) + u'%';
  } else if (Like(value, QStringLiteral("*#*[()/+-]*[!%]"))) {
    // «1000pF +/-0,25pF»: an absolute tolerance with its unit letters at the end.
    const int letters = ScanLeft(value, static_cast<int>(value.size()), QStringLiteral("[A-Za-z]"));
    keep = ScanLeft(value, letters, ToleranceChars());
    if (keep == 0) return {};
    suffix = Mid(value, letters + 1);
    tolerance = Mid(value, keep + 1, letters - keep);
  } else {
    return {};
  }
  value = Trim(Left(value, keep));
  // A sign typed before the tolerance («1 кОм ± 5%», «8.06k±1%») belongs to it.
  if (value.endsWith(u'±')) value = Trim(value.chopped(1));
  // A symmetric tolerance gets its sign; «+80/-20%» and «(5)» carry their own.
  if (!Like(tolerance, QStringLiteral("*[()/+-]*"))) tolerance = QStringLiteral("± ") + tolerance;
  return tolerance + suffix;
}

QString ValueWithTolerance(const QString& refDes, QString& value) {
  if (value.isEmpty()) return {};
  QString tolerance = ToleranceSplit(value);
  // An absolute tolerance («+/-0,25pF») is written in the value's units too.
  if (!tolerance.isEmpty() && InStr(tolerance, QStringLiteral("%")) == 0) ValueUnits(refDes, tolerance);
  QString shown = ValueUnits(refDes, value);
  shown = Replace(shown, QStringLiteral("-"), QStringLiteral(" - "));
  shown = Replace(shown, QStringLiteral("."), QStringLiteral(","));
  return shown + u' ' + tolerance;
}

QString ToleranceReplace(const QString& value, const QString& picked) {
  if (value.isEmpty()) return {};
  QString rest = value;
  ToleranceSplit(rest);
  const QString tolerance =
      InStr(picked, QStringLiteral("%")) > 0 ? Replace(picked, QStringLiteral("±"), QString()) : picked;
  return rest + u' ' + tolerance;
}

}  // namespace korvet
