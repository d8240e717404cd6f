// SPDX-License-Identifier: Apache-2.0
// The component grid: designator, name line and note of every component, the
// designator box that loads a component everywhere, the in-place note editor,
// and the check at each click that the editor still has the schematic in work.

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QUndoStack>
#include <algorithm>

#include "app/Twips.h"
#include "app/frmKorvet.h"
#include "db/WorkWithDB.h"
#include "naming/Func.h"
#include "naming/Message.h"
#include "naming/Session.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

constexpr int kEmptyRows = 10;

QString quoted(const QString& text) {
  return QLatin1Char('"') + text + QLatin1Char('"');
}

void setCell(QTableWidget* grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, column)) {
    item->setText(text);
    return;
  }
  grid->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

QString frmKorvet::cellText(int row, int column) const {
  const QTableWidgetItem* item = grid_->item(row, column);
  return item ? item->text() : QString();
}

void frmKorvet::FillingGrid(const QString& schName) {
  // With no design in the editor there is nothing to read, and nothing to
  // report beyond what the caller already told the user.
  const std::vector<RefDesRow> list =
      EditorFilePath().isEmpty() ? std::vector<RefDesRow>() : RefDesList(schName);

  hideNoteEditor();
  const QString shownRef = txtRefDes_->text();
  grid_->setUpdatesEnabled(false);
  const QSignalBlocker quiet(grid_);  // the rows are not walked while they are being replaced
  grid_->clearContents();
  grid_->setRowCount(2);
  grid_->verticalHeader()->setMinimumSectionSize(Twips(410));
  grid_->verticalHeader()->setDefaultSectionSize(Twips(410));

  int count = 0;
  if (list.empty() || list.front().refDes.isEmpty()) {
    grid_->setRowCount(kEmptyRows);
    grid_->setUpdatesEnabled(true);
    txtRefDes_->setText(QString());
  } else {
    count = static_cast<int>(list.size());
    grid_->setRowCount(count);
    for (int i = 0; i < count; ++i) {
      const auto& row = list[static_cast<std::size_t>(i)];
      grid_->setItem(i, 0, new QTableWidgetItem(row.refDes));
      grid_->setItem(i, 1, new QTableWidgetItem(row.name));
      grid_->setItem(i, 2, new QTableWidgetItem(row.note));
    }
    // Long name lines wrap onto further lines of their row.
    grid_->resizeRowsToContents();
    grid_->setUpdatesEnabled(true);
    // The component on show stays on show when the new list has it (a group
    // assignment, a reload); otherwise the first row. It loads even when it
    // bears the designator already on show: after a switch of file that is
    // another component, and the panel must not go on showing (and on leaving
    // a row, writing) the old file's values.
    QString target = cellText(0, 0);
    for (int i = 0; i < count && !shownRef.isEmpty(); ++i) {
      if (cellText(i, 0) == shownRef) target = shownRef;
    }
    grid_->setCurrentCell(-1, -1);
    if (txtRefDes_->text() == target)
      txtRefDesChange(target);
    else
      txtRefDes_->setText(target);
  }

  lblAll_->setText(QStringLiteral("Всего - ") + QString::number(count));
  cmdPE_->setEnabled(count > 0);
  cmdSP_->setEnabled(count > 0);
  if (!schName.isEmpty()) cmdSave_->setEnabled(true);
}

void frmKorvet::Attr2grid(const QString& refDes) {
  const AttributeTexts t = attributePanel_->attributeTexts();
  const QString line = FullName(refDes, t.title, t.type, t.stype, t.value, t.addit, t.docum);
  if (refDes.isEmpty()) return;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    if (cellText(row, 0) != refDes) continue;
    setCell(grid_, row, 1, line);
    setCell(grid_, row, 2, txtNote_->text());
    grid_->resizeRowToContents(row);
    return;
  }
}

void frmKorvet::ColorChange(const QString& refDes) {
  bool found = false;
  for (int row = 0; row < grid_->rowCount() && !found; ++row) found = cellText(row, 0) == refDes;
  QPalette p = txtRefDes_->palette();
  p.setColor(QPalette::Text, found ? Qt::black : Qt::red);
  txtRefDes_->setPalette(p);
}

