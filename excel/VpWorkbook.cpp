// SPDX-License-Identifier: Apache-2.0
// The ВП written to a workbook: the lines of the document model into the
// columns of form 5, without any pass over the cells.

#include "excel/VpWorkbook.h"

#include <algorithm>

#include "excel/XlsxWriter.h"
#include "fonts/FaceSetting.h"
#include "naming/Message.h"
#include "naming/OutputTarget.h"

namespace korvet {

namespace {

constexpr int kFirstRow = 3;
constexpr double kMillimetre = 72 / 25.4;

// Form 5 columns: caption, width in mm (the Normal font, Arial 10, takes about
// 1.9 mm a character).
struct Column {
  QString caption;
  double mm;
};

const std::vector<Column>& Columns() {
  static const std::vector<Column> columns = {
      {QStringLiteral("№ строки"), 7},       {QStringLiteral("Наименование"), 60},
      {QStringLiteral("Код продукции"), 45}, {QStringLiteral("Обозначение документа на поставку"), 70},
      {QStringLiteral("Поставщик"), 55},     {QStringLiteral("Куда входит (обозначение)"), 70},
      {QStringLiteral("на изделие"), 16},    {QStringLiteral("в комплекты"), 16},
      {QStringLiteral("на регулир."), 16},   {QStringLiteral("всего"), 16},
      {QStringLiteral("Примечание"), 24},
  };
  return columns;
}

constexpr int kQuantityFirst = 7;  // «на изделие»
constexpr int kQuantityLast = 10;  // «всего»

void Captions(excel::Worksheet& sheet) {
  const std::vector<Column>& columns = Columns();
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
    const Column& column = columns[static_cast<std::size_t>(c - 1)];
    sheet.columns(c).setColumnWidth(column.mm / 1.9);
    if (c >= kQuantityFirst && c <= kQuantityLast) {
      sheet.cells(2, c).setValue(column.caption);
      sheet.cells(2, c).setOrientation(90);
    } else {
      sheet.cells(1, c).setValue(column.caption);
      sheet.range(1, c, 2, c).merge();
    }
  }
  sheet.cells(1, kQuantityFirst).setValue(QStringLiteral("Количество"));
  sheet.range(1, kQuantityFirst, 1, kQuantityLast).merge();
  const excel::Range header = sheet.range(1, 1, 2, static_cast<int>(columns.size()));
  header.setHorizontalAlignment(excel::HAlign::Center);
  header.setVerticalAlignment(excel::VAlign::Center);
  header.setWrapText(true);
  header.setBorders(excel::LineStyle::Continuous, excel::LineWeight::Medium);
  sheet.rows(1).setRowHeight(20);
  sheet.rows(2).setRowHeight(57);
  sheet.cells(1, 1).setOrientation(90);
}

void PageSetup(excel::Worksheet& sheet) {
  sheet.setPaperSize(excel::PaperSize::A3);
  sheet.setPageOrientation(excel::PageOrientation::Landscape);
  sheet.setMargins(20 * kMillimetre, 5 * kMillimetre, 5 * kMillimetre, 5 * kMillimetre);
  sheet.setFitToPagesWide(1);
  sheet.setFreezePanes(kFirstRow, 1);
  sheet.setZoom(100);
}

}  // namespace

void FillVpSheet(excel::Worksheet& sheet, const documents::VpDocument& document, const QString& sheetName) {
  using documents::VpLine;
  sheet.cells().setFontName(fonts::WorkbookFontName());
  sheet.cells().setFontSize(11);
  sheet.cells().setItalic(true);
  sheet.cells().setNumberFormat(QStringLiteral("@"));
  Captions(sheet);
  int row = kFirstRow;
  for (const VpLine& line : document.lines) {
    sheet.rows(row).setRowHeight(22.7);  // 8 mm
    sheet.rows(row).setWrapText(true);
    if (line.kind != VpLine::Kind::Blank) {
      sheet.cells(row, 1).setValue(QString::number(line.number));
      sheet.cells(row, 1).setHorizontalAlignment(excel::HAlign::Center);
      sheet.cells(row, 2).setValue(line.name);
    }
    if (line.kind == VpLine::Kind::Heading) sheet.cells(row, 2).setHorizontalAlignment(excel::HAlign::Center);
    if (line.kind == VpLine::Kind::Item) {
      const QStringList texts = {line.productCode,
                                 line.supplyDocument,
                                 line.supplier,
                                 line.whereUsed,
                                 QString::number(line.perProduct),
                                 QString(),
                                 QString(),
                                 QString::number(line.total),
                                 line.note};
      for (int i = 0; i < texts.size(); ++i) {
        if (!texts[i].isEmpty()) sheet.cells(row, 3 + i).setValue(texts[i]);
      }
      sheet.range(row, kQuantityFirst, row, kQuantityLast).setHorizontalAlignment(excel::HAlign::Center);
    }
    ++row;
  }
  const int last = std::max(row - 1, kFirstRow);
  const excel::Range body = sheet.range(kFirstRow, 1, last, static_cast<int>(Columns().size()));
  body.setVerticalAlignment(excel::VAlign::Center);
  body.setBorders(excel::LineStyle::Continuous, excel::LineWeight::Thin);
  sheet.setPrintArea(QStringLiteral("A1:K%1").arg(last));
  PageSetup(sheet);
  if (!sheetName.isEmpty() && excel::Worksheet::isValidName(sheetName)) sheet.setName(sheetName);
}

bool VpToExcel(const QString& outputPath, const TitleBlock& record, bool askToReplace) {
  if (!MayWriteDocument(documents::kKindVp, outputPath, askToReplace)) return false;
  const documents::VpDocument document = documents::ReadVp(record);
  if (!document.read) return false;  // the design was not reached: reported already
  excel::Worksheet sheet;
  try {
    FillVpSheet(sheet, document, documents::AssemblyDesignation(record));
  } catch (const excel::SheetError& e) {
    ShowMessage(
        QStringLiteral("Документ «%1» не записан.\n%2").arg(documents::kKindVp, QString::fromUtf8(e.what())),
        MsgIcon::Warning);
    return false;
  }
  if (const excel::XlsxResult written = excel::WriteXlsx(sheet, outputPath); !written) {
    ShowMessage(QStringLiteral("Документ «%1» не записан.\n").arg(documents::kKindVp) + written.error,
                MsgIcon::Warning);
    return false;
  }
  if (const QString warning = documents::VpLeftOutWarning(document); !warning.isEmpty())
    ShowMessage(warning, MsgIcon::Warning);
  return true;
}

}  // namespace korvet
