// SPDX-License-Identifier: Apache-2.0
// The change registration sheet («Лист регистрации изменений», GOST 2.503):
// the last sheet of a document of more than three sheets, where every change
// made later is recorded by hand: the change number, the sheets it changed,
// replaced, added or cancelled, the sheet count, the change document, the
// covering letter, signature and date.

#include <cmath>

#include "pdf/DocumentLayout.h"
#include "pdf/Forms.h"
#include "pdf/TextFit.h"

namespace korvet::pdf {

void DrawChangeSheet(Page& page, const TextMeasure& measure) {
  constexpr double kTitleBottom = kFrameTop + 10;
  constexpr double kGroupBottom = kTitleBottom + 10;  // under «Номера листов (страниц)»
  constexpr double kHeaderBottom = kTitleBottom + 25;
  constexpr double kBottom = kFrameBottom - kForm2aHeight;

  CellStyle title;
  title.sizes = {kSize5, kSize35};
  title.align = Align::Center;
  PlaceText(page, QRectF(kFrameLeft, kFrameTop, kFrameWidth, 10),
            QStringLiteral("Лист регистрации изменений"), title, measure);
  page.lines.push_back({QLineF(kFrameLeft, kTitleBottom, kFrameRight, kTitleBottom), kMainLine});
  page.lines.push_back({QLineF(kFrameLeft, kHeaderBottom, kFrameRight, kHeaderBottom), kMainLine});

  struct Column {
    double width;
    QString caption;
  };
  const Column columns[] = {
      {10, QStringLiteral("Изм.")},
      {20, QStringLiteral("изме-\nнённых")},
      {20, QStringLiteral("заме-\nнённых")},
      {20, QStringLiteral("новых")},
      {20, QStringLiteral("аннули-\nрован-\nных")},
      {20, QStringLiteral("Всего\nлистов\n(стра-\nниц) в\nдокум.")},
      {25, QStringLiteral("№\nдокум.")},
      {25, QStringLiteral("Входящий\n№ сопро-\nводитель-\nного докум.\nи дата")},
      {15, QStringLiteral("Подп.")},
      {10, QStringLiteral("Дата")},
  };
  CellStyle caption;
  caption.align = Align::Center;
  caption.padding = 0.5;
  double x = kFrameLeft;
  for (std::size_t i = 0; i < std::size(columns); ++i) {
    const bool sheetNumbers = i >= 1 && i <= 4;
    const double top = sheetNumbers ? kGroupBottom : kTitleBottom;
    PlaceText(page, QRectF(x, top, columns[i].width, kHeaderBottom - top), columns[i].caption, caption,
              measure);
    x += columns[i].width;
    if (i + 1 < std::size(columns)) {
      // Between the four sheet-number columns the lines start under their common caption.
      const double from = (i >= 1 && i < 4) ? kGroupBottom : kTitleBottom;
      page.lines.push_back({QLineF(x, from, x, kBottom), kMainLine});
    }
  }
  const double groupLeft = kFrameLeft + columns[0].width;
  page.lines.push_back({QLineF(groupLeft, kGroupBottom, groupLeft + 80, kGroupBottom), kMainLine});
  PlaceText(page, QRectF(groupLeft, kTitleBottom, 80, kGroupBottom - kTitleBottom),
            QStringLiteral("Номера листов (страниц)"), caption, measure);

  const int rows = static_cast<int>(std::floor((kBottom - kHeaderBottom) / kRowHeight + 1e-9));
  for (int r = 1; r < rows; ++r) {
    const double y = kHeaderBottom + r * kRowHeight;
    page.lines.push_back({QLineF(kFrameLeft, y, kFrameRight, y), kThinLine});
  }
}

}  // namespace korvet::pdf
