// SPDX-License-Identifier: Apache-2.0
// Row operations shared by the parts list and the specification: the end of
// the body, blank rows between groups, joining equal rows into entries,
// designator ranges and notes spread over lines.

#include <QStringList>
#include <vector>

#include "excel/WorkWithExcel.h"
#include "naming/Func.h"
#include "naming/Text.h"

namespace korvet {

using excel::Worksheet;

namespace {

// Rows of one body never lie further apart than this many empty rows.
constexpr int kBodyGap = 31;

void SetText(Worksheet& sheet, int row, int column, const QString& text) {
  sheet.cells(row, column).setValue(text);
}

// One item of a rewritten designator list: a single designator or a range.
struct RefDesItem {
  QString text;
  bool range = false;
};

// Runs of designators whose numbers step by at most 1; three or more make a
// range «R3...R7», shorter runs stay single designators.
std::vector<RefDesItem> RefDesItems(const QStringList& refDes) {
  std::vector<int> numbers;
  numbers.reserve(static_cast<std::size_t>(refDes.size()));
  for (const QString& d : refDes) numbers.push_back(RefDesNumber(d));
  std::vector<RefDesItem> items;
  const qsizetype n = refDes.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype j = i;
    while (j + 1 < n && numbers[static_cast<std::size_t>(j + 1)] - numbers[static_cast<std::size_t>(j)] <= 1)
      ++j;
    if (j - i + 1 >= 3) {
      items.push_back({refDes[i] + QStringLiteral("...") + refDes[j], true});
    } else {
      for (qsizetype k = i; k <= j; ++k) items.push_back({refDes[k], false});
    }
    i = j + 1;
  }
  return items;
}

}  // namespace

QString CellShows(const Worksheet& sheet, int row, int column) {
  // Texts show as they are; only numbers need their format.
  const excel::CellValue value = sheet.cellValue(row, column);
  if (const auto* text = std::get_if<QString>(&value)) return *text;
  return std::holds_alternative<double>(value) ? sheet.cellText(row, column) : QString();
}

void SetCellText(Worksheet& sheet, int row, int column, const QString& text) {
  const excel::Range cell = sheet.cells(row, column);
  if (text.isEmpty()) {
    cell.clearContents();
  } else {
    cell.setValue(text);
  }
}

bool RowIsEmpty(const Worksheet& sheet, int row) {
  // A number always shows digits and a text shows itself, so the values tell
  // without formatting each cell.
  bool empty = true;
  sheet.forEachCell(row, [&](const Worksheet::CellData& cell) {
    if (!empty) return;
    if (const auto* text = std::get_if<QString>(cell.value)) {
      empty = text->isEmpty();
    } else {
      empty = !std::holds_alternative<double>(*cell.value);
    }
  });
  return empty;
}

bool BodyEndsAt(const Worksheet& sheet, int row) {
  for (int r = row; r < row + kBodyGap; ++r) {
    if (!RowIsEmpty(sheet, r)) return false;
  }
  return true;
}

int ColumnByCaption(Worksheet& sheet, const QString& caption) {
  const auto found = sheet.rows(1).find(caption);
  if (!found) throw excel::SheetError("no column captioned " + caption.toStdString());
  return found->column();
}

void InsertBlankRow(int row, Worksheet& sheet) {
  const excel::Range inserted = sheet.rows(row);
  inserted.insert();
  inserted.setRowHeight(26);
  inserted.modifyFormat([](excel::Format& f) {
    f.fill.reset();
    f.vAlign = excel::VAlign::Center;
    f.orientation = 0;
    f.wrap = false;
    f.font.size = 11;
    f.font.underline = false;
    f.font.bold = false;
    f.font.color.reset();  // automatic: black
  });
}

