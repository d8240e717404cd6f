// SPDX-License-Identifier: Apache-2.0
#include "app/QtMessenger.h"

#include <QApplication>
#include <QMessageBox>

namespace korvet {
namespace {

QMessageBox::Icon boxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons boxButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

// Closing the box with Esc or the frame's button gives the safe answer.
QMessageBox::StandardButton escapeButton(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::YesNo: return QMessageBox::No;
    case MsgButtons::OkCancel:
    case MsgButtons::YesNoCancel: return QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

MsgAnswer answerOf(int button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
  }
  return DefaultAnswer(buttons, false);
}

}  // namespace

MsgAnswer QtMessenger::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
  QWidget* const owner = parent_ && parent_->isVisible() ? parent_.data() : nullptr;
  QMessageBox box(boxIcon(icon), kMessageTitle, text, boxButtons(buttons), owner);
  box.setEscapeButton(escapeButton(buttons));
  // A busy cursor left by a long operation must not hide the question.
  const bool busy = QApplication::overrideCursor() != nullptr;
  if (busy) QApplication::setOverrideCursor(Qt::ArrowCursor);
  const int pressed = box.exec();
  if (busy) QApplication::restoreOverrideCursor();
  return answerOf(pressed, buttons);
}

}  // namespace korvet
