// SPDX-License-Identifier: Apache-2.0
#include "app/ComponentGrid.h"

#include <QApplication>

namespace korvet {

void ComponentGrid::keyboardSearch(const QString& search) {
  if (rowCount() == 0) return;
  const bool goesOn =
      !search.isEmpty() && lastKey_.isValid() && lastKey_.elapsed() <= QApplication::keyboardInputInterval();
  lastKey_.start();
  typed_ = goesOn ? typed_ + search : search;
  if (typed_.isEmpty()) return;
  // The same letter again and again steps through the designators it begins (C, C, C: C1, C2, C3).
  const bool sameKey = typed_.size() > 1 && typed_.count(typed_.back()) == typed_.size();
  const QString wanted = sameKey ? typed_.left(1) : typed_;
  const int current = currentRow();
  const int from = current < 0 ? 0 : (sameKey ? current + 1 : current);
  for (int i = 0; i < rowCount(); ++i) {
    const int row = (from + i) % rowCount();
    const QTableWidgetItem* cell = item(row, 0);
    if (cell && cell->text().startsWith(wanted, Qt::CaseInsensitive)) {
      setCurrentCell(row, 0);
      return;
    }
  }
}

}  // namespace korvet
