// SPDX-License-Identifier: Apache-2.0
// The title block a schematic carries itself: KiCad's (title_block ...) of the root
// sheet as the documents read it, and none for a P-CAD design.

#include <gtest/gtest.h>

#include "KicadFixture.h"
#include "SchFixture.h"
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

}  // namespace
}  // namespace korvet
