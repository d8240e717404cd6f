// SPDX-License-Identifier: Apache-2.0
#pragma once
// What reading a design's fields in a convention needs of a KiCad design, whatever
// the release that wrote it (the .kicad_sch of KiCad 6-9, the .sch of KiCad 4-5): its
// components by index, their fields, and what the format itself says about them.

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace korvet::kicad {

// Why a design did not load: the file, the line (0 when none applies) and the fault.
struct LoadFault {
  QString file;
  int line = 0;
  QString text;
};

// A field a design's components carry: how many carry it, one value it holds.
struct FieldStat {
  QString name;
  int count = 0;
  QString sample;
};

class FieldSource {
 public:
  virtual ~FieldSource() = default;

  virtual int componentCount() const = 0;
  virtual QString refDesOf(int comp) const = 0;
  // The value of a field on the lowest unit; std::nullopt when that unit lacks it.
  virtual std::optional<QString> fieldValue(int comp, const QString& field) const = 0;
  // The fields of the lowest unit but its designator, name and value, in file order.
  virtual std::vector<std::pair<QString, QString>> fieldsOf(int comp) const = 0;
  // Why the format itself keeps the component out of the documents (dnp, in_bom no);
  // "" when it does not.
  virtual QString leftOutByFormat(int /*comp*/) const { return {}; }
  // The ${NAME} references a symbol's own field answers (VALUE from Value), as the
  // KiCad release of the design expands them.
  virtual QStringList symbolVariables() const = 0;
  // Where else a reference may point, for the user («ни в основной надписи»).
  virtual QString otherVariableSources() const = 0;
};

}  // namespace korvet::kicad
