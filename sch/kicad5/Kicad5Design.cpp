// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad5/Kicad5Design.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace korvet::kicad5 {

namespace {

// Sheets nested deeper than this are taken for a fault of the file.
constexpr int kMaxDepth = 64;
// A design whose sheets, counted once per use, pass these bounds is no real board: a
// few small files that each use the next one twice multiply into millions of uses.
constexpr qint64 kMaxSheetUses = 100'000;
constexpr qint64 kMaxPlacedComponents = 1'000'000;

qint64 blockKey(int file, int comp) {
  return (static_cast<qint64>(file) << 32) | static_cast<quint32>(comp);
}

// One use of a sheet file: the path of sheet timestamps that leads to it ("" for the root).
struct SheetUse {
  int file = -1;
  QString path;
};

class Loader {
 public:
  explicit Loader(LoadFault* fault) : fault_(fault) {}

  std::optional<std::vector<DesignFile>> run(const QString& rootPath, std::vector<SheetUse>* uses) {
    const QString root = QFileInfo(rootPath).absoluteFilePath();
    rootDir_ = QFileInfo(root).dir();
    if (load(root, QString(), 0) < 0) return std::nullopt;
    // Counted before anything is expanded, so that a sheet bomb costs what its files do.
    QStringList chain{root};
    const std::optional<Weight> weight = weigh(0, chain);
    if (!weight) return std::nullopt;
    if (weight->uses > kMaxSheetUses || weight->components > kMaxPlacedComponents) {
      fail(root, 0, tooLarge(*weight));
      return std::nullopt;
    }
    if (!walk({0, QString()}, {root}, uses)) return std::nullopt;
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
    qint64 components = 0;
  };

  static qint64 capped(qint64 a, qint64 b, qint64 bound) { return std::min(a + b, bound + 1); }

  // Loads every sheet file under `file` once and weighs it; nothing on a load fault. A
  // cycle or an over-deep chain weighs nothing here: the walk names it.
  std::optional<Weight> weigh(int file, QStringList& chain) {
    if (const auto known = weights_.find(file); known != weights_.end()) return known->second;
    const QString parent = files_[static_cast<std::size_t>(file)].path;
    Weight w{1, static_cast<qint64>(files_[static_cast<std::size_t>(file)].sheet.components().size())};
    const std::vector<SheetRef> sheets = files_[static_cast<std::size_t>(file)].sheet.sheets();
    for (const SheetRef& ref : sheets) {
      const QString path = sheetPath(parent, ref.file);
      if (chain.contains(path) || chain.size() > kMaxDepth) continue;
      const int child = load(path, parent, ref.line);
      if (child < 0) return std::nullopt;
      chain << path;
      const std::optional<Weight> under = weigh(child, chain);
      chain.removeLast();
      if (!under) return std::nullopt;
      w.uses = capped(w.uses, under->uses, kMaxSheetUses);
      w.components = capped(w.components, under->components, kMaxPlacedComponents);
    }
    weights_.emplace(file, w);
    return w;
  }

