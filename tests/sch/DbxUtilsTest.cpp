// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "SchFixture.h"
#include "naming/Message.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

TEST(FileFromPath, SplitsAtEitherSeparator) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("C:\\Boards\\main.sch"), QStringLiteral("main.sch")},
      {QStringLiteral("/home/dev/boards/main.sch"), QStringLiteral("main.sch")},
      {QStringLiteral("/home/dev\\mixed/and\\last.sch"), QStringLiteral("last.sch")},
      {QStringLiteral("main.sch"), QString()},
      {QStringLiteral("/home/dev/"), QString()},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(FileFromPath(path), name) << path.toStdString();
}

TEST(TrimDbxString, ReadsFixedFields) {
  const QChar nul(0);
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral(" ") + nul + QStringLiteral("rubbish  "), QString()},
      {QStringLiteral("  R12  "), QStringLiteral("R12")},  // full width, no NUL
      {QStringLiteral("  R12  ") + nul + QStringLiteral("x"),
       QStringLiteral("  R12")},  // leading blanks stay
      {nul + QStringLiteral("R1"), QString()},
  };
  for (const auto& [field, text] : cases) EXPECT_EQ(TrimDbxString(field), text);
}

TEST(DbxStatusText, TableRowsAndOtherCodes) {
  EXPECT_EQ(DbxStatusText(0), "Status: OK");
  EXPECT_EQ(DbxStatusText(32188), "Mismatched Pin Numbers");
  EXPECT_EQ(DbxStatusText(32279), "Invalid Pin Number");
  EXPECT_EQ(DbxStatusText(32179), "Status: 32179");
  EXPECT_EQ(DbxStatusText(32001), "Connection Error");
  EXPECT_EQ(DbxStatusText(32239), "Unable to open file");
  EXPECT_EQ(DbxStatusText(32258), "Internal Parameter Error");
  EXPECT_EQ(DbxStatusText(-5), "Status: -5");
  int rows = DbxStatusText(0).startsWith("Status: ") ? 1 : 0;
  for (int code = 1; code < 40000; ++code) {
    if (!DbxStatusText(code).startsWith(QStringLiteral("Status: "))) ++rows;
  }
  EXPECT_EQ(rows, 110);
}

// A link whose open fails with a chosen status and whose close answers another, to show
// that the report carries the open's status, not the close's.
class FailingLink final : public DbxLink {
 public:
  explicit FailingLink(std::int32_t openStatus) : openStatus_(openStatus) {}
  int opens = 0;
  int closes = 0;
  QString designName;
  std::int32_t TOpenDesign(std::int32_t, std::int32_t, const QString&, TConversation& c) override {
    ++opens;
    if (openStatus_ == DBX_OK) c.handle = 7;
    return openStatus_;
  }
  std::int32_t TCloseDesign(TConversation& c, const QString&) override {
    ++closes;
    c.handle = 0;
    return DBX_INVALID_CONV_HANDLE;
  }
  std::int32_t TGetDesignInfo(TConversation&, TDesign& d) override {
    d.designName = designName + QChar(0) + QStringLiteral("   ");
    return DBX_OK;
  }
  std::int32_t TGetFirstComponent(TConversation&, TComponent&) override { return DBX_NO_MORE_COMPONENTS; }
  std::int32_t TGetNextComponent(TConversation&, TComponent&) override { return DBX_NO_MORE_COMPONENTS; }
  std::int32_t TGetFirstCompAttribute(TConversation&, const QString&, TAttribute&) override {
    return DBX_NO_MORE_ITEMS;
  }
  std::int32_t TGetNextCompAttribute(TConversation&, TAttribute&) override { return DBX_NO_MORE_ITEMS; }
  std::int32_t TAddCompAttribute(TConversation&, const QString&, TAttribute&) override { return DBX_OK; }
  std::int32_t TModifyCompAttribute(TConversation&, const QString&, TAttribute&) override { return DBX_OK; }
  std::int32_t TSaveDesign(TConversation&) override { return DBX_OK; }
  std::int32_t TGetFirstSelectedItem(TConversation&, TItem&) override { return DBX_NO_MORE_ITEMS; }

 private:
  std::int32_t openStatus_;
};

class LinkInstalled : public ::testing::Test {
 protected:
  void Install(FailingLink& link) { setDbxLink(&link); }
  void TearDown() override { setDbxLink(nullptr); }
  ScriptedMessenger messages_;
};

TEST_F(LinkInstalled, FailedOpenIsReportedWithTheCallersPrefix) {
  FailingLink link(DBX_NO_CONNECTION);
  Install(link);
  EXPECT_EQ(RefDesList(QStringLiteral("b.sch")).size(), 0u);
  AttribsAdd(QStringLiteral("b.sch"));
  EXPECT_FALSE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Title"), QStringLiteral("x")));
  Attr4group(QStringLiteral("b.sch"), QStringLiteral("R"), QStringLiteral("Title"), QStringLiteral("x"), {});
  EXPECT_EQ(messages_.texts(), QStringList({"RefDesList : No Connection", "AttribsAdd: No Connection",
                                            "Attr2sch: No Connection", "Attr4group: No Connection"}));
  for (const auto& shown : messages_.shown()) EXPECT_EQ(shown.icon, MsgIcon::Warning);
  // Every action closes before it opens and closes again after the failed open.
  EXPECT_EQ(link.opens, 4);
  EXPECT_EQ(link.closes, 8);
}

TEST_F(LinkInstalled, NothingToDoOpensNothing) {
  FailingLink link(DBX_NO_CONNECTION);
  Install(link);
  AttribsAdd(QString());
  Attr4group(QString(), QStringLiteral("R"), QStringLiteral("Title"), QStringLiteral("x"), {});
  for (const char* ref : {"1R", "r1", "", "_R1"}) {
    EXPECT_FALSE(Attr2sch(QString::fromUtf8(ref), QStringLiteral("Title"), QStringLiteral("x")));
  }
  EXPECT_EQ(link.opens, 0);
  EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST_F(LinkInstalled, SchematicNameFromTheDesignRecord) {
  FailingLink link(DBX_OK);
  Install(link);
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("C:\\Boards\\main.sch"), QStringLiteral("main.sch")},
      {QStringLiteral("/work/boards/power.sch"), QStringLiteral("power.sch")},
      {QStringLiteral("C:\\Boards\\Untitled1.sch"), QString()},
      {QStringLiteral("/home/u/Untitled Folder/board.sch"), QStringLiteral("board.sch")},
      {QStringLiteral("main.sch"), QString()},
      {QString(), QString()},
  };
  for (const auto& [design, name] : cases) {
    link.designName = design;
    EXPECT_EQ(SchematicName(), name) << design.toStdString();
  }
  FailingLink closed(DBX_NO_CONNECTION);
  Install(closed);
  EXPECT_EQ(SchematicName(), QString());
  EXPECT_TRUE(messages_.texts().isEmpty());  // never reports
}

TEST(EditorLink, NoDesignOpenMeansNoConversation) {
  CloseInEditor();
  ScriptedMessenger messages;
  EXPECT_EQ(SchematicName(), QString());
  EXPECT_EQ(RefDesList(QStringLiteral("b.sch")).size(), 0u);
  EXPECT_EQ(messages.texts(), QStringList({"RefDesList : No Connection"}));
}

}  // namespace
}  // namespace korvet
