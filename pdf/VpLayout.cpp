// SPDX-License-Identifier: Apache-2.0
// Laying out the ВП on A3 sheets. The margin field and the title blocks are the
// ones of the A4 documents: drawn by the same forms and moved to where the
// wider frame puts them.

#include "pdf/VpLayout.h"

#include <algorithm>
#include <cmath>

#include "pdf/Forms.h"
#include "pdf/TextFit.h"

namespace korvet::pdf {

namespace {

using documents::VpLine;

constexpr double kRight = kA3Width - 5;               // the frame's right edge
constexpr double kTitleShift = kRight - kFrameRight;  // A4 title block -> A3 corner
constexpr double kPadding = 1.0;
constexpr double kQuantityBand = 10;  // «Количество» above its four columns
constexpr int kQuantityFirst = 6;     // column index of «на изделие»
constexpr int kColumns = 11;

struct Caption {
  QString text;
  bool vertical;
};

const std::vector<Caption>& Captions() {
  static const std::vector<Caption> captions = {
      {QStringLiteral("№ строки"), true},       {QStringLiteral("Наименование"), false},
      {QStringLiteral("Код продукции"), false}, {QStringLiteral("Обозначение документа\nна поставку"), false},
      {QStringLiteral("Поставщик"), false},     {QStringLiteral("Куда входит\n(обозначение)"), false},
      {QStringLiteral("на изделие"), true},     {QStringLiteral("в комплекты"), true},
      {QStringLiteral("на регулир."), true},    {QStringLiteral("всего"), true},
      {QStringLiteral("Примечание"), false},
  };
  return captions;
}

void Shift(Page& into, const Page& from, double dx) {
  for (Line line : from.lines) {
    line.at.translate(dx, 0);
    into.lines.push_back(line);
  }
  for (Text text : from.texts) {
    text.box.translate(dx, 0);
    into.texts.push_back(std::move(text));
  }
}

// The frame of an A3 sheet with the margin field of the A4 forms at its left.
void DrawA3Frame(Page& page, const TitleBlock& record, bool first, const TextMeasure& m) {
  Page a4;
  DrawSheetFrame(a4, record, first, m);
  constexpr double kEps = 0.01;
  for (const Line& line : a4.lines) {
    if (std::max(line.at.x1(), line.at.x2()) <= kFrameLeft + kEps) page.lines.push_back(line);
  }
  for (const Text& text : a4.texts) {
    if (text.box.right() <= kFrameLeft + kEps) page.texts.push_back(text);
  }
  page.lines.push_back({QLineF(kFrameLeft, kFrameTop, kRight, kFrameTop), kMainLine});
  page.lines.push_back({QLineF(kFrameLeft, kFrameBottom, kRight, kFrameBottom), kMainLine});
  page.lines.push_back({QLineF(kRight, kFrameTop, kRight, kFrameBottom), kMainLine});
  CellStyle small;
  small.sizes = {kSize25};
  small.oneLine = true;
  small.align = Align::Center;
  PlaceText(page, QRectF(QPointF(kRight - 120, kFrameBottom), QPointF(kRight - 50, kA3Height)),
            QStringLiteral("Копировал"), small, m);
  small.align = Align::Right;
  PlaceText(page, QRectF(QPointF(kRight - 50, kFrameBottom), QPointF(kRight, kA3Height)),
            QStringLiteral("Формат А3"), small, m);
}

double TableBottom(bool first, bool extraBoxes) {
  if (!first) return kFrameBottom - kForm2aHeight;
  return kFrameBottom - kForm2Height - (extraBoxes ? kExtraBoxesHeight : 0);
}

int RowsOn(bool first, bool extraBoxes) {
  return static_cast<int>(
      std::floor((TableBottom(first, extraBoxes) - (kFrameTop + kVpHeaderHeight)) / kRowHeight + 1e-9));
}

// The printed lines of one document line: a list of wrapped texts per column.
struct Entry {
  std::vector<QStringList> cells = std::vector<QStringList>(kColumns);
  std::vector<double> sizes = std::vector<double>(kColumns, kSize35);
  std::vector<double> stretches = std::vector<double>(kColumns, 1.0);
  int lines = 1;
  bool blank = false;
  bool heading = false;
};

Entry EntryOf(const VpLine& line, const TextMeasure& m) {
  Entry e;
  e.blank = line.kind == VpLine::Kind::Blank;
  e.heading = line.kind == VpLine::Kind::Heading;
  if (e.blank) return e;
  QStringList texts(kColumns);
  texts[0] = QString::number(line.number);
  texts[1] = line.name;
  if (line.kind == VpLine::Kind::Item) {
    texts[2] = line.productCode;
    texts[3] = line.supplyDocument;
    texts[4] = line.supplier;
    texts[5] = line.whereUsed;
    texts[6] = QString::number(line.perProduct);
    texts[9] = QString::number(line.total);
    texts[10] = line.note;
  }
  const std::vector<double>& widths = VpColumnWidths();
  for (int i = 0; i < kColumns; ++i) {
    const QString& text = texts[i];
    if (text.isEmpty()) continue;
    const auto at = static_cast<std::size_t>(i);
    // Wrapped at blanks in 3.5 mm; a word wider than its column in 2.5 mm, then in
    // narrow letters at 2.5 mm, before it is ever cut (then at 3.5 mm, as in a table
    // column of the other documents).
    const double width = widths[at] - 2 * kPadding;
    bool cut = false;
    e.cells[at] = WrapText(text, width, kSize35, m, &cut);
    if (cut) {
      bool smallCut = false;
      const QStringList small = WrapText(text, width, kSize25, m, &smallCut);
      bool narrowCut = smallCut;
      const QStringList narrow =
          smallCut ? WrapText(text, width / kMinStretch, kSize25, m, &narrowCut) : QStringList();
      if (!smallCut) {
        e.cells[at] = small;
        e.sizes[at] = kSize25;
      } else if (!narrowCut) {
        double widest = 0;
        for (const QString& l : narrow) widest = std::max(widest, m.width(l, kSize25));
        e.cells[at] = narrow;
        e.sizes[at] = kSize25;
        e.stretches[at] = std::min(1.0, width / widest);
      }
    }
    e.lines = std::max(e.lines, static_cast<int>(e.cells[at].size()));
  }
  return e;
}

// The entries cut into sheets: an entry stays on one sheet, a blank line never
// opens one, and a heading that would end a sheet goes over with its first line.
std::vector<std::vector<Entry>> Paginate(const std::vector<Entry>& entries, bool extraBoxes) {
  std::vector<std::vector<Entry>> sheets(1);
  int used = 0;
  for (const Entry& entry : entries) {
    const int capacity = RowsOn(sheets.size() == 1, extraBoxes);
    if (used + entry.lines > capacity && used > 0) {
      if (entry.blank) continue;
      std::vector<Entry> carried;
      if (!sheets.back().empty() && sheets.back().back().heading) {
        carried.push_back(sheets.back().back());
        sheets.back().pop_back();
      }
      sheets.push_back(std::move(carried));
      used = 0;
      for (const Entry& e : sheets.back()) used += e.lines;
    }
    sheets.back().push_back(entry);
    used += entry.lines;
  }
  return sheets;
}

void DrawHeader(Page& page, const TextMeasure& m) {
  const std::vector<double>& widths = VpColumnWidths();
  const double top = kFrameTop;
  const double bottom = kFrameTop + kVpHeaderHeight;
  double x = kFrameLeft;
  for (int i = 0; i < kColumns; ++i) {
    const double w = widths[static_cast<std::size_t>(i)];
    const bool quantity = i >= kQuantityFirst && i < kQuantityFirst + 4;
    const double captionTop = quantity ? top + kQuantityBand : top;
    CellStyle style;
    style.align = Align::Center;
    style.vertical = Captions()[static_cast<std::size_t>(i)].vertical;
    style.padding = 0.5;
    PlaceText(page, QRectF(QPointF(x, captionTop), QPointF(x + w, bottom)),
              Captions()[static_cast<std::size_t>(i)].text, style, m);
    x += w;
  }
  double quantityLeft = kFrameLeft;
  for (int i = 0; i < kQuantityFirst; ++i) quantityLeft += widths[static_cast<std::size_t>(i)];
  const double quantityRight = quantityLeft + 4 * widths[kQuantityFirst];
  page.lines.push_back(
      {QLineF(quantityLeft, top + kQuantityBand, quantityRight, top + kQuantityBand), kMainLine});
  CellStyle band;
  band.align = Align::Center;
  PlaceText(page, QRectF(QPointF(quantityLeft, top), QPointF(quantityRight, top + kQuantityBand)),
            QStringLiteral("Количество"), band, m);
  page.lines.push_back({QLineF(kFrameLeft, bottom, kRight, bottom), kMainLine});
}

void DrawTable(Page& page, const std::vector<Entry>& entries, double tableBottom, const TextMeasure& m) {
  const std::vector<double>& widths = VpColumnWidths();
  const double headerBottom = kFrameTop + kVpHeaderHeight;
  double x = kFrameLeft;
  for (int i = 0; i + 1 < kColumns; ++i) {
    x += widths[static_cast<std::size_t>(i)];
    // The quantity columns part below «Количество» only.
    const bool inBand = i >= kQuantityFirst && i < kQuantityFirst + 3;
    page.lines.push_back(
        {QLineF(x, inBand ? kFrameTop + kQuantityBand : kFrameTop, x, tableBottom), kMainLine});
  }
  const int rows = static_cast<int>(std::floor((tableBottom - headerBottom) / kRowHeight + 1e-9));
  for (int r = 1; r < rows; ++r) {
    const double y = headerBottom + r * kRowHeight;
    page.lines.push_back({QLineF(kFrameLeft, y, kRight, y), kThinLine});
  }
  page.lines.push_back({QLineF(kFrameLeft, tableBottom, kRight, tableBottom), kMainLine});
  DrawHeader(page, m);
  double y = headerBottom;
  for (const Entry& e : entries) {
    for (int l = 0; l < e.lines; ++l) {
      double left = kFrameLeft;
      for (int i = 0; i < kColumns; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (l < e.cells[at].size()) {
          Text t;
          t.text = e.cells[at][l];
          t.size = e.sizes[at];
          t.stretch = e.stretches[at];
          // Numbers and quantities centred, a heading centred over its group.
          const bool centred =
              i == 0 || (i >= kQuantityFirst && i < kQuantityFirst + 4) || (i == 1 && e.heading);
          t.align = centred ? Align::Center : Align::Left;
          t.box = QRectF(left + kPadding, y, widths[at] - 2 * kPadding, kRowHeight);
          page.texts.push_back(std::move(t));
        }
        left += widths[at];
      }
      y += kRowHeight;
    }
  }
}

}  // namespace

const std::vector<double>& VpColumnWidths() {
  // № строки, Наименование, Код продукции, Обозначение документа на поставку,
  // Поставщик, Куда входит, four quantities, Примечание.
  static const std::vector<double> widths = {7, 60, 45, 70, 55, 70, 16, 16, 16, 16, 24};
  return widths;
}

std::vector<Page> LayOutVp(const documents::VpDocument& document, const TitleBlock& record,
                           ChangeSheetMode changeSheet, const TextMeasure& measure) {
  std::vector<Entry> entries;
  entries.reserve(document.lines.size());
  for (const VpLine& line : document.lines) entries.push_back(EntryOf(line, measure));
  const bool extraBoxes = HasExtraBoxes(record);
  const std::vector<std::vector<Entry>> sheets = Paginate(entries, extraBoxes);
  const bool withChangeSheet =
      changeSheet == ChangeSheetMode::Always || (changeSheet == ChangeSheetMode::Auto && sheets.size() > 3);
  const int count = static_cast<int>(sheets.size()) + (withChangeSheet ? 1 : 0);
  const QString designation = documents::VpDesignation(record);

  std::vector<Page> pages;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const bool first = i == 0;
    Page page;
    page.paper = QSizeF(kA3Width, kA3Height);
    DrawA3Frame(page, record, first, measure);
    DrawTable(page, sheets[i], TableBottom(first, extraBoxes), measure);
    Page corner;
    const SheetTitle title{designation, record.NAIM, documents::kKindVp, static_cast<int>(i) + 1, count};
    if (first) {
      DrawForm2(corner, record, title, measure);
      if (extraBoxes) DrawExtraBoxes(corner, record, measure);
    } else {
      DrawForm2a(corner, record, title, measure);
    }
    Shift(page, corner, kTitleShift);
    pages.push_back(std::move(page));
  }
  if (withChangeSheet) {
    // The change registration sheet keeps its own A4 form.
    Page page;
    DrawSheetFrame(page, record, false, measure);
    DrawChangeSheet(page, measure);
    DrawForm2a(page, record, {designation, record.NAIM, documents::kKindVp, count, count}, measure);
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace korvet::pdf
