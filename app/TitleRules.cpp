// SPDX-License-Identifier: Apache-2.0
#include "app/TitleRules.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "naming/Text.h"

namespace korvet {

QString DesignationHead(const QString& designation) {
  const int blank = InStr(designation, QStringLiteral(" "));
  return blank > 0 ? Left(designation, blank - 1) : designation;
}

QString DocumentKind(const QString& designation) {
  return Like(designation, QStringLiteral("* ПЭ#*")) ? kPartsListKind : QString();
}

std::optional<QString> PrimaryUseFrom(const QString& designation) {
  const int blank = InStr(designation, QStringLiteral(" "));
  if (blank == 0) return std::nullopt;
  return Left(designation, blank - 1);
}

namespace {

// The numeric reading of a change number: plain decimal numbers with either
// decimal mark, blanks around allowed; nothing for any other text.
std::optional<double> NumericValue(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  double v = QLocale::c().toDouble(t, &ok);
  if (!ok) v = QLocale(QLocale::Russian, QLocale::Russia).toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

ChangeNumber StepChangeNumber(const QString& number, bool leftHalf) {
  const int step = leftHalf ? -1 : 1;
  QString result;
  if (const auto value = NumericValue(number)) {
    // Change numbers are small whole numbers; anything beyond is clamped so the
    // arithmetic stays defined.
    const double whole = std::clamp(std::floor(*value), -1e15, 1e15);
    result = QString::number(static_cast<long long>(whole) + step);
  } else {
    result = leftHalf ? QString() : QStringLiteral("1");
  }
  if (result == QLatin1String("0")) result.clear();
  return {result, result.isEmpty() ? QString() : QStringLiteral("Зам.")};
}

bool IsDateText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  static const QStringList formats = {QStringLiteral("d.M.yy"),   QStringLiteral("d.M.yyyy"),
                                      QStringLiteral("d/M/yy"),   QStringLiteral("d/M/yyyy"),
                                      QStringLiteral("d-M-yy"),   QStringLiteral("d-M-yyyy"),
                                      QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy.M.d"),
                                      QStringLiteral("d.M"),      QStringLiteral("d/M")};
  for (const QString& f : formats) {
    if (QDate::fromString(t, f).isValid()) return true;
  }
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  for (const QLocale& locale : {russian, QLocale::system()}) {
    for (const auto format : {QLocale::ShortFormat, QLocale::LongFormat}) {
      if (locale.toDate(t, format).isValid()) return true;
    }
    // "5 марта 2024", "5 мар 2024"
    for (const QString& f : {QStringLiteral("d MMMM yyyy"), QStringLiteral("d MMM yyyy")}) {
      if (locale.toDate(t, f).isValid()) return true;
    }
  }
  return false;
}

QString DateText(const QDate& date) {
  return date.toString(QStringLiteral("dd.MM.yy"));
}

QString LiteraQuestion(const QString& productIndex, const QString& litera) {
  const QChar q = QLatin1Char('"');
  const QChar lf = QLatin1Char('\n');
  if (litera.isEmpty()) {
    return QStringLiteral("Вы действительно хотите") + lf + QStringLiteral("у всех документов изделия ") + q +
           productIndex + q + lf + QStringLiteral("удалить запись литеры?");
  }
  return QStringLiteral("Вы действительно хотите") + lf + QStringLiteral("всем документам изделия ") + q +
         productIndex + q + lf + QStringLiteral("присвоить литеру ") + q + litera + q + QStringLiteral("?");
}

}  // namespace korvet