void frmKorvet::txtRefDesChange(const QString& text) {
  ColorChange(text);
  attributePanel_->AttribsIntoFormAndDB(text);
  Attr2grid(text);
  selectGridRow(text);
  updateTitle();
}

// The highlighted row is always the component on show, and in sight.
void frmKorvet::selectGridRow(const QString& refDes) {
  for (int row = 0; row < grid_->rowCount() && !refDes.isEmpty(); ++row) {
    if (cellText(row, 0) != refDes) continue;
    if (grid_->currentRow() != row) {
      const QSignalBlocker quiet(grid_);
      grid_->setCurrentCell(row, std::max(0, grid_->currentColumn()));
    }
    grid_->scrollToItem(grid_->item(row, 0));
    return;
  }
}

// A row reached by the keyboard (arrows, Page keys, type-ahead) becomes the
// component on show; a mouse click does so when it ends (gridClick).
void frmKorvet::gridRowChanged(int row) {
  if (QApplication::mouseButtons() != Qt::NoButton) return;
  const QString refDes = row >= 0 ? cellText(row, 0) : QString();
  hideNoteEditor();
  if (refDes.isEmpty() || refDes == txtRefDes_->text()) return;
  followRow(row);
}

bool frmKorvet::ShowComponent(const QString& refDes) {
  for (int row = 0; row < grid_->rowCount(); ++row) {
    if (cellText(row, 0).compare(refDes, Qt::CaseInsensitive) != 0) continue;
    const QString exact = cellText(row, 0);
    if (txtRefDes_->text() != exact) txtRefDes_->setText(exact);
    selectGridRow(exact);
    return true;
  }
  return false;
}

void frmKorvet::gridClick(int row, int column) {
  const QString refDes = cellText(row, 0);
  const bool sameSchematic = followRow(row);
  hideNoteEditor();
  // The note editor writes into the component on show; it opens only when the
  // clicked row is that component (not after a change of schematic, not on an empty row).
  if (column == 2 && sameSchematic && !refDes.isEmpty()) showNoteEditor(row);
}

// The row becomes the component on show, after the check that the editor
// still has the schematic in work; another schematic there is offered. True
// when the row's schematic is the one in work.
bool frmKorvet::followRow(int row) {
  const QString refDes = cellText(row, 0);
  const QString name = SchematicName();
  SetCurrentSchematicName(name);
  const bool sameSchematic = name == lblSch_->text();
  if (sameSchematic) {
    txtRefDes_->setText(refDes);
  } else if (name.isEmpty()) {
    ShowMessage(QStringLiteral("Нет доступа к sch-файлу"), MsgIcon::Critical);
    lblSch_->clear();
    FillingGrid(QString());
  } else {
    const MsgAnswer follow = ShowMessage(
        QStringLiteral("Файл ") + quoted(lblSch_->text()) + QStringLiteral(" не доступен.\nДоступен файл ") +
            quoted(name) + QStringLiteral("\nПродолжить работу с файлом ") + quoted(name) + QLatin1Char('?'),
        MsgIcon::Question, MsgButtons::YesNo);
    if (follow == MsgAnswer::Yes)
      acceptNewSchematic(name);
    else
      selectGridRow(txtRefDes_->text());  // the highlight stays on the component on show
  }
  return sameSchematic;
}

void frmKorvet::acceptNewSchematic(const QString& newName) {
  clearStatus();  // what it told was about the design before
  checkWritable();
  const bool edited = EditorModified();
  AttribsAdd(newName);
  autoOnly_ = !edited && EditorModified();
  bool connected = cmdTitle_->isVisible();
  QString dbName = lblDB_->text();
  SchAndDB(newName, connected, dbName);
  setWindowHeightTwips(kHeightShortTwips);
  lblSch_->setText(newName);
  setSchematicControls(!newName.isEmpty());
  undo_->clear();  // the steps belong to the design they were made in
  FillingGrid(newName);
  checkWritable();
}

