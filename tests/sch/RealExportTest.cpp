// SPDX-License-Identifier: Apache-2.0
// The real P-CAD export beside the project (skipped when it is not there).

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "SchFixture.h"
#include "sch/DBXUTILS.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

const QString kReal = QStringLiteral(KORVET_SHARED_DATA "/pcad/main_board_master_MCU.sch");

class RealExport : public test::SchFixture {
 protected:
  void SetUp() override {
    if (!QFile::exists(kReal)) GTEST_SKIP() << "no real export at " << kReal.toStdString();
    original_ = test::ReadAll(kReal);
    Open(original_, QStringLiteral("main_board_master_MCU.sch"));
  }
  QByteArray original_;
};

TEST_F(RealExport, CompleteAddsExactlyTheMissingAttributes) {
  AttribsAdd(SchematicName());
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  const QByteArray saved = test::ReadAll(path_);
  EXPECT_EQ(test::ReadAll(path_ + ".bak"), original_);
  // Taking out the added lines gives back the original byte for byte.
  const QList<QByteArray> lines = saved.split('\n');
  QByteArray rest;
  int added = 0;
  static const QRegularExpression addedLine(
      QStringLiteral("^    \\(attr \"(Title|SType|Addit|Docum|Note)\" \" \"\\)$"));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (addedLine.match(QString::fromLatin1(lines[i])).hasMatch()) {
      ++added;
      continue;
    }
    rest += lines[i];
    if (i + 1 < lines.size()) rest += '\n';
  }
  EXPECT_EQ(added, 5 * 369);
  EXPECT_EQ(rest, original_);
  // Completing again adds nothing.
  AttribsAdd(SchematicName());
  EXPECT_FALSE(EditorModified());
}

TEST_F(RealExport, ListIsInDesignatorOrderWithoutGroundParts) {
  const std::vector<RefDesRow> rows = RefDesList(SchematicName());
  ASSERT_GT(rows.size(), 200u);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    EXPECT_EQ(RefDesCompare(rows[i - 1].refDes, rows[i].refDes), -1) << rows[i].refDes.toStdString();
  }
  for (const RefDesRow& r : rows) EXPECT_FALSE(r.refDes.startsWith("SGND")) << r.refDes.toStdString();
  EXPECT_EQ(rows.front().refDes, "A1");
  EXPECT_TRUE(messages_.texts().isEmpty());
}

}  // namespace
}  // namespace korvet
