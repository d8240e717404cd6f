// SPDX-License-Identifier: Apache-2.0
// The ВП run that ends in a PDF file.

#include "documents/VpModel.h"
#include "naming/OutputTarget.h"
#include "pdf/DocToPdf.h"
#include "pdf/PdfPainter.h"
#include "pdf/VpLayout.h"

namespace korvet::pdf {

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
  return WritePdfPages(outputPath, pages, *font,
                       designation.isEmpty() ? documents::kKindVp : designation + u' ' + documents::kKindVp,
                       documents::VpLeftOutWarning(document));
}

}  // namespace korvet::pdf
