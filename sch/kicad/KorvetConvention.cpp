// SPDX-License-Identifier: Apache-2.0
// Korvet's own field names: each attribute in the field of its name, the value in
// KiCad's Value field.

#include "sch/kicad/FieldConvention.h"

namespace korvet::kicad {

namespace {

const QString kValueField = QStringLiteral("Value");

class KorvetConvention final : public FieldConvention {
 public:
  QString id() const override { return QStringLiteral("korvet"); }
  QString title() const override { return QStringLiteral("поля Корвета"); }

  bool marks(const FieldLookup& f) const override {
    for (std::size_t k = 0; k < kAttribNames.size(); ++k) {
      if (kAttribNames[k] != kValueField && f.field(kAttribNames[k])) return true;
    }
    return false;
  }

  ComponentAttribs read(const FieldLookup& f, QString* /*fault*/) const override {
    ComponentAttribs a;
    for (std::size_t k = 0; k < kAttribNames.size(); ++k)
      a.at(static_cast<int>(k)) = f.field(kAttribNames[k]).value_or(QString());
    return a;
  }

  std::optional<FieldEdit> write(int index, const QString& value, const FieldLookup& /*f*/,
                                 QString* /*fault*/) const override {
    return FieldEdit{kAttribNames[static_cast<std::size_t>(index)], value};
  }

  QStringList fieldNames() const override { return {kAttribNames.begin(), kAttribNames.end()}; }
};

}  // namespace

std::unique_ptr<FieldConvention> MakeKorvetConvention() {
  return std::make_unique<KorvetConvention>();
}

}  // namespace korvet::kicad
