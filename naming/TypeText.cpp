// SPDX-License-Identifier: Apache-2.0
// The `Type` attribute as it stands in names.

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {

QString TypeText(const QString& type) {
  const int underscore = InStr(type, QStringLiteral("_"));
  if (underscore > 0) {
    // Library types such as «C_0805» or «R_1206» name a chip size after the
    // underscore; any other suffix («К10-17б_0805») is a variant tag to drop.
    if (Like(type, QStringLiteral("*[CR]_####"))) return Mid(type, underscore + 1);
    return Left(type, underscore - 1);
  }
  // AVX TPS tantalum types «TPS-B» are shown by their case size.
  if (Like(type, QStringLiteral("TPS-[A-Z]"))) {
    const QString series = Replace(type, QStringLiteral("-"), QString());
    const QString size = detail::TpsCaseSize(series);
    return size.isEmpty() ? series : size;
  }
  return type;
}

}  // namespace korvet
