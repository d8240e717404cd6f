// SPDX-License-Identifier: Apache-2.0
#pragma once
// The ведомость покупных изделий as a workbook: the columns of GOST 2.106
// form 5 on an A3 landscape page, one sheet row per line of the document.

#include <QString>

#include "db/TitleBlock.h"
#include "documents/VpModel.h"
#include "excel/Worksheet.h"

namespace korvet {

// The document's lines on `sheet`: two caption rows («Количество» over its four
// columns), then the lines from row 3; widths and the A3 landscape page.
void FillVpSheet(excel::Worksheet& sheet, const documents::VpDocument& document, const QString& sheetName);

// The ВП of the design open in the editor written as a workbook to `outputPath`.
// `record` is the finished title record (database or the design's own). An
// existing file is replaced only on OK unless `askToReplace` is false; a
// workbook that cannot be written is reported and leaves nothing behind. True when written.
bool VpToExcel(const QString& outputPath, const TitleBlock& record, bool askToReplace = true);

}  // namespace korvet
