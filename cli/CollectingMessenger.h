// SPDX-License-Identifier: Apache-2.0
#pragma once
// Keeps what the procedures would show in a message box, so that a refusal becomes the
// one "file: fault" line of the command line instead of a message and a second line.

#include <QStringList>

#include "naming/Message.h"

namespace korvet::cli {

class ScopedCollectingMessenger final : public Messenger {
 public:
  // `yes` answers the questions as --yes does; otherwise No/Cancel.
  explicit ScopedCollectingMessenger(bool yes = false) : yes_(yes) { setMessenger(this); }
  ~ScopedCollectingMessenger() override { setMessenger(previous_); }
  ScopedCollectingMessenger(const ScopedCollectingMessenger&) = delete;
  ScopedCollectingMessenger& operator=(const ScopedCollectingMessenger&) = delete;

  MsgAnswer ask(const QString& text, MsgIcon /*icon*/, MsgButtons buttons) override {
    texts_ << text;
    const MsgAnswer answer = DefaultAnswer(buttons, yes_);
    declined_ = declined_ || answer == MsgAnswer::No || answer == MsgAnswer::Cancel;
    return answer;
  }
  // True when a question was answered No or Cancel (what --yes would have changed).
  bool declined() const { return declined_; }
  // Every collected message on one line; `fallback` when there is none.
  QString text(const QString& fallback) const {
    return texts_.isEmpty() ? fallback : texts_.join(QStringLiteral("; ")).replace(QLatin1Char('\n'), u' ');
  }

 private:
  bool yes_;
  Messenger* previous_ = &messenger();
  QStringList texts_;
  bool declined_ = false;
};

}  // namespace korvet::cli
