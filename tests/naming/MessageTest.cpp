// SPDX-License-Identifier: Apache-2.0
#include <gtest/gtest.h>

#include "naming/Message.h"

using namespace korvet;

TEST(Messages, ScriptedAnswersInOrderThenSafeDefaults) {
  ScriptedMessenger script;
  script.answer(MsgAnswer::Yes);
  EXPECT_EQ(ShowMessage("q1", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
  EXPECT_EQ(ShowMessage("q2", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
  EXPECT_EQ(ShowMessage("q3", MsgIcon::Question, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
  EXPECT_EQ(script.texts(), QStringList({"q1", "q2", "q3"}));
}

TEST(Messages, ScriptRestoresThePreviousMessenger) {
  ScriptedMessenger outer;
  {
    ScriptedMessenger inner;
    ShowMessage("inner");
    EXPECT_EQ(inner.texts().size(), 1);
  }
  ShowMessage("outer");
  EXPECT_EQ(outer.texts(), QStringList({"outer"}));
}

TEST(Messages, NonInteractiveAnswers) {
  EXPECT_EQ(DefaultAnswer(MsgButtons::YesNo, false), MsgAnswer::No);
  EXPECT_EQ(DefaultAnswer(MsgButtons::YesNo, true), MsgAnswer::Yes);
  EXPECT_EQ(DefaultAnswer(MsgButtons::OkCancel, false), MsgAnswer::Cancel);
  EXPECT_EQ(DefaultAnswer(MsgButtons::Ok, false), MsgAnswer::Ok);
}
