// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "SchFixture.h"
#include "sch/pcad/PcadDesign.h"

namespace korvet::pcad {
namespace {

using test::BoardText;
using test::FileBytes;
using test::TestComp;

PcadDesign Parsed(const QByteArray& bytes) {
  ParseFault fault;
  std::optional<PcadDesign> d = PcadDesign::Parse(bytes, &fault);
  EXPECT_TRUE(d.has_value()) << fault.line << ": " << fault.text.toStdString();
  return d ? std::move(*d) : PcadDesign{};
}

QStringList Names(const Component& c) {
  QStringList out;
  for (const DesignAttr& a : c.attrs) out << a.name + "=" + a.value;
  return out;
}

const std::vector<TestComp> kBoard = {
    {"R1", "RES", "10K 5%", {{"Title", "Резистор"}, {"Note", "Не устанавливать"}}},
    {"C1", "CAP", "", {{"Type", "К10-17б"}, {"Esc", "A\\\\B \\\"q\\\""}}},
};

TEST(PcadDesign, AttributesInOrderWithEscapesAndCyrillic) {
  const PcadDesign d = Parsed(FileBytes(BoardText(kBoard)));
  ASSERT_EQ(d.components().size(), 2u);
  EXPECT_EQ(d.components()[0].refDes, "R1");
  EXPECT_EQ(d.components()[0].type, "RES");
  EXPECT_EQ(Names(d.components()[0]),
            QStringList({"Type=RES", "Value=10K 5%", "Title=Резистор", "Note=Не устанавливать"}));
  // compRef first, then the attrs in file order (an attr named Type comes as well).
  EXPECT_EQ(Names(d.components()[1]), QStringList({"Type=CAP", "Type=К10-17б", "Esc=A\\B \"q\""}));
  EXPECT_EQ(d.findComponent("C1"), 1);
  EXPECT_EQ(d.findComponent("C2"), -1);
}

TEST(PcadDesign, UneditedRenderIsByteExact) {
  for (const bool crlf : {false, true}) {
    const QByteArray bytes = FileBytes(BoardText(kBoard), crlf);
    const PcadDesign d = Parsed(bytes);
    EXPECT_EQ(d.lineBreak(), crlf ? QByteArray("\r\n") : QByteArray("\n"));
    EXPECT_EQ(d.render(), bytes);
  }
}

// What other editors write: a UTF-8 byte-order mark before the header, CR-only line ends
// (kept, also in added attributes, and counted in fault lines), trailing whitespace.
TEST(PcadDesign, AcceptsBomCrOnlyLineEndsAndTrailingWhitespace) {
  const QByteArray lf = FileBytes(BoardText(kBoard));
  QByteArray cr = lf;
  cr.replace('\n', '\r');
  const std::tuple<const char*, QByteArray, QByteArray> cases[] = {
      {"bom", "\xEF\xBB\xBF" + lf, "\n"},
      {"cr", cr, "\r"},
      {"bom+cr", "\xEF\xBB\xBF" + cr, "\r"},
      {"trailing", lf + "  \t\r\n\n\f  ", "\n"},
  };
  for (const auto& [name, bytes, eol] : cases) {
    SCOPED_TRACE(name);
    PcadDesign d = Parsed(bytes);
    EXPECT_EQ(d.render(), bytes);
    EXPECT_EQ(d.lineBreak(), eol);
    ASSERT_EQ(d.components().size(), 2u);
    EXPECT_EQ(Names(d.components()[0]),
              QStringList({"Type=RES", "Value=10K 5%", "Title=Резистор", "Note=Не устанавливать"}));
    ASSERT_EQ(d.add(1, "Docum", "ТУ"), PcadDesign::Edit::Ok);
    const QByteArray saved = d.render();
    EXPECT_TRUE(saved.contains(eol + "    (attr \"Docum\" " + FileBytes("\"ТУ\"") + ")"));
    EXPECT_EQ(saved.count('\n'), bytes.count('\n') + (eol == "\n" ? 1 : 0));
    EXPECT_EQ(Names(Parsed(saved).components()[1]).last(), "Docum=ТУ");
  }
  // A fault in a CR-only file is reported on its line.
  ParseFault fault;
  QByteArray broken = "ACCEL_ASCII \"x\"\r(netlist \"N\"\r  (compInst \"R1\"\r";
  EXPECT_FALSE(PcadDesign::Parse(broken, &fault));
  EXPECT_EQ(fault.line, 3);
  EXPECT_FALSE(PcadDesign::Parse("\xEF\xBB\xBF" "ACCEL", &fault));
  EXPECT_TRUE(fault.text.contains("ACCEL_ASCII"));
}

TEST(PcadDesign, ModifyChangesOnlyThatValueAndItsSymbolAttrs) {
  for (const bool crlf : {false, true}) {
    const std::string before = BoardText(kBoard);
    PcadDesign d = Parsed(FileBytes(before, crlf));
    ASSERT_EQ(d.modify(0, 2, QStringLiteral("Резистор \"С2-33\" \\ новый")), PcadDesign::Edit::Ok);
    std::string after = before;
    const std::string from = "\"Резистор\"";
    const std::string to = "\"Резистор \\\"С2-33\\\" \\\\ новый\"";
    for (std::size_t at = after.find(from); at != std::string::npos; at = after.find(from, at + to.size())) {
      after.replace(at, from.size(), to);
    }
    EXPECT_EQ(d.render(), FileBytes(after, crlf));
    const PcadDesign again = Parsed(d.render());
    EXPECT_EQ(again.components()[0].attrs[2].value, "Резистор \"С2-33\" \\ новый");
  }
}

TEST(PcadDesign, AddAppendsWithTheComponentsIndentationAndLineBreaks) {
  for (const bool crlf : {false, true}) {
    const std::string before = BoardText({{"R1", "RES", "", {{"Title", "Резистор"}}}});
    PcadDesign d = Parsed(FileBytes(before, crlf));
    EXPECT_EQ(d.add(0, "SType", " "), PcadDesign::Edit::Ok);
    EXPECT_EQ(d.add(0, "Note", " "), PcadDesign::Edit::Ok);
    EXPECT_EQ(d.add(0, "Value", "4,7uF 16V"), PcadDesign::Edit::Ok);
    EXPECT_EQ(d.add(0, "Note", "x"), PcadDesign::Edit::Duplicate);
    EXPECT_EQ(d.add(0, "Type", "x"), PcadDesign::Edit::ReadOnly);
    EXPECT_EQ(d.add(0, "", "x"), PcadDesign::Edit::BadName);
    std::string after = before;
    after.replace(after.find("    (patternName"), 0, "    (compValue \"4,7uF 16V\")\n");
    const std::string lastAttr = "(textStyleRef \"(Default)\"))\n";
    after.replace(after.find(lastAttr) + lastAttr.size() - 1, 0,
                  "\n    (attr \"SType\" \" \")\n    (attr \"Note\" \" \")");
    EXPECT_EQ(d.render(), FileBytes(after, crlf));
    EXPECT_EQ(Names(d.components()[0]),
              QStringList({"Type=RES", "Value=4,7uF 16V", "Title=Резистор", "SType= ", "Note= "}));
    // An added attribute edited again is written once, with its latest value.
    ASSERT_EQ(d.modify(0, 4, "Без покрытия"), PcadDesign::Edit::Ok);
    EXPECT_EQ(Names(Parsed(d.render()).components()[0]),
              QStringList({"Type=RES", "Value=4,7uF 16V", "Title=Резистор", "SType= ", "Note=Без покрытия"}));
  }
}

TEST(PcadDesign, ComponentOnOneLineGetsItsAttrOnTheSameLine) {
  const QByteArray bytes =
      "ACCEL_ASCII \"x\"\n(netlist \"N\"\n  (compInst \"XS1\" (compRef \"CON\"))\n)\n(schematicDesign "
      "\"S\")\n";
  PcadDesign d = Parsed(bytes);
  ASSERT_EQ(d.add(0, "Title", " "), PcadDesign::Edit::Ok);
  EXPECT_EQ(d.render(),
            QByteArray("ACCEL_ASCII \"x\"\n(netlist \"N\"\n  (compInst \"XS1\" (compRef \"CON\") (attr "
                       "\"Title\" \" \"))\n)\n(schematicDesign \"S\")\n"));
}

// The header's line break is LF, the compInst's are CRLF: an added attr takes the latter.
TEST(PcadDesign, AddedAttrTakesTheLineBreakOfItsComponent) {
  const QByteArray bytes =
      "ACCEL_ASCII \"x\"\n(netlist \"N\"\r\n  (compInst \"R1\"\r\n    (compRef \"RES\")\r\n  )\r\n)\r\n"
      "(schematicDesign \"S\")\r\n";
  PcadDesign d = Parsed(bytes);
  ASSERT_EQ(d.add(0, "Note", "n"), PcadDesign::Edit::Ok);
  QByteArray expected = bytes;
  expected.insert(expected.indexOf("\")\r\n  )") + 2, "\r\n    (attr \"Note\" \"n\")");
  EXPECT_EQ(d.render(), expected);
}

// compValue belongs before the attrs even when both are added at the same place.
TEST(PcadDesign, AddedValueGoesBeforeAttrsAddedEarlier) {
  const QByteArray bytes =
      "ACCEL_ASCII \"x\"\n(netlist \"N\"\n  (compInst \"R1\"\n    (compRef \"RES\")\n  )\n)\n"
      "(schematicDesign \"S\")\n";
  PcadDesign d = Parsed(bytes);
  ASSERT_EQ(d.add(0, "Note", "n"), PcadDesign::Edit::Ok);
  ASSERT_EQ(d.add(0, "Value", "10K"), PcadDesign::Edit::Ok);
  EXPECT_EQ(
      d.render(),
      QByteArray("ACCEL_ASCII \"x\"\n(netlist \"N\"\n  (compInst \"R1\"\n    (compRef \"RES\")\n"
                 "    (compValue \"10K\")\n    (attr \"Note\" \"n\")\n  )\n)\n(schematicDesign \"S\")\n"));
  EXPECT_EQ(Names(Parsed(d.render()).components()[0]), QStringList({"Type=RES", "Value=10K", "Note=n"}));
}

TEST(PcadDesign, TypeIsReadOnlyAndForeignCharactersAreRefused) {
  PcadDesign d = Parsed(FileBytes(BoardText(kBoard)));
  const QByteArray before = d.render();
  EXPECT_EQ(d.modify(0, 0, "X"), PcadDesign::Edit::ReadOnly);
  QChar bad;
  EXPECT_EQ(d.modify(0, 2, QStringLiteral("Резистор ≈ 1 €"), &bad), PcadDesign::Edit::BadChar);
  EXPECT_EQ(bad, QChar(0x2248));
  EXPECT_EQ(d.add(1, QStringLiteral("Note"), QStringLiteral("日本"), &bad), PcadDesign::Edit::BadChar);
  EXPECT_EQ(bad, QChar(0x65E5));
  EXPECT_FALSE(d.modified());
  EXPECT_EQ(d.render(), before);
}

// Each class of bad input: the fault and the line it is found on.
TEST(PcadDesign, BadInputIsRefusedWithLineAndFault) {
  struct Case {
    const char* what;
    QByteArray bytes;
    int line;
    const char* fault;
  };
  const QByteArray good = FileBytes(BoardText(kBoard));
  const Case cases[] = {
      {"empty", QByteArray(), 1, "пуст"},
      {"not P-CAD", "<?xml version=\"1.0\"?>\n<board/>\n", 1, "ACCEL_ASCII"},
      {"PCB, not a schematic", "ACCEL_ASCII \"b.pcb\"\n(pcbDesign \"P\"\n)\n", 3, "schematicDesign"},
      {"truncated", good.left(good.indexOf("(schematicDesign") + 40), 25,
       "не закрыта скобка, открытая в строке 25"},
      {"extra paren", "ACCEL_ASCII \"x\"\n(netlist \"N\"\n))\n", 3, "лишняя"},
      {"unterminated string", "ACCEL_ASCII \"x\"\n(netlist \"N\n\n", 2, "не закрыта строка"},
      {"NUL byte", QByteArray("ACCEL_ASCII \"x\"\n(net\0list)\n", 26), 2, "нулевой байт"},
      {"NUL in string", QByteArray("ACCEL_ASCII \"x\"\n\n(a \"b\0\")\n", 25), 3, "нулевой байт"},
      {"escaped NUL", QByteArray("ACCEL_ASCII \"x\"\n\n(a \"b\\\0\")\n(schematicDesign \"S\")\n", 49), 3,
       "нулевой байт"},
      {"binary", "ACCEL_ASCII \"x\"\n(a \x01\x02\x03)\n", 2, "0x01"},
      {"byte outside Windows-1251", "ACCEL_ASCII \"x\"\n(netlist \"N\"\n (compInst \"R\x98\"))\n", 3,
       "Windows-1251"},
  };
  for (const Case& c : cases) {
    ParseFault fault;
    EXPECT_FALSE(PcadDesign::Parse(c.bytes, &fault).has_value()) << c.what;
    EXPECT_EQ(fault.line, c.line) << c.what;
    EXPECT_TRUE(fault.text.contains(QString::fromUtf8(c.fault)))
        << c.what << ": " << fault.text.toStdString();
  }
}

}  // namespace
}  // namespace korvet::pcad
