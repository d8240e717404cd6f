// SPDX-License-Identifier: Apache-2.0
// The GOST page layout on its own: the frame, the table columns and the title
// blocks at their millimetres, rows per sheet, wrapped names, the change
// registration sheet. Texts are measured by a fixed-pitch stand-in, so the
// layout is tested without any font.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "documents/DocumentBody.h"
#include "documents/DocumentKinds.h"
#include "pdf/DocumentLayout.h"
#include "pdf/Forms.h"
#include "pdf/TextFit.h"

namespace korvet::pdf {
namespace {

// Every letter 0.7 of the capital height wide.
class FixedPitch final : public TextMeasure {
 public:
  double width(const QString& text, double size) const override {
    return 0.7 * size * static_cast<double>(text.size());
  }
  double lineHeight(double size) const override { return 1.35 * size; }
};

const FixedPitch kMeasure;

using documents::BodyCell;
using documents::BodyRow;
using documents::DocumentBody;

BodyCell Cell(const QString& text, documents::CellAlign align = documents::CellAlign::General,
              bool underline = false) {
  return BodyCell{text, align, underline};
}

// A parts-list body: captions as the document sheet has them, one row per entry.
DocumentBody PartsList(const std::vector<std::vector<QString>>& rows) {
  DocumentBody body;
  body.captions = {kCapZone, kCapRefDes, kCapName, kCapQuantity, kCapNote};
  for (const auto& r : rows) {
    BodyRow row;
    row.cells.push_back(Cell({}));
    for (const QString& text : r) row.cells.push_back(Cell(text));
    row.cells.resize(5);
    body.rows.push_back(row);
  }
  return body;
}

// n entries «R1» ... «Rn», one line each.
DocumentBody Entries(int n) {
  std::vector<std::vector<QString>> rows;
  for (int i = 1; i <= n; ++i)
    rows.push_back({QStringLiteral("R%1").arg(i), QStringLiteral("Резистор"), "1"});
  return PartsList(rows);
}

std::vector<Page> Lay(const DocumentBody& body, ChangeSheetMode mode = ChangeSheetMode::Auto,
                      DocumentKind kind = DocumentKind::PartsList, const TitleBlock& record = {}) {
  return LayOutDocument(kind, body, record, mode, kMeasure);
}

bool Near(double a, double b) {
  return std::abs(a - b) < 0.01;
}

// A main-weight line from (x1, y1) to (x2, y2) is on the page.
bool HasMainLine(const Page& page, double x1, double y1, double x2, double y2) {
  return std::any_of(page.lines.begin(), page.lines.end(), [&](const Line& l) {
    return l.weight >= 0.5 && Near(l.at.x1(), x1) && Near(l.at.y1(), y1) && Near(l.at.x2(), x2) &&
           Near(l.at.y2(), y2);
  });
}

const Text* Find(const Page& page, const QString& text) {
  const auto it =
      std::find_if(page.texts.begin(), page.texts.end(), [&](const Text& t) { return t.text == text; });
  return it == page.texts.end() ? nullptr : &*it;
}

// Body texts of the designator column: «R…».
std::vector<const Text*> Designators(const Page& page) {
  std::vector<const Text*> out;
  for (const Text& t : page.texts) {
    if (t.text.startsWith('R') && t.box.left() < 40) out.push_back(&t);
  }
  return out;
}

TEST(PdfLayout, FrameColumnsAndTitleBlocksStandAtTheirMillimetres) {
  const std::vector<Page> pages = Lay(Entries(40));
  ASSERT_EQ(pages.size(), 2u);
  for (const Page& page : pages) {
    // The frame: 185 x 287 mm, 20 mm from the left edge and 5 mm from the others.
    EXPECT_TRUE(HasMainLine(page, 20, 5, 205, 5));
    EXPECT_TRUE(HasMainLine(page, 20, 292, 205, 292));
    EXPECT_TRUE(HasMainLine(page, 20, 5, 20, 292));
    EXPECT_TRUE(HasMainLine(page, 205, 5, 205, 292));
    // The header's lower edge, 15 mm under the frame.
    EXPECT_TRUE(HasMainLine(page, 20, 20, 205, 20));
  }
  // Parts list columns 20 | 110 | 10 | 45 down to form 2 (40 mm) on the first
  // sheet and to form 2a (15 mm) on the next.
  for (const double x : {40.0, 150.0, 160.0}) {
    EXPECT_TRUE(HasMainLine(pages[0], x, 5, x, 252)) << x;
    EXPECT_TRUE(HasMainLine(pages[1], x, 5, x, 277)) << x;
  }
  EXPECT_TRUE(HasMainLine(pages[0], 20, 252, 205, 252));
  EXPECT_TRUE(HasMainLine(pages[1], 20, 277, 205, 277));
  // Form 2: 7 | 10 | 23 | 15 | 10 | 70 | 15 | 15 | 20.
  EXPECT_TRUE(HasMainLine(pages[0], 27, 252, 27, 267));
  for (const double x : {37.0, 60.0, 75.0}) EXPECT_TRUE(HasMainLine(pages[0], x, 267, x, 292)) << x;
  EXPECT_TRUE(HasMainLine(pages[0], 155, 267, 155, 292));
  EXPECT_TRUE(HasMainLine(pages[0], 170, 267, 170, 277));
  EXPECT_TRUE(HasMainLine(pages[0], 185, 267, 185, 277));
  // Form 2a: the sheet number in the last 10 mm.
  EXPECT_TRUE(HasMainLine(pages[1], 195, 277, 195, 292));
  // Margin field 5 + 7 mm left of the frame; «Перв. примен.» on the first sheet only.
  EXPECT_TRUE(HasMainLine(pages[0], 8, 5, 8, 65));
  EXPECT_TRUE(HasMainLine(pages[1], 8, 267, 8, 292));  // «Инв. № подл.», 25 mm
  EXPECT_NE(Find(pages[0], "Перв. примен."), nullptr);
  EXPECT_EQ(Find(pages[1], "Перв. примен."), nullptr);
  for (const Page& page : pages) {
    EXPECT_NE(Find(page, "Копировал"), nullptr);
    EXPECT_NE(Find(page, "Формат А4"), nullptr);
  }
  // Specification columns 6 | 6 | 8 | 70 | 63 | 10 | 22.
  const std::vector<Page> sp = Lay(DocumentBody{}, ChangeSheetMode::Auto, DocumentKind::Specification);
  for (const double x : {26.0, 32.0, 40.0, 110.0, 173.0, 183.0})
    EXPECT_TRUE(HasMainLine(sp[0], x, 5, x, 252)) << x;
}

TEST(PdfLayout, RowsFillEachSheetDownToItsTitleBlock) {
  const std::vector<Page> pages = Lay(Entries(29 + 32 + 1), ChangeSheetMode::Never);
  ASSERT_EQ(pages.size(), 3u);
  // 232 mm between the header and form 2 hold 29 rows of 8 mm; 257 mm above form 2a, 32.
  const std::size_t expected[] = {29, 32, 1};
  for (std::size_t p = 0; p < pages.size(); ++p) {
    const auto rows = Designators(pages[p]);
    ASSERT_EQ(rows.size(), expected[p]) << "sheet " << p + 1;
    const double titleTop = p == 0 ? 252 : 277;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_NEAR(rows[i]->box.top(), 20 + 8.0 * static_cast<double>(i), 0.01);
      EXPECT_LE(rows[i]->box.bottom(), titleTop);
    }
  }
  EXPECT_EQ(Designators(pages[1]).front()->text, "R30");
  EXPECT_EQ(Designators(pages[2]).front()->text, "R62");
}

TEST(PdfLayout, LongNameWrapsOntoTheNextRowsOfItsEntry) {
  const QString name =
      QStringLiteral("Микросхема К1533ЛА3 бК0.348.806 ТУ с очень длинным наименованием по каталогу");
  const std::vector<Page> pages = Lay(PartsList({{"DD1", name, "2", "Подбирают"}, {"DD2", "Короткое", "1"}}));
  std::vector<const Text*> lines;
  for (const Text& t : pages[0].texts) {
    if (t.box.left() >= 40 && t.box.right() <= 150 && t.box.top() >= 20 && t.box.bottom() <= 252)
      lines.push_back(&t);
  }
  ASSERT_EQ(lines.size(), 3u);  // two lines of the long name, then the next entry
  EXPECT_NEAR(lines[1]->box.top() - lines[0]->box.top(), 8, 0.01);
  EXPECT_EQ(lines[0]->size, kSize35);  // wrapped, never shrunk
  EXPECT_EQ((lines[0]->text + ' ' + lines[1]->text), name);
  for (const Text* t : lines) EXPECT_LE(kMeasure.width(t->text, t->size), 110 - 3 + 0.01);
  EXPECT_EQ(lines[2]->text, "Короткое");
  EXPECT_NEAR(lines[2]->box.top(), lines[1]->box.top() + 8, 0.01);
  // The designator, quantity and note stand on the entry's first row.
  EXPECT_NEAR(Find(pages[0], "DD1")->box.top(), lines[0]->box.top(), 0.01);
  EXPECT_NEAR(Find(pages[0], "Подбирают")->box.top(), lines[0]->box.top(), 0.01);
}

// The 20 mm designator column (18 mm inside its padding): a designator list is
// either whole in one size or cut after its ellipsis or comma at full size —
// never both cut and shrunk, never under 2.5 mm.
TEST(PdfLayout, DesignatorRangeIsCutAtFullSizeOrShrunkWhole) {
  struct Case {
    QString text;
    QStringList lines;
    double size;
  };
  const Case cases[] = {
      {"R1", {"R1"}, kSize35},
      {"C1...C120", {"C1...C120"}, kSize25},            // whole in 2.5 mm
      {"DD10...DD141", {"DD10...", "DD141"}, kSize35},  // too wide even at 2.5 mm
      {"R1,R2,R3,R4,R5", {"R1,R2,", "R3,R4,", "R5"}, kSize35},
      {"DD1000...DD1041", {"DD1000", "...", "DD1041"}, kSize35},  // never inside the ellipsis
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const ColumnText fitted = FitToColumn(c.text, 18, kMeasure);
    EXPECT_EQ(fitted.lines, c.lines);
    EXPECT_EQ(fitted.size, c.size);
    for (const QString& line : fitted.lines) EXPECT_LE(kMeasure.width(line, fitted.size), 18 + 1e-9);
  }
}

TEST(PdfLayout, CutRangeKeepsItsCountOnTheEntrysFirstRow) {
  const std::vector<Page> pages =
      Lay(PartsList({{"DD10...DD141", "Микросхема К1533ЛА3", "41"}, {"R1", "Резистор", "1"}}));
  const Text* first = Find(pages[0], "DD10...");
  const Text* second = Find(pages[0], "DD141");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->size, kSize35);
  EXPECT_EQ(second->size, kSize35);
  EXPECT_NEAR(second->box.top() - first->box.top(), 8, 0.01);
  EXPECT_NEAR(Find(pages[0], "41")->box.top(), first->box.top(), 0.01);
  EXPECT_NEAR(Find(pages[0], "R1")->box.top(), second->box.top() + 8, 0.01);
}

