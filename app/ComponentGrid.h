// SPDX-License-Identifier: Apache-2.0
#pragma once
// The component grid: a table whose type-ahead always looks for a designator
// (the first column), whichever column the cursor stands in, and stays on the
// current row while its designator still begins with what was typed: «R1»
// typed on R1 keeps R1 rather than moving on to R10.

#include <QElapsedTimer>
#include <QString>
#include <QTableWidget>

namespace korvet {

class ComponentGrid final : public QTableWidget {
  Q_OBJECT
 public:
  using QTableWidget::QTableWidget;

  void keyboardSearch(const QString& search) override;

 private:
  QString typed_;  // what was typed within the keyboard input interval
  QElapsedTimer lastKey_;
};

}  // namespace korvet
