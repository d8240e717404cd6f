// SPDX-License-Identifier: Apache-2.0
// The KiCad link: small designs in the form of each release, and the real cynthion
// design beside the project (skipped when it is not there).

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSettings>
#include <algorithm>
#include <tuple>

#include "KicadFixture.h"
#include "SchFixture.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/KicadFields.h"
#include "sch/kicad/SExpr.h"

namespace korvet {
namespace {

using test::KiField;
using test::KiFile;
using test::KiSheet;
using test::KiSymbol;

const std::string kRoot = "aaaaaaaa-0000-0000-0000-000000000001";
const std::string kS1 = "5e000000-0000-0000-0000-000000000001";
const std::string kS2 = "5e000000-0000-0000-0000-000000000002";
const std::string kS3 = "5e000000-0000-0000-0000-000000000003";
const std::string kS4 = "5e000000-0000-0000-0000-000000000004";

std::vector<QString> Refs(const std::vector<RefDesRow>& rows) {
  std::vector<QString> out;
  for (const RefDesRow& r : rows) out.push_back(r.refDes);
  return out;
}

// Lines of `saved` with the added fields (a property of one of the five names holding
// " ", as a test writes back its edits before comparing) taken out: must give back the original. Counts the
// added fields.
QByteArray WithoutAddedFields(const QByteArray& saved, int* added) {
  static const QRegularExpression start(
      QStringLiteral("^(\\s*)\\(property \"(Title|SType|Addit|Docum|Note)\" \" \""));
  const QList<QByteArray> lines = saved.split('\n');
  QByteArray out;
  *added = 0;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QRegularExpressionMatch m = start.match(QString::fromUtf8(lines[i]));
    if (m.hasMatch()) {
      ++*added;
      const QByteArray close = m.captured(1).toUtf8() + ")";
      while (i < lines.size() && lines[i] != close) ++i;
      continue;
    }
    out += lines[i];
    if (i + 1 < lines.size()) out += '\n';
  }
  return out;
}

// A design of four files: the root with R1, a power symbol, a crystal with a GND pin
// and unit A of U1; a sheet used three times holding one capacitor (C1, C2, C3, plus a
// stale path of another project); a sheet with unit B of U1 and a test point kept out
// of the bill of materials.
class KicadForms : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const int v = GetParam();
    const bool v6 = v < 20230121;
    const std::string root = "/" + kRoot;
    KiSymbol r1{"Device:R",
                "1a000000-0000-0000-0000-000000000001",
                1,
                true,
                {{"Value", "10k"}, {"Footprint", "", true}, {"Datasheet", "~", true}},
                {{root, "R1"}}};
    KiSymbol pwr{"power:GND",       "1a000000-0000-0000-0000-000000000002", 1, true, {{"Value", "GND", true}},
                 {{root, "#PWR01"}}};
    KiSymbol y1{"Device:Crystal_GND24",
                "1a000000-0000-0000-0000-000000000003",
                1,
                true,
                {{"Value", "16MHz"}, {"Footprint", "", true}},
                {{root, "Y1"}}};
    KiSymbol u1a{"MCU:STM32",
                 "1a000000-0000-0000-0000-000000000004",
                 1,
                 true,
                 {{"Value", "STM32F103"}, {"Title", "Микросхема", true}, {"Footprint", "", true}},
                 {{root, "U1"}}};
    KiSymbol c1{"Device:C",
                "1c000000-0000-0000-0000-000000000001",
                1,
                true,
                {{"Value", "100n"}, {"Footprint", "", true}},
                {{root + "/" + kS1, "C1"},
                 {root + "/" + kS2, "C2"},
                 {root + "/" + kS3, "C3"},
                 {"/bbbbbbbb-0000-0000-0000-000000000009/" + kS1, "C99"}}};
    KiSymbol u1b{"MCU:STM32",
                 "1b000000-0000-0000-0000-000000000001",
                 2,
                 true,
                 {{"Value", "STM32F103"}, {"Title", "Микросхема", true}, {"Footprint", "", true}},
                 {{root + "/" + kS4, "U1"}}};
    KiSymbol tp{"Connector:TestPoint",
                "1b000000-0000-0000-0000-000000000002",
                1,
                false,
                {{"Value", "TP"}, {"Footprint", "", true}},
                {{root + "/" + kS4, "TP1"}}};
    std::vector<std::tuple<std::string, std::string, int, std::string>> legacy;
    if (v6) {
      legacy = {{"/" + r1.uuid, "R1", 1, "10k"},
                {"/" + pwr.uuid, "#PWR01", 1, "GND"},
                {"/" + y1.uuid, "Y1", 1, "16MHz"},
                {"/" + u1a.uuid, "U1", 1, "STM32F103"},
                {"/" + kS1 + "/" + c1.uuid, "C1", 1, "100n"},
                {"/" + kS2 + "/" + c1.uuid, "C2", 1, ""},
                {"/" + kS3 + "/" + c1.uuid, "C3", 1, "100n"},
                {"/" + kS4 + "/" + u1b.uuid, "U1", 2, "STM32F103"},
                {"/" + kS4 + "/" + tp.uuid, "TP1", 1, "TP"}};
    }
    const KiFile rootFile(v, kRoot);
    root_ = dir_.filePath(QStringLiteral("demo.kicad_sch"));
    amp_ = dir_.filePath(QStringLiteral("amp.kicad_sch"));
    mcu_ = dir_.filePath(QStringLiteral("sub/mcu.kicad_sch"));
    QDir(dir_.path()).mkdir(QStringLiteral("sub"));
    test::WriteAll(root_, QByteArray::fromStdString(rootFile.text({r1, pwr, y1, u1a},
                                                                  {{kS1, "amp.kicad_sch"},
                                                                   {kS2, "amp.kicad_sch"},
                                                                   {kS3, "amp.kicad_sch"},
                                                                   {kS4, "sub/mcu.kicad_sch"}},
                                                                  legacy)));
    test::WriteAll(
        amp_, QByteArray::fromStdString(KiFile(v, "aaaaaaaa-0000-0000-0000-0000000000a2").text({c1}, {})));
    test::WriteAll(mcu_, QByteArray::fromStdString(
                             KiFile(v, "aaaaaaaa-0000-0000-0000-0000000000a3").text({u1b, tp}, {})));
    for (const QString& f : {root_, amp_, mcu_}) original_.push_back(test::ReadAll(f));
    QString error;
    ASSERT_TRUE(OpenInEditor(root_, &error)) << error.toStdString();
  }
  void TearDown() override { CloseInEditor(); }

  QTemporaryDir dir_;
  QString root_, amp_, mcu_;
  std::vector<QByteArray> original_;
  ScriptedMessenger messages_;
};

