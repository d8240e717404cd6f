// One document run: the sheet gets its base format, the title block of the
// schematic is read, the body of the document is written, the parts list is
// framed, the sheet is named after the designation, and the workbook is
// written where the caller says. Nothing is written when the user declines to
// replace an existing document, and a refused sheet operation never loses the
// document: the step it hit ends and the run goes on.

#include <QFileInfo>
#include <QStringList>

#include "db/WorkWithDB.h"
#include "excel/PageFrames.h"
#include "excel/WorkWithExcel.h"
#include "excel/XlsxWriter.h"
#include "naming/Message.h"

namespace korvet {

QString SheetHoldsDataWarning() {
  return QStringList{QStringLiteral("     ВНИМАНИЕ! Активный лист Excel содержит данные."),
                     QStringLiteral("При дальнейшей работе программы все данные "),
                     QStringLiteral("на этом листе будут уничтожены."),
                     QStringLiteral("     Если Вы подтверждаете продолжение работы,"),
                     QStringLiteral("нажмите ОК. В противном случае, нажмите Cancel.")}
      .join(u'\n');
}

QString SheetNameFor(const QString& schematicKey, const TitleBlock& record) {
  return record.OBOZ.isEmpty() ? schematicKey : record.OBOZ;
}

namespace {

// The unframed section is meant to be carried into the designer's own specification
// form, but printed as it stands its seven columns run a little past an A4 sheet's
// printable width; scaled to one sheet across they stay on one page.
void FitToPaperWidth(excel::Worksheet& sheet) {
  try {
    sheet.setPaperSize(excel::PaperSize::A4);
    sheet.setFitToPagesWide(1);
  } catch (const excel::SheetError&) {
    // A print setting the sheet refuses leaves the section as it is.
  }
}

}  // namespace

void BuildDocument(excel::Worksheet& sheet, const QString& schematicKey, bool frame, const QString& kind,
                   const TitleBlock& record) {
  try {
    SheetFormat(sheet);
  } catch (const excel::SheetError&) {
    // A sheet without its base format still takes the body.
  }
  if (kind == kKindPe) {
    SchToPe(sheet);
  } else if (kind == kKindSp) {
    SchToSp(sheet);
  }
  // The parts list goes onto A4 pages with the title block; the specification never.
  if (frame) {
    PageFrames(sheet, record, kind);
  } else {
    FitToPaperWidth(sheet);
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
}

bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath,
                TitleBlock& record) {
  // An existing document is the sheet that already holds data.
  if (QFileInfo::exists(outputPath) &&
      ShowMessage(SheetHoldsDataWarning(), MsgIcon::Warning, MsgButtons::OkCancel) != MsgAnswer::Ok) {
    return false;
  }
  DB2Title(schematicKey, record);
  excel::Worksheet sheet;
  BuildDocument(sheet, schematicKey, frame, kind, record);
  if (const excel::XlsxResult written = excel::WriteXlsx(sheet, outputPath); !written) {
    // The fixed text first, then which file and what went wrong.
    ShowMessage(kNoExcelMessage + u'\n' + written.error, MsgIcon::Warning);
    return false;
  }
  return true;
}

bool DocToExcel(const QString& schematicKey, bool frame, const QString& kind, const QString& outputPath) {
  TitleBlock record;
  return DocToExcel(schematicKey, frame, kind, outputPath, record);
}

}  // namespace korvet
