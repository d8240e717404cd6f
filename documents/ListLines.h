// SPDX-License-Identifier: Apache-2.0
#pragma once
// The lines of a list body (parts list, specification section) while they are
// built, and the steps both lists share: equal neighbours joined into one entry
// with its designators two a line, designator runs written as ranges
// («R1...R5»), group headings put into the plural, notes spread over lines.

#include <QString>
#include <QStringList>
#include <vector>

namespace korvet::documents {

// One printed line: an entry, a continuation line holding designators or a
// note, a heading (name only), or a blank line between groups.
struct ListLine {
  QString refDes;  // the designators' column (the note column in the specification)
  QString name;
  int quantity = 0;      // 0: none written
  QString quantityText;  // a quantity as written («0,05»), where it is no count of pieces
  QString note;
  QString format;          // the specification's «Формат» column
  QString zone;            // «Зона»
  int position = 0;        // «Поз.», 0: none
  QString designation;     // «Обозначение»
  bool underline = false;  // a section heading: centred and underlined
  bool heading = false;    // a group heading, set flush left
  bool isEmpty() const {
    return refDes.isEmpty() && name.isEmpty() && quantity == 0 && note.isEmpty() && quantityText.isEmpty() &&
           format.isEmpty() && zone.isEmpty() && position == 0 && designation.isEmpty();
  }
};
using ListLines = std::vector<ListLine>;

// True for a text of blanks only, or none (what Trim would leave empty).
inline bool IsBlank(const QString& text) {
  for (const QChar c : text) {
    if (c != u' ') return false;
  }
  return true;
}

// Adjacent lines of one (non-empty) name become one entry: the count in the
// quantity, the designators two a line («C1, C2, » ... «C5»); the other lines
// of the entry hold designators only.
ListLines JoinEqualNames(ListLines lines);

// Entries with continuation lines get their designators rewritten: runs of
// three or more as ranges «R1...R5» on a line of their own, singles two a line.
ListLines WriteRefDesRanges(ListLines lines);

// The headings above every entry of a group holding two or more entries are
// put into the plural.
void PluralHeadings(ListLines& lines);

// Notes written with "_" spread over lines: a following continuation line
// takes the next part, otherwise a line of its own is added.
ListLines SplitNotes(ListLines lines);

// The designators of a list as single designators and ranges, each with the
// comma that separates it from the next: «C1,» «C3...C5,» «C7».
QStringList RefDesRangeItems(const QStringList& refDes, std::vector<bool>* isRange = nullptr);

}  // namespace korvet::documents
