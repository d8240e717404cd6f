// SPDX-License-Identifier: Apache-2.0
#pragma once
// For the length of one command: a notice (a message with only an OK button)
// that was shown already is not shown again. A document written in two formats
// runs the same body twice and would otherwise tell the same fault twice.
// Questions always reach the user: each asks about its own file.

#include <QSet>
#include <QString>

#include "naming/Message.h"

namespace korvet {

class OnceMessenger final : public Messenger {
 public:
  OnceMessenger();  // installs itself in front of the messenger in force
  ~OnceMessenger() override;
  OnceMessenger(const OnceMessenger&) = delete;
  OnceMessenger& operator=(const OnceMessenger&) = delete;

  MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) override;

 private:
  Messenger* next_;
  QSet<QString> told_;
};

}  // namespace korvet
