// SPDX-License-Identifier: Apache-2.0
#pragma once
// The (title_block ...) of a KiCad schematic: the page settings where KiCad users
// keep the product name, the designation and the signatures.

#include <QByteArray>
#include <QString>
#include <vector>

#include "sch/Editor.h"
#include "sch/kicad/SExpr.h"

namespace korvet::kicad {

// The title block at the top level of a parsed schematic; empty when it has none.
SchematicTitleBlock TitleBlockOf(const SExpr& tree);

// A piece of the file's bytes, [begin, end), to be replaced by `with`.
struct ByteSplice {
  qsizetype begin = 0;
  qsizetype end = 0;
  QByteArray with;
};

// What turns the title block of `tree` into `block`: each entry that differs gets its
// text replaced where the file holds it, or a line of its own in KiCad's order (title,
// date, rev, company, comment 1-9) where it is missing and not empty; a file without
// a title block gets one after its paper size. Nothing else changes, and new lines end
// as the file's lines do (`eol`).
std::vector<ByteSplice> TitleBlockSplices(const SExpr& tree, const SchematicTitleBlock& block,
                                          const QByteArray& eol);

// The title block of the schematic file at `path`; empty when the file cannot be
// read or holds none (the design was read already, so its faults were told then).
SchematicTitleBlock TitleBlockOfFile(const QString& path);

}  // namespace korvet::kicad
