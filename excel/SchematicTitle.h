// SPDX-License-Identifier: Apache-2.0
#pragma once
// The title block of the documents where the database holds none for the design:
// taken from the title block the schematic carries itself, as KiCad users fill it
// for ESKD (title = product name over the kind of the drawing, comment 1 = the
// drawing's designation, comments 2-6 = the signatures, company = organisation).

#include <QString>

#include "db/TitleBlock.h"
#include "sch/Editor.h"

namespace korvet {

// The 26 fields for the document `kind` (kKindPe or kKindSp) from the schematic's
// title block: the drawing's code (Э3) in the designation becomes the document's
// (ПЭ3; none for the specification), the kind of the drawing becomes the document's.
TitleBlock TitleFromSchematic(const SchematicTitleBlock& schematic, const QString& kind);

enum class TitleSource { Database, Schematic, None };

// Where the record of a document run comes from: a record holding any field (read
// from the database) stays; an empty one is filled from the open design's own
// title block for `kind`.
TitleSource CompleteTitle(const QString& kind, TitleBlock& record);

}  // namespace korvet
