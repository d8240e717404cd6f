// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad5/Kicad5Fields.h"

#include "naming/Func.h"
#include "naming/Text.h"
#include "sch/kicad/KicadFields.h"
#include "sch/kicad/TextVariables.h"
#include "sch/kicad5/Kicad5Design.h"

namespace korvet::kicad5 {

namespace {

// How many designators a message names before «и ещё N».
constexpr int kNamedAtMost = 20;

QString Named(const QStringList& refs) {
  QString out = refs.mid(0, kNamedAtMost).join(QStringLiteral(", "));
  if (refs.size() > kNamedAtMost) out += QStringLiteral(" и ещё %1").arg(refs.size() - kNamedAtMost);
  return out;
}

// The title block entries a field may refer to, under KiCad's variable names.
QHash<QString, QString> TitleVariables(const TitleBlock& t) {
  QHash<QString, QString> vars{{QStringLiteral("TITLE"), t.title},
                               {QStringLiteral("ISSUE_DATE"), t.date},
                               {QStringLiteral("REVISION"), t.rev},
                               {QStringLiteral("COMPANY"), t.company}};
  for (std::size_t i = 0; i < t.comments.size(); ++i)
    vars.insert(QStringLiteral("COMMENT%1").arg(i + 1), t.comments[i]);
  return vars;
}

}  // namespace

class Kicad5Fields::Lookup final : public kicad::FieldLookup {
 public:
  Lookup(const Kicad5Design& design, int part, const QHash<QString, QString>& vars, QStringList* unknown)
      : design_(design), part_(part), vars_(vars), unknown_(unknown) {}

  QString refDes() const override { return design_.parts()[static_cast<std::size_t>(part_)].refDes; }

  std::optional<QString> field(const QString& name) const override { return design_.fieldValue(part_, name); }

  QString expand(const QString& text, QString* fault) const override {
    return kicad::ExpandVariables(
        text, [this](const QString& name) { return resolve(name); }, unknown_, fault);
  }

 private:
  std::optional<QString> resolve(const QString& name) const {
    // The value as ESKD writes it, by the kind the designator names.
    if (name == QStringLiteral("Значение")) {
      const std::optional<QString> v = field(name) ? field(name) : field(QStringLiteral("Value"));
      return v ? std::optional<QString>(kicad::EskdValue(refDes(), *v, true)) : std::nullopt;
    }
    if (name == QStringLiteral("REFERENCE")) return refDes();
    if (std::optional<QString> own = field(name)) return own;
    for (const char* v : {"VALUE", "FOOTPRINT", "DATASHEET"}) {
      if (name == QLatin1String(v)) {
        if (std::optional<QString> own = field(name.left(1) + name.mid(1).toLower())) return own;
      }
    }
    const auto it = vars_.constFind(name);
    if (it != vars_.constEnd()) return *it;
    return std::nullopt;
  }

  const Kicad5Design& design_;
  int part_;
  const QHash<QString, QString>& vars_;
  QStringList* unknown_;
};

Kicad5Fields::Kicad5Fields(const Kicad5Design& design, const QString& forced)
    : design_(&design), vars_(TitleVariables(design.titleBlock())) {
  const std::size_t count = design.parts().size();
  cache_.resize(count);
  otherConvention_.assign(count, false);
  // Judged in this order: a tie goes to the more specific convention.
  std::vector<std::unique_ptr<kicad::FieldConvention>> all;
  all.push_back(kicad::MakeTemplateConvention());
  all.push_back(kicad::MakeGroupBrandConvention());
  all.push_back(kicad::MakeFullNameConvention());
  all.push_back(kicad::MakeKorvetConvention());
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
    convention_ = kicad::ConventionByName(forced);
    if (!convention_) badName_ = forced;
  }
  std::size_t best = all.size() - 1;
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (votes[k] > votes[best] || (votes[k] == votes[best] && k < best && votes[k] > 0)) best = k;
  }
  int total = 0;
  for (const int v : votes) total += v;
  const auto fieldList = [this] { return convention_->fieldNames().join(QStringLiteral(", ")); };
  if (convention_) {
    report_ = QStringLiteral("Поля компонентов: %1 (%2) — задано по имени «%3»")
                  .arg(convention_->title(), fieldList(), forced);
  } else {
    convention_ = std::move(all[best]);
    all[best] = nullptr;
    report_ = total == 0 ? QStringLiteral("Поля компонентов: %1 (%2) — других полей в схеме нет")
                               .arg(convention_->title(), fieldList())
                         : QStringLiteral("Поля компонентов: %1 (%2) — по полям %3 из %4 компонентов")
                               .arg(convention_->title(), fieldList())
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
    if (other) others << design.parts()[c].refDes;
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

QStringList Kicad5Fields::faults() {
  QStringList out;
  if (!badName_.isEmpty()) {
    out << QStringLiteral("Соглашение полей «%1» неизвестно (есть: %2); поля прочитаны как %3.")
               .arg(badName_, kicad::ConventionNames().join(QStringLiteral(", ")), convention_->title());
  }
  QStringList broken;
  for (std::size_t c = 0; c < cache_.size(); ++c) {
    const PartReading& r = reading(static_cast<int>(c));
    if (!r.fault.isEmpty()) broken << design_->parts()[c].refDes + QStringLiteral(": ") + r.fault;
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
               "В полях компонентов есть ссылки, которых нет ни в полях, ни в основной надписи; они "
               "оставлены как записаны: %1.")
               .arg(refs.join(QStringLiteral(", ")));
  }
  if (!mixed_.isEmpty()) out << mixed_;
  return out;
}

const PartReading& Kicad5Fields::reading(int part) {
  std::optional<PartReading>& slot = cache_[static_cast<std::size_t>(part)];
  if (!slot) slot = readPart(part);
  return *slot;
}

void Kicad5Fields::invalidate(int part) {
  cache_[static_cast<std::size_t>(part)].reset();
}

PartReading Kicad5Fields::readPart(int part) {
  const Lookup f(*design_, part, vars_, &unknown_);
  PartReading r;
  r.attribs = convention_->read(f, &r.fault);
  const QString adjusted = convention_->adjustedField();
  r.adjusted = !adjusted.isEmpty() && !Trim(f.field(adjusted).value_or(QString())).isEmpty();
  // KiCad 5 has no "do not populate" or "in BOM" flag: only the convention's own field.
  const QString excluded = convention_->excludedField();
  if (!excluded.isEmpty() && !Trim(f.field(excluded).value_or(QString())).isEmpty()) {
    r.leftOut = QStringLiteral("поле «%1»").arg(excluded);
  } else if (otherConvention_[static_cast<std::size_t>(part)]) {
    r.leftOut = QStringLiteral("поля другого соглашения");
  }
  return r;
}

std::optional<kicad::FieldEdit> Kicad5Fields::edit(int part, int attrib, const QString& value,
                                                   QString* fault) {
  const Lookup f(*design_, part, vars_, nullptr);
  return convention_->write(attrib, value, f, fault);
}

QHash<QString, QString> Kicad5Fields::plurals() {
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

}  // namespace korvet::kicad5
