// SPDX-License-Identifier: Apache-2.0
// The "Прочие изделия" section of the specification in the workbook: its
// columns, then the body the document model built from the design.

#include "documents/SpModel.h"
#include "excel/WorkWithExcel.h"

namespace korvet {

using excel::Worksheet;

void HeaderSp(Worksheet& sheet) {
  sheet.columns(1).setColumnWidth(3);
  sheet.cells(1, 1).setFontSize(9);
  sheet.cells(1, 1).setOrientation(90);
  sheet.columns(2).setColumnWidth(3);
  sheet.cells(1, 2).setOrientation(90);
  sheet.columns(3).setColumnWidth(3);
  sheet.columns(3).setShrinkToFit(true);
  sheet.cells(1, 3).setOrientation(90);
  sheet.columns(4).setColumnWidth(30);
  sheet.columns(4).setHorizontalAlignment(excel::HAlign::Left);
  sheet.columns(5).setColumnWidth(36);
  sheet.columns(5).setHorizontalAlignment(excel::HAlign::Left);
  sheet.columns(6).setColumnWidth(5);
  sheet.columns(6).setShrinkToFit(true);
  sheet.columns(6).setNumberFormat(QStringLiteral("0"));
  sheet.cells(1, 6).setOrientation(90);
  sheet.columns(7).setColumnWidth(10);
  sheet.columns(7).setShrinkToFit(true);
  sheet.cells(1, 7).setWrapText(true);
  const excel::Range captions = sheet.range(1, 1, 1, 7);
  captions.setValues(documents::SpecCaptions());
  captions.setHorizontalAlignment(excel::HAlign::Center);
}

BodyReport SchToSp(Worksheet& sheet) {
  return WriteDocumentBody(sheet, kKindSp, false);
}

}  // namespace korvet
