// SPDX-License-Identifier: Apache-2.0
// The warning after a document run about components that did not go into it:
// a component is documented only with its name (Title) filled in, and a
// designer who has not named a part yet must learn that it is missing from the
// list he is about to sign, not find a silently short or empty document.

#include <algorithm>

#include "documents/DocumentKinds.h"
#include "naming/Func.h"

namespace korvet {

namespace {

// How many designators the warning names before «и ещё N».
constexpr int kNamedAtMost = 20;

// Designators in the order of the document: by letters, then number.
QStringList InDocumentOrder(QStringList refDes) {
  std::stable_sort(refDes.begin(), refDes.end(), [](const QString& x, const QString& y) {
    if (const int c = RefDesLetters(x).compare(RefDesLetters(y), Qt::CaseInsensitive); c != 0) return c < 0;
    return RefDesNumber(x) < RefDesNumber(y);
  });
  return refDes;
}

}  // namespace

QString LeftOutWarning(const QString& kind, const BodyReport& report) {
  if (!report.read) return {};  // the design was not reached: that was reported already
  QStringList lines;
  if (report.documented == 0) {
    lines << QStringLiteral("Документ «%1» пуст: в нём нет ни одного компонента.").arg(kind);
  }
  const qsizetype count = report.leftOut.size();
  if (count > 0) {
    const QStringList sorted = InDocumentOrder(report.leftOut);
    QString names = sorted.mid(0, kNamedAtMost).join(QStringLiteral(", "));
    if (count > kNamedAtMost) names += QStringLiteral(" и ещё %1").arg(count - kNamedAtMost);
    lines << QStringLiteral(
                 "Компоненты без наименования (атрибут Title не заполнен) не вошли в документ «%1»: "
                 "%2 шт.")
                 .arg(kind)
                 .arg(count)
          << names + u'.';
  } else if (report.documented == 0 && report.excluded.isEmpty()) {
    lines << QStringLiteral("В схеме нет компонентов для этого документа.");
  }
  if (!report.excluded.isEmpty()) {
    QStringList named;
    for (const auto& [refDes, why] : report.excluded) named << refDes + QStringLiteral(" (") + why + u')';
    QString names = named.mid(0, kNamedAtMost).join(QStringLiteral(", "));
    if (named.size() > kNamedAtMost) names += QStringLiteral(" и ещё %1").arg(named.size() - kNamedAtMost);
    lines << QStringLiteral(
                 "Компоненты, исключённые из документов в самой схеме, не вошли в документ «%1»: %2 шт.")
                 .arg(kind)
                 .arg(named.size())
          << names + u'.';
  }
  return lines.join(u'\n');
}

}  // namespace korvet
