// SPDX-License-Identifier: Apache-2.0
#pragma once
// The editor link over a KiCad design as the open-design functions (sch/Editor.h)
// use it, whatever release wrote the files: one such link serves KiCad 6-9
// (.kicad_sch), another KiCad 4-5 (.sch).

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

#include "sch/Editor.h"
#include "sch/FileDesignLink.h"
#include "sch/kicad/FieldSource.h"

namespace korvet::kicad {

class KicadDesignLink : public FileDesignLink {
 public:
  // Reads the design whose root is `path` and makes it the open one. On failure the
  // design open before stays open and `error` (and fault()) names the file and the fault.
  virtual bool open(const QString& path, QString* error) = 0;
  virtual void close() = 0;
  // Full path of the root file; "" when none is open.
  virtual QString path() const = 0;
  virtual bool modified() const = 0;
  virtual const EditorFault& fault() const = 0;
  // The root sheet's title block as the design now holds it (edits included), and
  // new texts for it, saved with the design (SetEditorTitleBlock).
  virtual SchematicTitleBlock titleBlock() const = 0;
  virtual bool setTitleBlock(const SchematicTitleBlock& block, QString* message) = 0;
  // The same as KiCad prints it: text variables («${TITLE}», the project's own)
  // expanded, a reference nobody defines left as written.
  virtual SchematicTitleBlock shownTitleBlock() const = 0;
  // Which field convention reads the open design and why; "" when none is open.
  virtual QString fieldsReport() const = 0;
  // The fields the components carry, and the first name lines read with a mapping of
  // role keys to fields (the user's mapping dialog).
  virtual std::vector<FieldStat> fieldStats() const = 0;
  virtual QStringList previewNames(const QHash<QString, QString>& fieldByRole, int count) const = 0;
};

}  // namespace korvet::kicad
