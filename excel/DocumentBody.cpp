// SPDX-License-Identifier: Apache-2.0
// Reading the finished body off the document sheet.

#include "excel/DocumentBody.h"

#include "excel/WorkWithExcel.h"

namespace korvet {

bool BodyRow::isEmpty() const {
  for (const BodyCell& c : cells) {
    if (!c.text.isEmpty()) return false;
  }
  return true;
}

int DocumentBody::column(const QString& caption) const {
  return static_cast<int>(captions.indexOf(caption));
}

DocumentBody ReadDocumentBody(const excel::Worksheet& sheet) {
  DocumentBody body;
  int columns = 0;
  for (int c = 1; c <= sheet.usedColumns(); ++c) {
    if (!CellShows(sheet, 1, c).isEmpty()) columns = c;
  }
  for (int c = 1; c <= columns; ++c) body.captions << CellShows(sheet, 1, c);

  int lastText = 0;
  for (int r = 2; r <= sheet.usedRows(); ++r) {
    BodyRow row;
    row.cells.reserve(static_cast<std::size_t>(columns));
    for (int c = 1; c <= columns; ++c) {
      const excel::Format format = sheet.effectiveFormat(r, c);
      row.cells.push_back(BodyCell{CellShows(sheet, r, c), format.hAlign, format.font.underline});
    }
    // Rows before the first text are the spacing under the captions, not body.
    if (row.isEmpty() && body.rows.empty()) continue;
    body.rows.push_back(std::move(row));
    if (!body.rows.back().isEmpty()) lastText = static_cast<int>(body.rows.size());
  }
  body.rows.resize(static_cast<std::size_t>(lastText));
  return body;
}

}  // namespace korvet
