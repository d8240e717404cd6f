// SPDX-License-Identifier: Apache-2.0
#pragma once
// Drawing laid-out pages as a PDF document: vector lines and texts in an
// embedded face, so the document prints the same on every machine.
// Needs a QGuiApplication (the font database).

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

#include "fonts/FaceSetting.h"
#include "pdf/Page.h"

namespace korvet::pdf {

// The face of the documents, slanted as ESKD lettering usually is: Korvet GOST
// (type Б of GOST 2.304, compiled in), or Liberation Sans Italic with Arial's
// metrics (the workbook's face).
class DocumentFont final : public TextMeasure {
 public:
  // The face the setting names, or nullptr with the reason in *fault when it
  // cannot be had.
  static std::unique_ptr<DocumentFont> Load(QString* fault);
  static std::unique_ptr<DocumentFont> Load(fonts::DocumentFace face, QString* fault);
  // `font` (a found face) whose capitals are `capPerEm` of its em high.
  DocumentFont(const QFont& font, double capPerEm);

  double width(const QString& text, double size) const override;
  double lineHeight(double size) const override;

  // The font whose capital letters are `size` mm high on a device of `dpi`.
  QFont fontAt(double size, double dpi) const;

 private:
  QFont font_;
  QFontMetricsF metrics_;  // at kMeasurePixels
  double capPerEm_;
};

inline const QString kDocumentFamily = QStringLiteral("Liberation Sans");

// One page painted by `painter`, whose device has kPaintDpi logical dots per
// inch and whose coordinates are those dots (a PDF page, or an image of it on
// screen scaled by the painter's transform).
inline constexpr int kPaintDpi = 1200;
void PaintPage(QPainter& painter, const Page& page, const DocumentFont& font);

// The pages as the bytes of a PDF file; `title` goes into its properties.
QByteArray PaintPdf(const std::vector<Page>& pages, const DocumentFont& font, const QString& title);

}  // namespace korvet::pdf
