// SPDX-License-Identifier: Apache-2.0
#pragma once
// The one way a procedure talks to the user: a text with an icon and a set of
// buttons, answered by the button the user pressed. The window shows it as a
// message box, the command line prints it on stderr, tests script the answers.

#include <QString>
#include <QStringList>
#include <deque>

#include "naming/Version.h"

namespace korvet {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// Every message box of the system carries this title (with the leading blank).
inline const QString kMessageTitle = QStringLiteral(" Корвет " KORVET_VERSION);

class Messenger {
 public:
  virtual ~Messenger() = default;
  virtual MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) = 0;
};

// The messenger in force for the process (a stderr one with "No"/"Cancel"
// answers until a front end installs its own). Not owned.
Messenger& messenger();
void setMessenger(Messenger* m);  // nullptr restores the default

// Messages are Russian; what a library said in its own words (an SQL engine's text)
// follows them only when the user asked for details (korvet-cli --verbose).
void SetVerboseDetails(bool on);
bool VerboseDetails();
// `text`, then `detail` on a line of its own when details are asked for.
QString WithDetail(const QString& text, const QString& detail);

// Shorthands used throughout the procedures.
MsgAnswer ShowMessage(const QString& text, MsgIcon icon = MsgIcon::None, MsgButtons buttons = MsgButtons::Ok);

// Writes every message to stderr and answers with the fixed choice: Yes/Ok
// when `yes` is set, otherwise No for Yes/No questions and Cancel where offered.
class StderrMessenger final : public Messenger {
 public:
  explicit StderrMessenger(bool yes = false) : yes_(yes) {}
  MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) override;

 private:
  bool yes_;
};

// For tests: records every message and answers from a queue (Ok/No/Cancel default
// when the queue runs dry). Installs itself for its lifetime.
class ScriptedMessenger final : public Messenger {
 public:
  struct Shown {
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
  };
  ScriptedMessenger();
  ~ScriptedMessenger() override;
  ScriptedMessenger(const ScriptedMessenger&) = delete;
  ScriptedMessenger& operator=(const ScriptedMessenger&) = delete;

  void answer(MsgAnswer a) { answers_.push_back(a); }
  MsgAnswer ask(const QString& text, MsgIcon icon, MsgButtons buttons) override;

  const std::deque<Shown>& shown() const { return shown_; }
  QStringList texts() const;
  void clear() { shown_.clear(); }

 private:
  std::deque<MsgAnswer> answers_;
  std::deque<Shown> shown_;
  Messenger* previous_;
};

// The answer a non-interactive front end gives when it may not say yes.
MsgAnswer DefaultAnswer(MsgButtons buttons, bool yes);

}  // namespace korvet
