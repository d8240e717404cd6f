#include "app/ComponentGrid.h"

namespace korvet {

void ComponentGrid::keyboardSearch(const QString& search) {
  if (rowCount() == 0) return;
  const int row = currentRow() < 0 ? 0 : currentRow();
  if (currentColumn() != 0) setCurrentCell(row, 0);
  QTableWidget::keyboardSearch(search);
}

}  // namespace korvet