TEST(PdfLayout, WrappedEntryAndBlankRowsNeverStraddleASheet) {
  std::vector<std::vector<QString>> rows;
  for (int i = 1; i <= 28; ++i) rows.push_back({QStringLiteral("R%1").arg(i), "Резистор", "1"});
  rows.push_back({});  // a blank row between groups
  rows.push_back({"C1", QString("Конденсатор ").repeated(12).trimmed(), "1"});
  const std::vector<Page> pages = Lay(PartsList(rows));
  ASSERT_EQ(pages.size(), 2u);
  // The two-line entry does not fit the last row of sheet 1: it opens sheet 2 at its first row.
  EXPECT_EQ(Find(pages[0], "C1"), nullptr);
  ASSERT_NE(Find(pages[1], "C1"), nullptr);
  EXPECT_NEAR(Find(pages[1], "C1")->box.top(), 20, 0.01);

  // Continuation lines (designators under a joined entry) go with their entry.
  rows.resize(28);
  rows.push_back({"C1,C2,", "Конденсатор", "3"});
  rows.push_back({"C4"});
  const std::vector<Page> joined = Lay(PartsList(rows));
  ASSERT_EQ(joined.size(), 2u);
  EXPECT_EQ(Find(joined[0], "C1,C2,"), nullptr);
  EXPECT_NEAR(Find(joined[1], "C1,C2,")->box.top(), 20, 0.01);
  EXPECT_NEAR(Find(joined[1], "C4")->box.top(), 28, 0.01);
}

