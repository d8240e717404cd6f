// SPDX-License-Identifier: Apache-2.0
// The list of elements (ПЭ3) in the workbook: its columns, then the body the
// document model built from the design.

#include "excel/WorkWithExcel.h"

namespace korvet {

using excel::Worksheet;

void HeaderPe(Worksheet& sheet) {
  sheet.columns(1).setColumnWidth(3);
  sheet.cells(1, 1).setFontSize(11);
  sheet.cells(1, 1).setOrientation(90);
  sheet.columns(2).setColumnWidth(10);
  sheet.columns(2).setShrinkToFit(true);
  const excel::Range b1 = sheet.cells(1, 2);
  b1.setShrinkToFit(false);
  b1.setWrapText(true);
  b1.setFontSize(10);
  sheet.columns(3).setColumnWidth(56);
  sheet.columns(3).setHorizontalAlignment(excel::HAlign::Left);
  sheet.columns(4).setColumnWidth(5);
  sheet.columns(4).setShrinkToFit(true);
  sheet.columns(4).setNumberFormat(QStringLiteral("0"));
  sheet.columns(5).setColumnWidth(17.5);
  sheet.columns(5).setShrinkToFit(true);
  const excel::Range captions = sheet.range(1, 1, 1, 5);
  captions.setValues(QStringList{kCapZone, kCapRefDes, kCapName, kCapQuantity, kCapNote});
  captions.setHorizontalAlignment(excel::HAlign::Center);
}

BodyReport SchToPe(Worksheet& sheet) {
  return WriteDocumentBody(sheet, kKindPe, false);
}

}  // namespace korvet