void SameNamesJoin(Worksheet& sheet, int nameColumn, int refDesColumn, int quantityColumn) {
  int r = 3;
  while (!BodyEndsAt(sheet, r)) {
    int n = 1;
    int k = 1;
    QString held = CellShows(sheet, r, refDesColumn);
    const QString name = CellShows(sheet, r, nameColumn);
    while (!name.isEmpty() && CellShows(sheet, r + k, nameColumn) == name) {
      ++n;
      if (n % 2 == 1) {
        // Odd: the row becomes a continuation line that holds only its designator.
        held = CellShows(sheet, r + k, refDesColumn);
        sheet.rows(r + k).clearContents();
        SetText(sheet, r + k, refDesColumn, held);
        ++k;
      } else {
        // Even: its designator joins the line above and the row goes.
        SetText(sheet, r + k - 1, refDesColumn,
                held + QStringLiteral(", ") + CellShows(sheet, r + k, refDesColumn) + QStringLiteral(", "));
        sheet.rows(r + k).remove();
      }
    }
    if (n > 1) {
      sheet.cells(r, quantityColumn).setValue(n);
      const QString last = Trim(CellShows(sheet, r + k - 1, refDesColumn));
      if (last.endsWith(u',')) SetText(sheet, r + k - 1, refDesColumn, last.chopped(1));
    }
    r += k;
  }
}

void RefDesRanges(Worksheet& sheet, int refDesColumn, int nameColumn) {
  const auto name = [&](int row) { return CellShows(sheet, row, nameColumn); };
  const auto refDes = [&](int row) { return Trim(CellShows(sheet, row, refDesColumn)); };
  int r = 1;
  while (!BodyEndsAt(sheet, r)) {
    const bool named = !Trim(name(r)).isEmpty();
    QString all = refDes(r);
    const int start = r;
    ++r;
    // Only entries with continuation lines are rewritten.
    if (!named || all.isEmpty() || !name(r).isEmpty() || refDes(r).isEmpty()) continue;
    do {
      all += refDes(r);
      ++r;
    } while (name(r).isEmpty() && !refDes(r).isEmpty());
    int entryEnd = r;  // first row after the entry's lines

    QStringList list = Replace(all, QStringLiteral(" "), QString()).split(u',');
    list.removeAll(QString());
    const std::vector<RefDesItem> items = RefDesItems(list);

    int line = start;
    bool open = false;  // the line holds one single designator and takes one more
    const auto write = [&](const QString& text) {
      // The rewrite is never longer than the joined lines; should it be, it
      // gets a line of its own rather than overwrite the next entry.
      if (line >= entryEnd) {
        InsertBlankRow(line, sheet);
        ++entryEnd;
      }
      SetText(sheet, line, refDesColumn, text);
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
      const QString item = items[i].text + (i + 1 < items.size() ? QStringLiteral(",") : QString());
      if (items[i].range) {
        if (open) ++line;
        write(item);
        ++line;
        open = false;
      } else if (open) {
        write(Trim(CellShows(sheet, line, refDesColumn)) + item);
        ++line;
        open = false;
      } else {
        write(item);
        open = true;
      }
    }
    if (open) ++line;
    // Surplus continuation lines.
    while (!CellShows(sheet, line, refDesColumn).isEmpty() && name(line).isEmpty()) sheet.rows(line).remove();
    r = line;
  }
}

void NoteSplit(Worksheet& sheet, int startRow) {
  const int refDesColumn = ColumnByCaption(sheet, kCapRefDes);
  const int nameColumn = ColumnByCaption(sheet, kCapName);
  const int noteColumn = ColumnByCaption(sheet, kCapNote);
  const int quantityColumn = ColumnByCaption(sheet, kCapQuantity);
  int r = startRow;
  while (!BodyEndsAt(sheet, r)) {
    const QString note = Trim(CellShows(sheet, r, noteColumn));
    if (!note.isEmpty()) {
      const QStringList parts = note.split(u'_');
      SetText(sheet, r, noteColumn, parts.first());
      for (qsizetype i = 1; i < parts.size(); ++i) {
        ++r;
        // A note line may share a continuation line that holds only designators;
        // anything else (a new entry, a heading, the gap after the block) gets a line of its own.
        const bool hasQuantity = !Trim(CellShows(sheet, r, quantityColumn)).isEmpty();
        const bool headingLine =
            !CellShows(sheet, r, nameColumn).isEmpty() && CellShows(sheet, r, refDesColumn).isEmpty();
        if (RowIsEmpty(sheet, r) || hasQuantity || headingLine) InsertBlankRow(r, sheet);
        SetText(sheet, r, noteColumn, parts[i]);
      }
    }
    ++r;
  }
}

}  // namespace korvet
