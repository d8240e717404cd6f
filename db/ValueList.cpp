// SPDX-License-Identifier: Apache-2.0
// Value lists travel as one text with the values joined by five blanks; this
// cuts such a text back into its values.

#include "db/WorkWithDB.h"
#include "naming/Text.h"

namespace korvet {

QStringList SplitValueList(const QString& joined) {
  const QString trimmed = Trim(joined);
  if (trimmed.isEmpty()) return {};
  return trimmed.split(QStringLiteral("     "), Qt::KeepEmptyParts);
}

}  // namespace korvet
