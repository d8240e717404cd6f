// SPDX-License-Identifier: Apache-2.0
// The KiCad 5 link: a small design of three files in the legacy .sch format (a sheet
// used twice, a part with a unit on each of two sheets, a power symbol, escaped quotes,
// one file with Windows line ends and the older version 2 form), and bad input.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "KicadFixture.h"
#include "SchFixture.h"
#include "sch/DBXUTILS.h"
#include "sch/Editor.h"
#include "sch/WorkWithSCH.h"
#include "sch/kicad/KicadFields.h"

namespace korvet {
namespace {

std::vector<QString> Refs(const std::vector<RefDesRow>& rows) {
  std::vector<QString> out;
  for (const RefDesRow& r : rows) out.push_back(r.refDes);
  return out;
}

std::string Header(int version, const std::string& title) {
  return "EESchema Schematic File Version " + std::to_string(version) +
         "\nEELAYER 30 0\nEELAYER END\n$Descr A4 11693 8268\nencoding utf-8\nSheet 1 3\nTitle \"" + title +
         "\"\nDate \"2020-02-03\"\nRev \"2\"\nComp \"ООО «Ромашка»\"\nComment1 \"АБВГ.123456.001 Э3\"\n"
         "Comment2 \"Иванов\"\nComment3 \"\"\nComment4 \"\"\n$EndDescr\n";
}

// The root: R1 with a named field holding escaped quotes, a ground symbol, unit A of U1,
// a note whose text reads like a block start, the amplifier sheet twice and the MCU sheet.
const std::string kRootText =
    Header(4, "Усилитель \\\"Дельта\\\"") +
    "$Comp\nL Device:R R1\nU 1 1 5C000001\nP 5000 3000\n"
    "F 0 \"R1\" H 5070 3046 50  0000 L CNN\n"
    "F 1 \"10k\" H 5070 2955 50  0000 L CNN\n"
    "F 2 \"Resistor_SMD:R_0603\" V 4930 3000 50  0001 C CNN\n"
    "F 3 \"~\" H 5000 3000 50  0001 C CNN\n"
    "F 4 \"Резистор \\\"особый\\\" \\\\ 1\" H 5000 3000 50  0001 C CNN \"Title\"\n"
    "\t1    5000 3000\n\t1    0    0    -1  \n$EndComp\n"
    "$Comp\nL power:GND #PWR01\nU 1 1 5C000002\nP 5000 3500\n"
    "F 0 \"#PWR01\" H 5000 3250 50  0001 C CNN\n"
    "F 1 \"GND\" H 5005 3327 50  0000 C CNN\n"
    "\t1    5000 3500\n\t1    0    0    -1  \n$EndComp\n"
    "$Comp\nL MCU:STM32 U1\nU 1 1 5C000003\nP 6000 3000\n"
    "F 0 \"U1\" H 6000 3200 50  0000 C CNN\n"
    "F 1 \"STM32F103\" H 6000 2800 50  0000 C CNN\n"
    "\t1    6000 3000\n\t1    0    0    -1  \n$EndComp\n"
    "Text Notes 4000 2000 0    50   ~ 0\n$Comp\n"
    "$Sheet\nS 7000 3000 1000 500 \nU 5D000001\nF0 \"Amp A\" 50\nF1 \"amp.sch\" 50\n"
    "$EndSheet\n"
    "$Sheet\nS 7000 4000 1000 500 \nU 5D000002\nF0 \"Amp B\" 50\nF1 \"amp.sch\" 50\n"
    "$EndSheet\n"
    "$Sheet\nS 7000 5000 1000 500 \nU 5D000003\nF0 \"MCU\" 50\nF1 \"sub/mcu.sch\" 50\n"
    "$EndSheet\n$EndSCHEMATC\n";

// One capacitor with a designator per use of the sheet (and a stale one of a sheet
// deleted since, which no use reaches).
const std::string kAmpText = Header(4, "") +
                             "$Comp\nL Device:C C1\nU 1 1 5E000001\nP 3000 3000\n"
                             "AR Path=\"/5D000001/5E000001\" Ref=\"C1\"  Part=\"1\" \n"
                             "AR Path=\"/5d000002/5e000001\" Ref=\"C2\"  Part=\"1\" \n"
                             "AR Path=\"/DEADBEEF/5E000001\" Ref=\"C99\"  Part=\"1\" \n"
                             "F 0 \"C2\" H 3115 3046 50  0000 L CNN\n"
                             "F 1 \"100n\" H 3115 2955 50  0000 L CNN\n"
                             "F 2 \"\" H 3038 2850 50  0001 C CNN\n"
                             "F 3 \"~\" H 3000 3000 50  0001 C CNN\n"
                             "\t1    3000 3000\n\t1    0    0    -1  \n$EndComp\n$EndSCHEMATC\n";

// Unit B of U1 in the version 2 form (no library before the symbol name), CRLF.
const std::string kMcuText = Header(2, "") +
                             "$Comp\nL STM32 U1\nU 2 1 5F000001\nP 2000 2000\n"
                             "F 0 \"U1\" H 2000 2200 50  0000 C CNN\n"
                             "F 1 \"STM32F103\" H 2000 1800 50  0000 C CNN\n"
                             "\t2    2000 2000\n\t1    0    0    -1  \n$EndComp\n$EndSCHEMATC\n";

QByteArray Crlf(const std::string& text) {
  return QByteArray::fromStdString(text).replace("\n", "\r\n");
}

class Kicad5Design : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = dir_.filePath(QStringLiteral("demo.sch"));
    amp_ = dir_.filePath(QStringLiteral("amp.sch"));
    mcu_ = dir_.filePath(QStringLiteral("sub/mcu.sch"));
    QDir(dir_.path()).mkdir(QStringLiteral("sub"));
    test::WriteAll(root_, QByteArray::fromStdString(kRootText));
    test::WriteAll(amp_, QByteArray::fromStdString(kAmpText));
    test::WriteAll(mcu_, Crlf(kMcuText));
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

TEST_F(Kicad5Design, ListsOneComponentPerDesignatorAndUse) {
  EXPECT_EQ(EditorFormat(), SchematicFormat::Kicad5);
  EXPECT_EQ(FormatOfFile(root_), SchematicFormat::Kicad5);
  EXPECT_EQ(SchematicName(), QStringLiteral("demo.sch"));
  // No ground symbol, no stale C99, U1 once for its two units.
  const std::vector<QString> want = {"C1", "C2", "R1", "U1"};
  EXPECT_EQ(Refs(RefDesList(SchematicName())), want);
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Title, QStringLiteral("Резистор \"особый\" \\ 1"));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("C1")).Value, QStringLiteral("100n"));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("U1")).Value, QStringLiteral("STM32F103"));
  TComponent comp;
  ASSERT_EQ(TGetFirstComponent(Conversation(), comp), DBX_OK);
  EXPECT_EQ(TrimDbxString(comp.refDes), QStringLiteral("R1"));
  EXPECT_EQ(TrimDbxString(comp.compType), QStringLiteral("R"));
  EndConversation();
  // The title block of the root's $Descr, whatever the sheets hold.
  SchematicTitleBlock title;
  title.title = QStringLiteral("Усилитель \"Дельта\"");
  title.company = QStringLiteral("ООО «Ромашка»");
  title.date = QStringLiteral("2020-02-03");
  title.revision = QStringLiteral("2");
  title.comments[0] = QStringLiteral("АБВГ.123456.001 Э3");
  title.comments[1] = QStringLiteral("Иванов");
  EXPECT_EQ(EditorTitleBlock(), title);
}

