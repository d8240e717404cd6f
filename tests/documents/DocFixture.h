// SPDX-License-Identifier: Apache-2.0
#pragma once
// A schematic written for the test and opened in the editor, a fresh sheet,
// and a compact dump of the finished body to compare against.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "excel/WorkWithExcel.h"
#include "naming/Text.h"
#include "tests/sch/SchFixture.h"

namespace korvet::test {

// A component with the attributes the documents read.
inline TestComp Comp(const std::string& ref, const std::string& title, const std::string& type,
                     const std::string& value, const std::string& docum = {}, const std::string& note = {},
                     const std::string& stype = {}) {
  TestComp c{ref, "PART", "", {{"Title", title}, {"Type", type}, {"SType", stype}, {"Value", value}}};
  c.attrs.emplace_back("Addit", "");
  c.attrs.emplace_back("Docum", docum);
  c.attrs.emplace_back("Note", note);
  return c;
}

class DocFixture : public SchFixture {
 protected:
  // The body rows from `first` down to the last non-empty one, each as
  // "designators|name|quantity|note" with texts trimmed; an empty row is "".
  std::vector<std::string> Body(const QString& refDesCaption, const QString& noteCaption, int first) {
    const int des = ColumnByCaption(sheet_, refDesCaption);
    const int name = ColumnByCaption(sheet_, kCapName);
    const int qty = ColumnByCaption(sheet_, kCapQuantity);
    const int note = noteCaption.isEmpty() ? 0 : ColumnByCaption(sheet_, noteCaption);
    std::vector<std::string> rows;
    int lastNonEmpty = first - 1;
    for (int r = first; r <= sheet_.usedRows(); ++r) {
      if (RowIsEmpty(sheet_, r)) {
        rows.emplace_back();
        continue;
      }
      QString line = Trim(sheet_.cellText(r, des)) + '|' + Trim(sheet_.cellText(r, name)) + '|' +
                     Trim(sheet_.cellText(r, qty));
      if (note) line += '|' + Trim(sheet_.cellText(r, note));
      rows.push_back(line.toStdString());
      lastNonEmpty = r;
    }
    rows.resize(static_cast<std::size_t>(lastNonEmpty - first + 1));
    return rows;
  }
  std::vector<std::string> PeBody() { return Body(kCapRefDes, kCapNote, 3); }
  std::vector<std::string> SpBody() { return Body(kCapSpNote, {}, 3); }

  void RunPe(const std::vector<TestComp>& comps) {
    OpenBoard(comps);
    SheetFormat(sheet_);
    SchToPe(sheet_);
  }
  void RunSp(const std::vector<TestComp>& comps) {
    OpenBoard(comps);
    SheetFormat(sheet_);
    SchToSp(sheet_);
  }

  excel::Worksheet sheet_;
};

}  // namespace korvet::test
