// SPDX-License-Identifier: Apache-2.0
// A1-style addresses: "A1", "B2:D5", "3:7" (whole rows), "C:E" (whole columns).

#include <QStringList>

#include "excel/Worksheet.h"

namespace korvet::excel {

QString ColumnLetters(int column) {
  if (column < 1 || column > kMaxColumns) return {};
  QString letters;
  while (column > 0) {
    const int rest = (column - 1) % 26;
    letters.prepend(QChar(u'A' + rest));
    column = (column - 1) / 26;
  }
  return letters;
}

int ColumnNumber(const QString& letters) {
  if (letters.isEmpty() || letters.size() > 3) return 0;
  int n = 0;
  for (const QChar ch : letters) {
    const char16_t u = ch.toUpper().unicode();
    if (u < u'A' || u > u'Z') return 0;
    n = n * 26 + (u - u'A' + 1);
  }
  return n <= kMaxColumns ? n : 0;
}

namespace {

// One side of an address: column letters and/or a row number, either optional.
struct Corner {
  int column = 0;  // 0: none given
  int row = 0;     // 0: none given
};

bool ParseCorner(const QString& part, Corner& out) {
  QString s = part;
  s.remove(u'$');
  int i = 0;
  while (i < s.size() && s[i].isLetter() && s[i].unicode() < 128) ++i;
  const QString letters = s.left(i);
  const QString digits = s.mid(i);
  if (letters.isEmpty() && digits.isEmpty()) return false;
  if (!letters.isEmpty()) {
    out.column = ColumnNumber(letters);
    if (out.column == 0) return false;
  }
  if (!digits.isEmpty()) {
    for (const QChar ch : digits) {
      if (ch < u'0' || ch > u'9') return false;
    }
    bool ok = false;
    out.row = digits.size() <= 7 ? digits.toInt(&ok) : 0;
    if (!ok || out.row < 1 || out.row > kMaxRows) return false;
  }
  return true;
}

}  // namespace

Area ParseAddress(const QString& a1) {
  const QStringList parts = a1.trimmed().split(u':');
  Corner first;
  Corner second;
  bool ok = parts.size() == 1 || parts.size() == 2;
  ok = ok && ParseCorner(parts.front(), first);
  ok = ok && ParseCorner(parts.back(), second);
  if (ok && parts.size() == 1) ok = first.row != 0 && first.column != 0;  // "A" or "3" alone is no cell
  // Both corners must be of one kind: cells, whole rows or whole columns.
  if (ok) ok = (first.row != 0) == (second.row != 0) && (first.column != 0) == (second.column != 0);
  if (!ok) throw SheetError("invalid address: " + a1.toStdString());
  Area a;
  a.top = first.row ? std::min(first.row, second.row) : 1;
  a.bottom = first.row ? std::max(first.row, second.row) : kMaxRows;
  a.left = first.column ? std::min(first.column, second.column) : 1;
  a.right = first.column ? std::max(first.column, second.column) : kMaxColumns;
  return a;
}

QString AddressText(const Area& a) {
  if (a.isWholeRows() && a.isWholeColumns()) return QStringLiteral("1:%1").arg(kMaxRows);
  if (a.isWholeRows()) return QStringLiteral("%1:%2").arg(a.top).arg(a.bottom);
  if (a.isWholeColumns()) return ColumnLetters(a.left) + u':' + ColumnLetters(a.right);
  const QString first = ColumnLetters(a.left) + QString::number(a.top);
  if (a.top == a.bottom && a.left == a.right) return first;
  return first + u':' + ColumnLetters(a.right) + QString::number(a.bottom);
}

}  // namespace korvet::excel
