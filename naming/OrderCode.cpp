// SPDX-License-Identifier: Apache-2.0
// Order codes of three catalogue families, assembled from the description:
// EPCOS multilayer ceramic capacitors, AVX TPS tantalum capacitors and
// YAGEO RC chip resistors.

#include <array>
#include <optional>

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {
namespace {

// The case sizes an EPCOS dielectric group is made in, with the series for
// each; an empty series means the size is not made.
constexpr std::array<QStringView, 7> kEpcosSizes{u"*0402*", u"*0603*", u"*0805*", u"*1206*",
                                                 u"*1210*", u"*1812*", u"*2220*"};

enum class DigitD { Zero, C0G, HQF };

struct EpcosGroup {
  std::array<QStringView, 4> dielectricTests;  // any of them selects the group
  std::array<QStringView, 7> series;           // by kEpcosSizes
  DigitD d;
};

constexpr std::array<EpcosGroup, 5> kEpcosGroups{{
    {{u"*X5R*"}, {u"B37621", u"B37631", u"B37641", u"B37572", u"B37650", u"B37653", u""}, DigitD::Zero},
    // Written with the letter O or the digit zero.
    {{u"*COG*", u"*C0G*", u"*NPO*", u"*NP0*"},
     {u"B37920", u"B37930", u"B37940", u"B37871", u"B37949", u"", u""},
     DigitD::C0G},
    {{u"*X7R*"}, {u"B37921", u"B37931", u"B37941", u"B37872", u"B37950", u"B37953", u"B37956"}, DigitD::Zero},
    {{u"*HQF*"}, {u"B37923", u"B37933", u"", u"", u"", u"", u""}, DigitD::HQF},
    {{u"*CPPS*"}, {u"", u"B37937", u"B37947", u"", u"", u"", u""}, DigitD::Zero},
}};

std::optional<EpcosGroup> EpcosDielectric(const QString& description) {
  for (const EpcosGroup& group : kEpcosGroups) {
    for (const QStringView test : group.dielectricTests) {
      if (!test.isEmpty() && Like(description, test.toString())) return group;
    }
  }
  return std::nullopt;
}

QString EpcosSeries(const QString& description, const EpcosGroup& group) {
  for (std::size_t i = 0; i < kEpcosSizes.size(); ++i) {
    if (!group.series[i].isEmpty() && Like(description, kEpcosSizes[i].toString())) {
      return group.series[i].toString();
    }
  }
  return QStringLiteral("?");
}

QString EpcosDigitD(const QString& description, DigitD d) {
  // The digit tells the small capacitors (below 10 pF) apart, whatever unit
  // the value is written in: 1 нФ is not a small capacitor.
  const bool below10pF = detail::CapacitancePicofarads(description) < 10.0;
  switch (d) {
    case DigitD::Zero: return QStringLiteral("0");
    case DigitD::C0G: return below10pF ? QStringLiteral("5") : QStringLiteral("0");
    case DigitD::HQF: return below10pF ? QStringLiteral("0") : QStringLiteral("*");
  }
  return {};
}

QString EpcosCode(const QString& description) {
  const std::optional<EpcosGroup> group = EpcosDielectric(description);
  const QString series = group ? EpcosSeries(description, *group) : QStringLiteral("?");
  const QString d = group ? EpcosDigitD(description, group->d) : QString();
  return series + VoltageDigit(description) + CapacitanceCode(description) + ToleranceLetter(description) +
         d + QStringLiteral("60");
}

QString AvxCode(const QString& description) {
  QString series = QStringLiteral("?");
  for (const detail::TpsCase& c : detail::TpsCases()) {
    if (Like(description, c.sizeTest.toString())) {
      series = c.series.toString();
      break;
    }
  }
  return series + CapacitanceCode(description) + ToleranceLetter(description) + VoltageCode3(description);
}

QString YageoCode(const QString& description) {
  static constexpr std::array<detail::PatternRow, 9> kSeries{{
      {u"*0201*", u"RC0201"},
      {u"*0402*", u"RC0402"},
      {u"*0603*", u"RC0603"},
      {u"*0805*", u"RC0805"},
      {u"*1206*", u"RC1206"},
      {u"*1210*", u"RC1210"},
      {u"*1218*", u"RC1218"},
      {u"*2010*", u"RC2010"},
      {u"*2512*", u"RC2512"},
  }};
  return detail::FirstMatch(description, kSeries, QStringLiteral("?")) + ToleranceLetter(description) +
         QStringLiteral(" R-07 ") + ResistanceCode(description);
}

}  // namespace

QString OrderCode(const QString& description, const QString& manufacturer) {
  if (manufacturer == detail::kEpcos) return EpcosCode(description);
  if (manufacturer == detail::kAvx) return AvxCode(description);
  if (manufacturer == detail::kYageo) return YageoCode(description);
  return {};
}

}  // namespace korvet
