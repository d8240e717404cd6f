// SPDX-License-Identifier: Apache-2.0
#pragma once
// The list of elements (ПЭ3) as the rows it shows: components sorted by
// designator, grouped by designator letters (and, among components without a
// value, by name), each group under its heading lines, equal neighbours joined
// into entries with designator ranges, notes spread over lines.

#include <QHash>
#include <vector>

#include "documents/ComponentWalk.h"
#include "documents/DocumentBody.h"
#include "documents/DocumentKinds.h"
#include "documents/ListLines.h"

namespace korvet::documents {

// Designators of the parts list: a capital Latin letter with a digit after it.
inline const QString kPeRefDesPattern = QStringLiteral("*[A-Z]*#*");

// A document body and what it took from the design.
struct BuiltBody {
  DocumentBody body;
  BodyReport report;
};

// The lines of the parts list from the design's components (editor order).
ListLines PartsListLines(const std::vector<DesignComponent>& components, BodyReport* report);

// The parts list body: captions and rows.
BuiltBody BuildPartsList(const std::vector<DesignComponent>& components);

// The body rows of list lines under `captions`: designators, name, quantity and
// note go to the columns captioned `refDesCaption`, kCapName, kCapQuantity and
// `noteCaption` (none when empty); every cell is centred except those of the
// columns in `leftColumns`; headings are set flush left.
DocumentBody BodyOfLines(const QStringList& captions, const ListLines& lines, const QString& refDesCaption,
                         const QString& noteCaption, const QStringList& leftColumns);

// The value of a component as the documents write it (ValueWithTolerance), and
// what a second call on the rewritten value gives; remembered by the
// designator's first letter (which picks the units) and the value as typed, as a
// board repeats a few values many times.
class ValueTexts {
 public:
  struct Text {
    QString shown;  // «0,1 мкФ 50 В ± 10%»
    QString again;  // the rewritten value through ValueWithTolerance once more
  };
  const Text& of(const QString& refDes, const QString& value);

 private:
  QHash<QString, Text> known_;
};

// Sorts a component into the report: kept out by the design, left out without a
// Title, or documented (true).
bool TakeComponent(const DesignComponent& c, BodyReport& report);

}  // namespace korvet::documents
