// SPDX-License-Identifier: Apache-2.0
#pragma once
// The document passes: the list of elements ("Перечень элементов", ESKD code
// ПЭ3) and the "Прочие изделия" section of the specification, built on an
// in-memory worksheet from the components of the schematic open in the editor
// and written to an .xlsx workbook.
//
// The passes work the way a spreadsheet macro would: every pass reads what the
// previous one left on the sheet and finds its columns by their row-1 caption,
// because whole rows and columns are inserted and deleted as the body grows.
//
// Failure: the row passes let excel::SheetError through; the procedures that
// run a whole step (DocToExcel, SchToPe, GroupPe, SchToSp) catch it, end that
// step where it stands and go on, so a document is never lost to one refused
// sheet operation. Nothing else throws.

#include <QString>
#include <QStringList>

#include "db/TitleBlock.h"
#include "excel/Worksheet.h"

namespace korvet {

// The two document kinds a run produces (also the captions of the window's buttons).
inline const QString kKindPe = QStringLiteral("Перечень элементов");
inline const QString kKindSp = QStringLiteral("Спецификация");

// Row-1 captions the passes find their columns by.
inline const QString kCapZone = QStringLiteral("Зона");
inline const QString kCapRefDes = QStringLiteral("Поз.\nобозна-\nчение");
inline const QString kCapName = QStringLiteral("Наименование");
inline const QString kCapQuantity = QStringLiteral("Кол.");
inline const QString kCapNote = QStringLiteral("Примечание");
inline const QString kCapFormat = QStringLiteral("Формат");
inline const QString kCapPos = QStringLiteral("Поз.");
inline const QString kCapDesignation = QStringLiteral("Обозначение");
inline const QString kCapSpNote = QStringLiteral("Приме-\nчание");
inline const QString kCapSymbol = QStringLiteral("Symbol");
inline const QString kCapNumericR = QStringLiteral("NumericR");
inline const QString kCapTitle = QStringLiteral("Title");
inline const QString kCapType = QStringLiteral("Type");
inline const QString kCapSType = QStringLiteral("SType");
inline const QString kCapValue = QStringLiteral("Value");
inline const QString kCapAddit = QStringLiteral("Addit");
inline const QString kCapDocum = QStringLiteral("Docum");

// Section heading of the specification body.
inline const QString kSpSection = QStringLiteral("Прочие изделия");

// What a document body took from the design: a component goes into the
// documents only with its name (Title) filled in; the others are left out and
// the designer is told which.
struct BodyReport {
  bool read = false;    // the design was reached and its components walked
  int documented = 0;   // components written into the body
  QStringList leftOut;  // designators of the components without a Title, in editor order
  // Components the design itself keeps out of the documents, with the reason.
  QList<QPair<QString, QString>> excluded;
};

// The warning about a body's left-out components and an empty document; empty
// when there is nothing to say. Names at most 20 designators, then «и ещё N».
QString LeftOutWarning(const QString& kind, const BodyReport& report);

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
bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath,
                TitleBlock& record, bool askToReplace = true);
// The same with a record that starts empty.
bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath);

// Steps of the run that shape the sheet, without the file: base format, body,
// frame, sheet name. `record` is used as it stands (already read).
BodyReport BuildDocument(excel::Worksheet& sheet, const QString& schematicKey, bool frame,
                         const QString& kind, const TitleBlock& record);

// The name the sheet gets: OBOZ when filled in, else the schematic key.
QString SheetNameFor(const QString& schematicKey, const TitleBlock& record);

// The base format of a document sheet: everything cleared; every row text
// format "@", 26 points high, centred both ways, not turned, no borders, no
// merges, no wrap, "Arial Cyr" 11 italic black; row 1 (captions) 45 points
// high in 12 points; panes frozen below row 1.
void SheetFormat(excel::Worksheet& sheet);

// ---- The parts list body -------------------------------------------------------

// Writes the parts list body from the design open in the editor: one row per
// documented component, sorted by designator, grouped, with headings, joined
// entries, designator ranges and split notes. A design that cannot be reached
// is reported ("SchToPe: " and the DBX status) and nothing is written.
BodyReport SchToPe(excel::Worksheet& sheet);
// Captions, widths and formats of the parts list columns (A to E and the six
// service columns F to K).
void HeaderPe(excel::Worksheet& sheet);
// The passes after sorting: blank rows between groups, headings, service
// columns removed, equal rows joined, designator ranges, plural headings,
// notes split over lines.
void GroupPe(excel::Worksheet& sheet);

// ---- Row operations shared by both bodies -----------------------------------------

// What a cell shows: its text, or its number as the number format writes it.
QString CellShows(const excel::Worksheet& sheet, int row, int column);
// Writes a text into a cell; an empty text leaves the cell without a value.
void SetCellText(excel::Worksheet& sheet, int row, int column, const QString& text);
// A row is empty when none of its cells shows any text.
bool RowIsEmpty(const excel::Worksheet& sheet, int row);
// The end of the body: rows row to row + 30 (31 rows) are all empty.
bool BodyEndsAt(const excel::Worksheet& sheet, int row);
// Column of the row-1 caption (whole text, not case-sensitive). Throws
// excel::SheetError when the caption is missing.
int ColumnByCaption(excel::Worksheet& sheet, const QString& caption);

// Inserts a plain empty row above `row`: 26 points, no fill, centred
// vertically, not turned, no wrap, 11 points, not bold or underlined, black.
void InsertBlankRow(int row, excel::Worksheet& sheet);
// Joins adjacent rows of one name into one entry with the count in the
// quantity column and the designators two per line («C1, C2, » ... «C5»).
void SameNamesJoin(excel::Worksheet& sheet, int nameColumn, int refDesColumn, int quantityColumn);
// Rewrites the designators of entries that have continuation lines into
// ranges: «R1...R5», «C1,C2,» over «C4»; surplus lines are deleted.
void RefDesRanges(excel::Worksheet& sheet, int refDesColumn, int nameColumn);
// Spreads notes written with "_" over lines from `startRow` down.
void NoteSplit(excel::Worksheet& sheet, int startRow);

// ---- Group headings and plural forms ------------------------------------------------

// The heading lines of every block of the parts list («Title Type Docum», an
// "_" starting a new line); rows without value get their document in their
// name line instead.
void PeHeadings(excel::Worksheet& sheet);
// The headings of every block holding two or more entries put into the plural.
void HeadsPlural(excel::Worksheet& sheet, int nameColumn, int quantityColumn);
// The plural of a Russian component name («Конденсатор К10-17б» ->
// «Конденсаторы К10-17б»); words outside the table stay as they are.
QString PluralForm(const QString& text);

// ---- The specification section ---------------------------------------------------------

// Writes the "Прочие изделия" section from the design open in the editor.
// A design that cannot be reached is reported ("SchToSp: " and the DBX status).
BodyReport SchToSp(excel::Worksheet& sheet);
// Captions, widths and formats of the specification columns (A to G and the
// eight service columns H to O).
void HeaderSp(excel::Worksheet& sheet);
// Inserts a blank row wherever the trimmed text of the captioned column
// changes between two non-empty rows (for "Type": only among rows with value).
void BreakByColumn(excel::Worksheet& sheet, const QString& caption);

}  // namespace korvet
