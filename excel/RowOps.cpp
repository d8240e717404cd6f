// SPDX-License-Identifier: Apache-2.0
// A document body written into the sheet, and reading cells back.

#include "excel/WorkWithExcel.h"

namespace korvet {

using excel::Worksheet;

namespace {

excel::HAlign SheetAlign(documents::CellAlign align) {
  switch (align) {
    case documents::CellAlign::Left: return excel::HAlign::Left;
    case documents::CellAlign::Center: return excel::HAlign::Center;
    case documents::CellAlign::Right: return excel::HAlign::Right;
    case documents::CellAlign::General: break;
  }
  return excel::HAlign::General;
}

// A whole number of units goes in as a number, so that the sheet can add it up;
// anything else (a fraction, «по потребности») as the text it is.
excel::CellValue QuantityValue(const QString& text) {
  bool whole = false;
  const int n = text.toInt(&whole);
  if (whole && n > 0 && QString::number(n) == text) return static_cast<double>(n);
  return text;
}

}  // namespace

void WriteBody(Worksheet& sheet, const documents::DocumentBody& body) {
  const int quantity = body.column(kCapQuantity);
  int r = 3;
  for (const documents::BodyRow& row : body.rows) {
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
      const documents::BodyCell& cell = row.cells[c];
      if (cell.text.isEmpty()) continue;
      const excel::Range at = sheet.cells(r, static_cast<int>(c) + 1);
      at.setValue(static_cast<int>(c) == quantity ? QuantityValue(cell.text) : excel::CellValue{cell.text});
      // Headings differ from their column: set flush left, or centred and underlined.
      if (cell.underline) at.setUnderline(true);
      if (cell.align == documents::CellAlign::Left || cell.underline)
        at.setHorizontalAlignment(SheetAlign(cell.align));
    }
    ++r;
  }
}

QString CellShows(const Worksheet& sheet, int row, int column) {
  // Texts show as they are; only numbers need their format.
  const excel::CellValue value = sheet.cellValue(row, column);
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  return std::holds_alternative<double>(value) ? sheet.cellText(row, column) : QString();
}

bool RowIsEmpty(const Worksheet& sheet, int row) {
  // A number always shows digits and a text shows itself, so the values tell
  // without formatting each cell.
  bool empty = true;
  sheet.forEachCell(row, [&](const Worksheet::CellData& cell) {
    if (!empty) return;
    if (const auto* text = std::get_if<QString>(cell.value)) {
      empty = text->isEmpty();
    } else {
      empty = !std::holds_alternative<double>(*cell.value);
    }
  });
  return empty;
}

int ColumnByCaption(Worksheet& sheet, const QString& caption) {
  const auto found = sheet.rows(1).find(caption);
  if (!found) throw excel::SheetError("no column captioned " + caption.toStdString());
  return found->column();
}

}  // namespace korvet