TEST_P(KicadForms, ListsOneComponentPerDesignator) {
  EXPECT_EQ(EditorFormat(), SchematicFormat::Kicad);
  EXPECT_EQ(SchematicName(), QStringLiteral("demo.kicad_sch"));
  // No power symbol, no stale C99; the crystal's GND pin does not make it a ground
  // symbol. The test point kept out of the bill of materials is listed, marked.
  const std::vector<QString> want = {"C1", "C2", "C3", "R1", "TP1", "U1", "Y1"};
  const std::vector<RefDesRow> rows = RefDesList(SchematicName());
  EXPECT_EQ(Refs(rows), want);
  EXPECT_TRUE(rows[4].leftOut.contains(QStringLiteral("in_bom no"))) << rows[4].leftOut.toStdString();
  EXPECT_TRUE(rows[3].leftOut.isEmpty());
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("U1")).Title, QStringLiteral("Микросхема"));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("C3")).Value, QStringLiteral("100n"));
  TComponent comp;
  ASSERT_EQ(TGetFirstComponent(Conversation(), comp), DBX_OK);
  EXPECT_EQ(TrimDbxString(comp.compType), QStringLiteral("R"));
  EndConversation();
}

TEST_P(KicadForms, AValueEditChangesOnlyItsBytes) {
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("22 \"k\"")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  QByteArray want = original_[0];
  want.replace("\"10k\"", "\"22 \\\"k\\\"\"");
  EXPECT_EQ(test::ReadAll(root_), want);
  EXPECT_EQ(test::ReadAll(root_ + ".bak"), original_[0]);
  // Files not edited are not rewritten.
  EXPECT_EQ(test::ReadAll(amp_), original_[1]);
  EXPECT_FALSE(QFile::exists(amp_ + ".bak"));
  ASSERT_TRUE(OpenInEditor(root_));
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Value, QStringLiteral("22 \"k\""));
  EndConversation();
}

