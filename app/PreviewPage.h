// SPDX-License-Identifier: Apache-2.0
#pragma once
// One sheet of a document on screen: the laid-out page painted by the PDF's own
// painter into an image of the zoom's size, white on the preview's grey.

#include <QImage>
#include <QWidget>
#include <functional>

#include "pdf/PdfPainter.h"

namespace korvet {

// A4 in millimetres.
inline constexpr double kSheetWidthMm = 210;
inline constexpr double kSheetHeightMm = 297;

// `page` as an image of `pixelsPerMm` screen pixels per millimetre.
QImage RenderPage(const pdf::Page& page, const pdf::DocumentFont& font, double pixelsPerMm);

class PreviewPage final : public QWidget {
  Q_OBJECT

 public:
  explicit PreviewPage(QWidget* parent = nullptr);

  void setPage(const pdf::Page* page, const pdf::DocumentFont* font);
  void setZoom(double pixelsPerMm);
  double zoom() const { return zoom_; }

  // Ctrl+wheel: steps up (positive) or down, for the dialog's zoom.
  std::function<void(int steps)> onZoomWheel;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  const pdf::Page* page_ = nullptr;
  const pdf::DocumentFont* font_ = nullptr;
  double zoom_ = 3;
  QImage image_;  // the page at zoom_, made when first painted
};

}  // namespace korvet
