// SPDX-License-Identifier: Apache-2.0
#pragma once
// A document run written by the format its path names: PDF for a .pdf path,
// else the workbook. The window and korvet-cli both write documents this way.
// `items` are the specification's own items (none: the «Прочие изделия» section alone).

#include "excel/WorkWithExcel.h"
#include "pdf/DocToPdf.h"

namespace korvet {

inline bool WriteDocument(const QString& schematicKey, bool frame, const QString& kind,
                          const QString& outputPath, TitleBlock& record, bool askToReplace = true,
                          const std::vector<documents::SpecItem>& items = {}) {
  if (IsPdfPath(outputPath)) return DocToPdf(schematicKey, kind, outputPath, record, askToReplace, items);
  return DocToExcel(schematicKey, frame, kind, outputPath, record, askToReplace, items);
}

}  // namespace korvet