TEST_P(KicadForms, CompleteAddsNothingAndAWrittenFieldTakesTheFilesForm) {
  const int v = GetParam();
  // Completing a KiCad design adds no empty fields: a save writes no file at all.
  AttribsAdd(SchematicName());
  EXPECT_FALSE(EditorModified());
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  for (const QString& f : {root_, amp_, mcu_}) EXPECT_FALSE(QFile::exists(f + ".bak")) << f.toStdString();
  EXPECT_EQ(test::ReadAll(root_), original_[0]);
  // A value written adds its field to that symbol only, in that file only.
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Title"), QStringLiteral("Резистор")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  const QByteArray saved = test::ReadAll(root_);
  QByteArray back = saved;
  back.replace("(property \"Title\" \"Резистор\"", "(property \"Title\" \" \"");
  int added = 0;
  EXPECT_EQ(WithoutAddedFields(back, &added), original_[0]);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(test::ReadAll(amp_), original_[1]);
  EXPECT_EQ(test::ReadAll(mcu_), original_[2]);
  // The hidden flag and the field id as the release writes them.
  const qsizetype at = saved.indexOf("(property \"Title\" \"Резистор\"");
  ASSERT_GE(at, 0);
  const QByteArray block = saved.mid(at, 200);
  if (v < 20230121) {
    EXPECT_TRUE(block.startsWith("(property \"Title\" \"Резистор\" (id 4) (at 100 50 0)\n      (effects"))
        << block.constData();
    EXPECT_TRUE(block.contains(" hide)\n    )")) << block.constData();
  } else if (v < 20231120) {
    EXPECT_TRUE(block.startsWith(
        "(property \"Title\" \"Резистор\" (at 100 50 0)\n      (effects (font (size 1.27 1.27)) hide)"))
        << block.constData();
  } else if (v < 20250114) {
    EXPECT_TRUE(block.startsWith("(property \"Title\" \"Резистор\"\n\t\t\t(at 100 50 0)\n\t\t\t(effects"))
        << block.constData();
    EXPECT_TRUE(block.contains("\t\t\t\t(hide yes)\n\t\t\t)")) << block.constData();
  } else {
    EXPECT_TRUE(block.startsWith(
        "(property \"Title\" \"Резистор\"\n\t\t\t(at 100 50 0)\n\t\t\t(hide yes)\n\t\t\t(effects"))
        << block.constData();
  }
}

