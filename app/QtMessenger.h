// SPDX-License-Identifier: Apache-2.0
#pragma once
// The message interface shown as a QMessageBox with the system's title.

#include <QPointer>
#include <QWidget>

#include "naming/Message.h"

namespace korvet {

class QtMessenger final : public Messenger {
 public:
  // Boxes are modal to `parent` when one is set (see setParent).
  explicit QtMessenger(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) override;

 private:
  QPointer<QWidget> parent_;
};

}  // namespace korvet
