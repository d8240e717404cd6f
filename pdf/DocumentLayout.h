// SPDX-License-Identifier: Apache-2.0
#pragma once
// The pages of a document in millimetres: the finished body of the document run
// set into the table of its ESKD form (parts list GOST 2.701, specification
// GOST 2.106) on A4 sheets with frame, margin field and title blocks, and the
// change registration sheet (GOST 2.503) at the end of a longer document.
//
// Sheets: the table header (15 mm) under the top of the frame, then rows of
// 8 mm down to the title block. A cell text wider than its column wraps onto
// the next rows of the same entry, and an entry with its continuation lines
// (designators, note) stays on one sheet; a sheet never starts with a blank row. A
// group that runs over a sheet's end goes on at the top of the next sheet
// without its heading repeated, as in the workbook; headings that would end a
// sheet go over to the next with their group's first entry.

#include <QString>
#include <vector>

#include "db/TitleBlock.h"
#include "documents/DocumentBody.h"
#include "pdf/Page.h"

namespace korvet::pdf {

enum class DocumentKind { PartsList, Specification };

// When the change registration sheet is added.
enum class ChangeSheetMode {
  Auto,  // when the document has more than three sheets without it
  Always,
  Never,
};

inline constexpr double kHeaderHeight = 15;
inline constexpr double kRowHeight = 8;

// One column of a document table.
struct TableColumn {
  QString caption;      // as printed in the header
  QString bodyCaption;  // the caption of its column on the document sheet
  double width;         // mm
  bool verticalCaption;
  Align align;  // for cells the sheet leaves in general alignment
};

std::vector<TableColumn> TableColumns(DocumentKind kind);

// What goes into the title blocks of a document of this kind.
struct DocumentTitle {
  QString designation;
  QString productName;
  QString documentName;
};
DocumentTitle TitleFor(DocumentKind kind, const TitleBlock& record);

// Every sheet of the document, in order.
std::vector<Page> LayOutDocument(DocumentKind kind, const documents::DocumentBody& body,
                                 const TitleBlock& record, ChangeSheetMode changeSheet,
                                 const TextMeasure& measure);

// The table of the change registration sheet (everything inside the frame
// above form 2a).
void DrawChangeSheet(Page& page, const TextMeasure& measure);

}  // namespace korvet::pdf
