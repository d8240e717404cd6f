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

// The way back: the schematic's title block `block` with the texts of a document's
// title block `record`: the product name in the title's first line (the drawing's kind
// after the line break stays), the organisation, the designation with the drawing's
// own code (Э3, kept from comment 1, else Э3) and the signatures in comments 2-6. A
// field the record leaves empty leaves its entry as it was, so that writing a record
// never wipes what the schematic holds.
SchematicTitleBlock TitleIntoSchematic(const TitleBlock& record, SchematicTitleBlock block);

enum class TitleSource { Database, Schematic, None };

// Where the record of a document run comes from: a record holding any field (read
// from the database) stays; an empty one is filled from the open design's own
// title block for `kind`.
TitleSource CompleteTitle(const QString& kind, TitleBlock& record);

}  // namespace korvet
