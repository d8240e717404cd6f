// SPDX-License-Identifier: Apache-2.0
// The many ways designers spell one value («4k7», «4,7к», «4.7kΩ», «4,7кОм»)
// brought to the one Latin shorthand the unit rules read («4.7k»), so that one
// value gives one text in the documents and equal components share a line.

#include <QRegularExpression>
#include <array>
#include <iterator>
#include <span>

#include "naming/FuncDetail.h"

namespace korvet::detail {
namespace {

// A number must stand on its own: no letter, digit or decimal sign before it,
// no letter or digit after its multiplier and unit.
constexpr QStringView kBefore = u"(?<![0-9A-Za-zА-Яа-яЁёµμΩ.,_])";
constexpr QStringView kAfter = u"(?![0-9A-Za-zА-Яа-яЁёµμΩ])";

struct Multiplier {
  QStringView spelled;
  QStringView shorthand;  // what the unit rules read
};

struct Kind {
  QChar letter;
  // Longer spellings first («мк» before «м»); the decimal letter of maker
  // codes («4R7») is one of them.
  std::span<const Multiplier> multipliers;
  QStringView units;       // alternatives of the unit word, e.g. "Ohm|Ом|Ω"
  QStringView latinUnits;  // the ones the unit rules read after a Latin multiplier
  QStringView localUnits;  // the Russian unit words, written after a blank
  QStringView bareUnit;    // what stands for the unit alone («100Ω» -> «100R»); "" keeps it
};

constexpr Multiplier kResistorMultipliers[] = {
    {u"k", u"k"}, {u"K", u"k"}, {u"к", u"k"}, {u"К", u"k"}, {u"M", u"M"}, {u"М", u"M"}, {u"R", u"R"},
};
constexpr Multiplier kCapacitorMultipliers[] = {
    {u"мк", u"u"}, {u"µ", u"u"}, {u"μ", u"u"}, {u"u", u"u"}, {u"U", u"u"}, {u"n", u"n"},
    {u"N", u"n"},  {u"н", u"n"}, {u"p", u"p"}, {u"P", u"p"}, {u"п", u"p"}, {u"R", u"p"},
};
constexpr Multiplier kInductorMultipliers[] = {
    {u"мк", u"u"}, {u"µ", u"u"}, {u"μ", u"u"}, {u"u", u"u"}, {u"n", u"n"},
    {u"н", u"n"},  {u"m", u"m"}, {u"м", u"m"}, {u"R", u"u"},
};

const Kind kKinds[] = {
    {u'R', kResistorMultipliers, u"Ohm|ohm|OHM|Om|Ом|ОМ|Ω", u"Om", u"Ом", u"R"},
    {u'C', kCapacitorMultipliers, u"F|f|Ф", u"F", u"Ф", u""},
    {u'L', kInductorMultipliers, u"H|Гн", u"H", u"Гн", u""},
};

bool IsLatin(QStringView text) {
  for (const QChar c : text) {
    if (c.unicode() > 0x7F) return false;
  }
  return true;
}

QString Alternatives(const Kind& kind) {
  QStringList spelled;
  for (const Multiplier& m : kind.multipliers) spelled << QRegularExpression::escape(m.spelled.toString());
  return spelled.join(u'|');
}

QString Shorthand(const Kind& kind, QStringView spelled) {
  for (const Multiplier& m : kind.multipliers) {
    if (m.spelled == spelled) return m.shorthand.toString();
  }
  return {};
}

bool IsOneOf(QStringView text, QStringView alternatives) {
  for (const QStringView one : alternatives.split(u'|')) {
    if (one == text) return true;
  }
  return false;
}

// The two patterns of a kind, compiled once: every value of a document passes them.
struct Patterns {
  // «4k7», «2R2», «4n7»: the multiplier standing for the decimal point.
  QRegularExpression infix;
  // A number, a blank or none, a multiplier, a unit word (each optional).
  QRegularExpression suffix;
};

Patterns PatternsFor(const Kind& kind) {
  const QString multipliers = Alternatives(kind);
  const QString units = kind.units.toString();
  return {QRegularExpression(kBefore.toString() + QStringLiteral("(\\d+)(") + multipliers +
                             QStringLiteral(")(\\d+)(?:") + units + QStringLiteral(")?") + kAfter.toString()),
          QRegularExpression(kBefore.toString() + QStringLiteral("(\\d+(?:[.,]\\d+)?)( ?)(") + multipliers +
                             QStringLiteral(")?(") + units + QStringLiteral(")?") + kAfter.toString())};
}

const Patterns& PatternsOf(std::size_t kind) {
  static const std::array<Patterns, std::size(kKinds)> all = [] {
    std::array<Patterns, std::size(kKinds)> out;
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = PatternsFor(kKinds[i]);
    return out;
  }();
  return all[kind];
}

QString InfixMultipliers(const Kind& kind, const QRegularExpression& infix, const QString& value) {
  QString out;
  qsizetype done = 0;
  for (auto it = infix.globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += value.mid(done, m.capturedStart() - done);
    out += m.captured(1) + u'.' + m.captured(3) + Shorthand(kind, m.captured(2));
    done = m.capturedEnd();
  }
  return out + value.mid(done);
}

// A number with a multiplier or unit the rules do not read as such: a
// Russian multiplier («330к»), a unit word without its blank («4,7кОм»), a
// foreign unit sign («4.7kΩ», «10µF»). The Russian form with its blank
// («4,7 кОм») is already what the rules write and stays.
QString SuffixMultipliers(const Kind& kind, const QRegularExpression& suffix, const QString& value) {
  QString out;
  qsizetype done = 0;
  for (auto it = suffix.globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const QString multiplier = m.captured(3);
    const QString unit = m.captured(4);
    const bool blank = !m.captured(2).isEmpty();
    const bool bareNumber = multiplier.isEmpty() && unit.isEmpty();
    const bool readByRules =
        !multiplier.isEmpty() && IsLatin(multiplier) && (unit.isEmpty() || IsOneOf(unit, kind.latinUnits));
    const bool writtenRussian =
        blank && IsOneOf(unit, kind.localUnits) && (multiplier.isEmpty() || !IsLatin(multiplier));
    const bool noShorthand = multiplier.isEmpty() && kind.bareUnit.isEmpty();
    if (bareNumber || readByRules || writtenRussian || noShorthand) continue;
    out += value.mid(done, m.capturedStart() - done);
    out += m.captured(1) + (multiplier.isEmpty() ? kind.bareUnit.toString() : Shorthand(kind, multiplier));
    done = m.capturedEnd();
  }
  return out + value.mid(done);
}

// A digit, one or two characters that are not, a digit: «4k7», «4мк7».
bool HasInfixShape(const QString& text) {
  const auto digit = [&](qsizetype i) { return i < text.size() && text[i].isDigit(); };
  for (qsizetype i = 1; i + 1 < text.size(); ++i) {
    if (digit(i - 1) && !digit(i) && (digit(i + 1) || (!digit(i + 1) && digit(i + 2)))) return true;
  }
  return false;
}

// Anything the unit rules would not read as typed: a letter beyond ASCII (a Russian
// multiplier or unit, µ, Ω) or a Latin unit word they have no key for.
bool MayNeedSuffixPass(const Kind& kind, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > 0x7F) return true;
  }
  return text.contains(QStringLiteral("hm"), Qt::CaseInsensitive) ||
         (kind.letter == u'C' && text.contains(u'f'));
}

}  // namespace