  // The refusal of an over-large design, naming the chain of sheets that weighs most.
  QString tooLarge(const Weight& weight) const {
    QStringList names{QFileInfo(files_.front().path).fileName()};
    int file = 0;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
      int heaviest = -1;
      qint64 most = 0;
      const QString parent = files_[static_cast<std::size_t>(file)].path;
      for (const SheetRef& ref : files_[static_cast<std::size_t>(file)].sheet.sheets()) {
        const QString path = sheetPath(parent, ref.file);
        for (std::size_t i = 0; i < files_.size(); ++i) {
          const auto w = weights_.find(static_cast<int>(i));
          if (files_[i].path != path || w == weights_.end()) continue;
          if (w->second.uses + w->second.components > most) {
            most = w->second.uses + w->second.components;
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
                             : QStringLiteral("на листах более %1 компонентов").arg(kMaxPlacedComponents);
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
    std::optional<pcad::FileRead> read = pcad::ReadSchematicFile(path, &why);
    if (!read) {
      if (from.isEmpty()) return fail(path, 0, why), -1;
      return fail(from, line, QStringLiteral("файл листа %1: %2").arg(path, why)), -1;
    }
    LineFault lf;
    std::optional<LegacySheet> sheet = LegacySheet::Parse(std::move(read->bytes), &lf);
    if (!sheet) return fail(path, lf.line, lf.text), -1;
    files_.push_back({path, std::move(*sheet), read->stamp});
    return static_cast<int>(files_.size()) - 1;
  }

  // A sheet's file is named relative to the folder of the file that places it; KiCad 4
  // named it relative to the project's folder, so that is tried where the first is absent.
  QString sheetPath(const QString& parent, const QString& file) const {
    QString name = file;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString near = QDir::cleanPath(QFileInfo(parent).dir().absoluteFilePath(name));
    if (QFileInfo::exists(near)) return near;
    const QString fromRoot = QDir::cleanPath(rootDir_.absoluteFilePath(name));
    return QFileInfo::exists(fromRoot) ? fromRoot : near;
  }

  bool walk(const SheetUse& use, const QStringList& chain, std::vector<SheetUse>* uses) {
    uses->push_back(use);
    const QString parent = files_[static_cast<std::size_t>(use.file)].path;
    if (chain.size() > kMaxDepth) {
      return fail(parent, 0, QStringLiteral("иерархия листов глубже %1 уровней").arg(kMaxDepth));
    }
    const std::vector<SheetRef> sheets = files_[static_cast<std::size_t>(use.file)].sheet.sheets();
    for (const SheetRef& ref : sheets) {
      const QString path = sheetPath(parent, ref.file);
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
      if (!walk({child, use.path + QLatin1Char('/') + ref.timestamp}, next, uses)) return false;
    }
    return true;
  }

  LoadFault* fault_;
  QDir rootDir_;
  std::vector<DesignFile> files_;
  std::map<int, Weight> weights_;
};

}  // namespace

std::optional<Kicad5Design> Kicad5Design::Load(const QString& rootPath, LoadFault* fault) {
  std::vector<SheetUse> uses;
  std::optional<std::vector<DesignFile>> files = Loader(fault).run(rootPath, &uses);
  if (!files) return std::nullopt;
  Kicad5Design d;
  d.files_ = std::move(*files);
  for (const SheetUse& use : uses) {
    const std::vector<Component>& comps = d.files_[static_cast<std::size_t>(use.file)].sheet.components();
    for (std::size_t b = 0; b < comps.size(); ++b) {
      const Component& comp = comps[b];
      // On a sheet used several times the AR line of this use names the designator;
      // elsewhere field 0 does.
      QString ref = comp.reference;
      int unit = comp.unit;
      const QString path = use.path + QLatin1Char('/') + comp.timestamp;
      for (const AltRef& ar : comp.altRefs) {
        if (ar.path == path) {
          ref = ar.ref;
          unit = ar.unit;
          break;
        }
      }
      ref = ref.trimmed();
      // Power symbols and flags (#PWR, #FLG) are not components.
      if (ref.isEmpty() || ref.startsWith(QLatin1Char('#'))) continue;
      const UnitRef u{use.file, static_cast<int>(b), unit};
      QStringList& carried = d.blockRefs_[blockKey(use.file, static_cast<int>(b))];
      if (!carried.contains(ref)) carried << ref;
      int p = d.index_.value(ref, -1);
      if (p < 0) {
        p = static_cast<int>(d.parts_.size());
        d.index_.insert(ref, p);
        d.parts_.push_back({ref, comp.libName, {}, 0});
      }
      Part& part = d.parts_[static_cast<std::size_t>(p)];
      bool known = false;
      for (const UnitRef& have : part.units) known = known || (have.file == u.file && have.comp == u.comp);
      if (known) continue;
      part.units.push_back(u);
      if (u.unit < part.units[static_cast<std::size_t>(part.lowest)].unit)
        part.lowest = static_cast<int>(part.units.size()) - 1;
    }
  }
  return d;
}

int Kicad5Design::fieldIndex(const UnitRef& u, const QString& field) const {
  const auto& fields =
      files_[static_cast<std::size_t>(u.file)].sheet.components()[static_cast<std::size_t>(u.comp)].fields;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].name == field) return static_cast<int>(i);
  }
  return -1;
}

