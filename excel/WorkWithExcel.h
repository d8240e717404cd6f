// SPDX-License-Identifier: Apache-2.0
#pragma once
// The documents in a workbook: the list of elements ("Перечень элементов",
// ESKD code ПЭ3) and the "Прочие изделия" section of the specification, built
// as document models from the components of the schematic open in the editor,
// written into an in-memory worksheet and saved as an .xlsx workbook.
//
// Failure: the procedures that run a whole step (DocToExcel, SchToPe, SchToSp)
// catch excel::SheetError, end that step where it stands and go on, so a
// document is never lost to one refused sheet operation. Nothing else throws.

#include <QString>
#include <QStringList>
#include <vector>

#include "db/TitleBlock.h"
#include "documents/DocumentBody.h"
#include "documents/DocumentKinds.h"
#include "documents/SpecItem.h"
#include "excel/Worksheet.h"

namespace korvet {

// ---- The document run ---------------------------------------------------------

// One document run: the base format, the title block of `schematicKey` read
// from the database into `record` (DB2Title; left as it was without a row), the
// body of `kind`, the page frames when `frame` is set, the sheet named after
// the designation OBOZ or else the key, then the workbook written to
// `outputPath`. An existing file there is replaced only on OK to the question
// (unless `askToReplace` is false); Cancel stops before anything is read or
// written, and a folder or device there is refused (MayWriteDocument). A workbook that cannot be written is
// reported with the file and the reason, and nothing is left at `outputPath` (a file there stays as it was).
// After a written document, one warning names the components left out. True when the document was written
// (the window then opens it).
// `items` are the specification's own items (documentation, assembly units,
// materials, ...) set into their sections; none gives the «Прочие изделия» section alone.
bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath,
                TitleBlock& record, bool askToReplace = true,
                const std::vector<documents::SpecItem>& items = {});
// The same with a record that starts empty.
bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath);

// Steps of the run that shape the sheet, without the file: base format, body,
// frame, sheet name. `record` is used as it stands (already read).
BodyReport BuildDocument(excel::Worksheet& sheet, const QString& schematicKey, bool frame,
                         const QString& kind, const TitleBlock& record,
                         const std::vector<documents::SpecItem>& items = {});

// The body of `kind` from the design open in the editor written into the sheet
// under its captions; a framed parts list keeps every entry on one page.
BodyReport WriteDocumentBody(excel::Worksheet& sheet, const QString& kind, bool frame,
                             const std::vector<documents::SpecItem>& items = {});

// The name the sheet gets: OBOZ when filled in, else the schematic key.
QString SheetNameFor(const QString& schematicKey, const TitleBlock& record);

// The base format of a document sheet: everything cleared; every row text
// format "@", 26 points high, centred both ways, not turned, no borders, no
// merges, no wrap, "Arial Cyr" 11 italic black; row 1 (captions) 45 points
// high in 12 points; panes frozen below row 1.
void SheetFormat(excel::Worksheet& sheet);

// ---- The bodies -------------------------------------------------------------------

// Writes the parts list body from the design open in the editor: one row per
// documented component, sorted by designator, grouped, with headings, joined
// entries, designator ranges and split notes. A design that cannot be reached
// is reported ("SchToPe: " and the DBX status) and nothing is written.
BodyReport SchToPe(excel::Worksheet& sheet);
// Captions, widths and formats of the parts list columns A to E.
void HeaderPe(excel::Worksheet& sheet);

// Writes the "Прочие изделия" section from the design open in the editor.
// A design that cannot be reached is reported ("SchToSp: " and the DBX status).
BodyReport SchToSp(excel::Worksheet& sheet);
// Captions, widths and formats of the specification columns A to G.
void HeaderSp(excel::Worksheet& sheet);

// Writes the rows of a document body from row 3 down, column by column under
// the captions; a quantity in whole units is written as a number.
void WriteBody(excel::Worksheet& sheet, const documents::DocumentBody& body);

// ---- Cells ----------------------------------------------------------------------------

// What a cell shows: its text, or its number as the number format writes it.
QString CellShows(const excel::Worksheet& sheet, int row, int column);
// A row is empty when none of its cells shows any text.
bool RowIsEmpty(const excel::Worksheet& sheet, int row);
// Column of the row-1 caption (whole text, not case-sensitive). Throws
// excel::SheetError when the caption is missing.
int ColumnByCaption(excel::Worksheet& sheet, const QString& caption);

}  // namespace korvet