TEST(PdfLayout, HeadingAtTheFootOfASheetGoesOverWithItsGroup) {
  std::vector<std::vector<QString>> rows;
  for (int i = 1; i <= 27; ++i) rows.push_back({QStringLiteral("R%1").arg(i), "Резистор", "1"});
  rows.push_back({});
  rows.push_back({"", "Микросхемы"});
  rows.push_back({"DD1", "К1533ЛА3", "1"});
  const std::vector<Page> pages = Lay(PartsList(rows));
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Find(pages[0], "Микросхемы"), nullptr);
  ASSERT_NE(Find(pages[1], "Микросхемы"), nullptr);
  EXPECT_NEAR(Find(pages[1], "Микросхемы")->box.top(), 20, 0.01);
  EXPECT_NEAR(Find(pages[1], "DD1")->box.top(), 28, 0.01);

  // Two heading lines (title, then document), the second one past the foot.
  rows.resize(27);
  rows.push_back({});
  rows.push_back({"", "Резисторы"});
  rows.push_back({"", "ОЖО.467.093 ТУ"});
  rows.push_back({"R28", "С2-33Н", "1"});
  const std::vector<Page> two = Lay(PartsList(rows));
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(Find(two[0], "Резисторы"), nullptr);
  EXPECT_NEAR(Find(two[1], "Резисторы")->box.top(), 20, 0.01);
  EXPECT_NEAR(Find(two[1], "R28")->box.top(), 36, 0.01);

  // A specification's section heading with the blank line under it, both at the foot.
  rows.resize(26);
  rows.push_back({});
  rows.push_back({"", "Прочие изделия"});
  rows.push_back({});
  rows.push_back({"R27", "С2-33Н", "1"});
  const std::vector<Page> section = Lay(PartsList(rows));
  ASSERT_EQ(section.size(), 2u);
  EXPECT_EQ(Find(section[0], "Прочие изделия"), nullptr);
  EXPECT_NEAR(Find(section[1], "Прочие изделия")->box.top(), 20, 0.01);
  EXPECT_NEAR(Find(section[1], "R27")->box.top(), 36, 0.01);
}

