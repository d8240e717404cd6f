// SPDX-License-Identifier: Apache-2.0
// Setting the body rows into the document tables and cutting them into sheets.

#include "pdf/DocumentLayout.h"

#include <algorithm>
#include <cmath>

#include "documents/DocumentKinds.h"
#include "pdf/Forms.h"
#include "pdf/TextFit.h"

namespace korvet::pdf {

namespace {

using documents::BodyCell;
using documents::BodyRow;
using documents::DocumentBody;

constexpr double kCellPadding = 1.0;  // mm between a body text and the column lines
// Columns this narrow hold codes (format «А3», zone, position): a code is never cut,
// it is set in small and, where need be, narrow letters.
constexpr double kCodeColumnWidth = 8.0;

// One printed line of the table: a text (or nothing) per column.
struct TableLine {
  std::vector<Text> cells;  // box left empty; set when the line is placed
};

// The printed lines of one body row; they stay on one sheet together.
using Entry = std::vector<TableLine>;

Align AlignOf(documents::CellAlign bodyAlign, Align general) {
  switch (bodyAlign) {
    case documents::CellAlign::Left: return Align::Left;
    case documents::CellAlign::Center: return Align::Center;
    case documents::CellAlign::Right: return Align::Right;
    case documents::CellAlign::General: break;
  }
  return general;
}

bool IsBlank(const Entry& entry);

bool CellEmpty(const BodyRow& row, int column) {
  return column < 0 || static_cast<std::size_t>(column) >= row.cells.size() ||
         row.cells[static_cast<std::size_t>(column)].text.trimmed().isEmpty();
}

// A line of an entry below its first: text, but neither name nor quantity.
bool IsContinuation(const BodyRow& row, int nameColumn, int quantityColumn) {
  return !row.isEmpty() && CellEmpty(row, nameColumn) && CellEmpty(row, quantityColumn);
}

// The body rows as entries of printed lines, each cell wrapped to its column.
std::vector<Entry> EntriesOf(const DocumentBody& body, const std::vector<TableColumn>& columns,
                             const TextMeasure& measure) {
  std::vector<int> source;
  for (const TableColumn& c : columns) source.push_back(body.column(c.bodyCaption));
  const int nameSource = body.column(kCapName);
  const int quantitySource = body.column(kCapQuantity);
  std::vector<Entry> entries;
  entries.reserve(body.rows.size());
  for (const BodyRow& row : body.rows) {
    std::vector<QStringList> wrapped(columns.size());
    std::vector<double> sizes(columns.size(), kSize35);
    std::vector<double> stretches(columns.size(), 1.0);
    qsizetype lines = 1;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (source[i] < 0 || static_cast<std::size_t>(source[i]) >= row.cells.size()) continue;
      const QString& text = row.cells[static_cast<std::size_t>(source[i])].text;
      if (text.trimmed().isEmpty()) continue;
      const double room = columns[i].width - 2 * kCellPadding;
      ColumnText fitted = FitToColumn(text, room, measure);
      if (fitted.lines.size() > 1 && columns[i].width <= kCodeColumnWidth) {
        const QString code = text.simplified();
        const double wide = measure.width(code, kSize25);
        fitted = {QStringList{code}, kSize25};
        stretches[i] = wide > room ? std::max(kMinStretch, room / wide) : 1.0;
      }
      wrapped[i] = std::move(fitted.lines);
      sizes[i] = fitted.size;
      lines = std::max(lines, wrapped[i].size());
    }
    Entry entry(static_cast<std::size_t>(lines));
    for (qsizetype l = 0; l < lines; ++l) {
      TableLine& line = entry[static_cast<std::size_t>(l)];
      line.cells.resize(columns.size());
      for (std::size_t i = 0; i < columns.size(); ++i) {
        if (l >= wrapped[i].size()) continue;
        const BodyCell& cell = row.cells[static_cast<std::size_t>(source[i])];
        Text& t = line.cells[i];
        t.text = wrapped[i][l];
        t.size = sizes[i];
        t.stretch = stretches[i];
        t.align = AlignOf(cell.align, columns[i].align);
        t.underline = cell.underline;
      }
    }
    // Continuation lines (designators or a note going on under an entry) stay
    // with their entry, so an entry is never split between two sheets.
    if (IsContinuation(row, nameSource, quantitySource) && !entries.empty() && !IsBlank(entries.back())) {
      entries.back().insert(entries.back().end(), entry.begin(), entry.end());
    } else {
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

bool IsBlank(const Entry& entry) {
  return std::all_of(entry.begin(), entry.end(), [](const TableLine& line) {
    return std::all_of(line.cells.begin(), line.cells.end(), [](const Text& t) { return t.text.isEmpty(); });
  });
}

// Rows of 8 mm that fit between the header and the title block.
// Where the table ends: on the title block, or on the boxes above form 2.
double TableBottom(bool first, bool extraBoxes) {
  if (!first) return kFrameBottom - kForm2aHeight;
  return kFrameBottom - kForm2Height - (extraBoxes ? kExtraBoxesHeight : 0);
}

// Rows of 8 mm that fit between the header and `bottom`.
int RowsAbove(double bottom) {
  return static_cast<int>(std::floor((bottom - (kFrameTop + kHeaderHeight)) / kRowHeight + 1e-9));
}

// A heading line of a group: text in the name column only.
bool IsHeading(const Entry& entry, std::size_t nameColumn) {
  if (IsBlank(entry)) return false;
  return std::all_of(entry.begin(), entry.end(), [&](const TableLine& line) {
    for (std::size_t i = 0; i < line.cells.size(); ++i) {
      if (i != nameColumn && !line.cells[i].text.isEmpty()) return false;
    }
    return true;
  });
}

// The entries cut into sheets: each sheet the printed lines it holds. Headings
// that would end a sheet go over with the first entry of their group.
std::vector<std::vector<TableLine>> Paginate(const std::vector<Entry>& entries, std::size_t nameColumn,
                                             bool extraBoxes) {
  std::vector<std::vector<TableLine>> sheets(1);
  const auto capacityOf = [&](std::size_t sheet) {
    return static_cast<std::size_t>(RowsAbove(TableBottom(sheet == 0, extraBoxes)));
  };
  std::size_t headingsFrom = 0;  // first line of the headings at the end of the current sheet
  bool headingsOpen = false;
  for (const Entry& entry : entries) {
    std::vector<TableLine>* sheet = &sheets.back();
    const bool fits = sheet->size() + entry.size() <= capacityOf(sheets.size() - 1);
    // An entry longer than a whole sheet is simply continued.
    const bool tooLong = entry.size() > capacityOf(1);
    if (!fits && !(tooLong && sheet->size() < capacityOf(sheets.size() - 1))) {
      if (IsBlank(entry)) continue;  // a blank row never opens a sheet
      // Headings ending this sheet (a title, then its document line) go over too.
      std::vector<TableLine> carried;
      if (headingsOpen && headingsFrom > 0) {
        carried.assign(sheet->begin() + static_cast<std::ptrdiff_t>(headingsFrom), sheet->end());
        sheet->resize(headingsFrom);
      }
      headingsOpen = !carried.empty();
      headingsFrom = 0;
      sheets.push_back(std::move(carried));
      sheet = &sheets.back();
    }
    if (IsHeading(entry, nameColumn)) {
      if (!headingsOpen) headingsFrom = sheet->size();
      headingsOpen = true;
    } else if (!IsBlank(entry)) {
      // The blank line under a section heading belongs to the heading.
      headingsOpen = false;
    }
    for (const TableLine& line : entry) {
      if (sheets.back().size() >= capacityOf(sheets.size() - 1)) {
        sheets.emplace_back();
        headingsOpen = false;
      }
      sheets.back().push_back(line);
    }
  }
  return sheets;
}

void DrawTable(Page& page, const std::vector<TableColumn>& columns, const std::vector<TableLine>& lines,
               double bottom, const TextMeasure& measure) {
  const double headerBottom = kFrameTop + kHeaderHeight;
  page.lines.push_back({QLineF(kFrameLeft, headerBottom, kFrameRight, headerBottom), kMainLine});
  std::vector<double> edges;
  double x = 0;
  for (std::size_t i = 0; i + 1 < columns.size(); ++i) {
    x += columns[i].width;
    edges.push_back(x);
  }
  DrawColumnLines(page, edges, kFrameTop, bottom);
  const int rows = RowsAbove(bottom);
  for (int r = 1; r < rows; ++r) {
    const double y = headerBottom + r * kRowHeight;
    page.lines.push_back({QLineF(kFrameLeft, y, kFrameRight, y), kThinLine});
  }
  // Captions.
  double left = kFrameLeft;
  for (const TableColumn& c : columns) {
    CellStyle style;
    style.align = Align::Center;
    style.vertical = c.verticalCaption;
    style.padding = 0.5;
    PlaceText(page, QRectF(left, kFrameTop, c.width, kHeaderHeight), c.caption, style, measure);
    left += c.width;
  }
  // Body lines.
  double y = headerBottom;
  for (const TableLine& line : lines) {
    left = kFrameLeft;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      Text t = line.cells[i];
      if (!t.text.isEmpty()) {
        t.box = QRectF(left + kCellPadding, y, columns[i].width - 2 * kCellPadding, kRowHeight);
        page.texts.push_back(std::move(t));
      }
      left += columns[i].width;
    }
    y += kRowHeight;
  }
}

}  // namespace

std::vector<TableColumn> TableColumns(DocumentKind kind) {
  if (kind == DocumentKind::PartsList) {
    return {
        {QStringLiteral("Поз.\nобозна-\nчение"), kCapRefDes, 20, false, Align::Left},
        {kCapName, kCapName, 110, false, Align::Left},
        {kCapQuantity, kCapQuantity, 10, false, Align::Center},
        {kCapNote, kCapNote, 45, false, Align::Left},
    };
  }
  return {
      {kCapFormat, kCapFormat, 6, true, Align::Center},
      {kCapZone, kCapZone, 6, true, Align::Center},
      {kCapPos, kCapPos, 8, true, Align::Center},
      {kCapDesignation, kCapDesignation, 70, false, Align::Left},
      {kCapName, kCapName, 63, false, Align::Left},
      {kCapQuantity, kCapQuantity, 10, true, Align::Center},
      {QStringLiteral("Приме-\nчание"), kCapSpNote, 22, false, Align::Left},
  };
}

DocumentTitle TitleFor(DocumentKind kind, const TitleBlock& t) {
  if (kind == DocumentKind::PartsList) return {t.OBOZ, t.NAIM, t.TDOC};
  // The specification is the product's own document: it bears the product's
  // designation (the index the documents of the product share) and its name only.
  return {t.INDE.isEmpty() ? t.OBOZ : t.INDE, t.NAIM, QString()};
}

std::vector<Page> LayOutDocument(DocumentKind kind, const documents::DocumentBody& body,
                                 const TitleBlock& record, ChangeSheetMode changeSheet,
                                 const TextMeasure& measure) {
  const std::vector<TableColumn> columns = TableColumns(kind);
  std::size_t nameColumn = 0;
  while (nameColumn < columns.size() && columns[nameColumn].bodyCaption != kCapName) ++nameColumn;
  const bool extraBoxes = HasExtraBoxes(record);
  const std::vector<std::vector<TableLine>> sheets =
      Paginate(EntriesOf(body, columns, measure), nameColumn, extraBoxes);
  const bool withChangeSheet =
      changeSheet == ChangeSheetMode::Always || (changeSheet == ChangeSheetMode::Auto && sheets.size() > 3);
  const int count = static_cast<int>(sheets.size()) + (withChangeSheet ? 1 : 0);
  const DocumentTitle title = TitleFor(kind, record);

  std::vector<Page> pages;
  pages.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    Page page;
    const bool first = i == 0;
    const SheetTitle sheetTitle{title.designation, title.productName, title.documentName,
                                static_cast<int>(i) + 1, count};
    DrawSheetFrame(page, record, first, measure);
    DrawTable(page, columns, sheets[i], TableBottom(first, extraBoxes), measure);
    if (first) {
      DrawForm2(page, record, sheetTitle, measure);
      if (extraBoxes) DrawExtraBoxes(page, record, measure);
    } else {
      DrawForm2a(page, record, sheetTitle, measure);
    }
    pages.push_back(std::move(page));
  }
  if (withChangeSheet) {
    Page page;
    DrawSheetFrame(page, record, false, measure);
    DrawChangeSheet(page, measure);
    DrawForm2a(page, record, {title.designation, title.productName, title.documentName, count, count},
               measure);
    pages.push_back(std::move(page));
  }
  return pages;
}

}  // namespace korvet::pdf
