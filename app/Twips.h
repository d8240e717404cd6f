// SPDX-License-Identifier: Apache-2.0
#pragma once
// The window is laid out in twips, as its forms were drawn: 1440 twips to the
// inch at the screen's logical DPI. One conversion for every control.

#include <QRect>

namespace korvet {

// Pixels for a length in twips at the primary screen's logical DPI.
int Twips(int twips);
// Twips for a length in pixels (the inverse, rounded).
int PixelsToTwips(int pixels);
// A rectangle given as left, top, width, height in twips.
QRect TwipsRect(int left, int top, int width, int height);

}  // namespace korvet
