// SPDX-License-Identifier: Apache-2.0
#pragma once
// A KiCad design: the root .kicad_sch and every sheet file below it, and the components
// they hold. A component is one designator over all units and all uses of its sheet;
// a sheet used several times is one file whose symbols carry one designator per use,
// so writing a field of such a symbol changes all of them.

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "sch/kicad/FieldSource.h"
#include "sch/kicad/KicadSheet.h"
#include "sch/pcad/PcadFile.h"

namespace korvet::kicad {

struct DesignFile {
  QString path;  // absolute
  KicadSheet sheet;
  pcad::FileStamp stamp;
};

// One placed symbol that carries (a unit of) a component.
struct UnitRef {
  int file = -1;
  int symbol = -1;
  int unit = 1;
  int legacy = -1;  // the KiCad 6 root entry this unit was found by, for this use
};

struct Component {
  QString refDes;
  QString type;  // the library symbol's name
  std::vector<UnitRef> units;
  int lowest = 0;     // index into units of the lowest unit: fields are read there
  bool inBom = true;  // some unit is in the bill of materials
  bool dnp = false;   // some unit is marked "do not populate"
};

class KicadDesign final : public FieldSource {
 public:
  static std::optional<KicadDesign> Load(const QString& rootPath, LoadFault* fault);

  const std::vector<DesignFile>& files() const { return files_; }
  const std::vector<Component>& components() const { return components_; }
  int findComponent(const QString& refDes) const { return index_.value(refDes, -1); }

  // FieldSource. KiCad 6 shows a value kept per sheet use instead of the field's.
  int componentCount() const override { return static_cast<int>(components_.size()); }
  QString refDesOf(int comp) const override { return components_[static_cast<std::size_t>(comp)].refDes; }
  std::optional<QString> fieldValue(int comp, const QString& field) const override;
  std::vector<std::pair<QString, QString>> fieldsOf(int comp) const override;
  QString leftOutByFormat(int comp) const override;
  QStringList symbolVariables() const override;
  QString otherVariableSources() const override;

  // Writes `value` into the field of every unit of the component, adding the field
  // where a unit lacks it. With `onlyMissing`, units that have it keep their value.
  // True when any byte is to change.
  bool write(int comp, const QString& field, const QString& value, bool onlyMissing);
  // The other designators that share a placed symbol with the component (a sheet used
  // several times), in design order.
  QStringList sharers(int comp) const;
  // The root sheet's title block, with its edits; giving it new texts (true when any
  // changed) edits the root file only.
  SchematicTitleBlock titleBlock() const { return files_.front().sheet.titleBlock(); }
  bool setTitleBlock(const SchematicTitleBlock& block) { return files_.front().sheet.setTitleBlock(block); }
  // The newest file format version among the files.
  int newestVersion() const;
  bool modified() const;
  // File `file` now holds what was rendered from it, under the new stamp: its edits
  // become the original.
  void commit(int file, const pcad::FileStamp& stamp);

 private:
  int fieldIndex(const UnitRef& u, const QString& field) const;

  std::vector<DesignFile> files_;
  std::vector<Component> components_;
  QHash<QString, int> index_;
  // Designators carried by each placed symbol, keyed by file << 32 | symbol.
  QHash<qint64, QStringList> symbolRefs_;
  // KiCad 6 root entries of each placed symbol, all uses.
  QHash<qint64, QList<int>> symbolLegacy_;
};

}  // namespace korvet::kicad