std::optional<QString> Kicad5Design::fieldValue(int part, const QString& field) const {
  const Part& p = parts_[static_cast<std::size_t>(part)];
  const UnitRef& u = p.units[static_cast<std::size_t>(p.lowest)];
  const int i = fieldIndex(u, field);
  if (i < 0) return std::nullopt;
  const QString& value = files_[static_cast<std::size_t>(u.file)]
                             .sheet.components()[static_cast<std::size_t>(u.comp)]
                             .fields[static_cast<std::size_t>(i)]
                             .value;
  return value == QStringLiteral("~") ? QString() : value;
}

std::vector<std::pair<QString, QString>> Kicad5Design::fieldsOf(int part) const {
  const Part& p = parts_[static_cast<std::size_t>(part)];
  const UnitRef& u = p.units[static_cast<std::size_t>(p.lowest)];
  std::vector<std::pair<QString, QString>> out;
  for (const Field& f :
       files_[static_cast<std::size_t>(u.file)].sheet.components()[static_cast<std::size_t>(u.comp)].fields) {
    if (f.number != 0) out.emplace_back(f.name, f.value == QStringLiteral("~") ? QString() : f.value);
  }
  return out;
}

QStringList Kicad5Design::symbolVariables() const {
  return {QStringLiteral("VALUE"), QStringLiteral("FOOTPRINT"), QStringLiteral("DATASHEET")};
}

QString Kicad5Design::otherVariableSources() const {
  return QStringLiteral("ни в основной надписи");
}

bool Kicad5Design::write(int part, const QString& field, const QString& value, bool onlyMissing) {
  bool changed = false;
  for (const UnitRef& u : parts_[static_cast<std::size_t>(part)].units) {
    LegacySheet& sheet = files_[static_cast<std::size_t>(u.file)].sheet;
    const int i = fieldIndex(u, field);
    if (i < 0) {
      sheet.addField(u.comp, field, value);
      changed = true;
    } else if (!onlyMissing) {
      changed = sheet.setField(u.comp, i, value) || changed;
    }
  }
  return changed;
}

QStringList Kicad5Design::sharers(int part) const {
  const Part& p = parts_[static_cast<std::size_t>(part)];
  QStringList out;
  for (const UnitRef& u : p.units) {
    for (const QString& ref : blockRefs_.value(blockKey(u.file, u.comp))) {
      if (ref != p.refDes && !out.contains(ref)) out << ref;
    }
  }
  return out;
}

bool Kicad5Design::modified() const {
  for (const DesignFile& f : files_) {
    if (f.sheet.modified()) return true;
  }
  return false;
}

bool Kicad5Design::setTitleBlock(const SchematicTitleBlock& block, QList<int>* skipped) {
  LegacySheet& root = files_.front().sheet;
  bool changed = root.setTitleEntry("Title", block.title);
  changed = root.setTitleEntry("Date", block.date) || changed;
  changed = root.setTitleEntry("Rev", block.revision) || changed;
  changed = root.setTitleEntry("Comp", block.company) || changed;
  const std::vector<QString>& had = root.titleBlock().comments;
  for (std::size_t i = 0; i < block.comments.size(); ++i) {
    const QString& text = block.comments[i];
    const bool inFile = i < had.size() || i < kKicad5Comments;
    if (!inFile) {
      if (!text.isEmpty() && skipped != nullptr) skipped->append(static_cast<int>(i) + 1);
      continue;
    }
    changed = root.setTitleEntry("Comment" + QByteArray::number(static_cast<int>(i) + 1), text) || changed;
  }
  return changed;
}

void Kicad5Design::commit(int file, const pcad::FileStamp& stamp) {
  DesignFile& f = files_[static_cast<std::size_t>(file)];
  // The rendered text parses to the same components in the same order (the added
  // fields now read from the file).
  std::optional<LegacySheet> again = LegacySheet::Parse(f.sheet.render(), nullptr);
  if (again) f.sheet = std::move(*again);
  f.stamp = stamp;
}

}  // namespace korvet::kicad5
