// SPDX-License-Identifier: Apache-2.0
#pragma once
// Small P-CAD ASCII schematics written for the tests, and a temporary folder that
// holds them while the editor has them open.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "naming/Message.h"
#include "sch/pcad/Cp1251.h"
#include "sch/pcad/PcadEditor.h"

namespace korvet::test {

// One compInst: designator, compRef, optional compValue, attrs as name/value pairs.
struct TestComp {
  std::string ref;
  std::string type;
  std::string value;  // "" = no compValue
  std::vector<std::pair<std::string, std::string>> attrs;
};

// A schematic text (UTF-8 here, Windows-1251 in the file) with a netlist of `comps` and
// one placed symbol per component carrying the same attrs.
inline std::string BoardText(const std::vector<TestComp>& comps) {
  std::string s = "ACCEL_ASCII \"test.sch\"\n\n(asciiHeader\n  (asciiVersion 3 0)\n  (fileUnits mil)\n)\n";
  s += "(netlist \"Netlist_1\"\n";
  for (const TestComp& c : comps) {
    s += "  (compInst \"" + c.ref + "\"\n    (compRef \"" + c.type + "\")\n    (originalName \"" + c.type +
         "\")\n";
    if (!c.value.empty()) s += "    (compValue \"" + c.value + "\")\n";
    s += "    (patternName \"P\")\n";
    for (const auto& [n, v] : c.attrs) {
      s += "    (attr \"" + n + "\" \"" + v + "\" (pt 0.0 0.0) (textStyleRef \"(Default)\"))\n";
    }
    s += "  )\n";
  }
  s += ")\n(schematicDesign \"SchDesign_1\"\n  (sheet \"S1\" (sheetNum 1)\n";
  for (const TestComp& c : comps) {
    s += "    (symbol (symbolRef \"S\") (refDesRef \"" + c.ref + "\") (partNum 1) (pt 100.0 100.0)\n";
    for (const auto& [n, v] : c.attrs) s += "      (attr \"" + n + "\" \"" + v + "\" (pt 1.0 1.0) )\n";
    s += "    )\n";
  }
  s += "  )\n)\n";
  return s;
}

// UTF-8 test text as the bytes of a Windows-1251 file, with CRLF line ends on request.
inline QByteArray FileBytes(const std::string& utf8, bool crlf = false) {
  QString text = QString::fromStdString(utf8);
  if (crlf) text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return pcad::ToCp1251(text).value();
}

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// A temporary folder with one schematic open in the editor; messages are scripted.
class SchFixture : public ::testing::Test {
 protected:
  void TearDown() override { CloseInEditor(); }

  QString Open(const QByteArray& bytes, const QString& name = QStringLiteral("board.sch")) {
    path_ = dir_.filePath(name);
    WriteAll(path_, bytes);
    QString error;
    EXPECT_TRUE(OpenInEditor(path_, &error)) << error.toStdString();
    return path_;
  }
  QString OpenBoard(const std::vector<TestComp>& comps, bool crlf = false) {
    return Open(FileBytes(BoardText(comps), crlf));
  }

  QTemporaryDir dir_;
  QString path_;
  ScriptedMessenger messages_;
};

}  // namespace korvet::test
