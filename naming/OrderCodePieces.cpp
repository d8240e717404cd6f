// SPDX-License-Identifier: Apache-2.0
// The pieces of catalogue order codes that are read from the description by
// ordered substring tests: voltage, tolerance letter, resistance.

#include <array>

#include "naming/Func.h"
#include "naming/FuncDetail.h"
#include "naming/Text.h"

namespace korvet {

using detail::PatternRow;

QString VoltageDigit(const QString& description) {
  // EPCOS: one digit for the rated voltage. Substring tests, so «250 В» reads as 50 V.
  static constexpr std::array<PatternRow, 8> kRows{{
      {u"*6,3 В*", u"7"},
      {u"*10 В*", u"8"},
      {u"*16 В*", u"9"},
      {u"*25 В*", u"0"},
      {u"*50 В*", u"5"},
      {u"*100 В*", u"1"},
      {u"*200 В*", u"2"},
      {u"*500 В*", u"3"},
  }};
  return detail::FirstMatch(description, kRows, QStringLiteral("?"));
}

QString VoltageCode3(const QString& description) {
  // AVX TPS: the rated voltage in three digits.
  static constexpr std::array<PatternRow, 9> kRows{{
      {u"*2,5 В*", u"002"},
      {u"*4 В*", u"004"},
      {u"*6,3 В*", u"006"},
      {u"*10 В*", u"010"},
      {u"*16 В*", u"016"},
      {u"*20 В*", u"020"},
      {u"*25 В*", u"025"},
      {u"*35 В*", u"035"},
      {u"*50 В*", u"050"},
  }};
  return detail::FirstMatch(description, kRows, QStringLiteral("?"));
}

QString ToleranceLetter(const QString& description) {
  // Absolute tolerances of small capacitors first, then the percentages; the
  // rows without "±" want a blank before the number, so «± 5%» is " 5%".
  static constexpr std::array<PatternRow, 15> kRows{{
      {u"*± 0,1 пФ*", u"B"},
      {u"*± 0,25 пФ*", u"C"},
      {u"*± 0,5 пФ*", u"D"},
      {u"*± 0,01%*", u"L"},
      {u"*± 0,05%*", u"W"},
      {u"*± 0,1%*", u"B"},
      {u"*± 0,25%*", u"C"},
      {u"*± 0,5%*", u"D"},
      {u"* 1%*", u"F"},
      {u"* 2%*", u"G"},
      {u"* 5%*", u"J"},
      {u"* 10%*", u"K"},
      {u"* 20%*", u"M"},
      {u"* 0/-20%*", u"M"},
      {u"* 0/-30%*", u"N"},
  }};
  return detail::FirstMatch(description, kRows, QStringLiteral("?"));
}

QString ResistanceCode(const QString& description) {
  // YAGEO RC: the digits with the unit letter standing for the decimal comma
  // («4,7 кОм» -> «4K7») or after a whole number («100 Ом» -> «100R»).
  struct Unit {
    QStringView marker;
    QChar letter;
  };
  static constexpr std::array<Unit, 3> kUnits{{{u" Ом", u'R'}, {u" кОм", u'K'}, {u" МОм", u'M'}}};
  for (const Unit& unit : kUnits) {
    const int at = InStr(description, unit.marker.toString());
    if (at == 0) continue;
    const QString run = detail::DigitCommaRunBefore(description, at);
    if (InStr(run, QStringLiteral(",")) == 0) return run + unit.letter;
    return Replace(run, QStringLiteral(","), QString(unit.letter));
  }
  return {};
}

}  // namespace korvet
