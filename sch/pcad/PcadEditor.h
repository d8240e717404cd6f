#pragma once
// The design "open in the editor": one P-CAD ASCII schematic file per process, named
// on the command line or opened later by the user. The DBX operations work on it.

#include <QString>

#include "sch/Dbx.h"

namespace korvet {

// Why the last open, re-read, save or value was refused: the file and the fault
// (with the line where one applies).
struct EditorFault {
  QString file;
  QString fault;
  QString text() const { return file + QStringLiteral(": ") + fault; }
};

// Reads the schematic at `path` and makes it the open design. On failure the design
// open before stays open and `error` (and LastEditorFault) names the file and the fault.
bool OpenInEditor(const QString& path, QString* error = nullptr);
// No design open any more (edits not saved are dropped).
void CloseInEditor();
// Writes the open design with its edits to `path` (replaced atomically, the old
// file kept as .bak) and makes it the open design. On failure `error` names the
// file and the fault and the design stays as it was.
bool SaveEditorAs(const QString& path, QString* error = nullptr);
// Full path of the open design; "" when none is open.
QString EditorFilePath();
// True when the open design holds edits not yet saved.
bool EditorModified();
const EditorFault& LastEditorFault();

namespace pcad {
// The DBX link that answers over the open design (the default link of sch/Dbx.h).
DbxLink& editorLink();
}  // namespace pcad

}  // namespace korvet
