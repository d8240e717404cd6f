// SPDX-License-Identifier: Apache-2.0
#pragma once
// The KiCad 5 design open in the editor (sch/Editor.h chooses it by the first line of
// a .sch): the root file with all its sheet files.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "sch/Editor.h"
#include "sch/kicad/FieldSource.h"

namespace korvet::kicad5 {

// Reads the design whose root is `path` and makes it the open KiCad 5 design. On
// failure the design open before stays open and `error` (and DesignFault) names the
// file and the fault.
bool OpenDesign(const QString& path, QString* error = nullptr);
void CloseDesign();
// Full path of the root file; "" when none is open.
QString DesignPath();
bool DesignModified();
const EditorFault& DesignFault();
// The root file's title block ($Descr); empty when no design is open.
SchematicTitleBlock DesignTitleBlock();
// Gives the root file's title block these texts (saved with the design); false with
// `message` when no design is open. A comment KiCad 5 has no line for (5 to 9) is not
// written, and `message` names it.
bool SetDesignTitleBlock(const SchematicTitleBlock& block, QString* message);

// Which field convention reads the open design and why; "" when none is open.
QString FieldsReport();

// The fields the open design's components carry, and the first name lines read with
// a mapping of role keys to fields (the user's mapping dialog).
std::vector<kicad::FieldStat> FieldStats();
QStringList PreviewNames(const QHash<QString, QString>& fieldByRole, int count);

// The DBX link that answers over the open KiCad 5 design.
DbxLink& editorLink();

}  // namespace korvet::kicad5
