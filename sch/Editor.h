// SPDX-License-Identifier: Apache-2.0
#pragma once
// The design "open in the editor": one schematic per process, named on the command
// line or opened later by the user, read by the editor link its content calls for
// (a P-CAD ASCII file, a KiCad 5 .sch, or a KiCad design from its root .kicad_sch or
// .kicad_pro). The DBX operations work on it.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "sch/Dbx.h"
#include "sch/kicad/FieldSource.h"

namespace korvet {

// Why the last open, re-read, save or value was refused: the file and the fault
// (with the line where one applies).
struct EditorFault {
  QString file;
  QString fault;
  QString text() const { return file + QStringLiteral(": ") + fault; }
};

enum class SchematicFormat { None, Pcad, Kicad, Kicad5 };

// KiCad designs of any release: fields by name, power symbols by their "#" designators.
inline bool IsKicad(SchematicFormat format) {
  return format == SchematicFormat::Kicad || format == SchematicFormat::Kicad5;
}

// The editor link a file calls for, judged by its first bytes (a .sch is P-CAD or
// KiCad 5 by its first line; the .kicad_sch / .kicad_pro extensions decide for files
// that do not say).
SchematicFormat FormatOfFile(const QString& path);

// Reads the schematic at `path` and makes it the open design. On failure the design
// open before stays open and `error` (and LastEditorFault) names the file and the fault.
bool OpenInEditor(const QString& path, QString* error = nullptr);
// No design open any more (edits not saved are dropped).
void CloseInEditor();
// Writes the open design with its edits to `path` (replaced atomically, the old file
// kept as .bak) and makes it the open design. A KiCad design is a set of sheet files
// that name each other, so it is only ever saved in place. On failure `error` names
// the file and the fault and the design stays as it was.
bool SaveEditorAs(const QString& path, QString* error = nullptr);
// Full path of the open design (a KiCad design's root file); "" when none is open.
QString EditorFilePath();
// True when the open design holds edits not yet saved.
bool EditorModified();
SchematicFormat EditorFormat();
const EditorFault& LastEditorFault();

// The title block a schematic carries itself (KiCad's page settings, KiCad 5's
// $Descr): texts as the file holds them, the title possibly over several lines
// ("\n"). Formats that keep none (P-CAD) answer an empty one.
struct SchematicTitleBlock {
  QString title;
  QString company;
  QString date;
  QString revision;
  std::array<QString, 9> comments;  // comment 1 ... comment 9

  bool isEmpty() const;
  bool operator==(const SchematicTitleBlock&) const = default;
};

// The title block of the open design's root sheet; empty when none is open or the
// format keeps none.
SchematicTitleBlock EditorTitleBlock();
// Gives the open design's own title block these texts as an edit: kept with the
// design's other edits and written when it is saved. False with `message` when no
// design is open, its format keeps none (P-CAD) or it is read only; true with a
// `message` when the format could not take every text.
bool SetEditorTitleBlock(const SchematicTitleBlock& block, QString* message = nullptr);
// The open design's title block as KiCad prints it, its text variables («${TITLE}»,
// the project's own) expanded: what the documents take from it.
SchematicTitleBlock EditorShownTitleBlock();
// `wanted` for a title block that holds `raw` and shows `shown`: an entry the user
// left showing what it showed keeps its raw text, so a «${TITLE}» stays a reference.
SchematicTitleBlock KeepTextVariables(const SchematicTitleBlock& raw, const SchematicTitleBlock& shown,
                                      SchematicTitleBlock wanted);

// How the open design's fields are read, for the user (a KiCad design's field
// convention and why it was chosen); "" for a format with fixed attribute names.
QString EditorFieldsReport();

// For a user's own mapping of a KiCad design's fields (of any release): the fields its
// components carry, with counts and a sample, and «designator  name line» of the first
// `count` components read with a mapping of role keys to fields. Empty for a format
// with fixed attribute names.
std::vector<kicad::FieldStat> EditorFieldStats();
QStringList EditorPreviewNames(const QHash<QString, QString>& fieldByRole, int count);

// The DBX link of the open design (the default link of sch/Dbx.h).
DbxLink& editorLink();

}  // namespace korvet