TEST_F(Kicad5Design, AValueEditChangesOnlyItsBytes) {
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("22 \"k\" \\")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  QByteArray want = original_[0];
  want.replace("\"10k\"", "\"22 \\\"k\\\" \\\\\"");
  EXPECT_EQ(test::ReadAll(root_), want);
  EXPECT_EQ(test::ReadAll(root_ + ".bak"), original_[0]);
  // Files not edited are not rewritten.
  EXPECT_EQ(test::ReadAll(amp_), original_[1]);
  EXPECT_FALSE(QFile::exists(amp_ + ".bak"));
  ASSERT_TRUE(OpenInEditor(root_));
  ASSERT_TRUE(BeginConversation(QString()));
  EXPECT_EQ(AttribsFromSch(QStringLiteral("R1")).Value, QStringLiteral("22 \"k\" \\"));
  EndConversation();
}

TEST_F(Kicad5Design, CompleteAddsNothingAndAWrittenFieldIsAHiddenLineAfterTheLast) {
  // Completing adds no empty fields: a save writes no file at all.
  AttribsAdd(SchematicName());
  EXPECT_FALSE(EditorModified());
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  for (const QString& f : {root_, amp_, mcu_}) EXPECT_FALSE(QFile::exists(f + ".bak")) << f.toStdString();
  // A value written adds its field to every unit, after the unit's last field line, in
  // the line ends of its file.
  ASSERT_TRUE(Attr2sch(QStringLiteral("U1"), QStringLiteral("Note"), QStringLiteral("Подбирают")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  QByteArray root = original_[0];
  root.replace("F 1 \"STM32F103\" H 6000 2800 50  0000 C CNN\n",
               "F 1 \"STM32F103\" H 6000 2800 50  0000 C CNN\n"
               "F 4 \"Подбирают\" H 6000 3000 50  0001 C CNN \"Note\"\n");
  EXPECT_EQ(test::ReadAll(root_), root);
  QByteArray mcu = original_[2];
  mcu.replace("F 1 \"STM32F103\" H 2000 1800 50  0000 C CNN\r\n",
              "F 1 \"STM32F103\" H 2000 1800 50  0000 C CNN\r\n"
              "F 4 \"Подбирают\" H 2000 2000 50  0001 C CNN \"Note\"\r\n");
  EXPECT_EQ(test::ReadAll(mcu_), mcu);
  EXPECT_EQ(test::ReadAll(amp_), original_[1]);
}

TEST_F(Kicad5Design, AComponentOnAReusedSheetChangesAllItsDesignatorsOnlyWhenAgreed) {
  messages_.answer(MsgAnswer::No);
  EXPECT_FALSE(Attr2sch(QStringLiteral("C2"), QStringLiteral("Value"), QStringLiteral("220n")));
  ASSERT_EQ(messages_.shown().size(), 1u);
  EXPECT_TRUE(messages_.shown()[0].text.contains(QStringLiteral("C1")))
      << messages_.shown()[0].text.toStdString();
  EXPECT_FALSE(EditorModified());
  messages_.answer(MsgAnswer::Yes);
  EXPECT_TRUE(Attr2sch(QStringLiteral("C2"), QStringLiteral("Value"), QStringLiteral("220n")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  ASSERT_TRUE(BeginConversation(QString()));
  for (const char* ref : {"C1", "C2"}) EXPECT_EQ(AttribsFromSch(QString::fromLatin1(ref)).Value, "220n");
  EndConversation();
  QByteArray want = original_[1];
  want.replace("\"100n\"", "\"220n\"");
  EXPECT_EQ(test::ReadAll(amp_), want);
}

TEST_F(Kicad5Design, AWriteReachesEveryUnitOnEverySheet) {
  ASSERT_TRUE(Attr2sch(QStringLiteral("U1"), QStringLiteral("Value"), QStringLiteral("STM32F405")));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  QByteArray root = original_[0];
  root.replace("\"STM32F103\"", "\"STM32F405\"");
  EXPECT_EQ(test::ReadAll(root_), root);
  QByteArray mcu = original_[2];
  mcu.replace("\"STM32F103\"", "\"STM32F405\"");
  EXPECT_EQ(test::ReadAll(mcu_), mcu);
}

TEST_F(Kicad5Design, SetWritesTheFieldOfTheForcedConvention) {
  kicad::SetFieldProfile(QStringLiteral("group"));
  ASSERT_TRUE(OpenInEditor(root_));
  const bool written = Attr2sch(QStringLiteral("R1"), QStringLiteral("Note"), QStringLiteral("Подбирают"));
  kicad::SetFieldProfile(QString());
  ASSERT_TRUE(written);
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  const QByteArray saved = test::ReadAll(root_);
  EXPECT_TRUE(saved.contains("\"Подбирают\" H 5000 3000 50  0001 C CNN \"Примечание\"\n"));
  EXPECT_FALSE(saved.contains("\"Note\""));
}

TEST_F(Kicad5Design, RefusesWhatTheFormatOrTheDiskCannotTake) {
  // A field is one line of the file.
  EXPECT_FALSE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("1\n2")));
  EXPECT_TRUE(LastEditorFault().fault.contains(QStringLiteral("перевод строки")));
  EXPECT_FALSE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QString(256, u'ж')));
  EXPECT_FALSE(EditorModified());
  // A file changed on disk since it was read is not overwritten; nor is any other file.
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("2k")));
  ASSERT_TRUE(Attr2sch(QStringLiteral("U1"), QStringLiteral("Value"), QStringLiteral("STM32F405")));
  QByteArray theirs = Crlf(kMcuText);
  theirs.replace("STM32F103", "STM32F401");
  test::WriteAll(mcu_, theirs);
  EXPECT_EQ(SaveSchematic(), DBX_CACHE_CONFLICT);
  EXPECT_EQ(LastEditorFault().file, mcu_);
  EXPECT_TRUE(LastEditorFault().fault.contains(QStringLiteral("изменён на диске")));
  EXPECT_EQ(test::ReadAll(mcu_), theirs);
  EXPECT_EQ(test::ReadAll(root_), original_[0]);
  EXPECT_FALSE(QFile::exists(root_ + ".bak"));
}

