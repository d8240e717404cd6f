// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "SchFixture.h"
#include "naming/Session.h"
#include "sch/DBXUTILS.h"
#include "sch/Dbx.h"
#include "sch/WorkWithSCH.h"

namespace korvet {
namespace {

using test::SchFixture;
using test::TestComp;

QStringList Refs(const std::vector<RefDesRow>& rows) {
  QStringList out;
  for (const RefDesRow& r : rows) out << r.refDes;
  return out;
}

// Records what the schematic reader mirrors into the database.
class RecordingStore final : public ComponentStore {
 public:
  QStringList calls;
  void CompAdd(const QString& file, const QString& ref) override { calls << "CompAdd " + file + " " + ref; }
  void Attr2DB(const QString& file, const QString& ref, const QString& name, const QString& value) override {
    calls << "Attr2DB " + file + " " + ref + " " + name + "=" + value;
  }
  void BeginBulk() override { calls << "begin"; }
  void EndBulk() override { calls << "end"; }
};

class WorkWithSch : public SchFixture {};

TEST_F(WorkWithSch, RefDesListSortsFiltersAndAppliesTheBraceRule) {
  OpenBoard({
      {"R10", "RES", "", {{"Note", "{Note}"}}},
      {"C1", "CAP", "", {}},
      {"CR2", "CAP", "", {}},
      {"GND1", "GND", "", {}},
      {"R2", "RES", "", {{"Note", "Подбирают при настройке"}}},
      {"C10", "CAP", "", {}},
      {"D1", "DIODE", "", {}},
      {"X1", "SGND", "", {}},
      {"1R", "RES", "", {}},
      {"r5", "RES", "", {}},
  });
  const std::vector<RefDesRow> rows = RefDesList("board.sch");
  EXPECT_EQ(Refs(rows), QStringList({"C1", "C10", "CR2", "D1", "R2", "R10"}));
  EXPECT_EQ(rows[4].note, "Подбирают при настройке");
  EXPECT_EQ(rows[5].note, "");
  EXPECT_TRUE(messages_.texts().isEmpty());
}

TEST(RefDesCompare, NeverAnswersZero) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"C10", "CR2", -1}, {"CR2", "C10", 1}, {"R10", "R2", 1},   {"R2", "R10", -1},
      {"R2", "R2", -1},   {"VD1", "C99", 1}, {"DA1", "DD1", -1},
  };
  for (const auto& [x, y, answer] : cases) EXPECT_EQ(RefDesCompare(x, y), answer) << x << " " << y;
}

TEST_F(WorkWithSch, NoComponentTakenGivesOneEmptyRow) {
  OpenBoard({{"GND1", "GND", "", {}}, {"1R", "RES", "", {}}});
  const std::vector<RefDesRow> rows = RefDesList("board.sch");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].refDes, "");
  EXPECT_EQ(rows[0].name, "");
  EXPECT_EQ(rows[0].note, "");
}

TEST_F(WorkWithSch, AttribsAddCompletesAndMirrorsInOrder) {
  OpenBoard({
      {"C1", "CAP", "{Value}", {}},
      {"R1", "RES", "10K", {{"Title", "Резистор"}, {"Docum", "ОЖО.467.093 ТУ"}, {"Other", "x"}}},
      {"1R", "RES", "", {}},
  });
  RecordingStore store;
  setComponentStore(&store);
  AttribsAdd("board.sch");
  setComponentStore(nullptr);
  EXPECT_EQ(store.calls, QStringList({"begin", "CompAdd board.sch C1", "Attr2DB board.sch C1 Type=CAP",
                                      "Attr2DB board.sch C1 Value={Value}", "CompAdd board.sch R1",
                                      "Attr2DB board.sch R1 Type=RES", "Attr2DB board.sch R1 Value=10K",
                                      "Attr2DB board.sch R1 Title=Резистор",
                                      "Attr2DB board.sch R1 Docum=ОЖО.467.093 ТУ", "end"}));
  QStringList c1;
  QStringList r1;
  QStringList digit;
  ASSERT_TRUE(BeginConversation(QString()));
  TAttribute a;
  for (const auto& [ref, into] : {std::pair{"C1", &c1}, std::pair{"R1", &r1}, std::pair{"1R", &digit}}) {
    for (auto s = TGetFirstCompAttribute(Conversation(), ref, a); s == DBX_OK;
         s = TGetNextCompAttribute(Conversation(), a)) {
      *into << TrimDbxString(a.name) + "=" + a.value.left(a.value.indexOf(QChar(0)));
    }
  }
  EndConversation();
  EXPECT_EQ(c1,
            QStringList({"Type=CAP", "Value={Value}", "Title= ", "SType= ", "Addit= ", "Docum= ", "Note= "}));
  EXPECT_EQ(r1, QStringList({"Type=RES", "Value=10K", "Title=Резистор", "Docum=ОЖО.467.093 ТУ", "Other=x",
                             "SType= ", "Addit= ", "Note= "}));
  EXPECT_EQ(digit, QStringList({"Type=RES"}));
  // The placeholder reads back as not filled in.
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch("C1").Title, "");
  EXPECT_EQ(AttribsFromSch("C1").Value, "");  // brace rule
  EndConversation();
}

