// SPDX-License-Identifier: Apache-2.0
#include "documents/SpecItem.h"

#include <array>

namespace korvet::documents {
namespace {

const std::array<QString, kSpecSectionCount>& Headings() {
  static const std::array<QString, kSpecSectionCount> headings{
      QStringLiteral("Документация"),        QStringLiteral("Комплексы"),
      QStringLiteral("Сборочные единицы"),   QStringLiteral("Детали"),
      QStringLiteral("Стандартные изделия"), QStringLiteral("Прочие изделия"),
      QStringLiteral("Материалы"),           QStringLiteral("Комплекты"),
  };
  return headings;
}

}  // namespace

QString SectionHeading(SpecSection section) {
  return Headings().at(static_cast<std::size_t>(section));
}

std::optional<SpecSection> SectionByName(const QString& name) {
  const QString wanted = name.simplified();
  for (int i = 0; i < kSpecSectionCount; ++i)
    if (Headings().at(static_cast<std::size_t>(i)).compare(wanted, Qt::CaseInsensitive) == 0)
      return static_cast<SpecSection>(i);
  return std::nullopt;
}

}  // namespace korvet::documents
