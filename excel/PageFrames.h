#pragma once
// Page frames of the list of elements on A4 (ESKD GOST 2.104 forms 2 and 2a):
// the fifteen-column grid, the title block of the first sheet with every field
// of the title-block record, the margin field, following sheets of 34 rows with
// their short title block and sheet number, the sheet count, and print setup.

#include <QString>

#include "db/TitleBlock.h"
#include "excel/Worksheet.h"

namespace korvet {

// Lays the finished parts-list body out on pages. A refused sheet operation
// ends the framing where it stands, without a message; the print settings at
// the end are each tried on their own. Other kinds than "Перечень элементов"
// are left unframed.
void PageFrames(excel::Worksheet& sheet, const TitleBlock& record, const QString& kind);

// Widths of columns A to O (character units); zero values not displayed.
void FrameColumns(excel::Worksheet& sheet);

// Title block (rows 24 to 36) and margin field of the first page.
void FirstPageFrame(excel::Worksheet& sheet, const TitleBlock& record);

// Frames page `page` (2, 3, ...) in `block`: the 35 rows starting at the
// page-format label row of the page before; addresses are relative to it.
void NextPageFrame(int page, const excel::Range& block, const TitleBlock& record);

}  // namespace korvet
