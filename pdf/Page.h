// SPDX-License-Identifier: Apache-2.0
#pragma once
// One laid-out sheet of a document: straight lines and single-line texts, all in
// millimetres from the top-left corner of the A4 paper. The layout decides every
// position and size; a painter only draws what is here.

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace korvet::pdf {

// Line weights (GOST 2.303): main lines of frames and forms, thin lines inside.
inline constexpr double kMainLine = 0.5;
inline constexpr double kThinLine = 0.25;

// Text sizes of GOST 2.304: the height of a capital letter in millimetres.
inline constexpr double kSize7 = 7;
inline constexpr double kSize5 = 5;
inline constexpr double kSize35 = 3.5;
inline constexpr double kSize25 = 2.5;  // the smallest used anywhere

struct Line {
  QLineF at;      // mm
  double weight;  // mm
};

enum class Align { Left, Center, Right };

// One line of text set in `box`: centred vertically; horizontally as `align`.
// A vertical text reads from bottom to top and its box is the rotated one.
struct Text {
  QRectF box;  // mm
  QString text;
  double size = kSize35;  // capital height, mm
  Align align = Align::Left;
  bool underline = false;
  bool vertical = false;
  // Horizontal scale of the letters: below 1 a narrow lettering (GOST 2.304
  // type A is about two thirds of the width of type B) for a short field such as
  // a date that must stay on one line.
  double stretch = 1;
};

struct Page {
  QSizeF paper{210, 297};  // mm, as the sheet is read: A4 upright unless a form says otherwise
  std::vector<Line> lines;
  std::vector<Text> texts;
};

// Widths of texts in the face the painter uses.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // Advance width in mm of `text` set at capital height `size`.
  virtual double width(const QString& text, double size) const = 0;
  // Distance between the baselines of two lines at capital height `size`, mm.
  virtual double lineHeight(double size) const = 0;
};

}  // namespace korvet::pdf
