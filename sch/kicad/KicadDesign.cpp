// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/KicadDesign.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "sch/kicad/SheetLoader.h"

namespace korvet::kicad {

namespace {

const QString kValueField = QStringLiteral("Value");

qint64 symbolKey(int file, int symbol) {
  return (static_cast<qint64>(file) << 32) | static_cast<quint32>(symbol);
}

// One use of a sheet file: its path of sheet uuids with and without the root's uuid
// (KiCad 7+ keeps designators under the first, KiCad 6 under the second).
struct SheetUse {
  int file = -1;
  QString withRoot;
  QString withoutRoot;
};

// What the sheet loader needs to know of KiCad 6-9 files.
struct Release {
  using Use = SheetUse;

  std::optional<KicadSheet> parse(QByteArray bytes, LoadFault* fault) const {
    SFault sf;
    std::optional<KicadSheet> sheet = KicadSheet::Parse(std::move(bytes), &sf);
    if (!sheet) *fault = {QString(), sf.line, sf.text};
    return sheet;
  }
  static qint64 placed(const KicadSheet& sheet) { return static_cast<qint64>(sheet.symbols().size()); }
  static QString placedWhat() { return QStringLiteral("символов"); }
  static QString sheetPath(const QString& parent, const QString& named) {
    QString name = named;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QFileInfo(parent).dir().absoluteFilePath(name));
  }
  static SheetUse rootUse(const KicadSheet& root) {
    return {-1, QStringLiteral("/") + root.uuid(), QString()};
  }
  static SheetUse childUse(const SheetUse& use, const SheetRef& ref) {
    return {-1, use.withRoot + QLatin1Char('/') + ref.uuid, use.withoutRoot + QLatin1Char('/') + ref.uuid};
  }
};

}  // namespace

std::optional<KicadDesign> KicadDesign::Load(const QString& rootPath, LoadFault* fault) {
  std::vector<SheetUse> uses;
  std::optional<std::vector<DesignFile>> files =
      SheetLoader<DesignFile, Release>(fault, Release{}).run(rootPath, &uses);
  if (!files) return std::nullopt;
  KicadDesign d;
  d.files_ = std::move(*files);
  // KiCad 6 keeps every designator in the root file, by path without the root.
  QHash<QString, int> legacy;
  const std::vector<SymbolInstance>& legacyList = d.files_[0].sheet.legacyInstances();
  for (std::size_t i = 0; i < legacyList.size(); ++i) legacy.insert(legacyList[i].path, static_cast<int>(i));
  std::vector<bool> anyInBom;
  for (const SheetUse& use : uses) {
    const auto& symbols = d.files_[static_cast<std::size_t>(use.file)].sheet.symbols();
    for (std::size_t s = 0; s < symbols.size(); ++s) {
      const PlacedSymbol& sym = symbols[s];
      QString ref;
      int unit = sym.unit;
      bool found = false;
      for (const SymbolInstance& i : sym.instances) {
        if (i.path == use.withRoot) {
          ref = i.reference;
          unit = i.unit;
          found = true;
          break;
        }
      }
      int legacyIndex = -1;
      if (!found) {
        legacyIndex = legacy.value(use.withoutRoot + QLatin1Char('/') + sym.uuid, -1);
        if (legacyIndex < 0) legacyIndex = legacy.value(use.withRoot + QLatin1Char('/') + sym.uuid, -1);
        if (legacyIndex >= 0) {
          const SymbolInstance& i = legacyList[static_cast<std::size_t>(legacyIndex)];
          ref = i.reference;
          unit = i.unit;
          found = true;
          d.symbolLegacy_[symbolKey(use.file, static_cast<int>(s))] << legacyIndex;
        }
      }
      if (!found) {
        for (const Field& f : sym.fields) {
          if (f.name == QStringLiteral("Reference")) ref = f.value;
        }
      }
      ref = ref.trimmed();
      // Power symbols and flags (#PWR, #FLG) are not components.
      if (ref.isEmpty() || ref.startsWith(QLatin1Char('#'))) continue;
      const UnitRef u{use.file, static_cast<int>(s), unit, legacyIndex};
      QStringList& carried = d.symbolRefs_[symbolKey(use.file, static_cast<int>(s))];
      if (!carried.contains(ref)) carried << ref;
      int c = d.index_.value(ref, -1);
      if (c < 0) {
        c = static_cast<int>(d.components_.size());
        d.index_.insert(ref, c);
        d.components_.push_back({ref, sym.libName, {}, 0});
        anyInBom.push_back(false);
      }
      Component& comp = d.components_[static_cast<std::size_t>(c)];
      bool known = false;
      for (const UnitRef& have : comp.units)
        known = known || (have.file == u.file && have.symbol == u.symbol);
      if (!known) comp.units.push_back(u);
      if (sym.inBom) anyInBom[static_cast<std::size_t>(c)] = true;
      if (sym.dnp) comp.dnp = true;
    }
  }
  // Parts kept out of the bill of materials (test points, fiducials, mounting holes)
  // are listed, and their attributes edited, but they stay out of the documents.
  std::vector<Component> kept;
  d.index_.clear();
  for (std::size_t c = 0; c < d.components_.size(); ++c) {
    Component& comp = d.components_[c];
    comp.inBom = anyInBom[c];
    for (std::size_t i = 1; i < comp.units.size(); ++i) {
      if (comp.units[i].unit < comp.units[static_cast<std::size_t>(comp.lowest)].unit)
        comp.lowest = static_cast<int>(i);
    }
    d.index_.insert(comp.refDes, static_cast<int>(kept.size()));
    kept.push_back(std::move(comp));
  }
  d.components_ = std::move(kept);
  return d;
}

