// SPDX-License-Identifier: Apache-2.0
#pragma once
// The body of a document of the design open in the editor, as the workbook and
// the PDF both render it.

#include <vector>

#include "documents/PeModel.h"
#include "documents/SpecItem.h"

namespace korvet::documents {

// The body of `kind` (kKindPe or kKindSp) from the design open in the editor. A
// design that cannot be reached is reported (with the body's prefix and the DBX
// status) and gives no rows, with report.read false. The specification takes
// `items` into its sections besides the design's components (with reserve
// lines between sections as the setting gives them); without items it is the
// «Прочие изделия» section alone.
BuiltBody BodyOfDesign(const QString& kind, const std::vector<SpecItem>& items = {});

}  // namespace korvet::documents
