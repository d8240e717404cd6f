// SPDX-License-Identifier: Apache-2.0
#pragma once
// Korvet GOST: the drawing lettering of GOST 2.304 type Б (d = h/10), upright
// and slanted 75 degrees, compiled into the program.

#include <QString>

namespace korvet::fonts {

inline const QString kGostFamily = QStringLiteral("Korvet GOST");

// Adds both faces to the application's fonts, once; false when a face could not
// be added, with the resource that failed in *fault.
bool AddGostFont(QString* fault);

}  // namespace korvet::fonts
