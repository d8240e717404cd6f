// SPDX-License-Identifier: Apache-2.0
#pragma once
// The body of a document as the rows it shows: every cell's text, how it is
// aligned, whether it is underlined. The workbook writes these rows into its
// cells and the PDF sets them into the GOST form, so both show the same rows.

#include <QString>
#include <QStringList>
#include <vector>

namespace korvet::documents {

enum class CellAlign { General, Left, Center, Right };

struct BodyCell {
  QString text;
  CellAlign align = CellAlign::General;
  bool underline = false;
};

// One row of the body; cells follow the captions, left to right.
struct BodyRow {
  std::vector<BodyCell> cells;
  bool isEmpty() const;
};

struct DocumentBody {
  QStringList captions;  // the columns' captions
  std::vector<BodyRow> rows;
  // Column of a caption (exact text), or -1.
  int column(const QString& caption) const;
};

}  // namespace korvet::documents