// Edits live only in the open design until it is saved: before another file
// replaces it, the user may save them, drop them, or stay.
bool frmKorvet::saveBeforeSwitch() {
  // The attributes the system completed on opening count here too: they are
  // written to this file only if it is saved now.
  if (!EditorModified()) return true;
  const MsgAnswer save = ShowMessage(QStringLiteral("Сохранить изменения в схеме ") +
                                         quoted(FileFromPath(EditorFilePath())) + QLatin1Char('?'),
                                     MsgIcon::Question, MsgButtons::YesNoCancel);
  if (save == MsgAnswer::Cancel) return false;
  if (save == MsgAnswer::No) return true;
  return saveDesign(false);
}

bool frmKorvet::OpenSchematic(const QString& path) {
  if (!saveBeforeSwitch() || !loadIntoEditor(path)) return false;
  const QString name = SchematicName();
  SetCurrentSchematicName(name);
  hideNoteEditor();
  acceptNewSchematic(name);
  tellReadOnly();
  return true;
}

// The editor covers the note cell's width (the column widens with the window),
// one line high, in the middle of the row.
void frmKorvet::showNoteEditor(int row, Qt::FocusReason reason) {
  if (QTableWidgetItem* note = grid_->item(row, 2)) grid_->scrollToItem(note);
  const QRect cell = grid_->visualRect(grid_->model()->index(row, 2))
                         .translated(grid_->viewport()->mapTo(canvas_, QPoint()));
  const int height = std::min(cell.height(), std::max(Twips(300), txtNote_->sizeHint().height()));
  txtNote_->setGeometry(cell.left(), cell.top() + (cell.height() - height) / 2, cell.width(), height);
  txtNote_->setText(cellText(row, 2));
  txtNote_->show();
  txtNote_->raise();
  txtNote_->setFocus(reason);
  // Reached by Tab, the note is selected as the other fields' texts are: typing replaces it.
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) txtNote_->selectAll();
}

// Hiding ends an edit without storing it: only the loss of focus stores. What
// was typed is dropped (the grid line is composed with the editor's text) and
// the keyboard goes back to the grid.
void frmKorvet::hideNoteEditor() {
  if (txtNote_->isHidden()) return;
  hidingNote_ = true;
  if (txtNote_->hasFocus()) grid_->setFocus(Qt::OtherFocusReason);
  txtNote_->hide();
  if (!storingNote_) {
    for (int row = 0; row < grid_->rowCount(); ++row) {
      if (cellText(row, 0) == txtRefDes_->text()) txtNote_->setText(cellText(row, 2));
    }
  }
  hidingNote_ = false;
}

void frmKorvet::txtNoteLostFocus() {
  storingNote_ = true;
  hideNoteEditor();
  QString note = txtNote_->text();
  const QString refDes = txtRefDes_->text();
  QString before;
  for (int row = 0; row < grid_->rowCount(); ++row) {
    if (cellText(row, 0) == refDes) before = cellText(row, 2);
  }
  // An unchanged note is not an edit of the schematic; the database copy is written all the same.
  // A note the link refuses (it told the user why) is not kept as if it were written.
  if (!refDes.isEmpty()) {
    if (Trim(note) != Trim(before)) {
      if (Attr2sch(refDes, QStringLiteral("Note"), note))
        attributesChanged(refDes + QStringLiteral(" Примечание"), refDes,
                          {{refDes, QStringLiteral("Note"), before, note}});
      else
        note = before;
    }
    Attr2DB(lblSch_->text(), refDes, QStringLiteral("Note"), note);
  }
  // The editor keeps the component's note as stored: the grid line is composed
  // with it, now and at the next edit of an attribute row.
  txtNote_->setText(note);
  Attr2grid(refDes);
  storingNote_ = false;
}

void frmKorvet::cmdSelectClick() {
  if (!BeginConversation(kPrefixCmdSelect)) return;
  TItem item;
  if (TGetFirstSelectedItem(Conversation(), item) != DBX_OK) {
    EndConversation();
    ShowMessage(QStringLiteral("Выделенный символ схемы не найден"), MsgIcon::Warning);
    return;
  }
  EndConversation();
  const QString refDes = TrimDbxString(item.refDes);
  if (Like(refDes, QStringLiteral("[A-Z]*")))
    txtRefDes_->setText(refDes);
  else
    ShowMessage(QStringLiteral("Выделен не символ схемы"), MsgIcon::Warning);
}

}  // namespace korvet
