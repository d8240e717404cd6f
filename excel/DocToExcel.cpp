// SPDX-License-Identifier: Apache-2.0
// One document run: the sheet gets its base format, the title block of the
// schematic is read, the body of the document is written, the parts list is
// framed, the sheet is named after the designation, and the workbook is
// written where the caller says. Nothing is written when the user declines to
// replace an existing document, and a refused sheet operation never loses the
// document: the step it hit ends and the run goes on. A write that fails leaves
// no file behind; components left out of the body are named after the run.

#include <QFileInfo>
#include <QStringList>

#include "db/WorkWithDB.h"
#include "documents/DocumentRun.h"
#include "documents/SchematicTitle.h"
#include "excel/PageFrames.h"
#include "excel/WorkWithExcel.h"
#include "excel/XlsxWriter.h"
#include "naming/Message.h"
#include "naming/OutputTarget.h"

namespace korvet {

QString SheetNameFor(const QString& schematicKey, const TitleBlock& record) {
  return record.OBOZ.isEmpty() ? schematicKey : record.OBOZ;
}

namespace {

// The unframed section is carried into the designer's own specification form,
// so it prints at full size whatever fonts the machine has: its seven columns,
// 186 mm of the Normal font, stand between side margins of 15 and 5 mm.
void SectionPrintSetup(excel::Worksheet& sheet) {
  constexpr double kMillimetre = 72 / 25.4;
  const auto attempt = [](auto&& step) {
    try {
      step();
    } catch (const excel::SheetError&) {
      // A print setting the sheet refuses leaves the others in force.
    }
  };
  attempt([&] { sheet.setPaperSize(excel::PaperSize::A4); });
  attempt([&] { sheet.setPageOrientation(excel::PageOrientation::Portrait); });
  attempt([&] { sheet.setMargins(15 * kMillimetre, 5 * kMillimetre, 10 * kMillimetre, 10 * kMillimetre); });
  attempt([&] { sheet.setFitToPagesWide(0); });
  attempt([&] { sheet.setPrintZoom(100); });
}

}  // namespace

BodyReport WriteDocumentBody(excel::Worksheet& sheet, const QString& kind, bool frame,
                             const std::vector<documents::SpecItem>& items) {
  if (kind != kKindPe && kind != kKindSp) return {};
  documents::BuiltBody built = documents::BodyOfDesign(kind, items);
  if (!built.report.read) return built.report;  // reported; nothing is written
  try {
    if (kind == kKindPe) {
      HeaderPe(sheet);
      if (frame) built.body = KeptOnPages(std::move(built.body));
    } else {
      HeaderSp(sheet);
    }
    WriteBody(sheet, built.body);
  } catch (const excel::SheetError&) {
    // The body ends where the sheet refused; what was written stays.
  }
  return built.report;
}

BodyReport BuildDocument(excel::Worksheet& sheet, const QString& schematicKey, bool frame,
                         const QString& kind, const TitleBlock& record,
                         const std::vector<documents::SpecItem>& items) {
  try {
    SheetFormat(sheet);
  } catch (const excel::SheetError&) {
    // A sheet without its base format still takes the body.
  }
  const BodyReport report = WriteDocumentBody(sheet, kind, frame, items);
  // The parts list goes onto A4 pages with the title block; the specification never.
  if (frame) {
    PageFrames(sheet, record, kind);
  } else {
    SectionPrintSetup(sheet);
  }
  // A designation the spreadsheet refuses as a sheet name leaves the default name.
  const QString name = SheetNameFor(schematicKey, record);
  try {
    if (excel::Worksheet::isValidName(name)) sheet.setName(name);
  } catch (const excel::SheetError&) {
  }
  try {
    sheet.setZoom(100);
  } catch (const excel::SheetError&) {
  }
  return report;
}

bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath,
                TitleBlock& record, bool askToReplace, const std::vector<documents::SpecItem>& items) {
  if (!MayWriteDocument(kind, outputPath, askToReplace)) return false;
  DB2Title(schematicKey, record);
  // Without a record of its own the design's title block fills the frame; the
  // caller's record stays the database's.
  TitleBlock used = record;
  CompleteTitle(kind, used);
  excel::Worksheet sheet;
  const BodyReport report = BuildDocument(sheet, schematicKey, frame, kind, used, items);
  if (const excel::XlsxResult written = excel::WriteXlsx(sheet, outputPath); !written) {
    ShowMessage(QStringLiteral("Документ «%1» не записан.\n").arg(kind) + written.error, MsgIcon::Warning);
    return false;
  }
  if (const QString warning = LeftOutWarning(kind, report); !warning.isEmpty())
    ShowMessage(warning, MsgIcon::Warning);
  return true;
}

bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath) {
  TitleBlock record;
  return DocToExcel(schematicKey, frame, kind, outputPath, record);
}

}  // namespace korvet
