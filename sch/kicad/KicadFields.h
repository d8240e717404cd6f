// SPDX-License-Identifier: Apache-2.0
#pragma once
// Which field convention a KiCad design is read in. By default each design is judged
// by the fields its components carry (see ConventionChoice.h); the setting
// kFieldProfileKey or a command line's --fields forces one by name: "korvet", "group"
// (also "russian"), "template", "fullname", or a profile the user saved.

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace korvet::kicad {

class FieldConvention;

inline const QString kFieldProfileKey = QStringLiteral("kicad/fieldProfile");
inline const QString kProfilesGroup = QStringLiteral("kicad/profiles");

// The convention of that name; nullptr for a name nobody knows.
std::unique_ptr<FieldConvention> ConventionByName(const QString& name);
// The built-in names and the saved profiles.
QStringList ConventionNames();
QStringList SavedProfiles();
// Saves a user's mapping: role key (RoleKey) → field name.
void SaveProfile(const QString& name, const QHash<QString, QString>& fieldByRole);

// The forced convention: the command line's choice for this process, else the
// setting; "" when each design is judged by its fields.
QString ForcedConvention();
// The command line's choice for this process ("" drops it).
void ForceConvention(const QString& name);
// The setting ("" to judge each design by its fields).
void SetFieldProfile(const QString& name);

}  // namespace korvet::kicad
