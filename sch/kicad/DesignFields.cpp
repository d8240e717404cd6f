// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/DesignFields.h"

#include <algorithm>

#include "naming/Func.h"
#include "naming/Text.h"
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

}  // namespace

class DesignFields::Lookup final : public FieldLookup {
 public:
  Lookup(const FieldSource& design, int comp, const QHash<QString, QString>& vars, QStringList* unknown)
      : design_(design), comp_(comp), vars_(vars), unknown_(unknown) {}

  QString refDes() const override { return design_.refDesOf(comp_); }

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
    if (design_.symbolVariables().contains(name)) {
      const QString canonical = name.left(1) + name.mid(1).toLower();
      if (std::optional<QString> own = field(canonical)) return own;
    }
    const auto it = vars_.constFind(name);
    if (it != vars_.constEnd()) return *it;
    return std::nullopt;
  }

  const FieldSource& design_;
  int comp_;
  const QHash<QString, QString>& vars_;
  QStringList* unknown_;
};

DesignFields::DesignFields(const FieldSource& design, QHash<QString, QString> vars, const QString& forced)
    : design_(&design), vars_(std::move(vars)) {
  const auto count = static_cast<std::size_t>(design.componentCount());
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
    if (other) others << design.refDesOf(static_cast<int>(c));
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
    if (!r.fault.isEmpty()) broken << design_->refDesOf(static_cast<int>(c)) + QStringLiteral(": ") + r.fault;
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
               "В полях компонентов есть ссылки, которых нет ни в полях, %1; они оставлены как "
               "записаны: %2.")
               .arg(design_->otherVariableSources(), refs.join(QStringLiteral(", ")));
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
  const QString excluded = convention_->excludedField();
  if (const QString byFormat = design_->leftOutByFormat(comp); !byFormat.isEmpty()) {
    r.leftOut = byFormat;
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

QStringList DesignFields::Preview(const FieldSource& design, const QHash<QString, QString>& vars,
                                  const FieldConvention& convention, int count) {
  QStringList out;
  const int n = std::min(count, design.componentCount());
  for (int c = 0; c < n; ++c) {
    const Lookup f(design, c, vars, nullptr);
    const ComponentAttribs a = convention.read(f, nullptr);
    out << f.refDes() + QStringLiteral("  ") +
               FullName(f.refDes(), a.Title, a.Type, a.SType, a.Value, a.Addit, a.Docum);
  }
  return out;
}

std::vector<FieldStat> DesignFields::Stats(const FieldSource& design) {
  std::vector<FieldStat> out;
  QHash<QString, int> at;
  for (int c = 0; c < design.componentCount(); ++c) {
    for (const auto& [name, value] : design.fieldsOf(c)) {
      auto it = at.find(name);
      if (it == at.end()) {
        it = at.insert(name, static_cast<int>(out.size()));
        out.push_back({name, 0, {}});
      }
      FieldStat& stat = out[static_cast<std::size_t>(*it)];
      ++stat.count;
      if (stat.sample.isEmpty() && !value.trimmed().isEmpty()) stat.sample = value;
    }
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
