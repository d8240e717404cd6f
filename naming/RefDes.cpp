// SPDX-License-Identifier: Apache-2.0
// Splitting a reference designator («VD3», «XS1.2») into its ESKD group
// letters and its number.

#include <limits>

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {

QString RefDesLetters(const QString& refDes) {
  if (refDes.isEmpty() || Like(refDes, QStringLiteral("[0-9]*"))) return {};
  const QString capital = QStringLiteral("[A-Z]");
  qsizetype n = 0;
  while (n < refDes.size() && detail::IsOfClass(refDes[n], capital)) ++n;
  return refDes.left(n);
}

int RefDesNumber(const QString& refDes) {
  const QString text = Trim(refDes);
  if (!Like(text, QStringLiteral("*[A-Z]#*"))) return -1;
  // The letter that opens the number is the last capital before the final
  // character: «XS1.2» is read as XS1, the part of a multi-part component.
  const QString capital = QStringLiteral("[A-Z]");
  qsizetype letter = text.size() - 2;
  while (letter >= 0 && !detail::IsOfClass(text[letter], capital)) --letter;
  if (letter < 0) return -1;
  int number = 0;
  qsizetype i = letter + 1;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    number = number * 10 + (text[i].unicode() - u'0');
    // Designator numbers are 16-bit; a longer one names no component.
    if (number > std::numeric_limits<qint16>::max()) return -1;
  }
  // «C1AB»: the letter found is not followed by a digit.
  return i == letter + 1 ? -1 : number;
}

}  // namespace korvet
