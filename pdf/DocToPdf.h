// SPDX-License-Identifier: Apache-2.0
#pragma once
// The document run that ends in a PDF file instead of a workbook: the same
// document model the workbook writes, laid out and painted on the GOST forms.

#include <QString>
#include <memory>
#include <vector>

#include "db/TitleBlock.h"
#include "documents/DocumentKinds.h"
#include "documents/SpecItem.h"
#include "pdf/DocumentLayout.h"
#include "pdf/PdfPainter.h"

namespace korvet {

// The setting that adds or leaves out the change registration sheet
// (QSettings "documents/changeSheet": "auto", "on" or "off"; auto by default).
pdf::ChangeSheetMode ChangeSheetSetting();
void SetChangeSheetSetting(pdf::ChangeSheetMode mode);

// True for a path that names a PDF document (by its extension).
bool IsPdfPath(const QString& path);

// One document run laid out on its sheets as the PDF prints them (the window's
// preview paints the same pages). The title block of `schematicKey` is read
// into `record`. Without the document face `font` is null and *fault says why.
struct DocumentPages {
  std::unique_ptr<pdf::DocumentFont> font;
  std::vector<pdf::Page> pages;
  QString title;      // the PDF's title: designation and kind
  BodyReport report;  // what the body run left out
};
// `items` are the specification's own items set into their sections.
DocumentPages LayOutDocumentRun(const QString& schematicKey, const QString& kind, TitleBlock& record,
                                QString* fault, const std::vector<documents::SpecItem>& items = {});

// One document run written as PDF to `outputPath`: an existing file is replaced
// only on OK to the question, unless `askToReplace` is false (Cancel stops before
// anything is read; a folder or device there is refused);
// the title block of `schematicKey` is read into `record`; the body of `kind`
// is built by the document model and set into the form. A missing font or a
// file that cannot be written is shown naming the file and the reason, and
// leaves nothing at the path. True when the document was written.
bool DocToPdf(const QString& schematicKey, const QString& kind, const QString& outputPath, TitleBlock& record,
              bool askToReplace = true, const std::vector<documents::SpecItem>& items = {});
bool DocToPdf(const QString& schematicKey, const QString& kind, const QString& outputPath);

// Tells that no document was written to `path`, and why.
void ShowNotWritten(const QString& path, const QString& reason);

// Laid-out pages painted and written safely to `outputPath` (the PDF's properties
// carry `title`), then `warning` shown where there is one; a failure is shown
// naming the file. True when the document was written.
bool WritePdfPages(const QString& outputPath, const std::vector<pdf::Page>& pages,
                   const pdf::DocumentFont& font, const QString& title, const QString& warning);

}  // namespace korvet
