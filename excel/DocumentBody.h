// SPDX-License-Identifier: Apache-2.0
#pragma once
// The finished body of a document run as plain rows of cell texts, so that a
// rendering other than the workbook (the PDF forms) shows exactly the rows the
// passes produced: same order, groups, headings, joined entries and notes.

#include <QString>
#include <QStringList>
#include <vector>

#include "excel/Worksheet.h"

namespace korvet {

// One cell of the body as the sheet shows it.
struct BodyCell {
  QString text;
  excel::HAlign align = excel::HAlign::General;
  bool underline = false;
};

// One sheet row of the body; cells follow the captions, left to right.
struct BodyRow {
  std::vector<BodyCell> cells;
  bool isEmpty() const;
};

struct DocumentBody {
  QStringList captions;  // row 1 of the sheet, the columns' captions
  std::vector<BodyRow> rows;
  // Column of a caption (exact text), or -1.
  int column(const QString& caption) const;
};

// Reads the body that the passes left on an unframed document sheet: the
// captions of row 1 (up to the last captioned column) and every row from the
// first one under the captions that holds text to the last such row.
DocumentBody ReadDocumentBody(const excel::Worksheet& sheet);

}  // namespace korvet