TEST_P(KicadForms, ASymbolOnAReusedSheetChangesAllItsDesignatorsOnlyWhenAgreed) {
  messages_.answer(MsgAnswer::No);
  EXPECT_FALSE(Attr2sch(QStringLiteral("C2"), QStringLiteral("Value"), QStringLiteral("220n")));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral("C1, C3")))
      << messages_.shown()[0].text.toStdString();
  EXPECT_FALSE(EditorModified());
  messages_.answer(MsgAnswer::Yes);
  EXPECT_TRUE(Attr2sch(QStringLiteral("C2"), QStringLiteral("Value"), QStringLiteral("220n")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  ASSERT_TRUE(BeginConversation(QString()));
  for (const char* ref : {"C1", "C2", "C3"})
    EXPECT_EQ(AttribsFromSch(QString::fromLatin1(ref)).Value, "220n");
  EndConversation();
  QByteArray want = original_[1];
  want.replace("\"100n\"", "\"220n\"");
  EXPECT_EQ(test::ReadAll(amp_), want);
  // KiCad 6 shows the value kept per sheet use in the root: it follows too.
  if (GetParam() < 20230121) {
    EXPECT_EQ(test::ReadAll(root_).count("(value \"220n\")"), 3);
  }
}

TEST_P(KicadForms, AWriteReachesEveryUnitOnEverySheet) {
  ASSERT_TRUE(Attr2sch(QStringLiteral("U1"), QStringLiteral("Title"), QStringLiteral("Контроллер")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  for (const QString& f : {root_, mcu_}) {
    EXPECT_TRUE(test::ReadAll(f).contains("\"Title\" \"Контроллер\"")) << f.toStdString();
    EXPECT_FALSE(test::ReadAll(f).contains("\"Title\" \"Микросхема\"")) << f.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Releases, KicadForms, ::testing::Values(20211123, 20230121, 20231120, 20250114),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "v" + std::to_string(info.param);
                         });

// One-file designs for the cases that do not depend on the release.
class KicadOneFile : public test::SchFixture {
 protected:
  QString OpenOne(const std::vector<KiSymbol>& symbols, int version = 20230121) {
    return Open(QByteArray::fromStdString(KiFile(version, kRoot).text(symbols, {})),
                QStringLiteral("one.kicad_sch"));
  }
  static KiSymbol R(const std::string& ref, std::vector<KiField> fields) {
    fields.insert(fields.begin(), {"Footprint", "", true});
    return {"Device:R",
            "1a000000-0000-0000-0000-0000000000" + std::to_string(10 + ref.size()),
            1,
            true,
            std::move(fields),
            {{"/" + kRoot, ref}}};
  }
};

TEST_F(KicadOneFile, TildeIsEmptyBeforeTenAndEscapesRoundTrip) {
  OpenOne({R("R1", {{"Value", "~"}, {"Title", "a \\\"q\\\" \\\\ b\\nc"}, {"Note", "~"}})});
  ASSERT_TRUE(BeginConversation(QString()));
  const ComponentAttribs a = AttribsFromSch(QStringLiteral("R1"));
  EndConversation();
  EXPECT_EQ(a.Value, QString());
  EXPECT_EQ(a.Note, QString());
  EXPECT_EQ(a.Title, QStringLiteral("a \"q\" \\ b\nc"));
  const QString tricky = QStringLiteral("Ж \\ \"x\"\r\nend");
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Note"), tricky));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_TRUE(test::ReadAll(path_).contains("(property \"Note\" \"Ж \\\\ \\\"x\\\"\\r\\nend\""));
  ASSERT_TRUE(OpenInEditor(path_));
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Note, tricky);
  EndConversation();
}

TEST_F(KicadOneFile, AValueOverTheFieldWidthIsRefusedNotCut) {
  const QByteArray before = test::ReadAll(OpenOne({R("R1", {{"Value", "1k"}, {"Note", "x"}})}));
  EXPECT_FALSE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Note"), QString(256, u'ж')));
  EXPECT_TRUE(LastEditorFault().fault.contains(QStringLiteral("256 символов")))
      << LastEditorFault().text().toStdString();
  EXPECT_FALSE(EditorModified());
  EXPECT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Note"), QString(255, u'ж')));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  EXPECT_NE(test::ReadAll(path_), before);
}

TEST_F(KicadOneFile, TildeIsAValueFromTen) {
  OpenOne({R("R1", {{"Value", "~"}})}, 20250318);
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Value, QStringLiteral("~"));
  EndConversation();
}

TEST_F(KicadOneFile, ANewerFormatIsReadButNeverWritten) {
  const QByteArray before = test::ReadAll(OpenOne({R("R1", {{"Value", "1k"}})}, 20260101));
  EXPECT_EQ(Refs(RefDesList(SchematicName())), std::vector<QString>{"R1"});
  EXPECT_FALSE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("2k")));
  AttribsAdd(SchematicName());
  EXPECT_NE(SaveSchematic(), DBX_OK);
  EXPECT_TRUE(LastEditorFault().fault.contains(QStringLiteral("20260101")));
  EXPECT_EQ(test::ReadAll(path_), before);
  EXPECT_FALSE(QFile::exists(path_ + ".bak"));
}

