// SPDX-License-Identifier: Apache-2.0
// The base format every document sheet starts from.

#include "excel/WorkWithExcel.h"
#include "fonts/FaceSetting.h"

namespace korvet {

void SheetFormat(excel::Worksheet& sheet) {
  const excel::Range all = sheet.cells();
  all.clear();
  all.modifyFormat([](excel::Format& f) {
    f.numberFormat = QStringLiteral("@");  // designators and values stay text as typed
    f.hAlign = excel::HAlign::Center;
    f.vAlign = excel::VAlign::Center;
    f.orientation = 0;
    f.left = f.top = f.right = f.bottom = excel::Border{};
    f.wrap = false;
    f.font.name = fonts::WorkbookFontName();
    f.font.size = 11;
    f.font.italic = true;
    f.font.bold = false;
    f.font.underline = false;
    f.font.color.reset();  // automatic: black
  });
  all.unmerge();
  all.setRowHeight(26);
  const excel::Range captions = sheet.rows(1);
  captions.setRowHeight(45);
  captions.setFontSize(12);
  sheet.unfreezePanes();
  sheet.setFreezePanes(2, 1);
}

}  // namespace korvet
