// SPDX-License-Identifier: Apache-2.0
#include "app/PreviewPage.h"

#include <QPainter>
#include <QWheelEvent>
#include <cmath>

namespace korvet {

QImage RenderPage(const pdf::Page& page, const pdf::DocumentFont& font, double pixelsPerMm) {
  const QSize size(static_cast<int>(std::lround(kSheetWidthMm * pixelsPerMm)),
                   static_cast<int>(std::lround(kSheetHeightMm * pixelsPerMm)));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The painter sets its fonts for the PDF's resolution; the image claims it
  // and the transform brings the PDF's dots down to the screen's pixels.
  const int dotsPerMetre = static_cast<int>(std::lround(pdf::kPaintDpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMetre);
  image.setDotsPerMeterY(dotsPerMetre);
  QPainter painter(&image);
  const double scale = pixelsPerMm * 25.4 / pdf::kPaintDpi;
  painter.scale(scale, scale);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  pdf::PaintPage(painter, page, font);
  painter.end();
  // Shown on a screen of its own resolution.
  image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMm * 1000)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMm * 1000)));
  return image;
}

PreviewPage::PreviewPage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewPage::setPage(const pdf::Page* page, const pdf::DocumentFont* font) {
  page_ = page;
  font_ = font;
  image_ = QImage();
  update();
}

void PreviewPage::setZoom(double pixelsPerMm) {
  if (pixelsPerMm == zoom_) return;
  zoom_ = pixelsPerMm;
  image_ = QImage();
  resize(sizeHint());
  update();
}

QSize PreviewPage::sizeHint() const {
  return {static_cast<int>(std::lround(kSheetWidthMm * zoom_)),
          static_cast<int>(std::lround(kSheetHeightMm * zoom_))};
}

void PreviewPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!page_ || !font_) {
    painter.fillRect(rect(), Qt::white);
    return;
  }
  if (image_.isNull()) {
    // Sharp on a high-density screen: rendered at its device pixels.
    const double ratio = devicePixelRatioF();
    image_ = RenderPage(*page_, *font_, zoom_ * ratio);
    image_.setDevicePixelRatio(ratio);
  }
  painter.fillRect(rect(), palette().dark());
  painter.drawImage(QPoint(0, 0), image_);
}

void PreviewPage::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier) || !onZoomWheel) {
    event->ignore();  // the scroll area scrolls
    return;
  }
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0) onZoomWheel(steps);
  event->accept();
}

}  // namespace korvet
