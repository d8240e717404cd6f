// SPDX-License-Identifier: Apache-2.0
// Group headings of the documents and the plural forms of Russian component
// names: a group of one entry is introduced in the singular («Конденсатор
// К10-17б ОЖО.460.107 ТУ»), a group of several entries in the plural
// («Конденсаторы ...»), as ESKD parts lists are written.

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "excel/ComponentWalk.h"
#include "excel/WorkWithExcel.h"
#include "naming/DesignPlurals.h"
#include "naming/PluralForm.h"
#include "naming/Text.h"

namespace korvet {

using excel::Worksheet;

namespace {

// A heading triple of the parts list: what, which type, under which document.
struct Heading {
  QString title;
  QString type;
  QString docum;
  bool operator==(const Heading&) const = default;
};

// Heading lines above row `first`, each "_" starting a new line; answers how
// many rows were inserted.
int InsertHeadings(Worksheet& sheet, int first, int nameColumn, const std::vector<Heading>& headings) {
  int inserted = 0;
  // Inserted above the block from the last line up, so they read in order.
  for (auto h = headings.rbegin(); h != headings.rend(); ++h) {
    const QString heading = Trim(h->title + u' ' + h->type + u' ' + h->docum);
    const QStringList parts = heading.split(u'_');
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
      InsertBlankRow(first, sheet);
      const excel::Range cell = sheet.cells(first, nameColumn);
      cell.setValue(*part);
      cell.setHorizontalAlignment(excel::HAlign::Left);
      ++inserted;
    }
  }
  return inserted;
}

// A block of several kinds (types or documents) under one heading each would
// stack headings above lines whose designator order interleaves them, and no
// reader could tell which heading a line falls under. Such a block gets the
// plain common name as its heading, and every line its own document; where
// the names differ too, each line carries its name as well and there is no
// heading. Answers the heading lines the block keeps.
std::vector<Heading> MixedBlockLines(Worksheet& sheet, int first, const std::vector<Heading>& rows,
                                     int nameColumn) {
  QStringList titles;
  for (const Heading& h : rows) {
    if (!h.title.isEmpty() && !titles.contains(h.title)) titles << h.title;
  }
  const bool oneTitle = titles.size() <= 1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = first + static_cast<int>(i);
    const QString docum = Replace(rows[i].docum, QStringLiteral("_"), QStringLiteral(" "));
    const QString title =
        oneTitle ? QString() : Replace(rows[i].title, QStringLiteral("_"), QStringLiteral(" "));
    const QString name = Trim(CellShows(sheet, row, nameColumn));
    sheet.cells(row, nameColumn).setValue(CollapseBlanks(Trim(title + u' ' + name + u' ' + docum)));
  }
  if (oneTitle && !titles.isEmpty()) return {Heading{titles.front(), {}, {}}};
  return {};
}

// A design that spells out its kinds as «Резистор {Резисторы}» heads only a group of
// several entries; the one entry of a group of one carries its kind, and the document
// a heading line would name, in its own line («Резистор МЛТ-0,125-10кОм±5% ОЖО.467.180
// ТУ»), as the office templates of those designs write it. Answers how many heading
// rows above `first` went into the line.
int KindIntoLine(Worksheet& sheet, int first, int nameColumn) {
  int top = first;
  while (top > 3 && !RowIsEmpty(sheet, top - 1)) --top;
  if (top == first) return 0;
  const auto text = [&](int row) { return Trim(CellShows(sheet, row, nameColumn)); };
  if (DesignPlural(text(top)).isEmpty()) return 0;
  QString line = text(top) + u' ' + text(first);
  for (int u = top + 1; u < first; ++u) line += u' ' + text(u);
  sheet.cells(first, nameColumn).setValue(CollapseBlanks(Trim(line)));
  sheet.rows(top, first - 1).remove();
  return first - top;
}

}  // namespace

void PeHeadings(Worksheet& sheet) {
  const int nameColumn = ColumnByCaption(sheet, kCapName);
  const int titleColumn = ColumnByCaption(sheet, kCapTitle);
  const int typeColumn = ColumnByCaption(sheet, kCapType);
  const int valueColumn = ColumnByCaption(sheet, kCapValue);
  const int documColumn = ColumnByCaption(sheet, kCapDocum);
  const auto trimmed = [&](int row, int column) { return Trim(CellShows(sheet, row, column)); };

  int r = 3;
  while (!BodyEndsAt(sheet, r)) {
    if (RowIsEmpty(sheet, r)) {
      ++r;
      continue;
    }
    const int first = r;
    std::vector<Heading> headings;
    std::vector<Heading> rows;  // what each line would be headed by
    while (!RowIsEmpty(sheet, r)) {
      Heading h{trimmed(r, titleColumn), trimmed(r, typeColumn), trimmed(r, documColumn)};
      if (trimmed(r, valueColumn).isEmpty()) {
        // Without a value the type says nothing common to the group, and the
        // document belongs to the component's own line.
        h.type.clear();
        sheet.cells(r, nameColumn).setValue(trimmed(r, nameColumn) + u' ' + h.docum);
        h.docum.clear();
      }
      const bool blank = h.title.isEmpty() && h.type.isEmpty() && h.docum.isEmpty();
      if (!blank && std::find(headings.begin(), headings.end(), h) == headings.end()) headings.push_back(h);
      rows.push_back(h);
      ++r;
    }
    if (headings.size() > 1) headings = MixedBlockLines(sheet, first, rows, nameColumn);
    r += InsertHeadings(sheet, first, nameColumn, headings);
    ++r;
  }
}

void HeadsPlural(Worksheet& sheet, int nameColumn, int quantityColumn) {
  const auto hasQuantity = [&](int row) { return !Trim(CellShows(sheet, row, quantityColumn)).isEmpty(); };
  int r = 3;
  while (!BodyEndsAt(sheet, r)) {
    if (!hasQuantity(r)) {
      ++r;
      continue;
    }
    // Row r is the first entry of its block; continuation lines carry no quantity.
    const int first = r;
    int s = r + 1;
    while (!RowIsEmpty(sheet, s) && !hasQuantity(s)) ++s;
    if (!RowIsEmpty(sheet, s)) {
      // A second entry: the heading lines above the first go into the plural.
      for (int u = first - 1; u >= 1 && !RowIsEmpty(sheet, u); --u) {
        sheet.cells(u, nameColumn).setValue(PluralForm(Trim(CellShows(sheet, u, nameColumn))));
      }
      while (!RowIsEmpty(sheet, s)) ++s;
    } else {
      s -= KindIntoLine(sheet, first, nameColumn);
    }
    r = s + 1;
  }
}

}  // namespace korvet
