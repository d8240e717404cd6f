// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/DesignFields.h"

#include <array>

#include <algorithm>

#include "naming/Func.h"
#include "naming/Text.h"
#include "sch/kicad/KicadDesign.h"
#include "sch/kicad/KicadFields.h"
#include "sch/kicad/TextVariables.h"

namespace korvet::kicad {

namespace {

// How many designators a message names before «и ещё N».
constexpr int kNamedAtMost = 20;

QString Named(const QStringList& refs) {
  QString out = refs.mid(0, kNamedAtMost).join(QStringLiteral(", "));
  if (refs.size() > kNamedAtMost) out += QStringLiteral(" и ещё %1").arg(refs.size() - kNamedAtMost);
  return out;
}

// The fields of a symbol that KiCad itself expands as ${NAME}.
const std::array<QString, 4> kSymbolVariables = {QStringLiteral("VALUE"), QStringLiteral("FOOTPRINT"),
                                                 QStringLiteral("DATASHEET"), QStringLiteral("DESCRIPTION")};

}  // namespace

class DesignFields::Lookup final : public FieldLookup {
 public:
  Lookup(const KicadDesign& design, int comp, const QHash<QString, QString>& vars, QStringList* unknown)
      : design_(design), comp_(comp), vars_(vars), unknown_(unknown) {}

  QString refDes() const override { return design_.components()[static_cast<std::size_t>(comp_)].refDes; }

  std::optional<QString> field(const QString& name) const override { return design_.fieldValue(comp_, name); }

  QString expand(const QString& text, QString* fault) const override {
    return ExpandVariables(
        text, [this](const QString& name) { return resolve(name); }, unknown_, fault);
  }

 private:
  std::optional<QString> resolve(const QString& name) const {
    // The value as ESKD writes it, by the kind the designator names.
    if (name == QStringLiteral("Значение")) {
      const std::optional<QString> v = field(name) ? field(name) : field(QStringLiteral("Value"));
      return v ? std::optional<QString>(EskdValue(refDes(), *v, true)) : std::nullopt;
    }
    if (name == QStringLiteral("REFERENCE")) return refDes();
    if (std::optional<QString> own = field(name)) return own;
    for (const QString& v : kSymbolVariables) {
      if (name == v) {
        const QString canonical = name.left(1) + name.mid(1).toLower();
        if (std::optional<QString> own = field(canonical)) return own;
      }
    }
    const auto it = vars_.constFind(name);
    if (it != vars_.constEnd()) return *it;
    return std::nullopt;
  }

  const KicadDesign& design_;
  int comp_;
  const QHash<QString, QString>& vars_;
  QStringList* unknown_;
};

DesignFields::DesignFields(const KicadDesign& design, const QString& rootPath, const QString& forced)
    : design_(&design), vars_(DesignVariables(design.files().front().sheet, rootPath)) {
  const std::size_t count = design.components().size();
  cache_.resize(count);
  otherConvention_.assign(count, false);
  // Judged in this order: a tie goes to the more specific convention.
  std::vector<std::unique_ptr<FieldConvention>> all;
  all.push_back(MakeTemplateConvention());
  all.push_back(MakeGroupBrandConvention());
  all.push_back(MakeFullNameConvention());
  all.push_back(MakeKorvetConvention());
  // A component marked by the template convention also carries a full-name field.
  std::vector<std::vector<bool>> marked(all.size(), std::vector<bool>(count, false));
  std::vector<int> votes(all.size(), 0);
  for (std::size_t c = 0; c < count; ++c) {
    const Lookup f(design, static_cast<int>(c), vars_, nullptr);
    for (std::size_t k = 0; k < all.size(); ++k) {
      marked[k][c] = all[k]->marks(f);
      if (marked[k][c]) {
        ++votes[k];
        break;
      }
    }
  }
  if (!forced.isEmpty()) {
    convention_ = ConventionByName(forced);
    if (!convention_) badName_ = forced;
  }
  std::size_t best = all.size() - 1;
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (votes[k] > votes[best] || (votes[k] == votes[best] && k < best && votes[k] > 0)) best = k;
  }
  int total = 0;
  for (const int v : votes) total += v;
  if (convention_) {
    report_ = QStringLiteral("Поля компонентов: %1 (%2) — задано по имени «%3»")
                  .arg(convention_->title(), convention_->fieldNames().join(QStringLiteral(", ")), forced);
  } else {
    convention_ = std::move(all[best]);
    all[best] = nullptr;
    report_ = total == 0
                  ? QStringLiteral("Поля компонентов: %1 (%2) — других полей в схеме нет")
                        .arg(convention_->title(), convention_->fieldNames().join(QStringLiteral(", ")))
                  : QStringLiteral("Поля компонентов: %1 (%2) — по полям %3 из %4 компонентов")
                        .arg(convention_->title(), convention_->fieldNames().join(QStringLiteral(", ")))
                        .arg(votes[best])
                        .arg(count);
  }
  // Components annotated in another convention, without the chosen one's fields.
  QStringList others;
  for (std::size_t c = 0; c < count; ++c) {
    const Lookup f(design, static_cast<int>(c), vars_, nullptr);
    if (convention_->marks(f)) continue;
    bool other = false;
    for (std::size_t k = 0; k < all.size(); ++k) {
      if (all[k] && marked[k][c] && all[k]->id() != convention_->id()) other = true;
    }
    otherConvention_[c] = other;
    if (other) others << design.components()[c].refDes;
  }
  if (!others.isEmpty()) {
    mixed_ = QStringLiteral(
                 "Схема размечена в разных соглашениях полей; выбрано «%1». Компоненты с полями "
                 "другого соглашения не войдут в документы (%2 шт.): %3.")
                 .arg(convention_->title())
                 .arg(others.size())
                 .arg(Named(others));
  }
}

