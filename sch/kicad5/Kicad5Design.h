// SPDX-License-Identifier: Apache-2.0
#pragma once
// A KiCad 5 design: the root .sch and every sheet file below it, and the components
// they hold. A component is one designator over all units and all uses of its sheet.
// A sheet used several times is one file whose components carry one designator per use
// (the AR lines), so writing a field of such a component changes all of them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "sch/Editor.h"
#include "sch/kicad/FieldSource.h"
#include "sch/kicad5/LegacySheet.h"
#include "sch/pcad/PcadFile.h"

namespace korvet::kicad5 {

struct DesignFile {
  QString path;  // absolute
  LegacySheet sheet;
  pcad::FileStamp stamp;
};

// One $Comp block that carries (a unit of) a component.
struct UnitRef {
  int file = -1;
  int comp = -1;
  int unit = 1;
};

struct Part {
  QString refDes;
  QString type;  // the library symbol's name
  std::vector<UnitRef> units;
  int lowest = 0;  // index into units of the lowest unit: fields are read there
};

using kicad::LoadFault;

class Kicad5Design final : public kicad::FieldSource {
 public:
  static std::optional<Kicad5Design> Load(const QString& rootPath, LoadFault* fault);

  const std::vector<DesignFile>& files() const { return files_; }
  const std::vector<Part>& components() const { return parts_; }
  int findComponent(const QString& refDes) const { return index_.value(refDes, -1); }
  // The root file's title block.
  const TitleBlock& titleBlock() const { return files_.front().sheet.titleBlock(); }
  // Gives the root file's title block the texts of `block`. KiCad 5 keeps Comment1 to
  // Comment4: a text for a later comment the file has no line for is not written and
  // its number goes into `skipped`. True when any entry changed.
  bool setTitleBlock(const SchematicTitleBlock& block, QList<int>* skipped);

  // FieldSource; "~" is KiCad's empty value. KiCad 5 keeps no dnp or in-BOM flag.
  int componentCount() const override { return static_cast<int>(parts_.size()); }
  QString refDesOf(int part) const override { return parts_[static_cast<std::size_t>(part)].refDes; }
  std::optional<QString> fieldValue(int part, const QString& field) const override;
  std::vector<std::pair<QString, QString>> fieldsOf(int part) const override;
  QStringList symbolVariables() const override;
  QString otherVariableSources() const override;
  // Writes `value` into the field of every unit of the part, adding the field where a
  // unit lacks it. With `onlyMissing`, units that have it keep their value. True when
  // any byte is to change.
  bool write(int part, const QString& field, const QString& value, bool onlyMissing);
  // The other designators that share a $Comp block with the part (a sheet used several
  // times), in design order.
  QStringList sharers(int part) const;
  bool modified() const;
  // File `file` now holds what was rendered from it, under the new stamp: its edits
  // become the original.
  void commit(int file, const pcad::FileStamp& stamp);

 private:
  int fieldIndex(const UnitRef& u, const QString& field) const;

  std::vector<DesignFile> files_;
  std::vector<Part> parts_;
  QHash<QString, int> index_;
  // Designators carried by each $Comp block, keyed by file << 32 | comp.
  QHash<qint64, QStringList> blockRefs_;
};

}  // namespace korvet::kicad5
