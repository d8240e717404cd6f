// SPDX-License-Identifier: Apache-2.0
#include "naming/Message.h"

#include <cstdio>

namespace korvet {
namespace {

StderrMessenger& fallback() {
  static StderrMessenger m;
  return m;
}

Messenger* current = nullptr;

const char* iconWord(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return "info";
    case MsgIcon::Warning: return "warning";
    case MsgIcon::Critical: return "error";
    case MsgIcon::Question: return "question";
    case MsgIcon::None: break;
  }
  return "message";
}

bool verboseDetails = false;

}  // namespace

void SetVerboseDetails(bool on) {
  verboseDetails = on;
}
bool VerboseDetails() {
  return verboseDetails;
}

QString WithDetail(const QString& text, const QString& detail) {
  const QString words = detail.trimmed();
  return verboseDetails && !words.isEmpty() ? text + QLatin1Char('\n') + words : text;
}

Messenger& messenger() {
  return current ? *current : fallback();
}

void setMessenger(Messenger* m) {
  current = m;
}

MsgAnswer ShowMessage(const QString& text, MsgIcon icon, MsgButtons buttons) {
  return messenger().ask(text, icon, buttons);
}

MsgAnswer DefaultAnswer(MsgButtons buttons, bool yes) {
  switch (buttons) {
    case MsgButtons::Ok: return MsgAnswer::Ok;
    case MsgButtons::OkCancel: return yes ? MsgAnswer::Ok : MsgAnswer::Cancel;
    case MsgButtons::YesNo: return yes ? MsgAnswer::Yes : MsgAnswer::No;
    case MsgButtons::YesNoCancel: return yes ? MsgAnswer::Yes : MsgAnswer::Cancel;
  }
  return MsgAnswer::Cancel;
}

MsgAnswer StderrMessenger::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
  QString oneLine = text;
  oneLine.replace(QChar(10), QStringLiteral(" / "));
  std::fprintf(stderr, "korvet: %s: %s\n", iconWord(icon), oneLine.toUtf8().constData());
  return DefaultAnswer(buttons, yes_);
}

ScriptedMessenger::ScriptedMessenger() : previous_(current) {
  setMessenger(this);
}

ScriptedMessenger::~ScriptedMessenger() {
  setMessenger(previous_);
}

MsgAnswer ScriptedMessenger::ask(const QString& text, MsgIcon icon, MsgButtons buttons) {
  shown_.push_back({text, icon, buttons});
  if (answers_.empty()) return DefaultAnswer(buttons, false);
  const MsgAnswer a = answers_.front();
  answers_.pop_front();
  return a;
}

QStringList ScriptedMessenger::texts() const {
  QStringList out;
  for (const Shown& s : shown_) out << s.text;
  return out;
}

}  // namespace korvet
