// SPDX-License-Identifier: Apache-2.0
#pragma once
// The standard texts the pick-list menu offers: element kinds by the ESKD
// letter code of the designator group, tolerances, makers of chip parts and
// the literas of a document. Pure data, no widgets.

#include <QString>
#include <QStringList>

namespace korvet {

// Element kinds for group letters; the first pattern that matches wins, so the
// diode, thyristor and transistor groups (VD, VS, VT) are tested before V.
// Empty when no pattern matches (I, J, N, O, or no letters at all).
QStringList ElementKinds(const QString& letters);

// Tolerances, symmetric ones with the "±" sign, as the menu shows them.
QStringList ToleranceList();

// Makers whose chip parts get order codes, for capacitors, inductors and
// resistors; empty for other letters.
QStringList MakerList(const QString& letters);

// Document literas (Cyrillic letters).
QStringList LiteraList();

// What the menu shows for the field it fills ("cboTitle", "cboValue",
// "cboDocum", "txtLite"): the entries, the first one always empty, the width
// of each entry box in twips and whether the entries are centred. `entries`
// is empty when nothing is to be shown.
struct PickList {
  QStringList entries;
  int entryWidth = 2600;
  bool centred = false;
};
PickList PickListFor(const QString& pasteName, const QString& letters);

}  // namespace korvet
