// SPDX-License-Identifier: Apache-2.0
// The body of the list of elements (ПЭ3): one row per documented component,
// sorted by designator, then grouped by the passes of GroupPe.

#include <algorithm>
#include <vector>

#include "excel/ComponentWalk.h"
#include "excel/WorkWithExcel.h"
#include "naming/Func.h"
#include "naming/Text.h"
#include "sch/DBXUTILS.h"

namespace korvet {

using excel::Worksheet;

namespace {

// Service columns: they carry what sorting and grouping need, in white so that
// they do not show, and are deleted before the body is finished.
constexpr int kPeServiceColumns = 6;
constexpr int kWhite = 2;  // palette index

// Designators of the parts list: a capital Latin letter with a digit after it.
const QString kPeRefDesPattern = QStringLiteral("*[A-Z]*#*");

// One component row of the parts list while it is read.
struct PeRow {
  QString refDes;
  QString name;
  QString note;
  QString letters;
  int number = 0;
  QString title;
  QString type;
  QString value;
  QString docum;
};

// Texts as a spreadsheet sorts them: without regard to case, empty ones last.
int CompareSortTexts(const QString& x, const QString& y) {
  if (x.isEmpty() || y.isEmpty()) return x.isEmpty() == y.isEmpty() ? 0 : (x.isEmpty() ? 1 : -1);
  return x.compare(y, Qt::CaseInsensitive);
}

// Rows from 3 down, one per component, with the service columns.
void WritePeRows(Worksheet& sheet, const std::vector<PeRow>& rows) {
  const int refDesColumn = ColumnByCaption(sheet, kCapRefDes);
  const int nameColumn = ColumnByCaption(sheet, kCapName);
  const int quantityColumn = ColumnByCaption(sheet, kCapQuantity);
  const int noteColumn = ColumnByCaption(sheet, kCapNote);
  const int symbolColumn = ColumnByCaption(sheet, kCapSymbol);
  const int numberColumn = ColumnByCaption(sheet, kCapNumericR);
  const int titleColumn = ColumnByCaption(sheet, kCapTitle);
  const int typeColumn = ColumnByCaption(sheet, kCapType);
  const int valueColumn = ColumnByCaption(sheet, kCapValue);
  const int documColumn = ColumnByCaption(sheet, kCapDocum);
  int r = 3;
  for (const PeRow& row : rows) {
    sheet.cells(r, refDesColumn).setValue(row.refDes);
    sheet.cells(r, nameColumn).setValue(row.name);
    sheet.cells(r, quantityColumn).setValue(1);
    SetCellText(sheet, r, noteColumn, row.note);
    sheet.cells(r, symbolColumn).setValue(row.letters);
    sheet.cells(r, numberColumn).setValue(row.number);
    SetCellText(sheet, r, titleColumn, row.title);
    SetCellText(sheet, r, typeColumn, row.type);
    SetCellText(sheet, r, valueColumn, row.value);
    SetCellText(sheet, r, documColumn, row.docum);
    ++r;
  }
}

// Blank rows where the text of a column changes between two non-empty cells
// (`among` decides which pairs of rows are compared at all).
template <class Among>
void BreakWhereChanges(Worksheet& sheet, int column, Among among) {
  for (int r = 3; !BodyEndsAt(sheet, r); ++r) {
    const QString here = CellShows(sheet, r, column);
    const QString next = CellShows(sheet, r + 1, column);
    if (among(r) && !here.isEmpty() && !next.isEmpty() && here != next) {
      ++r;
      InsertBlankRow(r, sheet);
    }
  }
}

}  // namespace

void HeaderPe(Worksheet& sheet) {
  sheet.columns(1).setColumnWidth(3);
  sheet.cells(1, 1).setFontSize(11);
  sheet.cells(1, 1).setOrientation(90);
  sheet.columns(2).setColumnWidth(10);
  sheet.columns(2).setShrinkToFit(true);
  const excel::Range b1 = sheet.cells(1, 2);
  b1.setShrinkToFit(false);
  b1.setWrapText(true);
  b1.setFontSize(10);
  sheet.columns(3).setColumnWidth(56);
  sheet.columns(3).setHorizontalAlignment(excel::HAlign::Left);
  sheet.columns(4).setColumnWidth(5);
  sheet.columns(4).setShrinkToFit(true);
  sheet.columns(4).setNumberFormat(QStringLiteral("0"));
  sheet.columns(5).setColumnWidth(17.5);
  sheet.columns(5).setShrinkToFit(true);
  const excel::Range captions = sheet.range(1, 1, 1, 5);
  captions.setValues(QStringList{kCapZone, kCapRefDes, kCapName, kCapQuantity, kCapNote});
  captions.setHorizontalAlignment(excel::HAlign::Center);
  sheet.range(1, 6, 1, 5 + kPeServiceColumns)
      .setValues(QStringList{kCapSymbol, kCapNumericR, kCapTitle, kCapType, kCapValue, kCapDocum});
  sheet.columns(6, 5 + kPeServiceColumns).setFontColorIndex(kWhite);
  sheet.columns(7).setNumberFormat(QStringLiteral("0"));
}

BodyReport SchToPe(Worksheet& sheet) {
  BodyReport report;
  try {
    ComponentWalk walk;
    if (!walk.open(kPrefixSchToPe)) return report;  // reported; nothing is written
    HeaderPe(sheet);
    std::vector<PeRow> rows;
    walk.forEach(kPeRefDesPattern, [&](const QString& refDes, const ComponentAttribs& a, bool listed) {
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
      const QString valueText = ValueWithTolerance(refDes, value);
      const QString type = TypeText(a.Type);
      PeRow row;
      row.refDes = refDes;
      row.name = CollapseBlanks(type + u' ' + DashSpaced(a.SType) + u' ' + valueText + u' ' + a.Addit);
      row.note = Trim(a.Note);
      row.letters = RefDesLetters(refDes);
      row.number = RefDesNumber(refDes);
      row.title = a.Title;
      row.type = type;
      // The value as the name line left it; only whether it is empty matters.
      row.value = ValueWithTolerance(refDes, value);
      row.docum = a.Docum;
      if (NameInTitleOnly(a)) {
        row.name = a.Title;
        row.title.clear();
      }
      rows.push_back(std::move(row));
    });
    walk.close();
    report.read = true;
    report.documented = static_cast<int>(rows.size());
    // Sorted by letters, then number, the way the sheet sorts rows, before they are written.
    std::stable_sort(rows.begin(), rows.end(), [](const PeRow& x, const PeRow& y) {
      if (const int c = CompareSortTexts(x.letters, y.letters); c != 0) return c < 0;
      return x.number < y.number;
    });
    WritePeRows(sheet, rows);
  } catch (const excel::SheetError&) {
    return report;  // the body ends where the sheet refused; the run goes on
  }
  GroupPe(sheet);
  return report;
}

void GroupPe(Worksheet& sheet) {
  try {
    const int symbolColumn = ColumnByCaption(sheet, kCapSymbol);
    const int titleColumn = ColumnByCaption(sheet, kCapTitle);
    const int valueColumn = ColumnByCaption(sheet, kCapValue);
    // Groups change with the designator letters...
    BreakWhereChanges(sheet, symbolColumn, [](int) { return true; });
    // ...and, among components without value (connectors, modules), with the title.
    BreakWhereChanges(sheet, titleColumn, [&](int r) {
      return CellShows(sheet, r, valueColumn).isEmpty() && CellShows(sheet, r + 1, valueColumn).isEmpty();
    });
    PeHeadings(sheet);
    const int firstService = ColumnByCaption(sheet, kCapSymbol);
    for (int i = 0; i < kPeServiceColumns; ++i) sheet.columns(firstService).remove();
    const int nameColumn = ColumnByCaption(sheet, kCapName);
    const int refDesColumn = ColumnByCaption(sheet, kCapRefDes);
    const int quantityColumn = ColumnByCaption(sheet, kCapQuantity);
    SameNamesJoin(sheet, nameColumn, refDesColumn, quantityColumn);
    RefDesRanges(sheet, refDesColumn, nameColumn);
    HeadsPlural(sheet, nameColumn, quantityColumn);
    NoteSplit(sheet, 3);
  } catch (const excel::SheetError&) {
    // The passes end where the sheet refused; what was built stays.
  }
}

}  // namespace korvet
