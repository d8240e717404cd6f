// SPDX-License-Identifier: Apache-2.0
#pragma once
// The P-CAD ASCII schematic open in the editor (sch/Editor.h chooses it by content).

#include <QString>

#include "sch/Editor.h"

namespace korvet::pcad {

// Reads the schematic at `path` and makes it the open P-CAD design. On failure the
// design open before stays open and `error` (and DesignFault) names the file and the fault.
bool OpenDesign(const QString& path, QString* error = nullptr);
// No P-CAD design open any more (edits not saved are dropped).
void CloseDesign();
// Writes the open design with its edits to `path` (replaced atomically, the old
// file kept as .bak) and makes it the open design. On failure `error` names the
// file and the fault and the design stays as it was.
bool SaveDesignAs(const QString& path, QString* error = nullptr);
// Full path of the open design; "" when none is open.
QString DesignPath();
bool DesignModified();
const EditorFault& DesignFault();

// The DBX link that answers over the open P-CAD design.
DbxLink& editorLink();

}  // namespace korvet::pcad