QStringList DesignFields::faults() {
  QStringList out;
  if (!badName_.isEmpty()) {
    out << QStringLiteral("Соглашение полей «%1» неизвестно (есть: %2); поля прочитаны как %3.")
               .arg(badName_, ConventionNames().join(QStringLiteral(", ")), convention_->title());
  }
  QStringList broken;
  for (std::size_t c = 0; c < cache_.size(); ++c) {
    const ComponentReading& r = reading(static_cast<int>(c));
    if (!r.fault.isEmpty()) broken << design_->components()[c].refDes + QStringLiteral(": ") + r.fault;
  }
  if (!broken.isEmpty()) {
    out << QStringLiteral("Поля компонентов прочитаны не полностью (значение оставлено как записано):\n") +
               broken.mid(0, kNamedAtMost).join(u'\n') +
               (broken.size() > kNamedAtMost ? QStringLiteral("\nи ещё %1").arg(broken.size() - kNamedAtMost)
                                             : QString());
  }
  if (!unknown_.isEmpty()) {
    QStringList refs;
    for (const QString& n : unknown_) refs << QStringLiteral("${") + n + u'}';
    out << QStringLiteral(
               "В полях компонентов есть ссылки, которых нет ни в полях, ни в основной надписи, ни "
               "в переменных проекта; они оставлены как записаны: %1.")
               .arg(refs.join(QStringLiteral(", ")));
  }
  if (!mixed_.isEmpty()) out << mixed_;
  return out;
}

const ComponentReading& DesignFields::reading(int comp) {
  std::optional<ComponentReading>& slot = cache_[static_cast<std::size_t>(comp)];
  if (!slot) slot = readComponent(comp);
  return *slot;
}

void DesignFields::invalidate(int comp) {
  cache_[static_cast<std::size_t>(comp)].reset();
}

ComponentReading DesignFields::readComponent(int comp) {
  const Lookup f(*design_, comp, vars_, &unknown_);
  ComponentReading r;
  r.attribs = convention_->read(f, &r.fault);
  const QString adjusted = convention_->adjustedField();
  r.adjusted = !adjusted.isEmpty() && !Trim(f.field(adjusted).value_or(QString())).isEmpty();
  const Component& c = design_->components()[static_cast<std::size_t>(comp)];
  const QString excluded = convention_->excludedField();
  if (c.dnp) {
    r.leftOut = QStringLiteral("не устанавливается (dnp)");
  } else if (!c.inBom) {
    r.leftOut = QStringLiteral("исключён из перечня (in_bom no)");
  } else if (!excluded.isEmpty() && !Trim(f.field(excluded).value_or(QString())).isEmpty()) {
    r.leftOut = QStringLiteral("поле «%1»").arg(excluded);
  } else if (otherConvention_[static_cast<std::size_t>(comp)]) {
    r.leftOut = QStringLiteral("поля другого соглашения");
  }
  return r;
}

std::optional<FieldEdit> DesignFields::edit(int comp, int attrib, const QString& value, QString* fault) {
  const Lookup f(*design_, comp, vars_, nullptr);
  return convention_->write(attrib, value, f, fault);
}

QStringList DesignFields::Preview(const KicadDesign& design, const QString& rootPath,
                                  const FieldConvention& convention, int count) {
  const QHash<QString, QString> vars = DesignVariables(design.files().front().sheet, rootPath);
  QStringList out;
  const int n = std::min(count, static_cast<int>(design.components().size()));
  for (int c = 0; c < n; ++c) {
    const Lookup f(design, c, vars, nullptr);
    const ComponentAttribs a = convention.read(f, nullptr);
    out << f.refDes() + QStringLiteral("  ") +
               FullName(f.refDes(), a.Title, a.Type, a.SType, a.Value, a.Addit, a.Docum);
  }
  return out;
}

QHash<QString, QString> DesignFields::plurals() {
  QHash<QString, QString> out;
  for (std::size_t c = 0; c < cache_.size(); ++c) {
    const Lookup f(*design_, static_cast<int>(c), vars_, nullptr);
    const QString plural = convention_->plural(f);
    if (plural.isEmpty()) continue;
    const QString singular = Trim(reading(static_cast<int>(c)).attribs.Title);
    if (!singular.isEmpty()) out.insert(singular, plural);
  }
  return out;
}

}  // namespace korvet::kicad
