// SPDX-License-Identifier: Apache-2.0
#pragma once
// The «Прочие изделия» section of the specification as the rows it shows: one
// entry per kind of purchased component, grouped by designator letters, name,
// document and type, each group under its heading line «Title Type» and its
// document line, the designators in the note column.

#include <vector>

#include "documents/PeModel.h"

namespace korvet::documents {

// The specification takes only designators that begin with the letter.
inline const QString kSpRefDesPattern = QStringLiteral("[A-Z]*#*");

// The lines of the section below its heading, from the design's components
// (editor order).
ListLines OtherItemsLines(const std::vector<DesignComponent>& components, BodyReport* report);

// Numbers the entries (lines with a quantity) from `first` on; answers the
// number the next entry would take.
int NumberPositions(ListLines& lines, int first);

// The captions of the specification's columns, left to right.
QStringList SpecCaptions();

// The section body as the workbook shows it: the heading «Прочие изделия»
// (underlined, centred), a blank line, then the lines.
BuiltBody BuildOtherItems(const std::vector<DesignComponent>& components);

}  // namespace korvet::documents
