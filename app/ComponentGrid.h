#pragma once
// The component grid: a table whose type-ahead always looks for a designator
// (the first column), whichever column the cursor stands in.

#include <QTableWidget>

namespace korvet {

class ComponentGrid final : public QTableWidget {
  Q_OBJECT
 public:
  using QTableWidget::QTableWidget;

  void keyboardSearch(const QString& search) override;
};

}  // namespace korvet
