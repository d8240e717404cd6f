// SPDX-License-Identifier: Apache-2.0
#pragma once
// «Состав спецификации»: the specification's own items of the design in work (its
// documentation, assembly units, parts, materials...) as a table the user edits
// cell by cell. Every change goes to the database at once and is one step of the
// dialog's undo (Ctrl+Z / Ctrl+Y), which puts the whole list back as it was.

#include <QDialog>
#include <QUndoStack>
#include <vector>

#include "documents/SpecItem.h"

class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace korvet {

class SpecItemsDialog : public QDialog {
 public:
  // `key`: the design's key in the database (its title block's); `assembly`: the
  // assembly's designation, which names the documents Korvet makes for it.
  SpecItemsDialog(QString key, QString assembly, QWidget* parent = nullptr);

  // The list as the table shows it (the database's, after the last change).
  const std::vector<documents::SpecItem>& items() const { return items_; }
  QTableWidget* table() const { return table_; }
  QUndoStack& undoStack() { return undo_; }
  // Adds a blank item under the current row's section and opens its name for typing.
  void addItem();
  // Removes the current row's item.
  void removeItem();
  // Adds the ПЭ3 and ВП of the assembly to «Документация» where they are missing.
  void addKorvetDocuments();

  // Stores `after` in place of the list (one undo step named `text`); false, with
  // the list left as it is, when the database refuses it.
  bool change(const QString& text, const std::vector<documents::SpecItem>& after);
  // Reads the list anew and shows it.
  void reload();

 private:
  void showItems(const std::vector<documents::SpecItem>& items);
  void cellEdited(QTableWidgetItem* cell);
  void updateButtons();

  QString key_;
  QString assembly_;
  std::vector<documents::SpecItem> items_;
  QUndoStack undo_;
  QTableWidget* table_;
  QPushButton* remove_;
  QPushButton* korvetDocuments_;
  bool filling_ = false;
  bool lastStored_ = false;  // whether the last step's write went through
};

// Opens the dialog for the design `key` (modal), the assembly's designation taken
// from its title block as the documents take it.
void OpenSpecItems(const QString& key, QWidget* parent);

}  // namespace korvet
