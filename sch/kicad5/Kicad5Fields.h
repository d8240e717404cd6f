// SPDX-License-Identifier: Apache-2.0
#pragma once
// The components of a KiCad 5 design read in the field convention chosen for it, as a
// KiCad 6-9 design is (sch/kicad/FieldConvention.h): the convention forced by name,
// else the one most components carry (none: Korvet's own). Keeps each component's
// attributes once read, whether it is adjusted at set-up («R1*») and why it stays out
// of the documents (Исключить, the fields of another convention).

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "sch/kicad/FieldConvention.h"

namespace korvet::kicad5 {

class Kicad5Design;

struct PartReading {
  ComponentAttribs attribs;
  bool adjusted = false;
  QString leftOut;  // why it is kept out of the documents; "" when it is not
  QString fault;    // a field that could not be read, in the user's words
};

class Kicad5Fields {
 public:
  // `forced`: a convention name, or "" to judge by the fields.
  Kicad5Fields(const Kicad5Design& design, const QString& forced);

  const kicad::FieldConvention& convention() const { return *convention_; }
  // Which convention reads the design and why, for the user.
  QString report() const { return report_; }
  // What the user must hear once when the design opens.
  QStringList faults();

  const PartReading& reading(int part);
  // The field and text an edit of attribute `attrib` writes; std::nullopt with `fault`.
  std::optional<kicad::FieldEdit> edit(int part, int attrib, const QString& value, QString* fault);
  // The part's fields changed: read it again when next asked.
  void invalidate(int part);
  // Plurals the design spells out, by singular.
  QHash<QString, QString> plurals();

 private:
  class Lookup;
  PartReading readPart(int part);

  const Kicad5Design* design_;
  QHash<QString, QString> vars_;
  std::unique_ptr<kicad::FieldConvention> convention_;
  std::vector<bool> otherConvention_;
  std::vector<std::optional<PartReading>> cache_;
  QStringList unknown_;
  QString report_;
  QString mixed_;
  QString badName_;
};

}  // namespace korvet::kicad5