// The title panel's texts written back into $Descr: only the lines that change, a
// missing Comment line before $EndDescr with the file's line end, and the comments
// KiCad 5 has no line for named, not written.
TEST_F(Kicad5Design, TheTitleBlockIsWrittenBackLineByLine) {
  SchematicTitleBlock block = EditorTitleBlock();
  block.title = QStringLiteral("Блок \"Б\"");
  block.comments[2] = QStringLiteral("Петров");
  block.comments[4] = QStringLiteral("Т. контролёр");
  block.comments[5] = QStringLiteral("Н. контролёр");
  QString message;
  ASSERT_TRUE(SetEditorTitleBlock(block, &message));
  EXPECT_TRUE(message.contains(QStringLiteral("комментарии 5, 6 не записаны"))) << message.toStdString();
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  QByteArray want = original_[0];
  want.replace("Title \"Усилитель \\\"Дельта\\\"\"", "Title \"Блок \\\"Б\\\"\"");
  want.replace("Comment3 \"\"", "Comment3 \"Петров\"");
  EXPECT_EQ(test::ReadAll(root_).toStdString(), want.toStdString());
  EXPECT_EQ(test::ReadAll(amp_), original_[1]);

  QByteArray crlf = Crlf(kRootText);
  crlf.replace("Comment4 \"\"\r\n", "");
  test::WriteAll(root_, crlf);
  CloseInEditor();
  ASSERT_TRUE(OpenInEditor(root_));
  block = EditorTitleBlock();
  block.comments[3] = QStringLiteral("Сидоров");
  ASSERT_TRUE(SetEditorTitleBlock(block));
  EXPECT_EQ(EditorTitleBlock().comments[3], QStringLiteral("Сидоров"));
  ASSERT_EQ(SaveSchematic(), DBX_OK);
  want = crlf;
  want.replace("$EndDescr\r\n", "Comment4 \"Сидоров\"\r\n$EndDescr\r\n");
  EXPECT_EQ(test::ReadAll(root_).toStdString(), want.toStdString());
}

