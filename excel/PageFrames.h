// SPDX-License-Identifier: Apache-2.0
#pragma once
// Page frames of the list of elements on A4 (ESKD GOST 2.104 forms 2 and 2a):
// the fifteen-column grid, the title block of the first sheet with every field
// of the title-block record, the margin field, following sheets of 34 rows with
// their short title block and sheet number, the sheet count, and print setup.

#include <QString>

#include "db/TitleBlock.h"
#include "documents/DocumentBody.h"
#include "excel/Worksheet.h"

namespace korvet {

// The geometry of a framed page, in points (1/72 inch). Printed at 100 % on A4
// with the top margin of 5 mm, each page holds the frame of 185 x 287 mm and,
// below it in the 5 mm margin, the "Формат А4" label; the margin field
// (columns A and B, 12 mm) starts 8 mm from the left edge, so the frame starts
// at 20 mm. Heights are whole screen pixels at 96 dpi (0.75 pt), so that a
// spreadsheet showing rows in pixels prints them as they are given.
namespace frame {
inline constexpr double kMillimetre = 72 / 25.4;
inline constexpr double kTopMargin = 5 * kMillimetre;
inline constexpr double kLeftMargin = 8 * kMillimetre;
inline constexpr double kCaptionRow = 53.25;  // the column captions, three lines
inline constexpr double kBodyRow = 24.75;     // 8.7 mm: at least 8 mm a line
inline constexpr double kTitleRow = 14.25;    // 5 mm lines of the title blocks
inline constexpr double kFormatLabelRow = 12.75;
// Rows 24 to 27 of the first page, between the body and the title block.
inline constexpr double kAboveTitleRows[] = {33, 22.5, 22.5, 24};
// Rows on a page: page 1 has 22 body rows and a title block of 8 lines,
// every following page 29 body rows and a title block of 3 lines.
inline constexpr double kFirstPageFrame = kCaptionRow + 22 * kBodyRow + kAboveTitleRows[0] +
                                          kAboveTitleRows[1] + kAboveTitleRows[2] + kAboveTitleRows[3] +
                                          8 * kTitleRow;
inline constexpr double kNextPageFrame = kCaptionRow + 29 * kBodyRow + 3 * kTitleRow;
static_assert(kFirstPageFrame == kNextPageFrame);
static_assert(kFirstPageFrame > 286 * kMillimetre && kFirstPageFrame < 288 * kMillimetre);
// The frame and its label fit between the top margin and the paper's edge.
static_assert(kTopMargin + kFirstPageFrame + kFormatLabelRow <= 297 * kMillimetre);
}  // namespace frame

// Number of columns of the framed grid (A to O).
inline constexpr int kFrameColumns = 15;

// Lays the finished parts-list body out on pages. A refused sheet operation
// ends the framing where it stands, without a message; the print settings at
// the end are each tried on their own. Other kinds than "Перечень элементов"
// are left unframed.
void PageFrames(excel::Worksheet& sheet, const TitleBlock& record, const QString& kind);

// The parts-list body with blank rows put in where an entry (its line with the
// headings above it, its designator and note lines) would run over a page's end,
// so that it starts the next page whole. Page 1 takes 21 body rows, every
// following page 29; an entry longer than a page is left as it is.
documents::DocumentBody KeptOnPages(documents::DocumentBody body);

// Widths of columns A to O (character units); zero values not displayed.
void FrameColumns(excel::Worksheet& sheet);

// Title block (rows 24 to 36) and margin field of the first page.
void FirstPageFrame(excel::Worksheet& sheet, const TitleBlock& record);

// Frames page `page` (2, 3, ...) in `block`: the 35 rows starting at the
// page-format label row of the page before; addresses are relative to it.
void NextPageFrame(int page, const excel::Range& block, const TitleBlock& record);

}  // namespace korvet
