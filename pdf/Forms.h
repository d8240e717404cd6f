// SPDX-License-Identifier: Apache-2.0
#pragma once
// The fixed parts of every sheet of an ESKD text document on A4 (GOST 2.104):
// the frame, the margin field at its left, the title block of the first sheet
// (form 2) or of a following one (form 2a), and the labels under the frame.

#include <QString>

#include "db/TitleBlock.h"
#include "pdf/Page.h"

namespace korvet::pdf {

// The A4 sheet and the frame: 185 x 287 mm, 20 mm from the left edge (the
// binding margin) and 5 mm from the others.
inline constexpr double kPageWidth = 210;
inline constexpr double kPageHeight = 297;
inline constexpr double kFrameLeft = 20;
inline constexpr double kFrameTop = 5;
inline constexpr double kFrameRight = 205;
inline constexpr double kFrameBottom = 292;
inline constexpr double kFrameWidth = kFrameRight - kFrameLeft;

// Heights of the title blocks, form 2 and form 2a.
inline constexpr double kForm2Height = 40;
inline constexpr double kForm2aHeight = 15;

// What the title block of one sheet shows.
struct SheetTitle {
  QString designation;  // graph 2, e.g. «АБВГ.468157.001 ПЭ3»
  QString productName;  // graph 1, first lines
  QString documentName;  // graph 1, last line («Перечень элементов»); empty for a specification
  int sheet = 1;         // this sheet's number
  int sheets = 1;        // the number of sheets of the document
};

// Frame, margin field and the labels under the frame; the upper margin boxes
// («Перв. примен.», «Справ. №») only on the first sheet.
void DrawSheetFrame(Page& page, const TitleBlock& record, bool first, const TextMeasure& measure);

// The title block of the first sheet (form 2, 185 x 40 mm) at the bottom of the frame.
void DrawForm2(Page& page, const TitleBlock& record, const SheetTitle& title, const TextMeasure& measure);

// The boxes some enterprises keep above the first title block (the litera's and
// the documentation's decision numbers, and one wide box), shown only when the
// record fills one of them: 120 x 15 mm over the designation's width.
inline constexpr double kExtraBoxesHeight = 15;
bool HasExtraBoxes(const TitleBlock& record);
void DrawExtraBoxes(Page& page, const TitleBlock& record, const TextMeasure& measure);

// The title block of a following sheet (form 2a, 185 x 15 mm).
void DrawForm2a(Page& page, const TitleBlock& record, const SheetTitle& title, const TextMeasure& measure);

// Lines of a table body common to the documents: vertical lines at the column
// edges from `top` to `bottom` (x positions relative to the frame's left edge).
void DrawColumnLines(Page& page, const std::vector<double>& edges, double top, double bottom);

}  // namespace korvet::pdf
