// SPDX-License-Identifier: Apache-2.0
#pragma once
// «О программе»: the version, the licence and the libraries this build runs
// with, opened from the main window (F1).

#include <QString>

class QWidget;

namespace korvet {

// The dialog's text (rich text): the version, the licence, and each library
// with the version actually loaded.
QString AboutText();

// Shows the dialog, modal to `parent`, until the user closes it.
void ShowAboutDialog(QWidget* parent);

}  // namespace korvet
