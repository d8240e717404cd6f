// SPDX-License-Identifier: Apache-2.0
#include "app/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace korvet {
namespace {

constexpr double kTwipsPerInch = 1440.0;

double logicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace

int Twips(int twips) {
  return static_cast<int>(std::lround(twips * logicalDpi() / kTwipsPerInch));
}

int PixelsToTwips(int pixels) {
  return static_cast<int>(std::lround(pixels * kTwipsPerInch / logicalDpi()));
}

QRect TwipsRect(int left, int top, int width, int height) {
  return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

}  // namespace korvet
