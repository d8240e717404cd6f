// SPDX-License-Identifier: Apache-2.0
// The "Прочие изделия" section of the specification: one entry per kind of
// purchased component, grouped by designator letters, title, document and
// type, each group under its heading line «Title Type» and its document line,
// with the designators in the note column.

#include "excel/ComponentWalk.h"
#include "excel/WorkWithExcel.h"
#include "naming/Func.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"

namespace korvet {

using excel::Worksheet;

namespace {

constexpr int kSpServiceColumns = 8;
constexpr int kWhite = 2;  // palette index
constexpr int kFirstSpRow = 5;

// The specification takes only designators that begin with the letter.
const QString kSpRefDesPattern = QStringLiteral("[A-Z]*#*");

QString Trimmed(const Worksheet& sheet, int row, int column) {
  return Trim(CellShows(sheet, row, column));
}

// Every block (run of non-empty rows) from kFirstSpRow down, as first and last row.
template <class Visit>
void ForEachBlock(Worksheet& sheet, Visit visit) {
  int r = kFirstSpRow;
  while (!BodyEndsAt(sheet, r)) {
    if (RowIsEmpty(sheet, r)) {
      ++r;
      continue;
    }
    const int first = r;
    while (!RowIsEmpty(sheet, r)) ++r;
    visit(first, r - 1);
  }
}

// Step 10 of the section: the name line of every row from its service cells,
// then above each block the heading line «Title Type» and the document line.
void NameLinesAndHeadings(Worksheet& sheet) {
  const int nameColumn = ColumnByCaption(sheet, kCapName);
  const int titleColumn = ColumnByCaption(sheet, kCapTitle);
  const int typeColumn = ColumnByCaption(sheet, kCapType);
  const int stypeColumn = ColumnByCaption(sheet, kCapSType);
  const int valueColumn = ColumnByCaption(sheet, kCapValue);
  const int additColumn = ColumnByCaption(sheet, kCapAddit);
  const int documColumn = ColumnByCaption(sheet, kCapDocum);
  int r = kFirstSpRow;
  while (!BodyEndsAt(sheet, r)) {
    if (RowIsEmpty(sheet, r)) {
      ++r;
      continue;
    }
    const int first = r;
    while (!RowIsEmpty(sheet, r)) {
      const QString name = Trim(Trimmed(sheet, r, typeColumn) + u' ' + Trimmed(sheet, r, stypeColumn) + u' ' +
                                Trimmed(sheet, r, valueColumn) + u' ' + Trimmed(sheet, r, additColumn));
      SetCellText(sheet, r, nameColumn, CollapseBlanks(name));
      ++r;
    }
    const QString title = Trimmed(sheet, first, titleColumn);
    const QString value = Trimmed(sheet, first, valueColumn);
    // Without a value the type belongs to the component's line, not to the heading.
    const QString type = value.isEmpty() ? QString() : Trimmed(sheet, first, typeColumn);
    const QString docum = Trimmed(sheet, first, documColumn);
    if (!docum.isEmpty()) {
      InsertBlankRow(first, sheet);
      sheet.cells(first, nameColumn).setValue(docum);
      ++r;
    }
    if (const QString heading = Trim(title + u' ' + type); !heading.isEmpty()) {
      InsertBlankRow(first, sheet);
      sheet.cells(first, nameColumn).setValue(heading);
      ++r;
    }
    ++r;
  }
}

}  // namespace

void HeaderSp(Worksheet& sheet) {
  sheet.columns(1).setColumnWidth(3);
  sheet.cells(1, 1).setFontSize(9);
  sheet.cells(1, 1).setOrientation(90);
  sheet.columns(2).setColumnWidth(3);
  sheet.cells(1, 2).setOrientation(90);
  sheet.columns(3).setColumnWidth(3);
  sheet.columns(3).setShrinkToFit(true);
  sheet.cells(1, 3).setOrientation(90);
  sheet.columns(4).setColumnWidth(30);
  sheet.columns(4).setHorizontalAlignment(excel::HAlign::Left);
  sheet.columns(5).setColumnWidth(36);
  sheet.columns(5).setHorizontalAlignment(excel::HAlign::Left);
  sheet.columns(6).setColumnWidth(5);
  sheet.columns(6).setShrinkToFit(true);
  sheet.columns(6).setNumberFormat(QStringLiteral("0"));
  sheet.cells(1, 6).setOrientation(90);
  sheet.columns(7).setColumnWidth(10);
  sheet.columns(7).setShrinkToFit(true);
  sheet.cells(1, 7).setWrapText(true);
  const excel::Range captions = sheet.range(1, 1, 1, 7);
  captions.setValues(
      QStringList{kCapFormat, kCapZone, kCapPos, kCapDesignation, kCapName, kCapQuantity, kCapSpNote});
  captions.setHorizontalAlignment(excel::HAlign::Center);
  sheet.range(1, 8, 1, 7 + kSpServiceColumns)
      .setValues(QStringList{kCapSymbol, kCapNumericR, kCapTitle, kCapType, kCapSType, kCapValue, kCapAddit,
                             kCapDocum});
  sheet.columns(8, 7 + kSpServiceColumns).setFontColorIndex(kWhite);
  sheet.columns(9).setNumberFormat(QStringLiteral("0"));
}

void BreakByColumn(Worksheet& sheet, const QString& caption) {
  const int column = ColumnByCaption(sheet, caption);
  const int valueColumn = ColumnByCaption(sheet, kCapValue);
  // Components without value differ in type as a matter of course (connectors,
  // modules): they are not split by it.
  const bool byType = caption == kCapType;
  for (int r = 3; !BodyEndsAt(sheet, r); ++r) {
    if (byType && Trimmed(sheet, r, valueColumn).isEmpty()) continue;
    if (!RowIsEmpty(sheet, r) && !RowIsEmpty(sheet, r + 1) &&
        Trimmed(sheet, r, column) != Trimmed(sheet, r + 1, column)) {
      ++r;
      InsertBlankRow(r, sheet);
    }
  }
}

BodyReport SchToSp(Worksheet& sheet) {
  BodyReport report;
  try {
    ComponentWalk walk;
    if (!walk.open(kPrefixSchToSp)) return report;  // reported; nothing is written
    HeaderSp(sheet);
    const int nameColumn = ColumnByCaption(sheet, kCapName);
    const excel::Range section = sheet.cells(3, nameColumn);
    section.setValue(kSpSection);
    section.setUnderline(true);
    section.setHorizontalAlignment(excel::HAlign::Center);

    const int quantityColumn = ColumnByCaption(sheet, kCapQuantity);
    const int refDesColumn = ColumnByCaption(sheet, kCapSpNote);
    const int symbolColumn = ColumnByCaption(sheet, kCapSymbol);
    const int numberColumn = ColumnByCaption(sheet, kCapNumericR);
    const int titleColumn = ColumnByCaption(sheet, kCapTitle);
    const int typeColumn = ColumnByCaption(sheet, kCapType);
    const int stypeColumn = ColumnByCaption(sheet, kCapSType);
    const int valueColumn = ColumnByCaption(sheet, kCapValue);
    const int additColumn = ColumnByCaption(sheet, kCapAddit);
    const int documColumn = ColumnByCaption(sheet, kCapDocum);
    const QString underscore = QStringLiteral("_");
    const QString blank = QStringLiteral(" ");
    int row = kFirstSpRow;
    walk.forEach(kSpRefDesPattern, [&](const QString& refDes, const ComponentAttribs& a, bool listed) {
      if (!a.leftOut.isEmpty()) {
        report.excluded.push_back({refDes, a.leftOut});
        return;
      }
      if (!IsDocumented(a)) {
        // Named only when the designer can find it in the list to give it a Title.
        if (listed) report.leftOut.push_back(refDes);
        return;
      }
      QString value = a.Value;
      sheet.cells(row, quantityColumn).setValue(1);
      sheet.cells(row, refDesColumn).setValue(refDes);
      sheet.cells(row, symbolColumn).setValue(RefDesLetters(refDes));
      sheet.cells(row, numberColumn).setValue(RefDesNumber(refDes));
      // A whole name line in Title is the component's line, under no heading.
      const bool titleOnly = NameInTitleOnly(a);
      SetCellText(sheet, row, titleColumn, titleOnly ? QString() : Replace(a.Title, underscore, blank));
      SetCellText(sheet, row, typeColumn, TypeText(a.Type));
      SetCellText(sheet, row, stypeColumn, DashSpaced(a.SType));
      SetCellText(sheet, row, valueColumn, ValueWithTolerance(refDes, value));
      SetCellText(sheet, row, additColumn, titleOnly ? a.Title : a.Addit);
      SetCellText(sheet, row, documColumn, Replace(a.Docum, underscore, blank));
      ++row;
    });
    walk.close();
    report.read = true;
    report.documented = row - kFirstSpRow;
    if (row > kFirstSpRow) sheet.rows(kFirstSpRow, row - 1).sort({symbolColumn, titleColumn, documColumn});

    BreakByColumn(sheet, kCapSymbol);
    BreakByColumn(sheet, kCapTitle);
    BreakByColumn(sheet, kCapDocum);
    ForEachBlock(sheet, [&](int first, int last) {
      if (last > first) sheet.rows(first, last).sort({typeColumn, stypeColumn, valueColumn});
    });
    BreakByColumn(sheet, kCapType);
    NameLinesAndHeadings(sheet);
    // Equal names in designator order.
    for (int r = kFirstSpRow; !BodyEndsAt(sheet, r);) {
      if (RowIsEmpty(sheet, r)) {
        ++r;
        continue;
      }
      const QString name = CellShows(sheet, r, nameColumn);
      int end = r;
      while (!RowIsEmpty(sheet, end + 1) && CellShows(sheet, end + 1, nameColumn) == name) ++end;
      if (end > r) sheet.rows(r, end).sort({numberColumn});
      r = end + 1;
    }
    const int firstService = ColumnByCaption(sheet, kCapSymbol);
    for (int i = 0; i < kSpServiceColumns; ++i) sheet.columns(firstService).remove();
    const int name = ColumnByCaption(sheet, kCapName);
    const int refDes = ColumnByCaption(sheet, kCapSpNote);
    const int quantity = ColumnByCaption(sheet, kCapQuantity);
    SameNamesJoin(sheet, name, refDes, quantity);
    HeadsPlural(sheet, name, quantity);
    RefDesRanges(sheet, refDes, name);
  } catch (const excel::SheetError&) {
    // The body ends where the sheet refused; what was built stays.
  }
  return report;
}

}  // namespace korvet
