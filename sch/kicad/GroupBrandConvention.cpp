// SPDX-License-Identifier: Apache-2.0
// The group/brand convention of Russian KiCad users: Группа heads the group, the line
// reads Марка, the value with its unit, Класс точности, then -Тип, and Стандарт is
// the document («Резистор» / «С2-33Н-0,25 10 кОм ±5%-А ОЖО.467.093 ТУ»).

#include "sch/kicad/RoleConvention.h"

namespace korvet::kicad {

std::unique_ptr<FieldConvention> MakeGroupBrandConvention() {
  RoleConvention::Roles roles;
  roles[static_cast<std::size_t>(Role::Group)] = {QStringLiteral("Группа")};
  roles[static_cast<std::size_t>(Role::Brand)] = {QStringLiteral("Марка")};
  roles[static_cast<std::size_t>(Role::Value)] = {QStringLiteral("Значение"), QStringLiteral("Value")};
  roles[static_cast<std::size_t>(Role::Tolerance)] = {QStringLiteral("Класс точности")};
  roles[static_cast<std::size_t>(Role::Type)] = {QStringLiteral("Тип")};
  roles[static_cast<std::size_t>(Role::Document)] = {QStringLiteral("Стандарт")};
  roles[static_cast<std::size_t>(Role::Note)] = {QStringLiteral("Примечание")};
  roles[static_cast<std::size_t>(Role::Adjusted)] = {QStringLiteral("Подбирают при регулировании")};
  roles[static_cast<std::size_t>(Role::Excluded)] = {QStringLiteral("Исключить")};
  return std::make_unique<RoleConvention>(QStringLiteral("group"), QStringLiteral("группа и марка"),
                                          std::move(roles));
}

}  // namespace korvet::kicad
