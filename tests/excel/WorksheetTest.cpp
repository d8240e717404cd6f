// SPDX-License-Identifier: Apache-2.0
#include "excel/Worksheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace korvet::excel {
namespace {

TEST(AddressTest, ParsesTheFormsASpreadsheetTakes) {
  struct Case {
    const char* text;
    Area area;
  };
  const Case cases[] = {
      {"A1", {1, 1, 1, 1}},
      {"b2:D5", {2, 2, 5, 4}},
      {"$A$1:$O$36", {1, 1, 36, 15}},
      {"D5:B2", {2, 2, 5, 4}},
      {"3:7", {3, 1, 7, kMaxColumns}},
      {"C:E", {1, 3, kMaxRows, 5}},
      {"$A:$O", {1, 1, kMaxRows, 15}},
      {"XFD1048576", {kMaxRows, kMaxColumns, kMaxRows, kMaxColumns}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseAddress(QString::fromUtf8(c.text)), c.area) << c.text;
  }
  EXPECT_EQ(AddressText(ParseAddress("C:E")), "C:E");
  EXPECT_EQ(AddressText(ParseAddress("3:7")), "3:7");
  EXPECT_EQ(AddressText(ParseAddress("$B$2:D5")), "B2:D5");
  EXPECT_EQ(ColumnLetters(28), "AB");
  EXPECT_EQ(ColumnNumber("AB"), 28);
  for (const char* bad : {"", "A", "3", "A0", "XFE1", "A1:3", "A1:B2:C3", "1A", "A-1", "A1048577", "Ж1"}) {
    EXPECT_THROW(ParseAddress(QString::fromUtf8(bad)), SheetError) << bad;
  }
}

TEST(WorksheetTextTest, CommonTextEmptyOrDifferent) {
  Worksheet sh;
  EXPECT_EQ(sh.rows(1, 31).text(), QString());
  sh.cells(2, 3).setValue("x");
  EXPECT_EQ(sh.cells(2, 3).text(), "x");
  EXPECT_EQ(sh.rows(2).text(), std::nullopt);  // "x" beside empty cells
  EXPECT_EQ(sh.rows(3, 40).text(), QString());
  sh.range("A5:C5").setValue("same");
  EXPECT_EQ(sh.range("A5:C5").text(), "same");
  sh.cells(5, 2).setValue("other");
  EXPECT_EQ(sh.range("A5:C5").text(), std::nullopt);
  sh.cells(6, 1).setValue(QString());  // an empty text shows nothing
  EXPECT_EQ(sh.rows(6).text(), QString());

  sh.cells(7, 1).setValue(3);
  EXPECT_EQ(sh.cells(7, 1).cellText(), "3");
  sh.cells(7, 2).setValue(2.5);
  EXPECT_EQ(sh.cells(7, 2).cellText(), "2,5");
  sh.cells(7, 2).setNumberFormat("0");
  EXPECT_EQ(sh.cells(7, 2).cellText(), "3");
  EXPECT_THROW(sh.cells(7, 3).setValue(std::numeric_limits<double>::quiet_NaN()), SheetError);
}

TEST(WorksheetFindTest, FindsACaptionOnRowOneWithoutRegardToCase) {
  Worksheet sh;
  sh.range("A1:F1").setValues(QStringList{"Зона", "Symbol", "Title", "Type", "SType", "Value"});
  EXPECT_EQ(sh.rows(1).find("Type")->column(), 4);  // whole text: not "SType"
  EXPECT_EQ(sh.rows(1).find("symbol")->column(), 2);
  EXPECT_EQ(sh.rows(1).find("зона")->column(), 1);  // the first cell is looked at last, but found
  EXPECT_FALSE(sh.rows(1).find("Docum").has_value());
  EXPECT_FALSE(sh.rows(1).find("Typ").has_value());
  sh.cells(2, 4).setValue("Type");
  EXPECT_EQ(sh.rows(1).find("Type")->row(), 1);
}

TEST(WorksheetRowsTest, InsertedRowTakesTheFormatOfTheRowAboveAndMergesAndBreaksShift) {
  Worksheet sh;
  sh.cells().setRowHeight(26);
  sh.rows(1).setRowHeight(45);
  sh.rows(1).setFontSize(12);
  sh.cells(1, 2).setBold(true);
  sh.cells(1, 1).setValue("head");
  sh.cells(2, 1).setValue("body");
  sh.range("C4:D6").merge();  // the insert falls inside: grows
  sh.range("C8:D8").merge();  // below: moves
  sh.addHPageBreak(8);

  sh.rows(2, 3).insert();
  EXPECT_EQ(sh.cells(4, 1).cellText(), "body");
  EXPECT_EQ(sh.cells(2, 1).cellText(), "");
  EXPECT_EQ(sh.rows(2).rowHeight(), 45);
  EXPECT_EQ(sh.cells(3, 1).format().font.size, 12);
  EXPECT_TRUE(sh.cells(3, 2).format().font.bold);
  EXPECT_EQ(sh.rows(4).rowHeight(), 26);
  EXPECT_EQ(sh.cells(4, 1).format().font.size, excel::Font{}.size);
  EXPECT_EQ(sh.merges(), (std::vector<Area>{{6, 3, 8, 4}, {10, 3, 10, 4}}));
  EXPECT_EQ(sh.hPageBreaks(), std::vector<int>{10});

  sh.rows(7).insert();  // inside the merged area
  EXPECT_EQ(sh.cells(6, 3).mergeArea().area(), (Area{6, 3, 9, 4}));
}

TEST(WorksheetRowsTest, DeleteShiftsUpAndShrinksMerges) {
  Worksheet sh;
  for (int r = 1; r <= 10; ++r) sh.cells(r, 1).setValue(r);
  sh.range("B2:C5").merge();
  sh.range("B7:B9").merge();
  sh.addHPageBreak(4);
  sh.addHPageBreak(9);

  sh.rows(4, 7).remove();  // cuts the bottom of the first area and the top of the second
  EXPECT_EQ(sh.cells(4, 1).cellText(), "8");
  EXPECT_EQ(sh.merges(), (std::vector<Area>{{2, 2, 3, 3}, {4, 2, 5, 2}}));
  EXPECT_EQ(sh.hPageBreaks(), (std::vector<int>{4, 5}));

  sh.rows(5).remove();  // the second area shrinks to one cell: no longer merged
  EXPECT_EQ(sh.merges(), (std::vector<Area>{{2, 2, 3, 3}}));
  sh.rows(4).remove();  // the breaks above rows 4 and 5 meet: one remains
  EXPECT_EQ(sh.hPageBreaks(), std::vector<int>{4});
  EXPECT_THROW(sh.range("A1:B2").remove(), SheetError);
}

TEST(WorksheetColumnsTest, InsertAndDeleteMoveCellsWidthsAndMerges) {
  Worksheet sh;
  sh.range("A1:E1").setValues(QStringList{"a", "b", "c", "d", "e"});
  sh.columns(2).setColumnWidth(10);
  sh.columns(3).setColumnWidth(56);
  sh.columns(3).setHorizontalAlignment(HAlign::Left);
  sh.range("C2:E2").merge();

  sh.columns("A:B").insert();
  EXPECT_EQ(sh.cells(1, 3).cellText(), "a");
  EXPECT_EQ(sh.cells(1, 5).cellText(), "c");
  EXPECT_EQ(sh.columns(4).columnWidth(), 10);
  EXPECT_EQ(sh.columns(5).columnWidth(), 56);
  EXPECT_EQ(sh.cells(9, 5).format().hAlign, HAlign::Left);
  EXPECT_EQ(sh.merges(), std::vector<Area>{(Area{2, 5, 2, 7})});

  sh.columns("F:F").insert();  // inside the merged area: it grows
  EXPECT_EQ(sh.merges(), std::vector<Area>{(Area{2, 5, 2, 8})});
  sh.columns(5, 6).remove();
  EXPECT_EQ(sh.cells(1, 5).cellText(), "d");
  EXPECT_EQ(sh.merges(), std::vector<Area>{(Area{2, 5, 2, 6})});
}

TEST(WorksheetMergeTest, MergeKeepsTheTopLeftValueOnly) {
  Worksheet sh;
  sh.range("A1:C1").setValues(QStringList{"keep", "lost", "lost"});
  sh.range("A1:C2").merge();
  EXPECT_EQ(sh.cells(1, 1).cellText(), "keep");
  EXPECT_EQ(sh.cells(1, 2).cellText(), "");
  sh.cells(1, 3).setValue("hidden");  // lands under the merge: not shown
  EXPECT_EQ(sh.cells(1, 3).cellText(), "");
  EXPECT_TRUE(sh.cells(2, 3).mergeCells());
  EXPECT_EQ(sh.cells(2, 3).mergeArea().address(), "A1:C2");
  sh.range("B2:D3").merge();  // overlapping: the old area gives way
  EXPECT_EQ(sh.merges(), std::vector<Area>{(Area{2, 2, 3, 4})});
}

TEST(WorksheetCopyTest, CopiesValuesFormatsRunsAndMerges) {
  Worksheet sh;
  sh.rows(28, 30).setRowHeight(15);
  sh.range("C28:I30").setBorders(LineStyle::Continuous);
  sh.range("D29:E29").merge();
  sh.range("C30:D30").setValues(QStringList{"Изм.", "Лист"});
  sh.cells(30, 3).setFontSize(9);
  sh.cells(29, 3).setValue("A2");
  sh.cells(29, 3).setCharactersSubscript(2, 1);
  sh.range("D33:F33").merge();  // in the way of the copy: removed

  sh.range("C28:I30").copy(sh.cells(32, 3));
  EXPECT_EQ(sh.cells(34, 3).cellText(), "Изм.");
  EXPECT_EQ(sh.cells(34, 3).format().font.size, 9);
  EXPECT_EQ(sh.cells(34, 9).format().bottom.style, LineStyle::Continuous);
  EXPECT_EQ(sh.cells(33, 3).charRuns(), (std::vector<CharRun>{{2, 1, Script::Subscript}}));
  EXPECT_EQ(sh.merges(), (std::vector<Area>{{29, 4, 29, 5}, {33, 4, 33, 5}}));
  EXPECT_EQ(sh.rows(33).rowHeight(), sh.defaultRowHeight());  // heights stay with rows
}

TEST(WorksheetSortTest, StableAscendingByUpToThreeKeysIgnoringCase) {
  Worksheet sh;
  struct Row {
    const char* letters;
    double number;
    const char* tag;
  };
  const Row rows[] = {{"R", 10, "r10"}, {"c", 2, "c2"},  {"C", 1, "C1"},  {"R", 2, "r2"},
                      {"", 0, "blank"}, {"C", 2, "C2b"}, {"DA", 1, "da1"}};
  int r = 3;
  for (const Row& row : rows) {
    if (*row.letters) sh.cells(r, 6).setValue(row.letters);
    sh.cells(r, 7).setValue(row.number);
    sh.cells(r, 2).setValue(row.tag);
    ++r;
  }
  sh.cells(3, 2).setBold(true);
  sh.rows(3, r - 1).sort({6, 7});
  QStringList order;
  for (int i = 3; i < r; ++i) order << sh.cells(i, 2).cellText();
  EXPECT_EQ(order, (QStringList{"C1", "c2", "C2b", "da1", "r2", "r10", "blank"}));
  EXPECT_TRUE(sh.cells(8, 2).format().font.bold);  // the format moved with "r10"

  sh.cells(1, 1).setValue(10);
  sh.cells(2, 1).setValue("9");
  sh.cells(3, 1).setValue(9);
  sh.range("A1:A3").sort({1});  // numbers before texts
  EXPECT_EQ(sh.cells(1, 1).value(), CellValue(9.0));
  EXPECT_EQ(sh.cells(3, 1).value(), CellValue(QString("9")));

  sh.range("H3:H4").merge();
  EXPECT_THROW(sh.rows(3, 4).sort({6}), SheetError);
  EXPECT_THROW(sh.range("A1:B3").sort({1, 2, 3, 4}), SheetError);
}

TEST(WorksheetFormatTest, RowAndColumnFormatsMeetWhereTheyCross) {
  Worksheet sh;
  sh.cells().setFontName("Arial Cyr");
  sh.cells().setNumberFormat("@");
  sh.columns(3).setHorizontalAlignment(HAlign::Left);
  sh.rows(1).setFontSize(12);
  EXPECT_EQ(sh.cells(1, 3).format().hAlign, HAlign::Left);  // both apply
  EXPECT_EQ(sh.cells(1, 3).format().font.size, 12);
  EXPECT_EQ(sh.cells(1, 4).format().font.name, "Arial Cyr");
  EXPECT_EQ(sh.cells(500, 3).format().hAlign, HAlign::Left);
  EXPECT_EQ(sh.cells(500, 3).format().font.size, excel::Font{}.size);
  sh.columns("F:K").setFontColorIndex(2);
  EXPECT_EQ(sh.cells(1, 6).format().font.color, 0xFFFFFFu);
  EXPECT_EQ(sh.cells(1, 6).format().font.size, 12);
  EXPECT_THROW(sh.cells(1, 1).setOrientation(180), SheetError);
  // Cleared cells show Normal, also in rows below anything stored yet.
  sh.columns(8).setItalic(true);
  sh.range("H40:H41").clear();
  EXPECT_FALSE(sh.cells(41, 8).format().font.italic);
  EXPECT_TRUE(sh.cells(42, 8).format().font.italic);
}

TEST(WorksheetBorderTest, RemovedEdgeDisappearsFromBothCells) {
  Worksheet sh;
  sh.range("C24:I27").setBorders(LineStyle::Continuous);
  sh.range("C24:I26").setBorder(BorderKind::InsideHorizontal, LineStyle::Continuous, LineWeight::Hairline);
  EXPECT_EQ(sh.cells(24, 3).format().bottom, (Border{LineStyle::Continuous, LineWeight::Hairline}));
  EXPECT_EQ(sh.cells(25, 3).format().top, (Border{LineStyle::Continuous, LineWeight::Hairline}));
  EXPECT_EQ(sh.cells(26, 3).format().bottom.weight, LineWeight::Thin);  // an edge of the smaller range stays
  sh.range("C25:I27").setBorder(BorderKind::EdgeTop, LineStyle::None);
  EXPECT_EQ(sh.cells(25, 5).format().top.style, LineStyle::None);
  EXPECT_EQ(sh.cells(24, 5).format().bottom.style, LineStyle::None);
  EXPECT_EQ(sh.cells(24, 5).format().top.style, LineStyle::Continuous);
  EXPECT_EQ(sh.cells(23, 5).format().bottom.style, LineStyle::None);  // a set edge stays on the range's cells
}

TEST(WorksheetTextRunsTest, SubscriptRunsMergeAndResetOnNewValue) {
  Worksheet sh;
  sh.cells(1, 1).setValue("О1x");
  sh.cells(1, 1).setCharactersSubscript(2, 1);
  sh.cells(1, 1).setCharactersSubscript(3, 5);  // past the end: clipped
  EXPECT_EQ(sh.cells(1, 1).charRuns(), (std::vector<CharRun>{{2, 2, Script::Subscript}}));
  sh.cells(1, 1).setCharactersSubscript(2, 1, false);
  EXPECT_EQ(sh.cells(1, 1).charRuns(), (std::vector<CharRun>{{3, 1, Script::Subscript}}));
  sh.cells(1, 1).setValue("new");
  EXPECT_TRUE(sh.cells(1, 1).charRuns().empty());
}

TEST(WorksheetSheetTest, NamesBreaksSettingsAndFailures) {
  Worksheet sh;
  EXPECT_EQ(sh.name(), "Лист1");
  sh.setName("АБВГ.123456.001 ПЭ3");
  for (const char* bad : {"", "a/b", "a:b", "[x]", "'q", "1234567890123456789012345678901x"}) {
    EXPECT_THROW(sh.setName(QString::fromUtf8(bad)), SheetError) << bad;
  }
  EXPECT_EQ(sh.name(), "АБВГ.123456.001 ПЭ3");

  sh.setHPageBreak(1, 37);
  sh.setHPageBreak(2, 71);
  sh.setHPageBreak(1, 40);  // moves the first
  EXPECT_EQ(sh.hPageBreaks(), (std::vector<int>{40, 71}));
  EXPECT_THROW(sh.setHPageBreak(4, 100), SheetError);
  sh.removeHPageBreak(1);
  sh.removeHPageBreak(5);  // none: nothing happens
  EXPECT_EQ(sh.hPageBreaks(), std::vector<int>{71});

  EXPECT_THROW(sh.setZoom(5), SheetError);
  sh.setFailingOperation("setPaperSize");
  EXPECT_THROW(sh.setPaperSize(PaperSize::A4), SheetError);
  EXPECT_EQ(sh.pageSetup().paperSize, PaperSize::Default);
  sh.setMargins(0, 0, 0, 0);
  EXPECT_EQ(sh.pageSetup().leftMargin, 0);
}

// Random whole-row inserts and deletes against a plain list of texts: the
// gap-buffered rows and the merges kept with them must agree with it.
TEST(WorksheetRowsTest, RandomInsertsAndDeletesAgreeWithAPlainList) {
  Worksheet sh;
  std::vector<QString> model;
  for (int r = 1; r <= 300; ++r) {
    model.push_back(QString::number(r));
    sh.cells(r, 2).setValue(model.back());
  }
  std::mt19937 rng(7);
  for (int step = 0; step < 2000; ++step) {
    const int size = static_cast<int>(model.size());
    const int at = std::uniform_int_distribution<int>(1, size + 2)(rng);
    const int count = std::uniform_int_distribution<int>(1, 3)(rng);
    if (rng() % 2 && size > 10) {
      sh.rows(at, at + count - 1).remove();
      const int from = std::min(at - 1, size);
      const int to = std::min(at - 1 + count, size);
      model.erase(model.begin() + from, model.begin() + to);
    } else {
      sh.rows(at, at + count - 1).insert();
      if (at - 1 <= size) model.insert(model.begin() + at - 1, static_cast<std::size_t>(count), QString());
    }
  }
  for (int r = 1; r <= static_cast<int>(model.size()); ++r) {
    ASSERT_EQ(sh.cells(r, 2).cellText(), model[static_cast<std::size_t>(r - 1)]) << "row " << r;
  }
  EXPECT_EQ(sh.rows(static_cast<int>(model.size()) + 1, static_cast<int>(model.size()) + 31).text(),
            QString());
}

// A plain model of a small sheet: a dense grid of cells, the merged areas and
// the breaks, shifted by the obvious rules. Random whole-row and whole-column
// inserts and deletes at every position (first row, inside and at the edges of
// merged areas) must leave the sheet agreeing with it: values, cell formats,
// subscript runs, row heights, merged areas and page breaks.
struct ModelCell {
  QString value;
  double size = 0;  // the cell's own font size; 0: no format of its own
  bool sub = false;
};

struct SheetModel {
  static constexpr int kRows = 14;
  static constexpr int kColumns = 8;
  std::vector<std::vector<ModelCell>> cells =
      std::vector<std::vector<ModelCell>>(kRows, std::vector<ModelCell>(kColumns));
  std::vector<double> heights = std::vector<double>(kRows, -1);
  std::vector<Area> merges;
  std::vector<int> breaks;

