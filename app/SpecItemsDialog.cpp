// SPDX-License-Identifier: Apache-2.0
#include "app/SpecItemsDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "db/WorkWithDB.h"
#include "documents/SchematicTitle.h"
#include "documents/SpecItemRules.h"
#include "documents/SpecItemStore.h"
#include "documents/VpModel.h"
#include "excel/WorkWithExcel.h"
#include "naming/Message.h"

namespace korvet {
namespace {

using documents::SpecItem;
using documents::SpecSection;

enum Column { kSection, kFormat, kZone, kDesignation, kName, kQuantity, kNote, kColumnCount };

const char* const kCaptions[kColumnCount] = {"Раздел",       "Формат", "Зона",      "Обозначение",
                                             "Наименование", "Кол.",   "Примечание"};

QString CellText(const SpecItem& item, int column) {
  switch (column) {
    case kSection: return SectionHeading(item.section);
    case kFormat: return item.format;
    case kZone: return item.zone;
    case kDesignation: return item.designation;
    case kName: return item.name;
    case kQuantity: return item.quantity;
    default: return item.note;
  }
}

// The item with one cell's new text; the section as the combo box names it.
SpecItem WithCell(SpecItem item, int column, const QString& text) {
  const QString value = text.trimmed();
  switch (column) {
    case kSection:
      if (const auto section = documents::SectionByName(value)) item.section = *section;
      break;
    case kFormat: item.format = value; break;
    case kZone: item.zone = value; break;
    case kDesignation: item.designation = value.simplified(); break;
    case kName: item.name = value; break;
    case kQuantity:
      item.quantity = documents::IsQuantity(value) ? documents::WrittenQuantity(value) : value;
      break;
    default: item.note = value;
  }
  return item;
}

// The section column is chosen from the standard's sections, never typed.
class SectionDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new QComboBox(parent);
    for (int i = 0; i < documents::kSpecSectionCount; ++i)
      box->addItem(SectionHeading(static_cast<SpecSection>(i)));
    return box;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText());
  }
};

// One change of the list: the list before and after, each stored whole.
class ItemsEdit final : public QUndoCommand {
 public:
  ItemsEdit(SpecItemsDialog* dialog, QString key, const QString& text, std::vector<SpecItem> before,
            std::vector<SpecItem> after, bool* stored)
      : QUndoCommand(text),
        dialog_(dialog),
        stored_(stored),
        key_(std::move(key)),
        before_(std::move(before)),
        after_(std::move(after)) {}
  void redo() override { apply(after_); }
  void undo() override { apply(before_); }

 private:
  void apply(const std::vector<SpecItem>& items) {
    const bool stored = documents::ReplaceStoredSpecItems(key_, items);
    // A refused write leaves the step with nothing to undo; the stack drops it.
    if (!stored) setObsolete(true);
    *stored_ = stored;
    dialog_->reload();
  }

  SpecItemsDialog* dialog_;
  bool* stored_;
  QString key_;
  std::vector<SpecItem> before_;
  std::vector<SpecItem> after_;
};

QToolButton* ActionButton(QAction* action, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setDefaultAction(action);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return button;
}

}  // namespace

