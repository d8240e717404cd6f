// SPDX-License-Identifier: Apache-2.0
#pragma once
// The KiCad design open in the editor (sch/Editor.h chooses it by content): the root
// .kicad_sch (or the .kicad_pro beside it) with all its sheet files.

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "sch/Editor.h"
#include "sch/kicad/FieldSource.h"

namespace korvet::kicad {

// Reads the design whose root is `path` (a .kicad_sch, or a .kicad_pro whose schematic
// of the same name is taken) and makes it the open KiCad design. On failure the design
// open before stays open and `error` (and DesignFault) names the file and the fault.
bool OpenDesign(const QString& path, QString* error = nullptr);
void CloseDesign();
// Full path of the root file; "" when none is open.
QString DesignPath();
bool DesignModified();
const EditorFault& DesignFault();

// The root sheet's title block as the design now holds it (edits included).
SchematicTitleBlock DesignTitleBlock();
// Gives the root sheet's title block these texts (saved with the design); false with
// `message` when no design is open or it is read only.
bool SetDesignTitleBlock(const SchematicTitleBlock& block, QString* message);

// Which field convention reads the open design and why; "" when none is open.
QString FieldsReport();

// The fields the open design's components carry, and the designator and name line of
// the first `count` components read with a mapping of role keys (RoleKey) to fields,
// for the user to judge it before saving it.
std::vector<FieldStat> FieldStats();
QStringList PreviewNames(const QHash<QString, QString>& fieldByRole, int count);

// The DBX link that answers over the open KiCad design.
DbxLink& editorLink();

}  // namespace korvet::kicad
