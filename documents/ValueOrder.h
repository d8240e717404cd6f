// SPDX-License-Identifier: Apache-2.0
#pragma once
// The order of values within one name: by the main parameter with its
// multiplier (22 Ом < 1 кОм < 4,7 кОм < 1 МОм; 100 пФ < 0,1 мкФ), as ESKD lists
// them, not by the letters of the text.

#include <QString>
#include <optional>

namespace korvet::documents {

// The main parameter of a value in document notation («4,7 кОм ± 5%»,
// «0,1 мкФ 50 В ± 10%», «10 мкГн»): its first number with a unit, in base units;
// nullopt when the value names none.
std::optional<double> MainParameter(const QString& value);

// -1, 0 or 1: values that both name a parameter by it, then as texts (case
// ignored); a value with a parameter before one without; empty values last.
int CompareValues(const QString& x, const QString& y);
// The same with the parameters already read.
int CompareValues(const QString& x, std::optional<double> px, const QString& y, std::optional<double> py);

}  // namespace korvet::documents
