// SPDX-License-Identifier: Apache-2.0
// «Состав спецификации»: cells edited in the table reach the database at once, a bad
// cell is refused and told, the documents Korvet makes are offered once, and undo
// and redo put the whole list back on both sides.

#include <QComboBox>
#include <QPushButton>
#include <QUndoStack>

#include "app/SpecItemsDialog.h"
#include "documents/SpecItemStore.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

QStringList Names(const std::vector<documents::SpecItem>& items) {
  QStringList names;
  for (const auto& i : items) names << SectionHeading(i.section) + u'/' + i.name;
  return names;
}

QStringList Stored() {
  return Names(documents::StoredSpecItems("board.sch").value_or(std::vector<documents::SpecItem>{}));
}

QPushButton* Button(QDialog& dialog, const QString& text) {
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == text) return b;
  return nullptr;
}

TEST(SpecItemsDialog, EditsReachTheDatabaseAndUndoPutsThemBack) {
  EnsureApp();
  ScriptedMessenger messages;
  QTemporaryDir dir;
  const QString file = dir.filePath("DATABASE.sqlite");
  QString error;
  ASSERT_TRUE(CreateDB(file, DbKind::Database, &error)) << error.toStdString();
  ASSERT_TRUE(OpenDB(file));
  documents::SpecItem scheme;
  scheme.name = "Схема электрическая принципиальная";
  scheme.designation = "АБВГ.468157.001 Э3";
  ASSERT_GT(documents::StoreSpecItem("board.sch", scheme), 0);

  SpecItemsDialog dialog("board.sch", "АБВГ.468157.001");
  QTableWidget* table = dialog.table();
  ASSERT_EQ(table->rowCount(), 1);
  EXPECT_EQ(table->item(0, 3)->text(), "АБВГ.468157.001 Э3");
  EXPECT_EQ(table->horizontalHeaderItem(4)->text(), "Наименование");

  // The ПЭ3 and ВП go under «Документация», after the schematic; offered no more then.
  QPushButton* korvet = Button(dialog, "Добавить документы Корвета");
  ASSERT_NE(korvet, nullptr);
  ASSERT_TRUE(korvet->isEnabled());
  korvet->click();
  EXPECT_EQ(Stored(),
            (QStringList{"Документация/Схема электрическая принципиальная", "Документация/Перечень элементов",
                         "Документация/Ведомость покупных изделий"}));
  EXPECT_FALSE(korvet->isEnabled());

  // A new line, then its cells typed in: the section from the combo box, a fractional quantity.
  table->setCurrentCell(2, 0);
  dialog.addItem();
  ASSERT_EQ(table->rowCount(), 4);
  table->item(3, 4)->setText("Припой ПОС-61 ГОСТ 21931-76");
  auto* combo = qobject_cast<QComboBox*>(
      table->itemDelegateForColumn(0)->createEditor(table->viewport(), {}, table->model()->index(3, 0)));
  ASSERT_NE(combo, nullptr);
  table->itemDelegateForColumn(0)->setEditorData(combo, table->model()->index(3, 0));
  ASSERT_EQ(combo->count(), documents::kSpecSectionCount);
  combo->setCurrentText("Материалы");
  table->itemDelegateForColumn(0)->setModelData(combo, table->model(), table->model()->index(3, 0));
  delete combo;
  table->item(3, 5)->setText("0.05");
  const auto items = documents::StoredSpecItems("board.sch").value();
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[3].section, documents::SpecSection::Materials);
  EXPECT_EQ(items[3].name, "Припой ПОС-61 ГОСТ 21931-76");
  EXPECT_EQ(items[3].quantity, "0,05");
  EXPECT_EQ(table->item(3, 5)->text(), "0,05");

  // A quantity that is no number is told and not written.
  messages.clear();
  table->item(3, 5)->setText("много");
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts()[0].contains("много")) << messages.texts()[0].toStdString();
  EXPECT_EQ(documents::StoredSpecItems("board.sch").value()[3].quantity, "0,05");
  EXPECT_EQ(table->item(3, 5)->text(), "0,05");

  // Undo steps back through quantity, name, section, the new line, the documents; redo forward.
  table->setCurrentCell(1, 0);
  Button(dialog, "Удалить строку")->click();
  EXPECT_EQ(Stored().size(), 3);
  dialog.undoStack().undo();
  EXPECT_EQ(Stored().size(), 4);
  for (int i = 0; i < 5; ++i) dialog.undoStack().undo();
  EXPECT_EQ(Stored(), QStringList{"Документация/Схема электрическая принципиальная"});
  EXPECT_EQ(table->rowCount(), 1);
  while (dialog.undoStack().canRedo()) dialog.undoStack().redo();
  EXPECT_EQ(Stored(), (QStringList{"Документация/Схема электрическая принципиальная",
                                   "Документация/Ведомость покупных изделий",
                                   "Материалы/Припой ПОС-61 ГОСТ 21931-76"}));
  EXPECT_EQ(Names(dialog.items()), Stored());
  CloseDB();
}

}  // namespace
}  // namespace korvet::test
