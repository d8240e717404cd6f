// SPDX-License-Identifier: Apache-2.0
// The PDF document run.

#include "pdf/DocToPdf.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "db/WorkWithDB.h"
#include "documents/DocumentRun.h"
#include "documents/SchematicTitle.h"
#include "naming/Message.h"
#include "naming/OutputTarget.h"
#include "naming/SafeFile.h"
#include "pdf/PdfPainter.h"

namespace korvet {

namespace {

const QString kChangeSheetKey = QStringLiteral("documents/changeSheet");

}  // namespace

void ShowNotWritten(const QString& path, const QString& reason) {
  ShowMessage(
      QStringLiteral("Документ не записан в файл %1:\n%2").arg(QDir::toNativeSeparators(path), reason),
      MsgIcon::Warning);
}

pdf::ChangeSheetMode ChangeSheetSetting() {
  const QString value = QSettings().value(kChangeSheetKey).toString();
  if (value == QLatin1String("on")) return pdf::ChangeSheetMode::Always;
  if (value == QLatin1String("off")) return pdf::ChangeSheetMode::Never;
  return pdf::ChangeSheetMode::Auto;
}

void SetChangeSheetSetting(pdf::ChangeSheetMode mode) {
  const char* value = mode == pdf::ChangeSheetMode::Always  ? "on"
                      : mode == pdf::ChangeSheetMode::Never ? "off"
                                                            : "auto";
  QSettings().setValue(kChangeSheetKey, QString::fromLatin1(value));
}

bool IsPdfPath(const QString& path) {
  return path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

DocumentPages LayOutDocumentRun(const QString& schematicKey, const QString& kind, TitleBlock& record,
                                QString* fault, const std::vector<documents::SpecItem>& items) {
  DocumentPages laid;
  laid.font = pdf::DocumentFont::Load(fault);
  if (!laid.font) return laid;
  DB2Title(schematicKey, record);
  // Without a record of its own the design's title block fills the frame; the
  // caller's record stays the database's.
  TitleBlock used = record;
  CompleteTitle(kind, used);
  documents::BuiltBody built = documents::BodyOfDesign(kind, items);
  laid.report = built.report;
  const pdf::DocumentKind documentKind =
      kind == kKindSp ? pdf::DocumentKind::Specification : pdf::DocumentKind::PartsList;
  laid.pages = pdf::LayOutDocument(documentKind, built.body, used, ChangeSheetSetting(), *laid.font);
  const QString title = pdf::TitleFor(documentKind, used).designation;
  laid.title = title.isEmpty() ? kind : title + u' ' + kind;
  return laid;
}

bool DocToPdf(const QString& schematicKey, const QString& kind, const QString& outputPath, TitleBlock& record,
              bool askToReplace, const std::vector<documents::SpecItem>& items) {
  if (!MayWriteDocument(kind, outputPath, askToReplace)) return false;
  QString fault;
  const DocumentPages laid = LayOutDocumentRun(schematicKey, kind, record, &fault, items);
  if (!laid.font) {
    ShowNotWritten(outputPath, fault);
    return false;
  }
  return WritePdfPages(outputPath, laid.pages, *laid.font, laid.title, LeftOutWarning(kind, laid.report));
}

bool WritePdfPages(const QString& outputPath, const std::vector<pdf::Page>& pages,
                   const pdf::DocumentFont& font, const QString& title, const QString& warning) {
  const QByteArray bytes = pdf::PaintPdf(pages, font, title);
  if (bytes.isEmpty()) {
    ShowNotWritten(outputPath, QStringLiteral("документ не сформирован"));
    return false;
  }
  QString fault;
  if (!WriteFileSafely(outputPath, bytes, &fault)) {
    ShowNotWritten(outputPath, fault);
    return false;
  }
  if (!warning.isEmpty()) ShowMessage(warning, MsgIcon::Warning);
  return true;
}

bool DocToPdf(const QString& schematicKey, const QString& kind, const QString& outputPath) {
  TitleBlock record;
  return DocToPdf(schematicKey, kind, outputPath, record);
}

}  // namespace korvet
