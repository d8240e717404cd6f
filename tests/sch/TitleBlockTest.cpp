// SPDX-License-Identifier: Apache-2.0
// The title block a schematic carries itself: KiCad's (title_block ...) of the root
// sheet as the documents read it, and none for a P-CAD design.

#include <gtest/gtest.h>

#include <QFile>

#include "KicadFixture.h"
#include "SchFixture.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"

namespace korvet {
namespace {

const std::string kRoot = "aaaaaaaa-0000-0000-0000-000000000001";

class SchematicTitle : public test::SchFixture {
 protected:
  // A one-sheet KiCad design whose page settings hold `titleBlock` (raw file text).
  SchematicTitleBlock OpenWith(const std::string& titleBlock, int version = 20230121) {
    std::string text = test::KiFile(version, kRoot).text({}, {});
    const std::string paper = "(paper \"A4\")";
    text.replace(text.find(paper), paper.size(), paper + "\n  " + titleBlock);
    Open(QByteArray::fromStdString(text), QStringLiteral("board.kicad_sch"));
    return EditorTitleBlock();
  }
};

TEST_F(SchematicTitle, KicadPageSettingsAreRead) {
  for (const int version : {20211123, 20230121, 20231120, 20250114}) {
    const SchematicTitleBlock t = OpenWith(
        "(title_block\n    (title \"Плата управления\\nСхема электрическая принципиальная\")\n"
        "    (date \"2025-01-31\")\n    (rev \"1\")\n    (company \"ООО «Вектор»\")\n"
        "    (comment 1 \"АБВГ.468332.001 Э3\")\n    (comment 2 \"Иванов\")\n    (comment 4 \"Сидоров\")\n"
        "    (comment 9 \"девятый\")\n  )",
        version);
    EXPECT_EQ(t.title, QStringLiteral("Плата управления\nСхема электрическая принципиальная")) << version;
    EXPECT_EQ(t.company, QStringLiteral("ООО «Вектор»"));
    EXPECT_EQ(t.date, QStringLiteral("2025-01-31"));
    EXPECT_EQ(t.revision, QStringLiteral("1"));
    EXPECT_EQ(t.comments[0], QStringLiteral("АБВГ.468332.001 Э3"));
    EXPECT_EQ(t.comments[1], QStringLiteral("Иванов"));
    EXPECT_EQ(t.comments[2], QString());
    EXPECT_EQ(t.comments[3], QStringLiteral("Сидоров"));
    EXPECT_EQ(t.comments[8], QStringLiteral("девятый"));
  }
}

TEST_F(SchematicTitle, OddCommentsAreLeftOutAndTheRestRead) {
  const SchematicTitleBlock t = OpenWith(
      "(title_block (comment \"x\" \"y\") (comment 12 \"z\") (comment 0 \"n\") (comment 3) (comment 2 "
      "\"Петров\")"
      " (title) (company \"К\"))");
  SchematicTitleBlock expected;
  expected.company = QStringLiteral("К");
  expected.comments[1] = QStringLiteral("Петров");
  EXPECT_EQ(t, expected);
}

TEST_F(SchematicTitle, NoneWithoutPageSettingsOrForPcad) {
  EXPECT_TRUE(OpenWith("").isEmpty());
  EXPECT_TRUE(OpenWith("(title_block)").isEmpty());
  OpenBoard({{"R1", "RES", "10K", {}}});
  EXPECT_TRUE(EditorTitleBlock().isEmpty());
  CloseInEditor();
  EXPECT_TRUE(EditorTitleBlock().isEmpty());
}

// KiCad prints «${NAME}» in the title block with the project's text variables or the
// block's own entries; the documents take what KiCad prints, a write-back keeps the
// reference where the user left its value as it was.
TEST_F(SchematicTitle, TextVariablesShownAsKicadPrintsThemAndKeptOnWriteBack) {
  QFile project(dir_.filePath(QStringLiteral("board.kicad_pro")));
  ASSERT_TRUE(project.open(QIODevice::WriteOnly));
  project.write(R"({"text_variables": {"TITLE": "Плата", "DESIGNATION": "АБВГ.468332.001"}})");
  project.close();
  const SchematicTitleBlock raw = OpenWith(
      "(title_block (title \"${TITLE}\") (company \"${COMPANY_NAME}\") (rev \"${TITLE}-2\")"
      " (comment 1 \"${DESIGNATION} Э3\") (comment 2 \"${COMMENT1}\"))");
  EXPECT_EQ(raw.title, QStringLiteral("${TITLE}"));
  const SchematicTitleBlock shown = EditorShownTitleBlock();
  EXPECT_EQ(shown.title, QStringLiteral("Плата"));
  EXPECT_EQ(shown.revision, QStringLiteral("Плата-2"));
  EXPECT_EQ(shown.comments[0], QStringLiteral("АБВГ.468332.001 Э3"));
  EXPECT_EQ(shown.comments[1], QStringLiteral("АБВГ.468332.001 Э3"));  // one entry names another
  EXPECT_EQ(shown.company, QStringLiteral("${COMPANY_NAME}"));         // nobody defines it

  SchematicTitleBlock wanted = shown;
  wanted.comments[1] = QStringLiteral("Иванов");
  SchematicTitleBlock expected = raw;
  expected.comments[1] = QStringLiteral("Иванов");
  EXPECT_EQ(KeepTextVariables(raw, shown, wanted), expected);
}

// The title panel's texts written back: only the entries that change, each in place
// or on a line of its own in KiCad's order, the file's indentation and line ends kept.
TEST_F(SchematicTitle, WrittenBackChangingOnlyItsEntries) {
  struct Case {
    const char* name;
    int version;
    std::string block;  // raw text after (paper "A4"); "" for none
    bool crlf;
    std::vector<std::pair<std::string, std::string>> replaced;  // in the file text, in order
  };
  const std::vector<Case> cases = {
      {"entries in place, missing ones in KiCad's order",
       20230121,
       "(title_block\n    (title \"Плата\\nСхема электрическая принципиальная\")\n    (date \"2025-01-31\")\n"
       "    (comment 1 \"АБВГ.468332.001 Э3\")\n    (comment 4 \"Сидоров\")\n  )",
       false,
       {{"(title \"Плата\\n", "(title \"Блок питания\\n"},
        {"    (date \"2025-01-31\")\n", "    (date \"2025-01-31\")\n    (company \"ООО «Вектор»\")\n"},
        {"(comment 1 \"АБВГ.468332.001 Э3\")\n",
         "(comment 1 \"АБВГ.468332.001 Э3\")\n    (comment 2 \"Иванов \\\"мл.\\\"\")\n"},
        {"(comment 4 \"Сидоров\")", "(comment 4 \"Петров\")"}}},
      {"a block where the file has none, tab indented",
       20250114,
       "",
       false,
       {{"\t(paper \"A4\")",
         "\t(paper \"A4\")\n\t(title_block\n\t\t(title \"Блок питания\")\n\t\t(company \"ООО «Вектор»\")\n"
         "\t\t(comment 2 \"Иванов \\\"мл.\\\"\")\n\t\t(comment 4 \"Петров\")\n\t)"}}},
      {"Windows line ends stay",
       20230121,
       "(title_block\n    (comment 4 \"Сидоров\")\n  )",
       true,
       {{"  (title_block\r\n",
         "  (title_block\r\n    (title \"Блок питания\")\r\n    (company \"ООО «Вектор»\")\r\n"
         "    (comment 2 \"Иванов \\\"мл.\\\"\")\r\n"},
        {"(comment 4 \"Сидоров\")", "(comment 4 \"Петров\")"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = test::KiFile(c.version, kRoot).text({}, {});
    if (!c.block.empty()) {
      const std::string paper = "(paper \"A4\")";
      text.replace(text.find(paper), paper.size(), paper + "\n  " + c.block);
    }
    QByteArray bytes = QByteArray::fromStdString(text);
    if (c.crlf) bytes.replace("\n", "\r\n");
    const QString path = Open(bytes, QStringLiteral("board.kicad_sch"));
    SchematicTitleBlock block = EditorTitleBlock();
    const SchematicTitleBlock before = block;
    block.title = block.title.isEmpty()
                      ? QStringLiteral("Блок питания")
                      : QStringLiteral("Блок питания") + block.title.mid(block.title.indexOf(u'\n'));
    block.company = QStringLiteral("ООО «Вектор»");
    block.comments[1] = QStringLiteral("Иванов \"мл.\"");
    block.comments[3] = QStringLiteral("Петров");
    // Set and set back (an undo): the file keeps its bytes.
    ASSERT_TRUE(SetEditorTitleBlock(block));
    ASSERT_TRUE(SetEditorTitleBlock(before));
    ASSERT_EQ(SaveSchematic(), DBX_OK);
    EXPECT_EQ(test::ReadAll(path), bytes);
    QString message;
    ASSERT_TRUE(SetEditorTitleBlock(block, &message)) << message.toStdString();
    EXPECT_TRUE(message.isEmpty());
    EXPECT_TRUE(EditorModified());
    EXPECT_EQ(EditorTitleBlock(), block);
    // Nothing reaches the file before the design is saved.
    EXPECT_EQ(test::ReadAll(path), bytes);
    ASSERT_EQ(SaveSchematic(), DBX_OK);
    QByteArray want = bytes;
    qsizetype from = 0;
    for (const auto& [was, now] : c.replaced) {
      const QByteArray w = QByteArray::fromStdString(was);
      const qsizetype at = want.indexOf(w, from);
      ASSERT_GE(at, 0) << was;
      want.replace(at, w.size(), QByteArray::fromStdString(now));
      from = at + static_cast<qsizetype>(now.size());
    }
    EXPECT_EQ(test::ReadAll(path).toStdString(), want.toStdString());
    // The written file reads as what was set.
    CloseInEditor();
    ASSERT_TRUE(OpenInEditor(path));
    EXPECT_EQ(EditorTitleBlock(), block);
    CloseInEditor();
  }
}

TEST_F(SchematicTitle, WritingBackIsRefusedWhereNoBlockCanBeKept) {
  SchematicTitleBlock block;
  block.title = QStringLiteral("Блок питания");
  QString message;
  EXPECT_FALSE(SetEditorTitleBlock(block, &message));
  EXPECT_FALSE(message.isEmpty());
  const QString pcad = OpenBoard({{"R1", "RES", "10K", {}}});
  message.clear();
  EXPECT_FALSE(SetEditorTitleBlock(block, &message));
  EXPECT_TRUE(message.contains(pcad)) << message.toStdString();
  EXPECT_FALSE(EditorModified());
  // A file newer than KiCad 9 is read only.
  OpenWith("(title_block (title \"Плата\"))", 20260101);
  message.clear();
  EXPECT_FALSE(SetEditorTitleBlock(block, &message));
  EXPECT_TRUE(message.contains(QStringLiteral("только для чтения"))) << message.toStdString();
  EXPECT_FALSE(EditorModified());
}

}  // namespace
}  // namespace korvet