TEST_F(Kicad5Design, AReadOnlyFileIsNeverReplaced) {
  ASSERT_TRUE(QFile::setPermissions(root_, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  ASSERT_TRUE(Attr2sch(QStringLiteral("R1"), QStringLiteral("Value"), QStringLiteral("2k")));
  EXPECT_NE(SaveSchematic(), DBX_OK);
  EXPECT_EQ(LastEditorFault().file, root_);
  EXPECT_EQ(test::ReadAll(root_), original_[0]);
  EXPECT_TRUE(EditorModified());
}

// A design annotated in one of the field conventions reads the same whether it is kept
// in KiCad 5's .sch or in a later .kicad_sch: the same rows, marks and convention.
TEST(Kicad5Conventions, ReadAsTheSameDesignInALaterRelease) {
  using Fields = std::vector<std::pair<std::string, std::string>>;
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, Fields>> parts;  // designator, fields after Value
  };
  const std::vector<Case> cases = {
      {"template",
       {{"R1",
         {{"Value", "2.2k"},
          {"Тип", "Резистор {Резисторы}"},
          {"Наименование", "МЛТ-0,125-${Значение}±5%-В"},
          {"Документ", "ОЖО.467.180 ТУ"},
          {"Подбирают при регулировании", "да"}}},
        {"R2", {{"Value", "10k"}, {"Тип", "Резистор {Резисторы}"}, {"Исключить", "1"}}}}},
      {"group and brand",
       {{"R1",
         {{"Value", "10k"},
          {"Группа", "Резистор"},
          {"Марка", "С2-33Н"},
          {"Класс точности", "±5%"},
          {"Тип", "0,25"},
          {"Стандарт", "ОЖО.467.093 ТУ"},
          {"Примечание", "x"}}}}},
      {"full name", {{"R1", {{"Value", "1k"}, {"Наименование", "Резистор 1 кОм 5% 0603"}}}}},
      {"Korvet's own", {{"R1", {{"Value", "1k"}, {"Title", "Резистор"}, {"Docum", "ТУ"}}}}},
  };
  ScriptedMessenger messages;
  for (const Case& c : cases) {
    QTemporaryDir dir;
    std::vector<test::KiSymbol> symbols;
    std::string legacy = Header(4, "");
    int n = 0;
    for (const auto& [ref, fields] : c.parts) {
      ++n;
      test::KiSymbol sym{"Device:R", "1a000000-0000-0000-0000-00000000000" + std::to_string(n), 1, true, {},
                         {}};
      sym.refs = {{"/aaaaaaaa-0000-0000-0000-000000000001", ref}};
      legacy += "$Comp\nL Device:R " + ref + "\nU 1 1 5C00000" + std::to_string(n) + "\nP 0 0\nF 0 \"" + ref +
                "\" H 0 0 50  0000 L CNN\n";
      int number = 4;
      for (const auto& [name, value] : fields) {
        sym.fields.push_back({name, value, name != "Value"});
        legacy += name == "Value" ? "F 1 \"" + value + "\" H 0 0 50  0000 L CNN\n"
                                  : "F " + std::to_string(number++) + " \"" + value +
                                        "\" H 0 0 50  0001 C CNN \"" + name + "\"\n";
      }
      legacy += "$EndComp\n";
      symbols.push_back(std::move(sym));
    }
    const QString later = dir.filePath(QStringLiteral("later.kicad_sch"));
    const QString older = dir.filePath(QStringLiteral("older.sch"));
    test::WriteAll(later,
                   QByteArray::fromStdString(
                       test::KiFile(20230121, "aaaaaaaa-0000-0000-0000-000000000001").text(symbols, {})));
    test::WriteAll(older, QByteArray::fromStdString(legacy + "$EndSCHEMATC\n"));
    std::vector<std::vector<QString>> rows[2];
    QString report[2];
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(OpenInEditor(i == 0 ? later : older)) << c.what;
      report[i] = EditorFieldsReport();
      for (const RefDesRow& r : RefDesList(SchematicName()))
        rows[i].push_back({r.refDes, r.name, r.note, r.leftOut});
    }
    ASSERT_EQ(rows[0].size(), c.parts.size()) << c.what;
    EXPECT_FALSE(rows[0][0][1].isEmpty()) << c.what;
    EXPECT_EQ(rows[1], rows[0]) << c.what;
    EXPECT_EQ(report[1], report[0]) << c.what;
    EXPECT_FALSE(report[1].isEmpty()) << c.what;
  }
  CloseInEditor();
}