SpecItemsDialog::SpecItemsDialog(QString key, QString assembly, QWidget* parent)
    : QDialog(parent), key_(std::move(key)), assembly_(std::move(assembly)), undo_(this) {
  setWindowTitle(QStringLiteral("Состав спецификации — %1").arg(key_));
  auto* layout = new QVBoxLayout(this);
  auto* hint = new QLabel(
      QStringLiteral("Строки спецификации, которых нет в схеме. Раздел «Прочие изделия» составляется из "
                     "компонентов схемы; здесь — то, что добавляется к нему."),
      this);
  hint->setWordWrap(true);
  layout->addWidget(hint);

  table_ = new QTableWidget(0, kColumnCount, this);
  QStringList captions;
  for (const char* caption : kCaptions) captions << QString::fromUtf8(caption);
  table_->setHorizontalHeaderLabels(captions);
  table_->setItemDelegateForColumn(kSection, new SectionDelegate(table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->horizontalHeader()->setSectionResizeMode(kName, QHeaderView::Stretch);
  table_->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
  layout->addWidget(table_, 1);
  connect(table_, &QTableWidget::itemChanged, this, &SpecItemsDialog::cellEdited);
  connect(table_, &QTableWidget::currentCellChanged, this, &SpecItemsDialog::updateButtons);

  QAction* undo = undo_.createUndoAction(this, QStringLiteral("Отменить"));
  undo->setShortcut(QKeySequence::Undo);
  QAction* redo = undo_.createRedoAction(this, QStringLiteral("Повторить"));
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence::Redo});
  addAction(undo);
  addAction(redo);

  auto* row = new QHBoxLayout;
  auto* add = new QPushButton(QStringLiteral("Добавить строку"), this);
  remove_ = new QPushButton(QStringLiteral("Удалить строку"), this);
  korvetDocuments_ = new QPushButton(QStringLiteral("Добавить документы Корвета"), this);
  korvetDocuments_->setToolTip(
      QStringLiteral("Перечень элементов (ПЭ3) и ведомость покупных изделий (ВП) в раздел «Документация»"));
  for (QPushButton* button : {add, remove_, korvetDocuments_}) {
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  row->addStretch(1);
  row->addWidget(ActionButton(undo, this));
  row->addWidget(ActionButton(redo, this));
  layout->addLayout(row);
  connect(add, &QPushButton::clicked, this, &SpecItemsDialog::addItem);
  connect(remove_, &QPushButton::clicked, this, &SpecItemsDialog::removeItem);
  connect(korvetDocuments_, &QPushButton::clicked, this, &SpecItemsDialog::addKorvetDocuments);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
  buttons->button(QDialogButtonBox::Close)->setAutoDefault(false);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  resize(900, 420);
  reload();
}

void SpecItemsDialog::reload() {
  showItems(documents::StoredSpecItems(key_).value_or(std::vector<SpecItem>{}));
}

void SpecItemsDialog::showItems(const std::vector<SpecItem>& items) {
  const int current = table_->currentRow();
  items_ = items;
  filling_ = true;
  table_->setRowCount(static_cast<int>(items_.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    for (int c = 0; c < kColumnCount; ++c) {
      auto* cell = new QTableWidgetItem(CellText(items_[static_cast<std::size_t>(r)], c));
      if (c == kQuantity || c == kFormat || c == kZone) cell->setTextAlignment(Qt::AlignCenter);
      table_->setItem(r, c, cell);
    }
  }
  filling_ = false;
  // Format, zone and quantity hold a few characters; the name takes what is left.
  for (const int column : {kSection, kFormat, kZone, kDesignation, kQuantity})
    table_->resizeColumnToContents(column);
  if (current >= 0 && current < table_->rowCount()) table_->setCurrentCell(current, table_->currentColumn());
  updateButtons();
}

void SpecItemsDialog::updateButtons() {
  remove_->setEnabled(table_->currentRow() >= 0 && table_->currentRow() < table_->rowCount());
  korvetDocuments_->setEnabled(!documents::MissingKorvetDocuments(items_, assembly_).empty());
}

bool SpecItemsDialog::change(const QString& text, const std::vector<SpecItem>& after) {
  lastStored_ = false;
  undo_.push(new ItemsEdit(this, key_, text, items_, after, &lastStored_));  // runs redo() at once
  return lastStored_;
}

void SpecItemsDialog::cellEdited(QTableWidgetItem* cell) {
  if (filling_ || cell == nullptr) return;
  const auto row = static_cast<std::size_t>(cell->row());
  if (row >= items_.size()) return;
  const SpecItem edited = WithCell(items_[row], cell->column(), cell->text());
  if (edited == items_[row]) {
    showItems(items_);  // trimmed back to what it was
    return;
  }
  if (const QString fault = documents::SpecItemFault(edited); !fault.isEmpty()) {
    ShowMessage(QStringLiteral("Строка %1 не изменена: %2.").arg(row + 1).arg(fault), MsgIcon::Warning);
    showItems(items_);
    return;
  }
  std::vector<SpecItem> after = items_;
  after[row] = edited;
  change(QStringLiteral("изменение «%1»").arg(QString::fromUtf8(kCaptions[cell->column()])), after);
}

void SpecItemsDialog::addItem() {
  const int current = table_->currentRow();
  SpecItem item;
  item.name = QStringLiteral("Новая строка");
  std::vector<SpecItem> after = items_;
  // Under the current row's section, right after its last line.
  if (current >= 0 && current < static_cast<int>(items_.size())) item.section = items_[current].section;
  auto at =
      std::find_if(after.begin(), after.end(), [&](const SpecItem& i) { return i.section > item.section; });
  const int row = static_cast<int>(at - after.begin());
  after.insert(at, item);
  change(QStringLiteral("добавление строки"), after);
  if (row < table_->rowCount() && items_[static_cast<std::size_t>(row)].name == item.name) {
    table_->setCurrentCell(row, kName);
    table_->editItem(table_->item(row, kName));
  }
}

void SpecItemsDialog::removeItem() {
  const int current = table_->currentRow();
  if (current < 0 || current >= static_cast<int>(items_.size())) return;
  std::vector<SpecItem> after = items_;
  after.erase(after.begin() + current);
  change(QStringLiteral("удаление строки %1").arg(current + 1), after);
}

void SpecItemsDialog::addKorvetDocuments() {
  const std::vector<SpecItem> missing = documents::MissingKorvetDocuments(items_, assembly_);
  if (missing.empty()) return;
  std::vector<SpecItem> after = items_;
  // After the documentation already listed (the schematic's own Э3 first, as the designer wrote it).
  auto at = std::find_if(after.begin(), after.end(),
                         [](const SpecItem& i) { return i.section != SpecSection::Documentation; });
  after.insert(at, missing.begin(), missing.end());
  change(QStringLiteral("документы Корвета"), after);
}

void OpenSpecItems(const QString& key, QWidget* parent) {
  TitleBlock record;
  DB2Title(key, record);
  // Without a record of its own the design's title block names the assembly.
  if (record == TitleBlock{}) CompleteTitle(kKindSp, record);
  SpecItemsDialog dialog(key, documents::AssemblyDesignation(record), parent);
  dialog.exec();
}

}  // namespace korvet
