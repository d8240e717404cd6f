// SPDX-License-Identifier: Apache-2.0
#include "naming/FuncDetail.h"

#include <array>
#include <limits>

#include "naming/Text.h"

namespace korvet::detail {

QString FirstMatch(const QString& text, std::span<const PatternRow> rows, const QString& none) {
  for (const PatternRow& row : rows) {
    if (Like(text, row.pattern.toString())) return row.answer.toString();
  }
  return none;
}

bool IsOfClass(QChar c, const QString& charClass) {
  return Like(QString(c), charClass);
}

QString DigitCommaRunBefore(const QString& text, int pos) {
  const QString digitOrComma = QStringLiteral("[0-9,]");
  int start = pos;  // first character of the run, 1-based
  while (start > 1 && IsOfClass(text[start - 2], digitOrComma)) --start;
  return Mid(text, start, pos - start);
}

double NumberReading(const QString& run) {
  const QString text = Replace(run, QStringLiteral(","), QStringLiteral("."));
  // The longest leading decimal number: digits, optionally a point and more digits.
  const auto isDigit = [&text](qsizetype i) { return i < text.size() && text[i] >= u'0' && text[i] <= u'9'; };
  qsizetype end = 0;
  bool digits = false;
  for (; isDigit(end); ++end) digits = true;
  if (end < text.size() && text[end] == u'.') {
    for (++end; isDigit(end); ++end) digits = true;
  }
  if (!digits) return 0.0;
  bool ok = false;
  const double value = text.left(end).toDouble(&ok);
  // A run of digits too long for a double (the only way this conversion fails here).
  return ok ? value : std::numeric_limits<double>::infinity();
}

namespace {
constexpr std::array<TpsCase, 12> kTpsCases{{
    {u"*3216-18*", u"TPSA"},
    {u"*3528-21*", u"TPSB"},
    {u"*6032-28*", u"TPSC"},
    {u"*7343-31*", u"TPSD"},
    {u"*7343-43*", u"TPSE"},
    {u"*2012-12*", u"TPSR"},
    {u"*3216-12*", u"TPSS"},
    {u"*3528-12*", u"TPST"},
    {u"*7361-38*", u"TPSV"},
    {u"*6032-15*", u"TPSW"},
    {u"*7343-15*", u"TPSX"},
    {u"*7343-20*", u"TPSY"},
}};
}  // namespace

std::span<const TpsCase> TpsCases() {
  return kTpsCases;
}

QString TpsCaseSize(const QString& series) {
  for (const TpsCase& c : kTpsCases) {
    if (c.series == series) return c.sizeTest.mid(1, c.sizeTest.size() - 2).toString();  // strip the stars
  }
  return {};
}

}  // namespace korvet::detail
