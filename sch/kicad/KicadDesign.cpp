// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/KicadDesign.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace korvet::kicad {

namespace {

// Sheets nested deeper than this are taken for a fault of the file.
constexpr int kMaxDepth = 64;
// A design whose sheets, counted once per use, pass these bounds is no real board: a
// few small files that each use the next one twice multiply into millions of uses.
constexpr qint64 kMaxSheetUses = 100'000;
constexpr qint64 kMaxPlacedSymbols = 1'000'000;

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

class Loader {
 public:
  explicit Loader(LoadFault* fault) : fault_(fault) {}

  std::optional<std::vector<DesignFile>> run(const QString& rootPath, std::vector<SheetUse>* uses) {
    const int root = load(QFileInfo(rootPath).absoluteFilePath(), QString(), 0);
    if (root < 0) return std::nullopt;
    // Counted before anything is expanded, so that a sheet bomb costs what its files do.
    QStringList chain{files_[0].path};
    const std::optional<Weight> weight = weigh(root, chain);
    if (!weight) return std::nullopt;
    if (weight->uses > kMaxSheetUses || weight->symbols > kMaxPlacedSymbols) {
      fail(files_[0].path, 0, tooLarge(root, *weight));
      return std::nullopt;
    }
    const QString rootUuid = files_[0].sheet.uuid();
    if (!walk({root, QStringLiteral("/") + rootUuid, QString()}, {files_[0].path}, uses)) return std::nullopt;
    return std::move(files_);
  }

 private:
  bool fail(const QString& file, int line, const QString& text) {
    if (fault_ != nullptr) *fault_ = {file, line, text};
    return false;
  }

  // What a sheet file and everything under it adds to the design, each sheet counted
  // once per use; both counts stop just past their bounds.
  struct Weight {
    qint64 uses = 0;
    qint64 symbols = 0;
  };

  static qint64 capped(qint64 a, qint64 b, qint64 bound) { return std::min(a + b, bound + 1); }

  QString sheetPath(int file, const SheetRef& ref) const {
    QString name = ref.file;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(
        QFileInfo(files_[static_cast<std::size_t>(file)].path).dir().absoluteFilePath(name));
  }

  // Loads every sheet file under `file` once and weighs it; nothing on a load fault. A
  // cycle or an over-deep chain weighs nothing here: the walk names it.
  std::optional<Weight> weigh(int file, QStringList& chain) {
    if (const auto known = weights_.find(file); known != weights_.end()) return known->second;
    Weight w{1, static_cast<qint64>(files_[static_cast<std::size_t>(file)].sheet.symbols().size())};
    const std::vector<SheetRef> sheets = files_[static_cast<std::size_t>(file)].sheet.sheets();
    for (const SheetRef& ref : sheets) {
      const QString path = sheetPath(file, ref);
      if (chain.contains(path) || chain.size() > kMaxDepth) continue;
      const int child = load(path, files_[static_cast<std::size_t>(file)].path, ref.line);
      if (child < 0) return std::nullopt;
      chain << path;
      const std::optional<Weight> under = weigh(child, chain);
      chain.removeLast();
      if (!under) return std::nullopt;
      w.uses = capped(w.uses, under->uses, kMaxSheetUses);
      w.symbols = capped(w.symbols, under->symbols, kMaxPlacedSymbols);
    }
    weights_.emplace(file, w);
    return w;
  }

  // The refusal of an over-large design, naming the chain of sheets that weighs most.
  QString tooLarge(int root, const Weight& weight) const {
    QStringList names{QFileInfo(files_[static_cast<std::size_t>(root)].path).fileName()};
    int file = root;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
      int heaviest = -1;
      qint64 most = 0;
      for (const SheetRef& ref : files_[static_cast<std::size_t>(file)].sheet.sheets()) {
        const QString path = sheetPath(file, ref);
        for (std::size_t i = 0; i < files_.size(); ++i) {
          const auto w = weights_.find(static_cast<int>(i));
          if (files_[i].path != path || w == weights_.end()) continue;
          if (w->second.uses + w->second.symbols > most) {
            most = w->second.uses + w->second.symbols;
            heaviest = static_cast<int>(i);
          }
        }
      }
      if (heaviest < 0) break;
      file = heaviest;
      names << QFileInfo(files_[static_cast<std::size_t>(file)].path).fileName();
    }
    const QString what = weight.uses > kMaxSheetUses
                             ? QStringLiteral("листы используются более %1 раз").arg(kMaxSheetUses)
                             : QStringLiteral("на листах более %1 символов").arg(kMaxPlacedSymbols);
    return QStringLiteral(
               "%1 (листы, вложенные по нескольку раз друг в друга: %2); такую схему Корвет не читает")
        .arg(what, names.join(QStringLiteral(" → ")));
  }

  // The index of the file in files_, loading it on first use; -1 on a fault.
  int load(const QString& path, const QString& from, int line) {
    for (std::size_t i = 0; i < files_.size(); ++i) {
      if (files_[i].path == path) return static_cast<int>(i);
    }
    QString why;
    pcad::SweepStaleTemporaries(path);
    std::optional<pcad::FileRead> read = pcad::ReadSchematicFile(path, &why);
    if (!read) {
      if (from.isEmpty()) return fail(path, 0, why), -1;
      return fail(from, line, QStringLiteral("файл листа %1: %2").arg(path, why)), -1;
    }
    SFault sf;
    std::optional<KicadSheet> sheet = KicadSheet::Parse(std::move(read->bytes), &sf);
    if (!sheet) return fail(path, sf.line, sf.text), -1;
    files_.push_back({path, std::move(*sheet), read->stamp});
    return static_cast<int>(files_.size()) - 1;
  }

  bool walk(const SheetUse& use, QStringList chain, std::vector<SheetUse>* uses) {
    uses->push_back(use);
    if (chain.size() > kMaxDepth) {
      return fail(files_[static_cast<std::size_t>(use.file)].path, 0,
                  QStringLiteral("иерархия листов глубже %1 уровней").arg(kMaxDepth));
    }
    const QString parent = files_[static_cast<std::size_t>(use.file)].path;
    const std::vector<SheetRef> sheets = files_[static_cast<std::size_t>(use.file)].sheet.sheets();
    for (const SheetRef& ref : sheets) {
      QString name = ref.file;
      name.replace(QLatin1Char('\\'), QLatin1Char('/'));
      const QString path = QDir::cleanPath(QFileInfo(parent).dir().absoluteFilePath(name));
      const QString canonical = QFileInfo(path).canonicalFilePath();
      for (const QString& up : chain) {
        if (up == path || (!canonical.isEmpty() && QFileInfo(up).canonicalFilePath() == canonical)) {
          return fail(parent, ref.line,
                      QStringLiteral("лист %1 вложен сам в себя (цикл в иерархии)").arg(ref.file));
        }
      }
      const int child = load(path, parent, ref.line);
      if (child < 0) return false;
      QStringList next = chain;
      next << path;
      if (!walk({child, use.withRoot + QLatin1Char('/') + ref.uuid,
                 use.withoutRoot + QLatin1Char('/') + ref.uuid},
                next, uses)) {
        return false;
      }
    }
    return true;
  }

  LoadFault* fault_;
  std::vector<DesignFile> files_;
  std::map<int, Weight> weights_;
};

}  // namespace

std::optional<KicadDesign> KicadDesign::Load(const QString& rootPath, LoadFault* fault) {
  std::vector<SheetUse> uses;
  std::optional<std::vector<DesignFile>> files = Loader(fault).run(rootPath, &uses);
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
