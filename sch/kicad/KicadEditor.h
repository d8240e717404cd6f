#pragma once
// The KiCad design open in the editor (sch/Editor.h chooses it by content): the root
// .kicad_sch (or the .kicad_pro beside it) with all its sheet files.

#include <QString>

#include "sch/Editor.h"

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

// Which field convention reads the open design and why; "" when none is open.
QString FieldsReport();

// The DBX link that answers over the open KiCad design.
DbxLink& editorLink();

}  // namespace korvet::kicad