int KicadDesign::fieldIndex(const UnitRef& u, const QString& field) const {
  const auto& fields =
      files_[static_cast<std::size_t>(u.file)].sheet.symbols()[static_cast<std::size_t>(u.symbol)].fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == field) return static_cast<int>(i);
  }
  return -1;
}

std::optional<QString> KicadDesign::fieldValue(int comp, const QString& field) const {
  const Component& c = components_[static_cast<std::size_t>(comp)];
  const UnitRef& u = c.units[static_cast<std::size_t>(c.lowest)];
  const int i = fieldIndex(u, field);
  if (i < 0) return std::nullopt;
  // KiCad 6 shows a value kept for the sheet use instead of the field's.
  if (u.legacy >= 0 && field == kValueField) {
    const SymbolInstance& li = files_[0].sheet.legacyInstances()[static_cast<std::size_t>(u.legacy)];
    if (li.valueNode >= 0 && !li.value.isEmpty()) return li.value;
  }
  const KicadSheet& sheet = files_[static_cast<std::size_t>(u.file)].sheet;
  return sheet.fieldValue(
      sheet.symbols()[static_cast<std::size_t>(u.symbol)].fields[static_cast<std::size_t>(i)]);
}

std::vector<std::pair<QString, QString>> KicadDesign::fieldsOf(int comp) const {
  const Component& c = components_[static_cast<std::size_t>(comp)];
  const UnitRef& u = c.units[static_cast<std::size_t>(c.lowest)];
  const KicadSheet& sheet = files_[static_cast<std::size_t>(u.file)].sheet;
  std::vector<std::pair<QString, QString>> out;
  for (const Field& f : sheet.symbols()[static_cast<std::size_t>(u.symbol)].fields) {
    if (f.name != QStringLiteral("Reference")) out.emplace_back(f.name, sheet.fieldValue(f));
  }
  return out;
}

QString KicadDesign::leftOutByFormat(int comp) const {
  const Component& c = components_[static_cast<std::size_t>(comp)];
  if (c.dnp) return QStringLiteral("не устанавливается (dnp)");
  if (!c.inBom) return QStringLiteral("исключён из перечня (in_bom no)");
  return {};
}

QStringList KicadDesign::symbolVariables() const {
  return {QStringLiteral("VALUE"), QStringLiteral("FOOTPRINT"), QStringLiteral("DATASHEET"),
          QStringLiteral("DESCRIPTION")};
}

QString KicadDesign::otherVariableSources() const {
  return QStringLiteral("ни в основной надписи, ни в переменных проекта");
}

bool KicadDesign::write(int comp, const QString& field, const QString& value, bool onlyMissing) {
  bool changed = false;
  for (const UnitRef& u : components_[static_cast<std::size_t>(comp)].units) {
    KicadSheet& sheet = files_[static_cast<std::size_t>(u.file)].sheet;
    const int i = fieldIndex(u, field);
    if (i < 0) {
      sheet.addField(u.symbol, field, value);
      changed = true;
    } else if (!onlyMissing) {
      changed = sheet.setField(u.symbol, i, value) || changed;
    }
    if (field == kValueField && !onlyMissing) {
      for (const int li : symbolLegacy_.value(symbolKey(u.file, u.symbol))) {
        const SymbolInstance& entry = files_[0].sheet.legacyInstances()[static_cast<std::size_t>(li)];
        if (entry.valueNode < 0 || entry.value == value) continue;
        files_[0].sheet.setLegacyValue(li, value);
        changed = true;
      }
    }
  }
  return changed;
}

QStringList KicadDesign::sharers(int comp) const {
  const Component& c = components_[static_cast<std::size_t>(comp)];
  QStringList out;
  for (const UnitRef& u : c.units) {
    for (const QString& ref : symbolRefs_.value(symbolKey(u.file, u.symbol))) {
      if (ref != c.refDes && !out.contains(ref)) out << ref;
    }
  }
  return out;
}

int KicadDesign::newestVersion() const {
  int v = 0;
  for (const DesignFile& f : files_) v = std::max(v, f.sheet.version());
  return v;
}

bool KicadDesign::modified() const {
  for (const DesignFile& f : files_) {
    if (f.sheet.modified()) return true;
  }
  return false;
}

void KicadDesign::commit(int file, const pcad::FileStamp& stamp) {
  DesignFile& f = files_[static_cast<std::size_t>(file)];
  // The rendered text parses to the same symbols in the same order (the added fields
  // now read from the file).
  std::optional<KicadSheet> again = KicadSheet::Parse(f.sheet.render(), nullptr);
  if (again) f.sheet = std::move(*again);
  f.stamp = stamp;
}

}  // namespace korvet::kicad
