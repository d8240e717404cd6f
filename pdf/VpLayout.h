// SPDX-License-Identifier: Apache-2.0
#pragma once
// The ведомость покупных изделий on GOST 2.106 form 5 (first sheet) and 5a
// (following sheets): A3 across, the frame 395 x 287 mm 20 mm from the left edge
// and 5 mm from the others, the table under a header of 27 mm in rows of 8 mm,
// the title block of GOST 2.104 form 2 / 2a in the frame's lower right corner.

#include <QString>
#include <vector>

#include "db/TitleBlock.h"
#include "documents/VpModel.h"
#include "pdf/DocumentLayout.h"
#include "pdf/Page.h"

namespace korvet::pdf {

inline constexpr double kA3Width = 420;
inline constexpr double kA3Height = 297;
inline constexpr double kVpHeaderHeight = 27;

// Widths of the eleven columns of form 5, left to right, in mm (395 in all).
const std::vector<double>& VpColumnWidths();

// Every sheet of the ВП, the change registration sheet (A4) last where `changeSheet` asks.
std::vector<Page> LayOutVp(const documents::VpDocument& document, const TitleBlock& record,
                           ChangeSheetMode changeSheet, const TextMeasure& measure);

// The ВП of the design open in the editor written as PDF to `outputPath`;
// `record` is the finished title record. Like DocToPdf: an existing file is
// replaced only on OK unless `askToReplace` is false, a fault is shown naming
// the file and nothing is left behind. True when written.
bool VpToPdf(const QString& outputPath, const TitleBlock& record, bool askToReplace = true);

}  // namespace korvet::pdf