TEST_F(KicadOneFile, SetAddsAMissingFieldThroughTheRussianProfile) {
  kicad::SetFieldProfile(QStringLiteral("russian"));
  OpenOne({R("R1", {{"Value", "1k"}, {"Группа", "Резистор"}})});
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Title, QStringLiteral("Резистор"));
  EndConversation();
  AttribsAdd(SchematicName());
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Addit"), QStringLiteral("±1%")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  kicad::SetFieldProfile(QString());
  const QByteArray saved = test::ReadAll(path_);
  EXPECT_TRUE(saved.contains("(property \"Класс точности\" \"±1%\" (at 100 50 0)"));
  EXPECT_FALSE(saved.contains("Примечание"));
  EXPECT_FALSE(saved.contains("\"Title\""));
}

TEST_F(KicadOneFile, AFieldAddedToAWindowsFileEndsItsLinesTheSameWay) {
  QByteArray text = QByteArray::fromStdString(KiFile(20231120, kRoot).text({R("R1", {{"Value", "1k"}})}, {}));
  text.replace("\n", "\r\n");
  Open(text, QStringLiteral("crlf.kicad_sch"));
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Note"), QStringLiteral("н")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  const QByteArray saved = test::ReadAll(path_);
  EXPECT_TRUE(saved.contains("\t\t(property \"Note\" \"н\"\r\n\t\t\t(at 100 50 0)\r\n"));
  EXPECT_EQ(saved.count("\n"), saved.count("\r\n"));
}

TEST_F(KicadOneFile, AFileChangedOnDiskIsNotOverwritten) {
  OpenOne({R("R1", {{"Value", "1k"}})});
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("2k")));
  const QByteArray theirs =
      QByteArray::fromStdString(KiFile(20230121, kRoot).text({R("R9", {{"Value", "9k"}})}, {}));
  test::WriteAll(path_, theirs);
  EXPECT_EQ(SaveSchematic(), DBX_CACHE_CONFLICT);
  EXPECT_TRUE(LastEditorFault().fault.contains(QStringLiteral("изменён на диске")));
  EXPECT_EQ(test::ReadAll(path_), theirs);
  EXPECT_FALSE(QFile::exists(path_ + ".bak"));
}

TEST_F(KicadOneFile, TheProjectFileOpensItsSchematicAndALockFileIsTold) {
  const QString sch = OpenOne({R("R1", {{"Value", "1k"}})});
  CloseInEditor();
  const QString pro = dir_.filePath(QStringLiteral("one.kicad_pro"));
  test::WriteAll(pro, "{\n  \"meta\": {}\n}\n");
  test::WriteAll(dir_.filePath(QStringLiteral("~one.kicad_sch.lck")), "{}");
  messages_.clear();
  ASSERT_TRUE(OpenInEditor(pro));
  EXPECT_EQ(EditorFilePath(), sch);
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral("KiCad")));
}

