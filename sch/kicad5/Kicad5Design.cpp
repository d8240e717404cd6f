// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad5/Kicad5Design.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "sch/kicad/SheetLoader.h"

namespace korvet::kicad5 {

namespace {

qint64 blockKey(int file, int comp) {
  return (static_cast<qint64>(file) << 32) | static_cast<quint32>(comp);
}

// One use of a sheet file: the path of sheet timestamps that leads to it ("" for the root).
struct SheetUse {
  int file = -1;
  QString path;
};

// What the sheet loader needs to know of KiCad 4-5 files.
struct Release {
  using Use = SheetUse;
  QDir rootDir;  // the project's folder

  static std::optional<LegacySheet> parse(QByteArray bytes, LoadFault* fault) {
    LineFault lf;
    std::optional<LegacySheet> sheet = LegacySheet::Parse(std::move(bytes), &lf);
    if (!sheet) *fault = {QString(), lf.line, lf.text};
    return sheet;
  }
  static qint64 placed(const LegacySheet& sheet) { return static_cast<qint64>(sheet.components().size()); }
  static QString placedWhat() { return QStringLiteral("компонентов"); }
  // A sheet's file is named relative to the folder of the file that places it; KiCad 4
  // named it relative to the project's folder, so that is tried where the first is absent.
  QString sheetPath(const QString& parent, const QString& file) const {
    QString name = file;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString near = QDir::cleanPath(QFileInfo(parent).dir().absoluteFilePath(name));
    if (QFileInfo::exists(near)) return near;
    const QString fromRoot = QDir::cleanPath(rootDir.absoluteFilePath(name));
    return QFileInfo::exists(fromRoot) ? fromRoot : near;
  }
  static SheetUse rootUse(const LegacySheet&) { return {-1, QString()}; }
  static SheetUse childUse(const SheetUse& use, const SheetRef& ref) {
    return {-1, use.path + QLatin1Char('/') + ref.timestamp};
  }
};

}  // namespace

std::optional<Kicad5Design> Kicad5Design::Load(const QString& rootPath, LoadFault* fault) {
  std::vector<SheetUse> uses;
  const Release release{QFileInfo(QFileInfo(rootPath).absoluteFilePath()).dir()};
  std::optional<std::vector<DesignFile>> files =
      kicad::SheetLoader<DesignFile, Release>(fault, release).run(rootPath, &uses);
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
