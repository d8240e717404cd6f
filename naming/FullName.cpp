// SPDX-License-Identifier: Apache-2.0
// The name line of a component in ESKD form, composed from its attributes.

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {
namespace {

// An attribute still holding its template text («{Value}») is not filled in.
QString FilledIn(const QString& attribute) {
  return Like(attribute, QStringLiteral("*{*")) ? QString() : attribute;
}

QString CollapseBlanks(QString text) {
  while (InStr(text, QStringLiteral("  ")) > 0)
    text = Replace(text, QStringLiteral("  "), QStringLiteral(" "));
  return text;
}

// Type, subtype and value with tolerance: «С2-33Н 0,125 10 кОм ± 5%».
QString Description(const QString& refDes, const QString& type, const QString& stype, QString value) {
  const QString head = TypeText(type) + u' ' + DashSpaced(stype) + u' ';
  QString description = Trim(head + ValueWithTolerance(refDes, value));
  description = Replace(description, QStringLiteral("  "), QStringLiteral(" "));
  // Decimal commas, except in a description that opens with a document
  // designation («АБВГ.123456.001»), whose full stops belong to it.
  if (!Like(description, QStringLiteral("????.######.###*"))) {
    description = Replace(description, QStringLiteral("."), QStringLiteral(","));
  }
  return description;
}

}  // namespace

QString FullName(const QString& refDes, const QString& title, const QString& type, const QString& stype,
                 const QString& value, const QString& addit, const QString& docum) {
  const QString sType = FilledIn(stype);
  const QString add = FilledIn(addit);
  const QString doc = FilledIn(docum);
  const QString description = Description(refDes, type, sType, FilledIn(value));
  // Chip parts of the three makers lead with the order code; these forms are
  // kept exactly as composed, doubled blanks included.
  if (doc == detail::kEpcos) {
    return title + u' ' + OrderCode(description, doc) + QStringLiteral(" (") + description + u' ' + add +
           QStringLiteral(") ") + doc;
  }
  if (doc == detail::kAvx || doc == detail::kYageo) {
    return title + u' ' + OrderCode(description, doc) + add + QStringLiteral(" (") + description +
           QStringLiteral(") ") + doc;
  }
  return CollapseBlanks(Trim(title + u' ' + description + add + u' ' + doc));
}

}  // namespace korvet
