// SPDX-License-Identifier: Apache-2.0
#pragma once
// Plural forms a design spells out for its kinds of component («Резистор» →
// «Резисторы», as a KiCad field «Резистор {Резисторы}» gives it). They head a group
// of several entries in place of the plural the ending table would make, which
// cannot know every kind («Кварцевый резонатор»). Set by the link of the open design.

#include <QHash>
#include <QString>

namespace korvet {

void SetDesignPlurals(QHash<QString, QString> plurals);
// The design's plural of `singular`; "" when it gives none.
QString DesignPlural(const QString& singular);

}  // namespace korvet
