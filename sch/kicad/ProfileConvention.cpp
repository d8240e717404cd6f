// SPDX-License-Identifier: Apache-2.0
// A user's own mapping of fields to roles, saved as a named profile in the settings
// (kicad/profiles/NAME/ROLE = field).

#include <QSettings>

#include "sch/kicad/KicadFields.h"
#include "sch/kicad/RoleConvention.h"

namespace korvet::kicad {

std::unique_ptr<FieldConvention> MakeMappedConvention(const QString& name,
                                                      const QHash<QString, QString>& fieldByRole) {
  RoleConvention::Roles roles;
  for (int r = 0; r < kRoleCount; ++r) {
    const QString field = fieldByRole.value(RoleKey(static_cast<Role>(r))).trimmed();
    if (!field.isEmpty()) roles[static_cast<std::size_t>(r)] = {field};
  }
  return std::make_unique<RoleConvention>(name, QStringLiteral("профиль «%1»").arg(name), std::move(roles));
}

std::unique_ptr<FieldConvention> MakeProfileConvention(const QString& name) {
  if (name.isEmpty() || !SavedProfiles().contains(name)) return nullptr;
  QSettings settings;
  settings.beginGroup(kProfilesGroup + u'/' + name);
  QHash<QString, QString> fieldByRole;
  for (const QString& key : settings.childKeys()) fieldByRole.insert(key, settings.value(key).toString());
  return MakeMappedConvention(name, fieldByRole);
}

}  // namespace korvet::kicad