// Inputs that must not open: the file named, the line where one applies, the design
// open before still open, nothing written.
TEST(Kicad5BadInput, IsRefusedWithTheFileAndTheLine) {
  const std::string one = Header(4, "") +
                          "$Comp\nL Device:R R1\nU 1 1 5C000001\nP 5000 3000\n"
                          "F 0 \"R1\" H 5070 3046 50  0000 L CNN\n"
                          "F 1 \"10k\" H 5070 2955 50  0000 L CNN\n"
                          "\t1    5000 3000\n\t1    0    0    -1  \n$EndComp\n$EndSCHEMATC\n";
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string s = one;
    s.replace(s.find(from), from.size(), to);
    return QByteArray::fromStdString(s);
  };
  struct Case {
    const char* what;
    QByteArray bytes;
    QString fault;  // a piece of the message
  };
  const std::vector<Case> cases = {
      {"truncated at the end", QByteArray::fromStdString(one.substr(0, one.find("$EndSCHEMATC"))),
       QStringLiteral("$EndSCHEMATC")},
      {"truncated in a $Comp", QByteArray::fromStdString(one.substr(0, one.find("F 1"))),
       QStringLiteral("строка 16: блок $Comp не закрыт")},
      {"unit not a number", with("U 1 1", "U x 1"), QStringLiteral("строка 18")},
      {"no L line", with("L Device:R R1\n", ""), QStringLiteral("строка 16")},
      {"unclosed quote", with("\"10k\"", "\"10k"), QStringLiteral("строка 21")},
      {"field without a number", with("F 1 ", "F one "), QStringLiteral("строка 21")},
      {"version 5", with("Version 4", "Version 5"), QStringLiteral(".kicad_sch")},
      {"missing sheet",
       with("$EndSCHEMATC",
            "$Sheet\nS 0 0 10 10\nU 5D000001\nF0 \"S\" 50\nF1 \"missing.sch\" 50\n$EndSheet\n"
            "$EndSCHEMATC"),
       QStringLiteral("missing.sch: файл не найден")},
      {"sheet cycle",
       with("$EndSCHEMATC", "$Sheet\nS 0 0 10 10\nU 5D000001\nF1 \"bad.sch\" 50\n$EndSheet\n$EndSCHEMATC"),
       QStringLiteral("цикл")},
  };
  ScriptedMessenger messages;
  QTemporaryDir keep;
  const QString kept = keep.filePath(QStringLiteral("good.sch"));
  test::WriteAll(kept, QByteArray::fromStdString(one));
  ASSERT_TRUE(OpenInEditor(kept));
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.sch"));
    test::WriteAll(path, c.bytes);
    EXPECT_EQ(FormatOfFile(path), SchematicFormat::Kicad5) << c.what;
    QString error;
    EXPECT_FALSE(OpenInEditor(path, &error)) << c.what;
    EXPECT_TRUE(error.contains(QStringLiteral("bad.sch"))) << c.what << ": " << error.toStdString();
    EXPECT_TRUE(error.contains(c.fault)) << c.what << ": " << error.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bad.sch")}) << c.what;
    EXPECT_EQ(test::ReadAll(path), c.bytes) << c.what;
    EXPECT_EQ(EditorFilePath(), kept) << c.what;
  }
  CloseInEditor();
}

