// SPDX-License-Identifier: Apache-2.0
#pragma once
// Drawing laid-out pages as a PDF document: vector lines and texts in an
// embedded sans face, so the document prints the same on every machine.
// Needs a QGuiApplication (the font database).

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <memory>
#include <vector>

class QPainter;

#include "pdf/Page.h"

namespace korvet::pdf {

// The face of the documents: Liberation Sans Italic, with Arial's metrics (the
// workbook's face), slanted as ESKD lettering usually is.
class DocumentFont final : public TextMeasure {
 public:
  // The face, or nullptr with the reason in *fault when the machine lacks it.
  static std::unique_ptr<DocumentFont> Load(QString* fault);

  double width(const QString& text, double size) const override;
  double lineHeight(double size) const override;

  // The font whose capital letters are `size` mm high on a device of `dpi`.
  QFont fontAt(double size, double dpi) const;

 private:
  explicit DocumentFont(const QFont& font);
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
