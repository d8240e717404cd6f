// SPDX-License-Identifier: Apache-2.0
// Latin unit shorthand -> Russian ESKD unit notation, chosen by the first
// letter of the reference designator (C capacitors, R resistors, L inductors).

#include <array>
#include <span>

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {
namespace {

struct UnitRule {
  QStringView key;
  QStringView replacement;
};

// What a value that names no unit gets appended: after a final digit, and
// after a final digit and one blank.
struct BareNumber {
  QStringView afterDigit;
  QStringView afterDigitBlank;
};

// The first rule whose key occurs in the value replaces every occurrence of
// its key; the rest of the step is skipped. Answers whether a rule fired.
bool ApplyFirstRule(QString& value, std::span<const UnitRule> rules) {
  for (const UnitRule& rule : rules) {
    const QString key = rule.key.toString();
    if (InStr(value, key) > 0) {
      value = Replace(value, key, rule.replacement.toString());
      return true;
    }
  }
  return false;
}

void ApplyStep(QString& value, std::span<const UnitRule> rules, const BareNumber& bare) {
  if (ApplyFirstRule(value, rules)) return;
  if (Like(value, QStringLiteral("*#"))) {
    value += bare.afterDigit.toString();
  } else if (Like(value, QStringLiteral("*# "))) {
    value += bare.afterDigitBlank.toString();
  }
}

// Only one voltage rule fires, so «kV» is never read as «k» + «V».
constexpr std::array<UnitRule, 4> kCapacitorVoltage{{
    {u"kv", u" кВ "},
    {u"kV", u" кВ "},
    {u"v", u" В "},
    {u"V", u" В "},
}};

constexpr std::array<UnitRule, 12> kCapacitance{{
    {u"uF", u" мкФ "},
    {u"u", u" мкФ "},
    {u"UF", u" мкФ "},
    {u"U", u" мкФ "},
    {u"nF", u" нФ "},
    {u"n", u" нФ "},
    {u"NF", u" нФ "},
    {u"N", u" нФ "},
    {u"pF", u" пФ "},
    {u"p", u" пФ "},
    {u"PF", u" пФ "},
    {u"P", u" пФ "},
}};

constexpr std::array<UnitRule, 8> kResistance{{
    {u"kOm", u" кОм "},
    {u"KOm", u" кОм "},
    {u"MOm", u" МОм "},
    {u"Om", u" Ом "},
    {u"R", u" Ом "},
    {u"k", u" кОм "},
    {u"K", u" кОм "},
    {u"M", u" МОм "},
}};

constexpr std::array<UnitRule, 6> kInductance{{
    {u"nH", u" нГн "},
    {u"uH", u" мкГн "},
    {u"mH", u" мГн "},
    {u"n", u" нГн "},
    {u"u", u" мкГн "},
    {u"m", u" мГн "},
}};

}  // namespace

QString ValueUnits(const QString& refDes, QString& value) {
  if (Like(refDes, QStringLiteral("C*"))) {
    value = detail::ValueSpellingUnified(u'C', value);
    // Voltage first: «16V» must not be left for the capacitance keys.
    ApplyFirstRule(value, kCapacitorVoltage);
    ApplyStep(value, kCapacitance, {u" пФ", u"пФ"});
  } else if (Like(refDes, QStringLiteral("R*"))) {
    value = detail::ValueSpellingUnified(u'R', value);
    ApplyStep(value, kResistance, {u" Ом", u"Ом"});
  } else if (Like(refDes, QStringLiteral("L*"))) {
    value = detail::ValueSpellingUnified(u'L', value);
    ApplyStep(value, kInductance, {u" мкГн ", u" мкГн "});
  }
  return value;
}

QString DashSpaced(const QString& text) {
  QString out = Replace(text, QStringLiteral("-"), QStringLiteral(" - "));
  while (InStr(out, QStringLiteral("  ")) > 0) out = Replace(out, QStringLiteral("  "), QStringLiteral(" "));
  return out;
}

}  // namespace korvet
