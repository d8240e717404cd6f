// SPDX-License-Identifier: Apache-2.0
#pragma once
// Reading the files of a hierarchical KiCad design, of any release: every sheet file
// once, however often it is used, then every use of every sheet in order. A design
// whose sheets, counted once per use, pass the bounds is refused before anything is
// expanded (a few small files that each use the next one twice multiply into millions
// of uses), as are a sheet nested in itself and a hierarchy deeper than the bound.
//
// `Release` tells what differs between releases:
//   using Sheet = ...; using Use = ...;      the parsed file; one use of a sheet file
//   std::optional<Sheet> parse(QByteArray, LoadFault*) const   (file left to the caller)
//   qint64 placed(const Sheet&) const        symbols placed on the sheet
//   QString placedWhat() const               their name in a refusal («символов»)
//   QString sheetPath(const QString& parentFile, const QString& named) const
//   Use rootUse(const Sheet& root) const; Use childUse(const Use& parent, const SheetRef&) const
//   (the loader sets each use's `file`)

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "sch/kicad/FieldSource.h"
#include "sch/pcad/PcadFile.h"

namespace korvet::kicad {

// Sheets nested deeper than this are taken for a fault of the file.
inline constexpr int kMaxSheetDepth = 64;
// The bounds of a design's sheets, counted once per use.
inline constexpr qint64 kMaxSheetUses = 100'000;
inline constexpr qint64 kMaxPlacedSymbols = 1'000'000;

template <class DesignFile, class Release>
class SheetLoader {
 public:
  using Use = typename Release::Use;

  SheetLoader(LoadFault* fault, Release release) : fault_(fault), release_(std::move(release)) {}

  std::optional<std::vector<DesignFile>> run(const QString& rootPath, std::vector<Use>* uses) {
    const QString root = QFileInfo(rootPath).absoluteFilePath();
    if (load(root, QString(), 0) < 0) return std::nullopt;
    // Counted before anything is expanded, so that a sheet bomb costs what its files do.
    QStringList chain{root};
    const std::optional<Weight> weight = weigh(0, chain);
    if (!weight) return std::nullopt;
    if (weight->uses > kMaxSheetUses || weight->placed > kMaxPlacedSymbols) {
      fail(root, 0, tooLarge(*weight));
      return std::nullopt;
    }
    Use first = release_.rootUse(file(0).sheet);
    first.file = 0;
    if (!walk(first, {root}, uses)) return std::nullopt;
    return std::move(files_);
  }

 private:
  // What a sheet file and everything under it adds to the design, each sheet counted
  // once per use; both counts stop just past their bounds.
  struct Weight {
    qint64 uses = 0;
    qint64 placed = 0;
  };

  bool fail(const QString& file, int line, const QString& text) {
    if (fault_ != nullptr) *fault_ = {file, line, text};
    return false;
  }

  static qint64 capped(qint64 a, qint64 b, qint64 bound) { return std::min(a + b, bound + 1); }

  const DesignFile& file(int i) const { return files_[static_cast<std::size_t>(i)]; }

  // Loads every sheet file under `at` once and weighs it; nothing on a load fault. A
  // cycle or an over-deep chain weighs nothing here: the walk names it.
  std::optional<Weight> weigh(int at, QStringList& chain) {
    if (const auto known = weights_.find(at); known != weights_.end()) return known->second;
    const QString parent = file(at).path;
    Weight w{1, release_.placed(file(at).sheet)};
    const auto sheets = file(at).sheet.sheets();
    for (const auto& ref : sheets) {
      const QString path = release_.sheetPath(parent, ref.file);
      if (chain.contains(path) || chain.size() > kMaxSheetDepth) continue;
      const int child = load(path, parent, ref.line);
      if (child < 0) return std::nullopt;
      chain << path;
      const std::optional<Weight> under = weigh(child, chain);
      chain.removeLast();
      if (!under) return std::nullopt;
      w.uses = capped(w.uses, under->uses, kMaxSheetUses);
      w.placed = capped(w.placed, under->placed, kMaxPlacedSymbols);
    }
    weights_.emplace(at, w);
    return w;
  }

  // The refusal of an over-large design, naming the chain of sheets that weighs most.
  QString tooLarge(const Weight& weight) const {
    QStringList names{QFileInfo(files_.front().path).fileName()};
    int at = 0;
    for (int depth = 0; depth < kMaxSheetDepth; ++depth) {
      int heaviest = -1;
      qint64 most = 0;
      for (const auto& ref : file(at).sheet.sheets()) {
        const QString path = release_.sheetPath(file(at).path, ref.file);
        for (std::size_t i = 0; i < files_.size(); ++i) {
          const auto w = weights_.find(static_cast<int>(i));
          if (files_[i].path != path || w == weights_.end()) continue;
          if (w->second.uses + w->second.placed > most) {
            most = w->second.uses + w->second.placed;
            heaviest = static_cast<int>(i);
          }
        }
      }
      if (heaviest < 0) break;
      at = heaviest;
      names << QFileInfo(file(at).path).fileName();
    }
    const QString what =
        weight.uses > kMaxSheetUses
            ? QStringLiteral("листы используются более %1 раз").arg(kMaxSheetUses)
            : QStringLiteral("на листах более %1 %2").arg(kMaxPlacedSymbols).arg(release_.placedWhat());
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
    LoadFault parsed;
    auto sheet = release_.parse(std::move(read->bytes), &parsed);
    if (!sheet) return fail(path, parsed.line, parsed.text), -1;
    files_.push_back({path, std::move(*sheet), read->stamp});
    return static_cast<int>(files_.size()) - 1;
  }

  bool walk(const Use& use, const QStringList& chain, std::vector<Use>* uses) {
    uses->push_back(use);
    const QString parent = file(use.file).path;
    if (chain.size() > kMaxSheetDepth) {
      return fail(parent, 0, QStringLiteral("иерархия листов глубже %1 уровней").arg(kMaxSheetDepth));
    }
    const auto sheets = file(use.file).sheet.sheets();
    for (const auto& ref : sheets) {
      const QString path = release_.sheetPath(parent, ref.file);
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
      Use down = release_.childUse(use, ref);
      down.file = child;
      if (!walk(down, next, uses)) return false;
    }
    return true;
  }

  LoadFault* fault_;
  Release release_;
  std::vector<DesignFile> files_;
  std::map<int, Weight> weights_;
};

}  // namespace korvet::kicad
