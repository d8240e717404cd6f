// SPDX-License-Identifier: Apache-2.0
// One field holds the whole name line («Резистор 10 кОм 5% 0603»), as many company
// libraries keep it: the line goes into the documents as the field holds it, with no
// group heading.

#include "sch/kicad/RoleConvention.h"

namespace korvet::kicad {

std::unique_ptr<FieldConvention> MakeFullNameConvention() {
  RoleConvention::Roles roles;
  roles[static_cast<std::size_t>(Role::FullName)] = {QStringLiteral("Наименование"), QStringLiteral("NAME")};
  roles[static_cast<std::size_t>(Role::Value)] = {QStringLiteral("Value")};
  roles[static_cast<std::size_t>(Role::Note)] = {QStringLiteral("Примечание"), QStringLiteral("Note")};
  roles[static_cast<std::size_t>(Role::Adjusted)] = {QStringLiteral("Подбирают при регулировании")};
  roles[static_cast<std::size_t>(Role::Excluded)] = {QStringLiteral("Исключить")};
  return std::make_unique<RoleConvention>(QStringLiteral("fullname"), QStringLiteral("полное наименование"),
                                          std::move(roles));
}

}  // namespace korvet::kicad
