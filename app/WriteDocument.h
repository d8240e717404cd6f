// SPDX-License-Identifier: Apache-2.0
#pragma once
// A document run written by the format its path names: PDF for a .pdf path,
// else the workbook. The window and korvet-cli both write documents this way.
// `items` are the specification's own items (none: the «Прочие изделия» section alone).

#include "db/WorkWithDB.h"
#include "documents/SpecItemStore.h"
#include "excel/WorkWithExcel.h"
#include "pdf/DocToPdf.h"

namespace korvet {

// The items a document of `kind` shows besides the design's components: the
// specification's own lines (documentation, assembly units, materials...) kept in the
// open database for the schematic `schematicKey`; none for other documents or without
// a database. nullopt when the database holds them but cannot give them (DBFault says why).
inline std::optional<std::vector<documents::SpecItem>> DocumentItems(const QString& schematicKey,
                                                                     const QString& kind) {
  if (kind != kKindSp || !IsConnected()) return std::vector<documents::SpecItem>{};
  return documents::StoredSpecItems(schematicKey);
}

inline bool WriteDocument(const QString& schematicKey, bool frame, const QString& kind,
                          const QString& outputPath, TitleBlock& record, bool askToReplace = true,
                          const std::vector<documents::SpecItem>& items = {}) {
  if (IsPdfPath(outputPath)) return DocToPdf(schematicKey, kind, outputPath, record, askToReplace, items);
  return DocToExcel(schematicKey, frame, kind, outputPath, record, askToReplace, items);
}

}  // namespace korvet