// A sheet bomb: each of a chain of small files uses the next one twice. Counted before
// it is expanded, a chain that multiplies past the bound is refused naming the chain; a
// short one reads as any design.
TEST(Kicad5BadInput, SheetsMultiplyingPastTheBoundAreRefusedNamingTheChain) {
  const auto writeChain = [](const QTemporaryDir& dir, int files) {
    for (int i = 0; i < files; ++i) {
      const std::string name = i == 0 ? "bomb.sch" : "s" + std::to_string(i) + ".sch";
      const std::string next = "s" + std::to_string(i + 1) + ".sch";
      std::string text = Header(4, "");
      if (i + 1 < files) {
        for (const char* ts : {"5D000001", "5D000002"})
          text += "$Sheet\nS 0 0 10 10\nU " + std::string(ts) + "\nF1 \"" + next + "\" 50\n$EndSheet\n";
      } else {
        text += "$Comp\nL Device:R R1\nU 1 1 5C000001\nP 0 0\nF 0 \"R1\" H 0 0 50  0000 L CNN\n$EndComp\n";
      }
      test::WriteAll(dir.filePath(QString::fromStdString(name)),
                     QByteArray::fromStdString(text + "$EndSCHEMATC\n"));
    }
    return dir.filePath(QStringLiteral("bomb.sch"));
  };
  ScriptedMessenger messages;
  {
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(OpenInEditor(writeChain(dir, 19), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("100000"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("bomb.sch → s1.sch → s2.sch"))) << error.toStdString();
  }
  {
    QTemporaryDir dir;
    QString error;
    EXPECT_TRUE(OpenInEditor(writeChain(dir, 8), &error)) << error.toStdString();
    EXPECT_EQ(Refs(RefDesList(SchematicName())), std::vector<QString>{"R1"});
  }
  CloseInEditor();
}

}  // namespace
}  // namespace korvet
