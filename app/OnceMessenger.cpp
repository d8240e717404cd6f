// SPDX-License-Identifier: Apache-2.0
#include "app/OnceMessenger.h"

namespace korvet {

OnceMessenger::OnceMessenger() : next_(&messenger()) {
  setMessenger(this);
}

OnceMessenger::~OnceMessenger() {
  setMessenger(next_);
}

MsgAnswer OnceMessenger::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
  if (buttons == MsgButtons::Ok) {
    if (told_.contains(text)) return MsgAnswer::Ok;
    told_.insert(text);
  }
  return next_->ask(text, icon, buttons);
}

}  // namespace korvet