// Inputs that must not open: the file named, the line where one applies, nothing written.
TEST(KicadBadInput, IsRefusedWithTheFileAndTheLine) {
  const std::string good = KiFile(20230121, kRoot)
                               .text({{"Device:R",
                                       "1a000000-0000-0000-0000-000000000001",
                                       1,
                                       true,
                                       {{"Value", "1k"}},
                                       {{"/" + kRoot, "R1"}}}},
                                     {});
  const std::string withSheet = KiFile(20230121, kRoot).text({}, {{kS1, "missing.kicad_sch"}});
  const std::string self = KiFile(20230121, kRoot).text({}, {{kS1, "bad.kicad_sch"}});
  struct Case {
    const char* what;
    QByteArray bytes;
    QString fault;  // a piece of the message
  };
  const std::vector<Case> cases = {
      {"truncated", QByteArray::fromStdString(good.substr(0, good.size() / 2)), QStringLiteral("не закрыта")},
      {"unbalanced", QByteArray::fromStdString(good + ")\n"), QStringLiteral("строка")},
      {"unterminated string", QByteArray::fromStdString(good.substr(0, good.find("1k") + 1)),
       QStringLiteral("кавычках")},
      {"not KiCad", "just some text\n", QStringLiteral("не схема KiCad")},
      {"other s-expression", "(kicad_pcb (version 20221018))\n", QStringLiteral("kicad_sch")},
      {"binary", QByteArray("(kicad_sch (version 20230121)\0\1\2)", 33), QStringLiteral("двоичные")},
      {"missing sheet", QByteArray::fromStdString(withSheet), QStringLiteral("missing.kicad_sch")},
      {"sheet cycle", QByteArray::fromStdString(self), QStringLiteral("цикл")},
      {"KiCad 5", "(kicad_sch (version 20200301))\n", QStringLiteral("KiCad 6")},
  };
  ScriptedMessenger messages;
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.kicad_sch"));
    test::WriteAll(path, c.bytes);
    QString error;
    EXPECT_FALSE(OpenInEditor(path, &error)) << c.what;
    EXPECT_TRUE(error.contains(QStringLiteral("bad.kicad_sch"))) << c.what << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(c.fault)) << c.what << ": " << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bad.kicad_sch")})
        << c.what;
    EXPECT_EQ(test::ReadAll(path), c.bytes) << c.what;
  }
  CloseInEditor();
}

