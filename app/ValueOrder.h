// SPDX-License-Identifier: Apache-2.0
#pragma once
// The order of a value pick list: nominal values by magnitude (10 Ом < 2,2 кОм
// < 10 кОм, 100 пФ < 0,1 мкФ), not as text (0, 100, 10к, 2,4к, 330); values
// that are not numbers after the numbers, as text.

#include <QString>
#include <QStringList>
#include <optional>

namespace korvet {

// The magnitude of a nominal value such as "4,7к", "2k2", "0,1uF", "100 мОм",
// "1 МОм"; nothing when the text does not begin with a number.
std::optional<double> NominalMagnitude(const QString& value);

// Strict order: numbers by magnitude (equal magnitudes by text), then texts.
bool ValueLess(const QString& a, const QString& b);

void SortValues(QStringList& values);

}  // namespace korvet
