// SPDX-License-Identifier: Apache-2.0
// The ВП run that ends in a PDF file.

#include <QDir>

#include "documents/VpModel.h"
#include "naming/Message.h"
#include "naming/OutputTarget.h"
#include "naming/SafeFile.h"
#include "pdf/DocToPdf.h"
#include "pdf/PdfPainter.h"
#include "pdf/VpLayout.h"

namespace korvet::pdf {

namespace {

void ShowNotWritten(const QString& path, const QString& reason) {
  ShowMessage(
      QStringLiteral("Документ не записан в файл %1:\n%2").arg(QDir::toNativeSeparators(path), reason),
      MsgIcon::Warning);
}

}  // namespace

bool VpToPdf(const QString& outputPath, const TitleBlock& record, bool askToReplace) {
  if (!MayWriteDocument(documents::kKindVp, outputPath, askToReplace)) return false;
  QString fault;
  const std::unique_ptr<DocumentFont> font = DocumentFont::Load(&fault);
  if (!font) {
    ShowNotWritten(outputPath, fault);
    return false;
  }
  const documents::VpDocument document = documents::ReadVp(record);
  if (!document.read) return false;  // the design was not reached: reported already
  const std::vector<Page> pages = LayOutVp(document, record, ChangeSheetSetting(), *font);
  const QString designation = documents::VpDesignation(record);
  const QByteArray bytes = PaintPdf(
      pages, *font, designation.isEmpty() ? documents::kKindVp : designation + u' ' + documents::kKindVp);
  if (bytes.isEmpty()) {
    ShowNotWritten(outputPath, QStringLiteral("документ не сформирован"));
    return false;
  }
  if (!WriteFileSafely(outputPath, bytes, &fault)) {
    ShowNotWritten(outputPath, fault);
    return false;
  }
  if (const QString warning = documents::VpLeftOutWarning(document); !warning.isEmpty())
    ShowMessage(warning, MsgIcon::Warning);
  return true;
}

}  // namespace korvet::pdf