TEST(PdfLayout, ChangeSheetFollowsADocumentOfMoreThanThreeSheets) {
  const auto sheetsOf = [](int entries, ChangeSheetMode mode) { return Lay(Entries(entries), mode); };
  const int threeSheets = 29 + 32 + 32;
  const struct {
    int entries;
    ChangeSheetMode mode;
    std::size_t pages;
    bool changeSheet;
  } cases[] = {
      {threeSheets, ChangeSheetMode::Auto, 3, false},
      {threeSheets + 1, ChangeSheetMode::Auto, 5, true},
      {threeSheets + 1, ChangeSheetMode::Never, 4, false},
      {1, ChangeSheetMode::Always, 2, true},
  };
  for (const auto& c : cases) {
    const std::vector<Page> pages = sheetsOf(c.entries, c.mode);
    ASSERT_EQ(pages.size(), c.pages) << c.entries;
    const Page& last = pages.back();
    EXPECT_EQ(Find(last, "Лист регистрации изменений") != nullptr, c.changeSheet) << c.entries;
    EXPECT_TRUE(Designators(last).empty() == c.changeSheet) << c.entries;
    // «Листов» of the first sheet counts the change sheet; every following sheet its own number.
    EXPECT_NE(Find(pages[0], QString::number(pages.size())), nullptr);
    EXPECT_NE(Find(last, QString::number(pages.size())), nullptr);
  }
}

