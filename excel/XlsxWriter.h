// SPDX-License-Identifier: Apache-2.0
#pragma once
// Writes a worksheet as an .xlsx workbook that Excel and LibreOffice Calc open
// alike: values, rich text, formats, merges, sizes, window and print settings.

#include <QString>

#include "excel/Worksheet.h"

namespace korvet::excel {

struct XlsxResult {
  bool ok = false;
  QString error;  // names the file and the fault when !ok
  explicit operator bool() const { return ok; }
};

// The sheet as the one sheet of a new workbook at `path`. The file is replaced
// atomically: afterwards it is either the complete new workbook or untouched.
XlsxResult WriteXlsx(const Worksheet& sheet, const QString& path);

}  // namespace korvet::excel
