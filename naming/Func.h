// SPDX-License-Identifier: Apache-2.0
#pragma once
// Component naming: the value shorthand designers type («4,7uF 16V», «10K 5%»)
// rewritten into ESKD unit notation, manufacturers' order codes for chip
// parts, the full name line of a component and the split of a reference
// designator into group letters and number. Every routine is a pure function
// of its arguments (apart from the documented in-and-out value arguments),
// counts UTF-16 characters, never bytes, and takes any text without failing.

#include <QString>

namespace korvet {

// --- Values and units -------------------------------------------------------

// Rewrites the Latin unit shorthand of `value` into Russian notation by the
// first letter of the designator (C capacitors, R resistors, L inductors;
// anything else is left as typed). Stores the result back into `value` and
// returns it. Replacements carry blanks on both sides; callers collapse them.
QString ValueUnits(const QString& refDes, QString& value);

// Splits the tolerance off the end of `value` («10 кОм 5%» -> «± 5%»,
// leaving «10 кОм»). Returns "" and leaves `value` untouched when there is
// no tolerance; on success `value` loses its tolerance part.
QString ToleranceSplit(QString& value);

// The value in document notation, one blank, its tolerance:
// C3 «0.1uF 50V 10%» -> «0,1 мкФ  50 В  ± 10%». `value` ends holding the
// rewritten value without tolerance («0.1 мкФ  50 В »), so a second call on
// the same variable returns that value and one blank. "" for an empty value.
QString ValueWithTolerance(const QString& refDes, QString& value);

// The value as ESKD writes it inside a name, number and unit unspaced (what a
// KiCad name template's ${Value} stands for): R «2.2k» -> «2,2кОм», C «100n» -> «100нФ».
QString EskdValueCompact(const QString& refDes, const QString& value);

// Blanks around every dash, doubled blanks collapsed; not trimmed.
QString DashSpaced(const QString& text);

// Picofarads read from the number before the first " пФ"; 0 when absent.
float PicofaradsOf(const QString& text);

// `value` with its own tolerance replaced by the one picked from a menu
// («10 кОм 10%», «5%» -> «10 кОм 5%»); "" for an empty value.
QString ToleranceReplace(const QString& value, const QString& picked);

// --- Order codes of catalogue parts (EPCOS, AVX TPS, YAGEO RC) --------------

// The manufacturer's order code for a composed description
// («0805 X7R 0,1 мкФ 50 В ± 10%») and the `Docum` text naming the maker
// exactly ("ф. EPCOS, Германия", "ф. AVX, США", "ф. YAGEO, Тайвань");
// "" for any other maker. Unknown pieces show as "?".
QString OrderCode(const QString& description, const QString& manufacturer);
QString VoltageDigit(const QString& description);     // EPCOS, one digit or "?"
QString VoltageCode3(const QString& description);     // AVX, three digits or "?"
QString CapacitanceCode(const QString& description);  // "104", "220", "4R7"; "" without capacitance
QString ToleranceLetter(const QString& description);  // "J", "K", ...; "?" when unknown
QString ResistanceCode(const QString& description);   // YAGEO "10K", "4K7"; "" without resistance

// --- Full name --------------------------------------------------------------

// The component's name line in ESKD form, e.g.
// «Резистор С2-33Н 0,125 10 кОм ± 5%-А-Д-В АБВГ.434110.001 ТУ»; for chip
// parts of EPCOS, AVX and YAGEO the order code leads and the description
// moves into parentheses. Attributes holding "{" count as not filled in.
QString FullName(const QString& refDes, const QString& title, const QString& type, const QString& stype,
                 const QString& value, const QString& addit, const QString& docum);

// The `Type` attribute as shown in names: the suffix after "_" cut off
// («К10-17б_0805» -> «К10-17б»; «C_0805» -> «0805»), an AVX TPS case letter
// turned into its case size («TPS-B» -> «3528-21»).
QString TypeText(const QString& type);

// --- Reference designators --------------------------------------------------

// The leading capital Latin letters (ESKD group letters): «VD3» -> «VD».
QString RefDesLetters(const QString& refDes);

// The designator's number as a 16-bit value: «C12» -> 12, «XS1.2» -> 1;
// -1 when there is none or it does not fit 16 bits.
int RefDesNumber(const QString& refDes);

// --- Attribute names --------------------------------------------------------

// The COMPS column of an attribute name ("Title" -> "TIT", ...); "" for any
// other name (compared exactly, case-sensitive).
QString Attr2col(const QString& name);

}  // namespace korvet
