// SPDX-License-Identifier: Apache-2.0
// Tab and Shift+Tab at the window: round the grid, the attribute fields that
// take input, the note of the component on show and, while it is shown, the
// title block, and from the last back to the first. Buttons are no stops: they
// answer their Alt keys, so a Space typed after a Tab can never press one.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>

#include "app/frmKorvet.h"

namespace korvet {
namespace {

bool takesTab(const QWidget* w) {
  return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisible() && w->isEnabled();
}

}  // namespace

std::vector<QWidget*> frmKorvet::tabStops() const {
  std::vector<QWidget*> stops{grid_};
  for (const char* name : {"cboTitle", "cboType", "cboSType", "cboValue", "cboAddit", "cboDocum"}) {
    // The type of a placed part comes from its symbol: its row is passed over.
    if (auto* combo = canvas_->findChild<QComboBox*>(QString::fromLatin1(name)); combo && combo->isEnabled())
      stops.push_back(combo);
  }
  stops.push_back(txtNote_);  // opened over the note cell of the component on show
  auto* panel = canvas_->findChild<QWidget*>(QStringLiteral("TitlePanel"), Qt::FindDirectChildrenOnly);
  if (panel && panel->isVisible()) {
    // The title block's own order (its focus chain), which raising a field to the front does not change.
    for (QWidget* w = panel->nextInFocusChain(); w != panel; w = w->nextInFocusChain()) {
      if (w->parentWidget() == panel && takesTab(w)) stops.push_back(w);
    }
  }
  return stops;
}

// Which stop the keyboard is at: the focus widget, the stop it lies in, or (a
// title block's pick list, reached only through its text box) the stop before it.
int frmKorvet::tabStopOf(const std::vector<QWidget*>& stops, QWidget* focus) const {
  if (!focus) return -1;
  for (QWidget* w = focus; w; w = w->parentWidget()) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
      if (stops[i] == w) return static_cast<int>(i);
    }
    if (w == canvas_) break;
  }
  for (QWidget* w = focus->previousInFocusChain(); w != focus; w = w->previousInFocusChain()) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
      if (stops[i] == w) return static_cast<int>(i);
    }
  }
  return -1;
}

bool frmKorvet::focusNextPrevChild(bool next) {
  const std::vector<QWidget*> stops = tabStops();
  const int count = static_cast<int>(stops.size());
  const int at = tabStopOf(stops, QApplication::focusWidget());
  const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
  if (at < 0) {
    grid_->setFocus(reason);
    return true;
  }
  for (int step = 1; step <= count; ++step) {
    QWidget* stop = stops[static_cast<std::size_t>(((at + (next ? step : -step)) % count + count) % count)];
    if (stop == txtNote_) {
      // The note is a stop only for a component on show.
      const int row = grid_->currentRow();
      if (row < 0 || txtRefDes_->text().isEmpty() || cellText(row, 0) != txtRefDes_->text()) continue;
      if (QApplication::focusWidget() == txtNote_) return true;  // the only stop left
      showNoteEditor(row, reason);
      return true;
    }
    stop->setFocus(reason);
    return true;
  }
  return true;
}

}  // namespace korvet