QString ValueSpellingUnified(QChar kind, const QString& value) {
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    const Kind& k = kKinds[i];
    if (k.letter != kind) continue;
    const Patterns& patterns = PatternsOf(i);
    // «10u,50V»: a comma after a unit letter separates two quantities.
    static const QRegularExpression separator(QStringLiteral("(?<=[A-Za-zА-Яа-яЁёµμΩ]),\\s*(?=\\d)"));
    QString text = value;
    text.replace(separator, QStringLiteral(" "));
    // Most values need neither pass; the patterns are the costly part.
    if (HasInfixShape(text)) text = InfixMultipliers(k, patterns.infix, text);
    if (MayNeedSuffixPass(k, text)) text = SuffixMultipliers(k, patterns.suffix, text);
    if (kind == u'C') {
      // A voltage in Russian without its blank («16В») as the rules read it.
      static const QRegularExpression kilovolts(QStringLiteral("(?<=\\d)кВ(?![А-Яа-яЁё])"));
      static const QRegularExpression volts(QStringLiteral("(?<=\\d)В(?![А-Яа-яЁё])"));
      text.replace(kilovolts, QStringLiteral("kV")).replace(volts, QStringLiteral("V"));
    }
    return text;
  }
  return value;
}

}  // namespace korvet::detail
