// SPDX-License-Identifier: Apache-2.0
#pragma once
// The maker's banner at the right edge of the window: a small picture drawn in
// code, which looks pressed while the mouse button is down and opens the
// maker's page in the default browser when clicked.

#include <QWidget>

namespace korvet {

// The maker's page, opened by the banner and shown as its tooltip.
inline constexpr const char* kMakerUrl = "https://korvet-eda.ru/";

class Banner final : public QWidget {
  Q_OBJECT
 public:
  explicit Banner(QWidget* parent = nullptr);
  // How far right of its place on the form the banner sits (a wider window).
  void setShift(int pixels);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
  int shift_ = 0;
};

}  // namespace korvet
