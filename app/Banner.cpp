// SPDX-License-Identifier: Apache-2.0
#include "app/Banner.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "app/Twips.h"

namespace korvet {
namespace {

// Places in twips: at rest, and the larger "pressed" look (the left edge stays).
constexpr int kLeft = 7620;
const QRect restRect() {
  return TwipsRect(kLeft, 980, 250, 670);
}
const QRect pressedRect() {
  return TwipsRect(kLeft, 930, 350, 870);
}

}  // namespace

Banner::Banner(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("imgBaner"));
  setCursor(Qt::PointingHandCursor);
  setToolTip(QString::fromLatin1(kMakerUrl));
  setGeometry(TwipsRect(kLeft, 945, 255, 645));
}

void Banner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = rect();
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(0x1f, 0x4e, 0x9a));
  sky.setColorAt(1, QColor(0x0b, 0x23, 0x4a));
  p.fillRect(r, sky);
  // A stylised corvette hull under the word, drawn to the widget's size so the
  // picture stretches with the pressed look.
  const qreal w = r.width();
  const qreal h = r.height();
  QPolygonF hull;
  hull << QPointF(w * 0.2, h * 0.80) << QPointF(w * 0.8, h * 0.80) << QPointF(w * 0.65, h * 0.94)
       << QPointF(w * 0.35, h * 0.94);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe8, 0xee, 0xf7));
  p.drawPolygon(hull);
  p.drawRect(QRectF(w * 0.45, h * 0.70, w * 0.1, h * 0.10));
  // The name runs bottom to top along the strip.
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(qMax(6, static_cast<int>(w * 0.62)));
  // Small enough for the whole word to fit along the strip.
  const qreal room = h * 0.6;
  const int wide = QFontMetrics(font).horizontalAdvance(QStringLiteral("Корвет"));
  if (wide > room) font.setPixelSize(qMax(5, static_cast<int>(font.pixelSize() * room / wide)));
  p.setFont(font);
  p.setPen(QColor(0xff, 0xd8, 0x4a));
  p.translate(w / 2, h * 0.66);
  p.rotate(-90);
  p.drawText(QRectF(0, -w / 2, h * 0.62, w), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Корвет"));
  p.resetTransform();
  p.setPen(pressed_ ? QColor(0x0b, 0x23, 0x4a) : QColor(0x9d, 0xb7, 0xe0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void Banner::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  setGeometry(pressedRect().translated(shift_, 0));
  update();
}

void Banner::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  const QPoint at = mapToParent(event->position().toPoint());
  pressed_ = false;
  setGeometry(restRect().translated(shift_, 0));
  update();
  // A release outside the picture cancels the click, as with any button.
  if (pressedRect().translated(shift_, 0).contains(at)) emit clicked();
}

void Banner::setShift(int pixels) {
  move(x() + pixels - shift_, y());
  shift_ = pixels;
}

}  // namespace korvet
