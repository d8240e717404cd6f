// SPDX-License-Identifier: Apache-2.0
// Reading a capacitance out of a composed description and writing it as the
// three-character code of capacitor ordering numbers.

#include <array>
#include <cmath>
#include <limits>

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {
namespace {

// Below 10 pF two significant digits and a count of zeros mean nothing; the
// makers' ordering codes put "R" for the decimal point there («4R7» for 4,7 pF,
// «1R0», «0R5»), to a tenth of a picofarad.
QString SmallCapacitanceCode(double pf) {
  const long long tenths = std::llround(pf * 10.0);
  if (tenths <= 0) return {};  // nothing left to order by
  if (tenths >= 100) return QStringLiteral("100");
  return QString::number(tenths / 10) + u'R' + QString::number(tenths % 10);
}

// From 10 pF up: the first two digits of the whole number of picofarads and
// the count of the digits after them («4700» -> «472»).
QString LargeCapacitanceCode(double pf) {
  // The product of a decimal reading and a multiplier may miss the whole
  // number by a rounding error («4,7» x 1000); a real fraction is dropped.
  const double nearest = std::round(pf);
  const double whole = std::abs(pf - nearest) <= pf * 1e-12 ? nearest : std::floor(pf);
  const QString digits = QString::number(whole, 'f', 0);
  return digits.left(2) + QString::number(digits.size() - 2);
}

}  // namespace

float PicofaradsOf(const QString& text) {
  const int at = InStr(text, QStringLiteral(" пФ"));
  if (at == 0) return 0.0F;
  const double pf = detail::NumberReading(detail::DigitCommaRunBefore(text, at));
  // Beyond the float range the answer is infinity, never an undefined conversion.
  return pf > static_cast<double>(std::numeric_limits<float>::max()) ? std::numeric_limits<float>::infinity()
                                                                     : static_cast<float>(pf);
}

namespace detail {

double CapacitancePicofarads(const QString& description) {
  struct Unit {
    QStringView marker;
    double picofarads;
  };
  static constexpr std::array<Unit, 3> kUnits{{{u" пФ", 1.0}, {u" нФ", 1e3}, {u" мкФ", 1e6}}};
  for (const Unit& unit : kUnits) {
    const int at = InStr(description, unit.marker.toString());
    if (at > 0) return NumberReading(DigitCommaRunBefore(description, at)) * unit.picofarads;
  }
  return 0.0;
}

}  // namespace detail

QString CapacitanceCode(const QString& description) {
  const double pf = detail::CapacitancePicofarads(description);
  // No unit, a zero or an unreadably long number: nothing to order by.
  if (!std::isfinite(pf) || pf <= 0.0) return {};
  return pf < 10.0 ? SmallCapacitanceCode(pf) : LargeCapacitanceCode(pf);
}

}  // namespace korvet
