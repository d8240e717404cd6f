// SPDX-License-Identifier: Apache-2.0
#include "app/EditHistory.h"

#include "db/WorkWithDB.h"
#include "sch/WorkWithSCH.h"

namespace korvet {

AttributeEditCommand::AttributeEditCommand(const QString& text, QString schematic, QString refDes,
                                           std::vector<AttributeChange> changes, Refresh refresh)
    : QUndoCommand(text),
      schematic_(std::move(schematic)),
      refDes_(std::move(refDes)),
      changes_(std::move(changes)),
      refresh_(std::move(refresh)) {}

void AttributeEditCommand::undo() {
  apply(false);
}

void AttributeEditCommand::redo() {
  if (applied_) {
    applied_ = false;  // pushed after the edit was made
    return;
  }
  apply(true);
}

void AttributeEditCommand::apply(bool after) {
  for (const AttributeChange& change : changes_) {
    const QString& value = after ? change.after : change.before;
    Attr2sch(change.refDes, change.attribute, value);
    Attr2DB(schematic_, change.refDes, change.attribute, value);
  }
  if (refresh_) refresh_(refDes_, changes_.size() > 1);
}

TitleBlockEditCommand::TitleBlockEditCommand(const QString& text, SchematicTitleBlock before,
                                             SchematicTitleBlock after, Refresh refresh)
    : QUndoCommand(text),
      before_(std::move(before)),
      after_(std::move(after)),
      refresh_(std::move(refresh)) {}

void TitleBlockEditCommand::undo() {
  SetEditorTitleBlock(before_);
  if (refresh_) refresh_();
}

void TitleBlockEditCommand::redo() {
  if (applied_) {
    applied_ = false;  // pushed after the edit was made
    return;
  }
  SetEditorTitleBlock(after_);
  if (refresh_) refresh_();
}

}  // namespace korvet
