// SPDX-License-Identifier: Apache-2.0
#include "sch/kicad/KicadFields.h"

#include <QSettings>

#include "sch/kicad/FieldConvention.h"
#include "sch/kicad/RoleConvention.h"

namespace korvet::kicad {

namespace {

QString& ProcessChoice() {
  static QString choice;
  return choice;
}

}  // namespace

std::unique_ptr<FieldConvention> ConventionByName(const QString& name) {
  const QString n = name.trimmed();
  if (n == QLatin1String("korvet")) return MakeKorvetConvention();
  // "russian" is the name the group/brand fields were first set up under.
  if (n == QLatin1String("group") || n == QLatin1String("russian")) return MakeGroupBrandConvention();
  if (n == QLatin1String("template")) return MakeTemplateConvention();
  if (n == QLatin1String("fullname")) return MakeFullNameConvention();
  return MakeProfileConvention(n);
}

QStringList ConventionNames() {
  return QStringList{QStringLiteral("korvet"), QStringLiteral("group"), QStringLiteral("template"),
                     QStringLiteral("fullname")} +
         SavedProfiles();
}

QStringList SavedProfiles() {
  QSettings settings;
  settings.beginGroup(kProfilesGroup);
  return settings.childGroups();
}

void SaveProfile(const QString& name, const QHash<QString, QString>& fieldByRole) {
  QSettings settings;
  settings.remove(kProfilesGroup + u'/' + name);
  settings.beginGroup(kProfilesGroup + u'/' + name);
  for (int r = 0; r < kRoleCount; ++r) {
    const QString key = RoleKey(static_cast<Role>(r));
    settings.setValue(key, fieldByRole.value(key));
  }
}

QString ForcedConvention() {
  if (!ProcessChoice().isEmpty()) return ProcessChoice();
  return QSettings().value(kFieldProfileKey).toString().trimmed();
}

void ForceConvention(const QString& name) {
  ProcessChoice() = name;
}

void SetFieldProfile(const QString& name) {
  QSettings settings;
  if (name.isEmpty()) {
    settings.remove(kFieldProfileKey);
  } else {
    settings.setValue(kFieldProfileKey, name);
  }
}

}  // namespace korvet::kicad
