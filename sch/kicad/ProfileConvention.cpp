// A user's own mapping of fields to roles, saved as a named profile in the settings
// (kicad/profiles/NAME/ROLE = field).

#include <QSettings>

#include "sch/kicad/KicadFields.h"
#include "sch/kicad/RoleConvention.h"

namespace korvet::kicad {

std::unique_ptr<FieldConvention> MakeProfileConvention(const QString& name) {
  if (!SavedProfiles().contains(name)) return nullptr;
  QSettings settings;
  settings.beginGroup(kProfilesGroup + u'/' + name);
  RoleConvention::Roles roles;
  for (int r = 0; r < kRoleCount; ++r) {
    const QString field = settings.value(RoleKey(static_cast<Role>(r))).toString();
    if (!field.isEmpty()) roles[static_cast<std::size_t>(r)] = {field};
  }
  return std::make_unique<RoleConvention>(name, QStringLiteral("профиль «%1»").arg(name), std::move(roles));
}

}  // namespace korvet::kicad