TEST(PdfLayout, TitleBlockFieldsAndSpecificationHeading) {
  TitleBlock t;
  t.OBOZ = QStringLiteral("АБВГ.468157.001 ПЭ3");
  t.INDE = QStringLiteral("АБВГ.468157.001");
  t.NAIM = QStringLiteral("Плата управления");
  t.TDOC = QStringLiteral("Перечень элементов");
  t.DESI = QStringLiteral("Иванов");
  t.DESD = QStringLiteral("01.12.26");
  t.FIRM = QStringLiteral("ООО «Корвет» очень длинное название предприятия-изготовителя");
  t.LITE = QStringLiteral("О1");
  const Page pe = Lay(Entries(3), ChangeSheetMode::Auto, DocumentKind::PartsList, t).front();
  EXPECT_EQ(Find(pe, t.OBOZ)->size, kSize7);
  EXPECT_NE(Find(pe, t.TDOC), nullptr);
  const Text* date = Find(pe, t.DESD);
  ASSERT_NE(date, nullptr);  // a date longer than its 10 mm cell stays on one line, narrowed
  EXPECT_LE(kMeasure.width(date->text, date->size) * date->stretch, 10.0);
  EXPECT_GE(date->box.left(), 75);
  EXPECT_LE(date->box.right(), 85);

  DocumentBody body;
  body.captions = {kCapFormat, kCapZone, kCapPos, kCapDesignation, kCapName, kCapQuantity, kCapSpNote};
  BodyRow heading;
  heading.cells.resize(7);
  heading.cells[4] = Cell(kSpSection, documents::CellAlign::Center, true);
  body.rows.push_back(heading);
  const Page sp = Lay(body, ChangeSheetMode::Auto, DocumentKind::Specification, t).front();
  const Text* section = Find(sp, kSpSection);
  ASSERT_NE(section, nullptr);
  EXPECT_TRUE(section->underline);
  EXPECT_EQ(section->align, Align::Center);
  EXPECT_GE(section->box.left(), 110);
  EXPECT_LE(section->box.right(), 173);
  // The specification bears the product's designation and no document name.
  EXPECT_NE(Find(sp, t.INDE), nullptr);
  EXPECT_EQ(Find(sp, t.OBOZ), nullptr);
  EXPECT_EQ(Find(sp, t.TDOC), nullptr);

  // The boxes above form 2 appear with their fields and take their height from the list.
  EXPECT_EQ(Designators(pe).size(), 3u);
  TitleBlock extra = t;
  extra.ICUS = QStringLiteral("Согласовано");
  const std::vector<Page> withBoxes = Lay(Entries(29), ChangeSheetMode::Auto, DocumentKind::PartsList, extra);
  ASSERT_NE(Find(withBoxes[0], extra.ICUS), nullptr);
  EXPECT_GE(Find(withBoxes[0], extra.ICUS)->box.top(), 237);
  EXPECT_LE(Designators(withBoxes[0]).back()->box.bottom(), 237);
  EXPECT_EQ(withBoxes.size(), 2u);

  // No text anywhere below 2.5 mm, none outside the paper.
  for (const Page* page : {&pe, &sp}) {
    for (const Text& text : page->texts) {
      EXPECT_GE(text.size, kSize25) << text.text.toStdString();
      EXPECT_TRUE(QRectF(0, 0, kPageWidth, kPageHeight).contains(text.box)) << text.text.toStdString();
    }
  }
}

}  // namespace
}  // namespace korvet::pdf
