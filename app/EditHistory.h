// SPDX-License-Identifier: Apache-2.0
#pragma once
// Undo and redo of attribute edits: one step per field edit and one per group
// assignment. A step holds every component value it changed, before and after,
// and writes them back into the schematic and the database mirror together;
// the window then shows the result in the grid and the panel.

#include <QUndoCommand>
#include <functional>
#include <vector>

#include "app/Panels.h"
#include "sch/Editor.h"

namespace korvet {

class AttributeEditCommand final : public QUndoCommand {
 public:
  // Called after the values were written: the component to show, and whether
  // more than one component changed (the whole grid is then rebuilt).
  using Refresh = std::function<void(const QString& refDes, bool many)>;

  // The changes are already in the schematic when the command is pushed: the
  // first redo does nothing.
  AttributeEditCommand(const QString& text, QString schematic, QString refDes,
                       std::vector<AttributeChange> changes, Refresh refresh);

  void undo() override;
  void redo() override;

 private:
  void apply(bool after);

  QString schematic_;
  QString refDes_;
  std::vector<AttributeChange> changes_;
  Refresh refresh_;
  bool applied_ = true;
};

// The schematic's own title block given the texts of the title panel: undo gives it
// back what it held. Like an attribute edit it is in the design, unsaved, until the
// design is saved.
class TitleBlockEditCommand final : public QUndoCommand {
 public:
  using Refresh = std::function<void()>;

  // `after` is already in the design when the command is pushed.
  TitleBlockEditCommand(const QString& text, SchematicTitleBlock before, SchematicTitleBlock after,
                        Refresh refresh);

  void undo() override;
  void redo() override;

 private:
  SchematicTitleBlock before_;
  SchematicTitleBlock after_;
  Refresh refresh_;
  bool applied_ = true;
};

}  // namespace korvet
