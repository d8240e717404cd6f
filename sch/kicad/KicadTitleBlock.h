// SPDX-License-Identifier: Apache-2.0
#pragma once
// The (title_block ...) of a KiCad schematic: the page settings where KiCad users
// keep the product name, the designation and the signatures.

#include <QString>

#include "sch/Editor.h"
#include "sch/kicad/SExpr.h"

namespace korvet::kicad {

// The title block at the top level of a parsed schematic; empty when it has none.
SchematicTitleBlock TitleBlockOf(const SExpr& tree);

// The title block of the schematic file at `path`; empty when the file cannot be
// read or holds none (the design was read already, so its faults were told then).
SchematicTitleBlock TitleBlockOfFile(const QString& path);

}  // namespace korvet::kicad
