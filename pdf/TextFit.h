// SPDX-License-Identifier: Apache-2.0
#pragma once
// Setting a text into a cell of a form: wrapped at blanks (and, for a word wider
// than the cell, between letters) at the first of the allowed sizes at which it
// fits; never smaller than 2.5 mm and never over the cell's lines.

#include <QStringList>
#include <vector>

#include "pdf/Page.h"

namespace korvet::pdf {

// Lines of `text` no wider than `width` mm at capital height `size`: a line
// break in the text always starts a new line, blanks are where lines break, and
// a word wider than the width is cut between letters, after a point, comma or
// dash where there is one. A number and the unit after it («16 В», «5 %») stay
// on one line. *cut tells whether a word had to be cut.
QStringList WrapText(const QString& text, double width, double size, const TextMeasure& measure,
                     bool* cut = nullptr);

// A body text set into a table column `width` mm wide: wrapped at blanks in
// 3.5 mm letters; a word wider than the column (a designator range
// «DD1...DD41») in 2.5 mm if that keeps it whole, else at 3.5 mm cut after its
// ellipsis or comma. Never both cut and shrunk.
struct ColumnText {
  QStringList lines;
  double size;
};
ColumnText FitToColumn(const QString& text, double width, const TextMeasure& measure);

struct CellStyle {
  std::vector<double> sizes{kSize35, kSize25};  // tried in this order
  Align align = Align::Left;
  bool underline = false;
  bool vertical = false;
  bool oneLine = false;  // never wrapped: narrowed (down to kMinStretch) instead
  double padding = 1.0;  // mm between the text and the cell's lines, left and right
};

// The narrowest lettering used for a one-line field.
inline constexpr double kMinStretch = 0.6;

// Sets `text` into `cell` at the first size at which it fits without cutting a
// word (else at the smallest); lines that find no room at the smallest size are
// left out rather than drawn over a line. Returns the number of lines set.
int PlaceText(Page& page, const QRectF& cell, const QString& text, const CellStyle& style,
              const TextMeasure& measure);

}  // namespace korvet::pdf