// A sheet bomb: each of a chain of small files uses the next one twice. Counted
// before it is expanded, a chain that multiplies past the bound is refused naming the
// chain; a short one reads as any design.
TEST(KicadBadInput, SheetsMultiplyingPastTheBoundAreRefusedNamingTheChain) {
  const auto writeChain = [](const QTemporaryDir& dir, int files) {
    for (int i = 0; i < files; ++i) {
      const std::string name = i == 0 ? "bomb.kicad_sch" : "s" + std::to_string(i) + ".kicad_sch";
      const std::string next = "s" + std::to_string(i + 1) + ".kicad_sch";
      std::vector<KiSymbol> symbols;
      std::vector<KiSheet> sheets;
      if (i + 1 < files) {
        sheets = {{kS1, next}, {kS2, next}};
      } else {
        symbols = {{"Device:R", "1a000000-0000-0000-0000-000000000001", 1, true, {{"Value", "1k"}}, {}}};
      }
      test::WriteAll(dir.filePath(QString::fromStdString(name)),
                     QByteArray::fromStdString(KiFile(20230121, kRoot).text(symbols, sheets)));
    }
    return dir.filePath(QStringLiteral("bomb.kicad_sch"));
  };
  ScriptedMessenger messages;
  {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(OpenInEditor(writeChain(dir, 19), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("100000"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("bomb.kicad_sch → s1.kicad_sch → s2.kicad_sch")))
        << error.toStdString();
  }
  {
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(OpenInEditor(writeChain(dir, 8), &error)) << error.toStdString();
  }
  CloseInEditor();
}

// The KiCad 6 designs of Debian's kicad-demos: completing one changes no file.
TEST(KicadDemos, CompleteChangesNothing) {
  const QDir demos(QStringLiteral("/usr/share/kicad/demos"));
  if (!demos.exists()) GTEST_SKIP() << "kicad-demos is not installed";
  ScriptedMessenger messages;
  int designs = 0;
  for (const QString& folder : demos.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QDir from(demos.filePath(folder));
    const QStringList projects = from.entryList({QStringLiteral("*.kicad_pro")}, QDir::Files);
    if (projects.isEmpty()) continue;
    const QString root = QFileInfo(projects.front()).completeBaseName() + QStringLiteral(".kicad_sch");
    if (!from.exists(root)) continue;
    QTemporaryDir dir;
    std::map<QString, QByteArray> original;
    for (const QString& f : from.entryList({QStringLiteral("*.kicad_sch")}, QDir::Files)) {
      original[f] = test::ReadAll(from.filePath(f));
      test::WriteAll(dir.filePath(f), original[f]);
    }
    QString error;
    ASSERT_TRUE(OpenInEditor(dir.filePath(root), &error)) << error.toStdString();
    AttribsAdd(SchematicName());
    EXPECT_FALSE(EditorModified()) << folder.toStdString();
    ASSERT_EQ(SaveSchematic(), DBX_OK) << folder.toStdString();
    for (const auto& [name, before] : original) {
      EXPECT_EQ(test::ReadAll(dir.filePath(name)), before) << name.toStdString();
      EXPECT_FALSE(QFile::exists(dir.filePath(name) + ".bak")) << name.toStdString();
    }
    ++designs;
  }
  CloseInEditor();
  EXPECT_GT(designs, 5);
}

// The real design: 17 files, sheets used twice and three times, a multi-unit FPGA.
class Cynthion : public ::testing::Test {
 protected:
  void SetUp() override {
    const QString from = QStringLiteral(KORVET_SHARED_DATA "/kicad/cynthion");
    if (!QFile::exists(from + "/cynthion.kicad_sch"))
      GTEST_SKIP() << "no cynthion design at " << from.toStdString();
    for (const QString& f : QDir(from).entryList({QStringLiteral("*.kicad_sch")}, QDir::Files)) {
      original_[f] = test::ReadAll(from + "/" + f);
      test::WriteAll(dir_.filePath(f), original_[f]);
    }
    root_ = dir_.filePath(QStringLiteral("cynthion.kicad_sch"));
    QString error;
    ASSERT_TRUE(OpenInEditor(root_, &error)) << error.toStdString();
  }
  void TearDown() override { CloseInEditor(); }

  QTemporaryDir dir_;
  QString root_;
  std::map<QString, QByteArray> original_;
  ScriptedMessenger messages_;
};

TEST_F(Cynthion, CompleteAndSetsChangeOnlyTheirFields) {
  // 295 parts in the bill of materials and 53 kept out of it (test points, holes, logos).
  const std::vector<RefDesRow> rows = RefDesList(SchematicName());
  EXPECT_EQ(rows.size(), 348u);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const RefDesRow& r) { return r.leftOut.isEmpty(); }),
            295);
  ASSERT_TRUE(BeginConversation(QString()));
  const QString r1Value = AttribsFromSch(QStringLiteral("R1")).Value;
  EndConversation();
  AttribsAdd(SchematicName());
  messages_.answer(MsgAnswer::Yes);
  ASSERT_TRUE(Attr2sch(QStringLiteral("C52"), QStringLiteral("Title"), QStringLiteral("Конденсатор")));
  ASSERT_EQ(messages_.shown().size(), 1u);  // C52 shares its symbol with C54
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("4,7 кОм")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  ASSERT_TRUE(OpenInEditor(root_));
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("C54")).Title, QStringLiteral("Конденсатор"));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Value, QStringLiteral("4,7 кОм"));
  EndConversation();
  // Every file is its original plus the one added field, with the two edits put back.
  int total = 0;
  int changed = 0;
  for (const auto& [name, before] : original_) {
    QByteArray after = test::ReadAll(dir_.filePath(name));
    after.replace("(property \"Title\" \"Конденсатор\"", "(property \"Title\" \" \"");
    after.replace("(property \"Value\" \"4,7 кОм\"", "(property \"Value\" " + kicad::QuoteString(r1Value));
    int added = 0;
    EXPECT_EQ(WithoutAddedFields(after, &added), before) << name.toStdString();
    total += added;
    if (test::ReadAll(dir_.filePath(name)) != before) ++changed;
  }
  EXPECT_EQ(total, 1);
  EXPECT_LE(changed, 2);
  // A second complete finds nothing to add.
  AttribsAdd(SchematicName());
  EXPECT_FALSE(EditorModified());
}

}  // namespace
}  // namespace korvet