TEST_F(WorkWithSch, AttribsFromSchLaterAttributeWins) {
  OpenBoard(
      {{"R1", "RES", "10K", {{"Title", "Резистор"}, {"Title", "  Резистор С2-33  "}, {"Value", "{V}"}}}});
  ASSERT_TRUE(BeginConversation(QString()));
  const ComponentAttribs a = AttribsFromSch("R1");
  const ComponentAttribs none = AttribsFromSch("R7");
  EndConversation();
  EXPECT_EQ(a.Title, "Резистор С2-33");
  EXPECT_EQ(a.Type, "RES");
  EXPECT_EQ(a.Value, "");  // the attr Value "{V}" comes after compValue and wins
  EXPECT_EQ(none.Title, "");
}

TEST_F(WorkWithSch, AttrValueListCollectsDistinctValuesOfTheGroup) {
  OpenBoard({
      {"R1", "RES", "10 кОм", {}},
      {"R2", "RES", "1 кОм", {}},
      {"R3", "RES", "10 кОм", {}},
      {"R4", "RES", "", {{"Value", " "}}},
      {"RP1", "RES", "47 кОм", {}},
      {"C1", "CAP", "1 кОм", {}},
  });
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttrValueList("R", "Value"), "1 кОм     10 кОм");
  EXPECT_EQ(AttrValueList("R", "Val*"), "1 кОм     10 кОм");
  EXPECT_EQ(AttrValueList("VD", "Value"), "");
  EndConversation();
}

TEST_F(WorkWithSch, Attr2schWritesTheFirstAttributeOnly) {
  OpenBoard({{"R1", "RES", "10K", {{"Title", "a"}, {"Title", "b"}}}});
  EXPECT_TRUE(Attr2sch("R1", "Title", "Резистор"));
  EXPECT_TRUE(Attr2sch("R1", "SType", "x"));   // a missing attribute is added with the value
  EXPECT_FALSE(Attr2sch("R1", "Addit", " "));  // but not for a blank one
  EXPECT_FALSE(Attr2sch("R1", "Type", "x"));   // read-only
  EXPECT_FALSE(Attr2sch("R2", "Title", "x"));
  EXPECT_TRUE(messages_.texts().isEmpty());
  ASSERT_TRUE(BeginConversation(QString()));
  QStringList titles;
  TAttribute a;
  for (auto s = TGetFirstCompAttribute(Conversation(), "R1", a); s == DBX_OK;
       s = TGetNextCompAttribute(Conversation(), a)) {
    if (TrimDbxString(a.name) == "Title") titles << TrimDbxString(a.value);
  }
  const ComponentAttribs r1 = AttribsFromSch("R1");
  EndConversation();
  EXPECT_EQ(titles, QStringList({"Резистор", "b"}));
  EXPECT_EQ(r1.SType, "x");
  EXPECT_EQ(r1.Addit, "");
}

TEST_F(WorkWithSch, Attr4groupWritesEveryMatchingAttributeOfTheGroupAndType) {
  OpenBoard({
      {"R1", "RES_0805", "", {{"Title", "a"}, {"Title", "b"}}},
      {"R2", "MLT", "", {{"Title", "c"}}},
      {"RP1", "RES_ARRAY", "", {{"Title", "d"}}},
      {"RK1", "RES", "", {{"Title", "e"}}},
      {"R3", "RES", "", {{"Note", "f"}}},
  });
  Attr4group("board.sch", "R", "Title", "Резистор", "RES");
  ASSERT_TRUE(BeginConversation(QString()));
  QStringList titles;
  for (const char* ref : {"R1", "R2", "RP1", "RK1", "R3"}) {
    TAttribute a;
    for (auto s = TGetFirstCompAttribute(Conversation(), ref, a); s == DBX_OK;
         s = TGetNextCompAttribute(Conversation(), a)) {
      if (TrimDbxString(a.name) == "Title") titles << QString(ref) + "=" + TrimDbxString(a.value);
    }
  }
  EndConversation();
  // R3 lacked the attribute and gets it; the other types are not of the group.
  EXPECT_EQ(titles, QStringList({"R1=Резистор", "R1=Резистор", "R2=c", "RP1=d", "RK1=e", "R3=Резистор"}));
}

