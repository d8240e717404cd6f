// SPDX-License-Identifier: Apache-2.0
#pragma once
// Giving one attribute value to a whole group of components: every component
// with the same designator letters and the same type (all resistors С2-33Н,
// say) usually shares its Title, SType and Docum, so the designer sets them
// once, confirms, and the schematic, the database and the grid follow.

#include <QString>

namespace korvet {

class PanelHost;

// The confirmation asked before `value` is given to (or, when empty, removed
// from) attribute `attribute` ("Title", "SType" or "Docum") of every component
// of type `type` in group `letters`. "" for any other attribute.
QString GroupQuestion(const QString& attribute, const QString& type, const QString& letters,
                      const QString& value);

// Asks, and on Yes writes `value` as attribute `attribute` (COMPS column
// `column`) to every component of the group of `refDes` whose type matches
// `type` (the Type attribute as typed; it is shortened the way names show it),
// then rebuilds the grid. Nothing happens when `refDes` has no group letters.
// Answers true when the assignment ran.
bool AssignToGroup(PanelHost& host, const QString& refDes, const QString& type, const QString& attribute,
                   const QString& column, const QString& value);

}  // namespace korvet