  ModelCell& at(int r, int c) {
    return cells[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
  }
  bool hidden(int r, int c) const {
    return std::any_of(merges.begin(), merges.end(),
                       [&](const Area& m) { return m.contains(r, c) && !(m.top == r && m.left == c); });
  }
  void merge(const Area& a) {
    std::erase_if(merges, [&](const Area& m) { return m.intersects(a); });
    for (int r = a.top; r <= a.bottom; ++r) {
      for (int c = a.left; c <= a.right; ++c) {
        if (r != a.top || c != a.left) at(r, c).value.clear(), at(r, c).sub = false;
      }
    }
    merges.push_back(a);
  }
  void insertRows(int top, int count) {
    const std::vector<ModelCell> above =
        top > 1 ? cells[static_cast<std::size_t>(top - 2)] : std::vector<ModelCell>(kColumns);
    std::vector<ModelCell> pattern(kColumns);
    for (int c = 0; c < kColumns; ++c)
      pattern[static_cast<std::size_t>(c)].size = above[static_cast<std::size_t>(c)].size;
    const double height = top > 1 ? heights[static_cast<std::size_t>(top - 2)] : -1;
    cells.insert(cells.begin() + top - 1, static_cast<std::size_t>(count), pattern);
    heights.insert(heights.begin() + top - 1, static_cast<std::size_t>(count), height);
    for (Area& m : merges) {
      if (m.top >= top) m.top += count;
      if (m.bottom >= top) m.bottom += count;
    }
    for (int& b : breaks) {
      if (b >= top) b += count;
    }
  }
  void deleteRows(int top, int count) {
    const int bottom = top + count - 1;
    cells.erase(cells.begin() + top - 1, cells.begin() + bottom);
    cells.resize(kRows + 40, std::vector<ModelCell>(kColumns));
    heights.erase(heights.begin() + top - 1, heights.begin() + bottom);
    heights.resize(cells.size(), -1);
    const auto shift = [&](int r, bool isTop) {
      if (r < top) return r;
      if (r > bottom) return r - count;
      return isTop ? top : top - 1;
    };
    for (Area& m : merges) {
      m.top = shift(m.top, true);
      m.bottom = shift(m.bottom, false);
    }
    std::erase_if(merges,
                  [](const Area& m) { return m.bottom < m.top || (m.top == m.bottom && m.left == m.right); });
    std::erase_if(breaks, [&](int b) { return b > top && b <= bottom; });
    for (int& b : breaks) {
      if (b > bottom) b -= count;
    }
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
  }
  void insertColumns(int left, int count) {
    for (auto& row : cells) {
      ModelCell fresh;
      if (left > 1) fresh.size = row[static_cast<std::size_t>(left - 2)].size;
      row.insert(row.begin() + left - 1, static_cast<std::size_t>(count), fresh);
      row.resize(kColumns);  // the model's right edge; the sheet's columns beyond are checked empty
    }
    for (Area& m : merges) {
      if (m.left >= left) m.left += count;
      if (m.right >= left) m.right += count;
    }
  }
  void deleteColumns(int left, int count) {
    const int right = left + count - 1;
    for (auto& row : cells) {
      row.erase(row.begin() + left - 1, row.begin() + right);
      row.resize(kColumns);
    }
    const auto shift = [&](int c, bool isLeft) {
      if (c < left) return c;
      if (c > right) return c - count;
      return isLeft ? left : left - 1;
    };
    for (Area& m : merges) {
      m.left = shift(m.left, true);
      m.right = shift(m.right, false);
    }
    std::erase_if(merges,
                  [](const Area& m) { return m.right < m.left || (m.top == m.bottom && m.left == m.right); });
  }
};

TEST(WorksheetRowsTest, RandomStructureEditsAgreeWithAPlainModel) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    Worksheet sh;
    SheetModel model;
    model.cells.resize(SheetModel::kRows + 40, std::vector<ModelCell>(SheetModel::kColumns));
    model.heights.resize(model.cells.size(), -1);
    std::string log;
    for (int step = 0; step < 40; ++step) {
      const int op = pick(0, 9);
      const int r = pick(1, SheetModel::kRows);
      const int c = pick(1, SheetModel::kColumns - 2);
      const int n = pick(1, 3);
      log += std::to_string(op) + "(" + std::to_string(r) + "," + std::to_string(c) + "," +
             std::to_string(n) + ") ";
      switch (op) {
        case 0:
        case 1: {
          const QString v = QStringLiteral("v%1").arg(step);
          sh.cells(r, c).setValue(v);
          if (!model.hidden(r, c)) model.at(r, c).value = v, model.at(r, c).sub = false;
          break;
        }
        case 2:
          sh.cells(r, c).setFontSize(step + 2);
          model.at(r, c).size = step + 2;
          break;
        case 3:
          sh.cells(r, c).setCharactersSubscript(2, 1);
          if (model.at(r, c).value.size() >= 2) model.at(r, c).sub = true;
          break;
        case 4: {
          const Area a{r, c, r + pick(0, 2), c + pick(0, 2)};
          if (a.rowCount() * a.columnCount() == 1) break;
          sh.range(a.top, a.left, a.bottom, a.right).merge();
          model.merge(a);
          break;
        }
        case 5:
          sh.rows(r, r + n - 1).insert();
          model.insertRows(r, n);
          model.cells.resize(SheetModel::kRows + 40, std::vector<ModelCell>(SheetModel::kColumns));
          model.heights.resize(model.cells.size(), -1);
          break;
        case 6:
          sh.rows(r, r + n - 1).remove();
          model.deleteRows(r, n);
          break;
        case 7:
          if (pick(0, 1)) {
            sh.columns(c, c + n - 1).insert();
            model.insertColumns(c, n);
          } else {
            sh.columns(c, c + n - 1).remove();
            model.deleteColumns(c, n);
          }
          break;
        case 8:
          sh.rows(r).setRowHeight(step + 1);
          model.heights[static_cast<std::size_t>(r - 1)] = step + 1;
          break;
        case 9:
          if (std::find(model.breaks.begin(), model.breaks.end(), r + 1) == model.breaks.end()) {
            sh.addHPageBreak(r + 1);
            model.breaks.push_back(r + 1);
            std::sort(model.breaks.begin(), model.breaks.end());
          }
          break;
      }
      // Cells pushed past the model's right edge are cut off there.
      if (op == 7) sh.columns(SheetModel::kColumns + 1, SheetModel::kColumns + 3).clear();
      std::erase_if(model.merges, [](const Area& m) { return m.right > SheetModel::kColumns; });
      for (Area m : sh.merges()) {
        if (m.right > SheetModel::kColumns) sh.range(m.top, m.left, m.bottom, m.right).unmerge();
      }
      SCOPED_TRACE("seed " + std::to_string(seed) + ": " + log);
      const int rows = static_cast<int>(model.cells.size()) - 20;
      for (int row = 1; row <= rows; ++row) {
        ASSERT_EQ(sh.rowHeightOf(row).value_or(-1), model.heights[static_cast<std::size_t>(row - 1)]) << row;
        for (int col = 1; col <= SheetModel::kColumns; ++col) {
          const ModelCell& m = model.at(row, col);
          ASSERT_EQ(sh.cells(row, col).cellText(), m.value) << row << "," << col;
          const Format* own = nullptr;
          sh.forEachCell(row, [&](const Worksheet::CellData& d) {
            if (d.column == col) own = d.format;
          });
          ASSERT_EQ(own ? own->font.size : 0, m.size) << row << "," << col;
          ASSERT_EQ(sh.cells(row, col).charRuns().size(), m.sub ? 1U : 0U) << row << "," << col;
        }
      }
      auto merges = sh.merges();
      auto expected = model.merges;
      const auto order = [](const Area& a, const Area& b) {
        return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
      };
      std::sort(merges.begin(), merges.end(), order);
      std::sort(expected.begin(), expected.end(), order);
      ASSERT_EQ(merges, expected);
      ASSERT_EQ(sh.hPageBreaks(), model.breaks);
    }
  }
}

}  // namespace
}  // namespace korvet::excel
