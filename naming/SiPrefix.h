// SPDX-License-Identifier: Apache-2.0
#pragma once
// The multiplier prefixes of units as designers type them, Cyrillic and Latin:
// «п»/p, «н»/n, «мк»/u/µ, «м»/m (milli), «к»/k/K, «М»/M (mega), «Г»/G.

#include <QStringView>

namespace korvet {

// The factor of `prefix` (1e3 for «к»); 1 for none or one not listed.
double SiPrefixFactor(QStringView prefix);

}  // namespace korvet
