// SPDX-License-Identifier: Apache-2.0
#pragma once
// The components of a KiCad design of any release read in the field convention chosen
// for it: the convention forced by name, else the one most components carry (none:
// Korvet's own). Keeps each component's attributes once read, whether it is adjusted
// at set-up («R1*») and why it stays out of the documents (dnp, in_bom no, Исключить,
// the fields of another convention).

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "sch/kicad/FieldConvention.h"
#include "sch/kicad/FieldSource.h"

namespace korvet::kicad {

struct ComponentReading {
  ComponentAttribs attribs;
  bool adjusted = false;
  QString leftOut;  // why it is kept out of the documents; "" when it is not
  QString fault;    // a field that could not be read, in the user's words
};

class DesignFields {
 public:
  // `vars`: the text variables a field may refer to (title block, project). `forced`:
  // a convention name, or "" to judge by the fields. An unknown name is reported by
  // faults() and the design is judged by its fields.
  DesignFields(const FieldSource& design, QHash<QString, QString> vars, const QString& forced);

  const FieldConvention& convention() const { return *convention_; }
  // Which convention reads the design and why, for the user.
  QString report() const { return report_; }
  // What the user must hear once when the design opens: unreadable fields, unknown
  // references, the components of another convention.
  QStringList faults();

  const ComponentReading& reading(int comp);
  // The field and text an edit of attribute `attrib` writes; std::nullopt with `fault`.
  std::optional<FieldEdit> edit(int comp, int attrib, const QString& value, QString* fault);
  // The component's fields changed: read it again when next asked.
  void invalidate(int comp);
  // Plurals the design spells out, by singular.
  QHash<QString, QString> plurals();

  // «designator  name line» of the first `count` components read with `convention`.
  static QStringList Preview(const FieldSource& design, const QHash<QString, QString>& vars,
                             const FieldConvention& convention, int count);
  // The fields the design's components carry, for the user to map.
  static std::vector<FieldStat> Stats(const FieldSource& design);

 private:
  class Lookup;
  ComponentReading readComponent(int comp);

  const FieldSource* design_;
  QHash<QString, QString> vars_;
  std::unique_ptr<FieldConvention> convention_;
  std::vector<bool> otherConvention_;
  std::vector<std::optional<ComponentReading>> cache_;
  QStringList unknown_;
  QString report_;
  QString mixed_;
  QString badName_;
};

}  // namespace korvet::kicad
