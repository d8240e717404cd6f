// SPDX-License-Identifier: Apache-2.0
#pragma once
// Pieces shared by the naming routines; not part of the public interface.

#include <QString>
#include <QStringView>
#include <span>

namespace korvet::detail {

// The `Docum` texts that name the three makers with order code schemes,
// compared whole and case-sensitively.
inline constexpr QStringView kEpcos = u"ф. EPCOS, Германия";
inline constexpr QStringView kAvx = u"ф. AVX, США";
inline constexpr QStringView kYageo = u"ф. YAGEO, Тайвань";

// One row of a first-match table: a whole-text wildcard test and its answer.
struct PatternRow {
  QStringView pattern;
  QStringView answer;
};

// The answer of the first row whose pattern the text matches, else `none`.
QString FirstMatch(const QString& text, std::span<const PatternRow> rows, const QString& none);

// Does the single character `c` match the one-character pattern `charClass`
// (e.g. "[0-9,]")?
bool IsOfClass(QChar c, const QString& charClass);

// The run of digits and commas that ends just before 1-based position `pos`;
// the backward scan stops at the start of the text.
QString DigitCommaRunBefore(const QString& text, int pos);

// Reads such a run as a number: comma taken as decimal point, the longest
// leading decimal number, 0 when there is none. Huge runs give infinity.
double NumberReading(const QString& run);

// The capacitance a description names, in picofarads: the number before the
// first " пФ", else before the first " нФ", else before the first " мкФ";
// 0 when it names none.
double CapacitancePicofarads(const QString& description);

// The value's spellings of one quantity («4k7», «4,7к», «4,7кОм», «4.7kΩ»,
// «10u,50V») brought to the Latin shorthand the unit rules read («4.7k»,
// «10u 50V») for the component kind `kind` ('R', 'C' or 'L'); the Russian form
// with its blank («4,7 кОм») and other kinds' values are left as they are.
QString ValueSpellingUnified(QChar kind, const QString& value);

// The AVX TPS case table: case size test, series, case letter.
struct TpsCase {
  QStringView sizeTest;  // e.g. "*3528-21*"
  QStringView series;    // e.g. "TPSB"
};
std::span<const TpsCase> TpsCases();

// The case size of a TPS series («TPSB» -> «3528-21»); "" when unknown.
QString TpsCaseSize(const QString& series);

}  // namespace korvet::detail
