// SPDX-License-Identifier: Apache-2.0
#pragma once
// The mark that a schematic is open in a Korvet window: a small lock file beside it
// (.FILE.korvet-open, holding the process and computer), kept while the window has it
// open. A second window that opens the same schematic finds the mark and tells the
// user; the save lock still keeps either window from overwriting the other's saves.

#include <QString>

namespace korvet {

// Marks `path` as open in this process, giving up the mark of the schematic opened
// before. Answers "" when the mark is ours, or a Russian notice naming the schematic
// and the window (process, computer) that has it open already.
QString MarkOpenInThisWindow(const QString& path);

// Gives up the mark (also done when the process ends normally).
void UnmarkOpen();

// The mark file of a schematic.
QString OpenMarkPath(const QString& path);

}  // namespace korvet