// A link whose records behave like the DBX library's fixed-width buffers: a field holds
// the text, a NUL, then whatever a longer earlier record left behind.
class StaleBufferLink final : public DbxLink {
 public:
  std::vector<std::pair<QString, QString>> comps;  // designator, component type
  std::int32_t TOpenDesign(std::int32_t, std::int32_t, const QString&, TConversation& c) override {
    c.handle = 1;
    return DBX_OK;
  }
  std::int32_t TCloseDesign(TConversation& c, const QString&) override {
    c.handle = 0;
    return DBX_OK;
  }
  std::int32_t TGetDesignInfo(TConversation&, TDesign&) override { return DBX_OK; }
  std::int32_t TGetFirstComponent(TConversation& c, TComponent& comp) override {
    pos_ = 0;
    return TGetNextComponent(c, comp);
  }
  std::int32_t TGetNextComponent(TConversation&, TComponent& comp) override {
    if (pos_ >= comps.size()) return DBX_NO_MORE_COMPONENTS;
    comp.refDes = comps[pos_].first + QChar(0) + QStringLiteral("GND12");
    comp.compType = comps[pos_].second + QChar(0) + QStringLiteral("SGND");
    ++pos_;
    return DBX_OK;
  }
  std::int32_t TGetFirstCompAttribute(TConversation&, const QString&, TAttribute&) override {
    return DBX_NO_MORE_ITEMS;
  }
  std::int32_t TGetNextCompAttribute(TConversation&, TAttribute&) override { return DBX_NO_MORE_ITEMS; }
  std::int32_t TAddCompAttribute(TConversation&, const QString&, TAttribute&) override { return DBX_OK; }
  std::int32_t TModifyCompAttribute(TConversation&, const QString&, TAttribute&) override { return DBX_OK; }
  std::int32_t TSaveDesign(TConversation&) override { return DBX_OK; }
  std::int32_t TGetFirstSelectedItem(TConversation&, TItem&) override { return DBX_NO_MORE_ITEMS; }

 private:
  std::size_t pos_ = 0;
};

// Two components under one designator (a copy-paste slip a netlist lets through): each
// is read, completed and group-written as itself, none is written by its designator
// alone, and the designator is told.
TEST_F(WorkWithSch, DuplicateDesignatorsAreToldAndNeverMerged) {
  OpenBoard({
      {"R1", "RES", "1 кОм", {{"Title", "Резистор"}}},
      {"C1", "CAP", "", {}},
      {"R1", "RES", "2 кОм", {{"Title", "Резистор"}}},
      {"C2", "CAP", "", {}},
      {"C2", "CAP", "", {}},
      {"R1", "RES", "3 кОм", {}},
  });
  EXPECT_EQ(DuplicateRefDes(), QStringList({"R1", "C2"}));
  EXPECT_TRUE(DuplicateRefDesWarning(DuplicateRefDes()).contains("R1, C2"));
  EXPECT_EQ(DuplicateRefDesWarning({}), "");
  const QByteArray before = test::ReadAll(path_);

  // Outside a component walk the designator names none of them.
  EXPECT_FALSE(Attr2sch("R1", "Title", "чей?"));
  ASSERT_TRUE(BeginConversation(QString()));
  TAttribute a;
  EXPECT_EQ(TGetFirstCompAttribute(Conversation(), "R1", a), DBX_DUPLICATE_REFDES);
  EXPECT_EQ(TAddCompAttribute(Conversation(), "R1", a), DBX_DUPLICATE_REFDES);
  EXPECT_EQ(TGetFirstCompAttribute(Conversation(), "C1", a), DBX_OK);
  EndConversation();
  EXPECT_FALSE(EditorModified());

  // The list keeps each part with its own value.
  QStringList listed;
  for (const RefDesRow& row : RefDesList("board.sch")) listed << row.refDes + " " + row.name;
  EXPECT_EQ(listed.size(), 6);
  EXPECT_EQ(listed.filter("R1 ").size(), 3);
  EXPECT_EQ(listed.filter("1 кОм").size(), 1);
  EXPECT_EQ(listed.filter("2 кОм").size(), 1);
  EXPECT_EQ(listed.filter("3 кОм").size(), 1);

  // Within a walk each one is itself: completion and group writes reach all three.
  AttribsAdd("board.sch");
  Attr4group("board.sch", "R", "Title", "Резистор С2-33", {});
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_NE(test::ReadAll(path_), before);
  ASSERT_TRUE(BeginConversation(QString()));
  QStringList titles;
  TComponent comp;
  for (auto s = TGetFirstComponent(Conversation(), comp); s == DBX_OK;
       s = TGetNextComponent(Conversation(), comp)) {
    const ComponentAttribs attrs = AttribsFromSch(TrimDbxString(comp.refDes));
    titles << TrimDbxString(comp.refDes) + "=" + attrs.Title + "/" + attrs.Value;
  }
  EndConversation();
  EXPECT_EQ(titles, QStringList({"R1=Резистор С2-33/1 кОм", "C1=/", "R1=Резистор С2-33/2 кОм", "C2=/", "C2=/",
                                 "R1=Резистор С2-33/3 кОм"}));
}

TEST(RefDesListFields, OnlyTheTextBeforeTheNulCounts) {
  StaleBufferLink link;
  link.comps = {{QStringLiteral("R1"), QStringLiteral("RES")},
                {QStringLiteral("X1"), QStringLiteral("SGND")}};
  setDbxLink(&link);
  ScriptedMessenger messages;
  const std::vector<RefDesRow> rows = RefDesList(QStringLiteral("b.sch"));
  setDbxLink(nullptr);
  // A type buffer that once held «SGND» does not make a resistor a ground symbol.
  EXPECT_EQ(Refs(rows), QStringList({"R1"}));
}

}  // namespace
}  // namespace korvet
