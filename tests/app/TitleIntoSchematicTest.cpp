// SPDX-License-Identifier: Apache-2.0
// The title panel's texts written into a KiCad design's own title block from the
// window: as an edit the window undoes and redoes, saved with the design.

#include <QLineEdit>
#include <QTextEdit>
#include <QUndoStack>

#include "app/TitlePanel.h"
#include "tests/app/AppFixture.h"

namespace korvet::test {
namespace {

class TitleIntoSchematic : public WindowTest {
 protected:
  void Type(const char* code, const QString& text) {
    auto* panel = W().findChild<TitlePanel*>();
    ASSERT_NE(panel, nullptr);
    QWidget* box = panel->fieldBox(QString::fromLatin1(code));
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setText(text);
    if (auto* edit = qobject_cast<QTextEdit*>(box)) edit->setPlainText(text);
  }
};

TEST_F(TitleIntoSchematic, IsAnEditToUndoAndSave) {
  const QByteArray design =
      "(kicad_sch (version 20230121) (generator eeschema)\n  (uuid 0a)\n\n  (paper \"A4\")\n\n"
      "  (title_block\n    (title \"Плата\\nСхема электрическая принципиальная\")\n"
      "    (comment 1 \"АБВГ.468332.001 Э3\")\n  )\n\n"
      "  (symbol (lib_id \"Device:R\") (at 10 20 0) (unit 1)\n    (uuid 1a)\n"
      "    (property \"Reference\" \"R1\" (at 0 0 0)\n      (effects (font (size 1.27 1.27)))\n    )\n"
      "    (instances (project \"p\" (path \"/0a\" (reference \"R1\") (unit 1))))\n  )\n)\n";
  const QString path = WriteFile(QStringLiteral("board.kicad_sch"), design);
  ASSERT_TRUE(Start(path));
  const SchematicTitleBlock before = EditorTitleBlock();
  Type("NAIM", QStringLiteral("Блок питания"));
  Type("DESI", QStringLiteral("Иванов"));
  Type("NCON", QStringLiteral("Смирнов"));
  W().writeTitleIntoSchematic();
  SchematicTitleBlock after = before;
  after.title = QStringLiteral("Блок питания\nСхема электрическая принципиальная");
  after.comments[1] = QStringLiteral("Иванов");
  after.comments[5] = QStringLiteral("Смирнов");
  EXPECT_EQ(EditorTitleBlock(), after);
  EXPECT_TRUE(EditorModified());
  EXPECT_EQ(W().undoStack().undoText(), kWriteIntoSchematic);
  W().undoStack().undo();
  EXPECT_EQ(EditorTitleBlock(), before);
  W().undoStack().redo();
  EXPECT_EQ(EditorTitleBlock(), after);
  // Written again with nothing new: no second step.
  W().writeTitleIntoSchematic();
  EXPECT_EQ(W().undoStack().count(), 1);
  messages_.clear();
  QTest::mouseClick(Button("cmdSave"), Qt::LeftButton);
  EXPECT_EQ(W().statusText(), QStringLiteral("Схема сохранена: ") + path);
  QByteArray want = design;
  want.replace("(title \"Плата\\n", "(title \"Блок питания\\n");
  want.replace(
      "    (comment 1 \"АБВГ.468332.001 Э3\")\n",
      "    (comment 1 \"АБВГ.468332.001 Э3\")\n    (comment 2 \"Иванов\")\n    (comment 6 \"Смирнов\")\n");
  QFile saved(path);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(saved.readAll().toStdString(), want.toStdString());
}

TEST_F(TitleIntoSchematic, IsRefusedForAPcadDesign) {
  ASSERT_TRUE(Start(WriteSchematic(QStringLiteral("board.sch"), ThreeParts())));
  Type("NAIM", QStringLiteral("Блок питания"));
  messages_.clear();
  W().writeTitleIntoSchematic();
  ASSERT_EQ(messages_.texts().size(), 1);
  EXPECT_TRUE(messages_.texts()[0].contains(QStringLiteral("нет своей основной надписи")))
      << messages_.texts()[0].toStdString();
  EXPECT_EQ(W().undoStack().count(), 0);
  EXPECT_FALSE(EditorModified());
}

}  // namespace
}  // namespace korvet::test
