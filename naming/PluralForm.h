// SPDX-License-Identifier: Apache-2.0
#pragma once
// The plural of a Russian component name, as a group of several entries is
// headed in ESKD lists («Конденсатор К10-17б» -> «Конденсаторы К10-17б»): the
// design's own plural when it spells one out, else the ending table.

#include <QString>

namespace korvet {

QString PluralForm(const QString& text);

}  // namespace korvet
